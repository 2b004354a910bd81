/*
 * Defines the GObject types through which ATK reads and operates the program's Accessible objects.
 * NewPeer picks a type by what the target offers at that moment, and the functions in the class
 * and interface tables pass ATK's calls through Guarded to the target held in PeerData. A peer can
 * outlive its target, because ATK's clients may still hold references; its Target is then null and
 * it reports itself as defunct. Strings lent to ATK are kept in PeerData, while objects and text
 * that ATK expects to own are returned as new references or copies.
 */
#include "platform/access/atk/AtkPeer.h"

#include <algorithm>
#include <cmath>

namespace platform::atk {
namespace {

// GObject casts between a peer and its parent type by address, so Parent must stay the first
// member. Data belongs to the peer: it is null from g_object_new until NewPeer fills it in, and
// Finalize deletes it.
struct VexoPeer {
    AtkObject Parent;
    PeerData* Data;
};

struct VexoPeerClass {
    AtkObjectClass Parent;
};

// AtkObject's class, for calling the functions that are overridden here. The types made by
// PeerType have no class initialiser of their own, so this still means AtkObject's class when the
// peer is of one of those.
gpointer baseClassParent = nullptr;

// --- AtkObject ---

Accessible* ParentOf(const PeerData& data) {
    // An object without a parent, such as a top-level window, is placed under the host's root,
    // which keeps the tree ATK sees in one piece. The root itself ends the walk with nullptr.
    if (data.IsRoot) return nullptr;
    Accessible* parent = data.Target->GetAccessibleParent();
    return parent ? parent : Host().Root;
}

const gchar* GetName(AtkObject* object) {
    return Guarded(object, static_cast<const gchar*>(nullptr),
                   [](Accessible& target, PeerData& data) {
                       // ATK does not free this string, so it must outlive the call. The pointer
                       // holds until the name of the same peer is asked for again or the peer is
                       // finalized.
                       data.Name = target.GetAccessibleName();
                       return data.Name.c_str();
                   });
}

// ATK borrows the parent, so no reference is added here, unlike in RefChild.
AtkObject* GetParent(AtkObject* object) {
    return Guarded(object, static_cast<AtkObject*>(nullptr),
                   [](Accessible&, PeerData& data) { return PeerOf(ParentOf(data)); });
}

gint GetChildCount(AtkObject* object) {
    return Guarded(object, 0,
                   [](Accessible& target, PeerData&) { return target.GetAccessibleChildCount(); });
}

AtkObject* RefChild(AtkObject* object, gint index) {
    AtkObject* child =
        Guarded(object, static_cast<AtkObject*>(nullptr), [index](Accessible& target, PeerData&) {
            return PeerOf(target.GetAccessibleChild(index));
        });
    // The caller of ref_child releases what it gets, so the peer needs a reference of its own for
    // it. Without this, the caller's release would use up the one the bridge's table relies on.
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

// The place is found by searching the parent's children: the third child gets 2. The root gets -1,
// and so does an object that its parent does not list.
gint GetIndexInParent(AtkObject* object) {
    return Guarded(object, -1, [](Accessible& target, PeerData& data) {
        Accessible* parent = ParentOf(data);
        if (!parent) return -1;
        for (int i = 0, n = parent->GetAccessibleChildCount(); i < n; ++i)
            if (parent->GetAccessibleChild(i) == &target) return i;
        return -1;
    });
}

AtkRole GetRole(AtkObject* object) {
    return Guarded(object, ATK_ROLE_INVALID, [](Accessible& target, PeerData&) {
        return RoleOf(target.GetAccessibleRole());
    });
}

AtkStateSet* RefStateSet(AtkObject* object) {
    AtkStateSet* set = ATK_OBJECT_CLASS(baseClassParent)->ref_state_set(object);
    PeerData* data = DataOf(object);
    // With the target gone there is nothing left to ask, so DEFUNCT is added to ATK's own set and
    // the target's states are left out. The caller owns the set in both cases.
    if (!data || !data->Target) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    Guarded(object, 0, [set](Accessible& target, PeerData&) {
        AddStates(set, target.GetAccessibleRole(), target.GetAccessibleStates());
        return 0;
    });
    return set;
}

void Finalize(GObject* object) {
    // Our part goes first; the parent's finalizer then takes down the AtkObject part and must be
    // called last. Deleting a Data that is still null does nothing.
    delete reinterpret_cast<VexoPeer*>(object)->Data;
    G_OBJECT_CLASS(baseClassParent)->finalize(object);
}

void InitBaseClass(gpointer klass, gpointer) {
    baseClassParent = g_type_class_peek_parent(klass);
    G_OBJECT_CLASS(klass)->finalize = Finalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = GetName;
    atk->get_parent = GetParent;
    atk->get_n_children = GetChildCount;
    atk->ref_child = RefChild;
    atk->get_index_in_parent = GetIndexInParent;
    atk->get_role = GetRole;
    atk->ref_state_set = RefStateSet;
}

// --- AtkComponent: the place on the screen ---

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                AtkCoordType type) {
    // Bounds come from the target in screen coordinates, and other coordinate types subtract an
    // origin. A button at (130, 90) in a window at (100, 50) is at (30, 40) in window coordinates.
    // For screen coordinates the origin stays null and the bounds are passed on as they are.
    const AccessibleBounds bounds =
        Guarded(component, AccessibleBounds{}, [type](Accessible& target, PeerData& data) {
            AccessibleBounds b = target.GetAccessibleBounds();
            // Window coordinates count from the top-level window, parent ones from the parent.
            Accessible* origin = nullptr;
            if (type == ATK_XY_WINDOW) {
                // The walk starts at the target itself, so a top-level window finds itself as
                // origin and lies at (0, 0). It uses GetAccessibleParent and not ParentOf, which
                // would go on from a parentless window to the root.
                for (Accessible* up = data.IsRoot ? nullptr : &target; up;
                     up = up->GetAccessibleParent())
                    origin = up;
            } else if (type == ATK_XY_PARENT) {
                origin = ParentOf(data);
            }
            if (origin) {
                const AccessibleBounds o = origin->GetAccessibleBounds();
                b.Left -= o.Left;
                b.Top -= o.Top;
            }
            return b;
        });
    // A caller may pass null for a part it does not want.
    if (x) *x = bounds.Left;
    if (y) *y = bounds.Top;
    if (width) *width = bounds.Width;
    if (height) *height = bounds.Height;
}

gboolean GrabFocus(AtkComponent* component) {
    return Guarded(component, FALSE, [](Accessible& target, PeerData&) {
        return target.FocusForAccess() ? TRUE : FALSE;
    });
}

AtkLayer GetLayer(AtkComponent* component) {
    // The role is asked through ATK, which comes back to GetRole, so the layer follows the
    // target's present role and not the one it had when the peer was made.
    const AtkRole role = atk_object_get_role(ATK_OBJECT(component));
    return role == ATK_ROLE_FRAME || role == ATK_ROLE_DIALOG ? ATK_LAYER_WINDOW : ATK_LAYER_WIDGET;
}

void InitComponent(gpointer iface, gpointer) {
    auto* component = static_cast<AtkComponentIface*>(iface);
    component->get_extents = GetExtents;
    component->grab_focus = GrabFocus;
    component->get_layer = GetLayer;
}

// --- AtkValue ---

AccessibleValue ValueOf(gpointer object) {
    return Guarded(object, AccessibleValue{}, [](Accessible& target, PeerData&) {
        // The value interface is fixed when the peer is made, but the target may have no value by
        // now; a default AccessibleValue then stands in.
        return target.GetAccessibleValue().value_or(AccessibleValue{});
    });
}

void SetDouble(GValue* value, double number) {
    // g_value_init accepts only a zeroed GValue, so one that already holds a type is cleared
    // first.
    if (G_IS_VALUE(value)) g_value_unset(value);
    g_value_init(value, G_TYPE_DOUBLE);
    g_value_set_double(value, number);
}

void GetValueAndText(AtkValue* object, gdouble* value, gchar** text) {
    const AccessibleValue v = ValueOf(object);
    if (value) *value = v.Current;
    // The caller frees the text, hence the copy; nullptr tells it that the value has no wording of
    // its own.
    if (text) *text = v.Text.empty() ? nullptr : g_strdup(v.Text.c_str());
}

AtkRange* GetRange(AtkValue* object) {
    const AccessibleValue v = ValueOf(object);
    return atk_range_new(v.Minimum, v.Maximum, nullptr);
}

gdouble GetIncrement(AtkValue* object) {
    return ValueOf(object).Increment;
}

void SetValue(AtkValue* object, gdouble value) {
    // ATK's set_value returns nothing, so whether the target took the number is dropped here.
    // SetCurrentValue does report it.
    Guarded(object, false,
            [value](Accessible& target, PeerData&) { return target.SetAccessibleValue(value); });
}

// The older members, which some clients and bridges still use.
void GetCurrentValue(AtkValue* object, GValue* value) {
    SetDouble(value, ValueOf(object).Current);
}
void GetMinimumValue(AtkValue* object, GValue* value) {
    SetDouble(value, ValueOf(object).Minimum);
}
void GetMaximumValue(AtkValue* object, GValue* value) {
    SetDouble(value, ValueOf(object).Maximum);
}
void GetMinimumIncrement(AtkValue* object, GValue* value) {
    SetDouble(value, ValueOf(object).Increment);
}

gboolean SetCurrentValue(AtkValue* object, const GValue* value) {
    GValue number = G_VALUE_INIT;
    g_value_init(&number, G_TYPE_DOUBLE);
    // Clients may send other numeric types: an integer 3 becomes 3.0. What GLib cannot convert to
    // a double is refused before the target is touched.
    if (!G_IS_VALUE(value) || !g_value_transform(value, &number)) return FALSE;
    const double wanted = g_value_get_double(&number);
    return Guarded(object, FALSE, [wanted](Accessible& target, PeerData&) {
        return target.SetAccessibleValue(wanted) ? TRUE : FALSE;
    });
}

void InitValue(gpointer iface, gpointer) {
    auto* value = static_cast<AtkValueIface*>(iface);
    value->get_value_and_text = GetValueAndText;
    value->get_range = GetRange;
    value->get_increment = GetIncrement;
    value->set_value = SetValue;
    value->get_current_value = GetCurrentValue;
    value->get_minimum_value = GetMinimumValue;
    value->get_maximum_value = GetMaximumValue;
    value->get_minimum_increment = GetMinimumIncrement;
    value->set_current_value = SetCurrentValue;
}

// --- AtkAction ---

gint GetActionCount(AtkAction* object) {
    return Guarded(object, 0, [](Accessible& target, PeerData&) {
        return static_cast<gint>(target.GetAccessibleActions().size());
    });
}

// A string member of action `index`, kept in the peer's data; nullptr when there is none.
template <class Pick> const gchar* ActionText(AtkAction* object, gint index, Pick pick) {
    return Guarded(object, static_cast<const gchar*>(nullptr),
                   [&](Accessible& target, PeerData& data) -> const gchar* {
                       const auto actions = target.GetAccessibleActions();
                       // The index is checked against the list fetched in this same call, since
                       // the actions may differ from those the client counted. With one action, 0
                       // is valid and 1 gives nullptr.
                       if (index < 0 || index >= static_cast<gint>(actions.size())) return nullptr;
                       // `actions` dies on return, so `pick` must copy its string into the peer's
                       // data and return a pointer to that copy. Name, description and key binding
                       // have separate fields, so reading one leaves the pointers to the others
                       // valid.
                       return pick(actions[index], data);
                   });
}

const gchar* GetActionName(AtkAction* object, gint index) {
    return ActionText(object, index, [](const AccessibleAction& a, PeerData& d) {
        d.ActionName = a.Name;
        return d.ActionName.c_str();
    });
}

const gchar* GetActionDescription(AtkAction* object, gint index) {
    return ActionText(object, index, [](const AccessibleAction& a, PeerData& d) {
        d.ActionDescription = a.Description;
        return d.ActionDescription.c_str();
    });
}

// ATK's form "<mnemonic>;<sequence>;<shortcut>"; a mnemonic alone is written as "<Alt>c".
const gchar* GetKeyBinding(AtkAction* object, gint index) {
    return ActionText(object, index, [](const AccessibleAction& a, PeerData& d) -> const gchar* {
        if (!a.Mnemonic) return nullptr;
        // g_unichar_to_utf8 writes at most six bytes and no terminator; the zeroed buffer supplies
        // it.
        gchar utf8[8] = {};
        g_unichar_to_utf8(a.Mnemonic, utf8);
        d.KeyBinding = std::string("<Alt>") + utf8;
        return d.KeyBinding.c_str();
    });
}

// The action runs from the program's loop, after this call has been answered: a click may
// open a modal window, whose own loop must be free to answer the bus meanwhile.
gboolean DoAction(AtkAction* object, gint index) {
    // A bad index is refused at once, while the client still waits for the answer. TRUE means that
    // the action is queued, not that it has succeeded.
    if (index < 0 || index >= GetActionCount(object) || !Host().Post) return FALSE;
    // The queued call holds the peer, not the Accessible, which may be destroyed before the call
    // runs. The reference keeps the peer alive until then, and the target is looked up again
    // through it.
    gpointer held = g_object_ref(object);
    Host().Post([held, index] {
        Guarded(held, false, [index](Accessible& target, PeerData&) {
            return target.DoAccessibleAction(index);
        });
        g_object_unref(held);
    });
    return TRUE;
}

void InitAction(gpointer iface, gpointer) {
    auto* action = static_cast<AtkActionIface*>(iface);
    action->get_n_actions = GetActionCount;
    action->get_name = GetActionName;
    action->get_localized_name = GetActionName;
    action->get_description = GetActionDescription;
    action->get_keybinding = GetKeyBinding;
    action->do_action = DoAction;
}

// --- AtkText: read only; offsets count characters ---

std::string TextOf(gpointer object) {
    return Guarded(object, std::string(), [](Accessible& target, PeerData&) {
        return target.GetAccessibleText().value_or(std::string());
    });
}

// Counts characters, not bytes: "naïve" is six bytes in UTF-8 but counts as 5. Offsets exchanged
// with ATK must be in this unit.
gint CharacterCount(const std::string& text) {
    return static_cast<gint>(g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size())));
}

gint GetCharacterCount(AtkText* object) {
    return CharacterCount(TextOf(object));
}

gchar* GetText(AtkText* object, gint start, gint end) {
    const std::string text = TextOf(object);
    const gint count = CharacterCount(text);
    // A negative end means the end of the text. End is settled first because it is the upper limit
    // for start: with 5 characters, (2, -1) gives 2 to 5, and (9, 3) gives 3 to 3, an empty
    // string. The caller frees the result.
    if (end < 0 || end > count) end = static_cast<gint>(count);
    start = std::clamp<gint>(start, 0, end);
    return g_utf8_substring(text.c_str(), start, end);
}

gunichar GetCharacterAtOffset(AtkText* object, gint offset) {
    const std::string text = TextOf(object);
    // g_utf8_offset_to_pointer does not check its range, so this must come first. An offset equal
    // to the count is already past the last character and gives 0.
    if (offset < 0 || offset >= CharacterCount(text)) return 0;
    return g_utf8_get_char(g_utf8_offset_to_pointer(text.c_str(), offset));
}

// The caret and the selection count are constants: clients are told of a caret at the start and no
// selection, whatever the target shows.
gint GetCaretOffset(AtkText*) {
    return 0;
}
gint GetSelectionCount(AtkText*) {
    return 0;
}

void InitText(gpointer iface, gpointer) {
    auto* text = static_cast<AtkTextIface*>(iface);
    text->get_text = GetText;
    text->get_character_count = GetCharacterCount;
    text->get_character_at_offset = GetCharacterAtOffset;
    text->get_caret_offset = GetCaretOffset;
    text->get_n_selections = GetSelectionCount;
}

// --- Types: one base, and one type for each set of optional interfaces ---

enum Feature : unsigned { feValue = 1, feActions = 2, feText = 4, feWindow = 8, feSetCount = 16 };

GType BaseType() {
    // GLib refuses to register a type name twice, so the static keeps the one registration. The
    // component interface sits on this base, and the types derived from it inherit it along with
    // the class functions.
    static const GType type = [] {
        const GTypeInfo info{
            sizeof(VexoPeerClass), nullptr, nullptr, InitBaseClass, nullptr, nullptr,
            sizeof(VexoPeer),      0,       nullptr, nullptr};
        const GType made =
            g_type_register_static(ATK_TYPE_OBJECT, "VexoAccessible", &info, GTypeFlags{});
        const GInterfaceInfo component{InitComponent, nullptr, nullptr};
        g_type_add_interface_static(made, ATK_TYPE_COMPONENT, &component);
        return made;
    }();
    return type;
}

GType PeerType(unsigned features) {
    // One slot for each combination of the four feature bits, filled on first use. A target with a
    // value and text has 1 | 4 = 5 and gets the type "VexoAccessible5". Another feature bit would
    // need feSetCount doubled, or the index would run past the array.
    static GType types[feSetCount] = {};
    GType& type = types[features];
    if (type) return type;
    const std::string name = "VexoAccessible" + std::to_string(features);
    const GTypeInfo info{sizeof(VexoPeerClass), nullptr, nullptr, nullptr, nullptr, nullptr,
                         sizeof(VexoPeer),      0,       nullptr, nullptr};
    type = g_type_register_static(BaseType(), name.c_str(), &info, GTypeFlags{});
    // The window interface has no functions to fill in: it makes ATK_IS_WINDOW true, which the
    // bridge checks before it emits window signals on a peer.
    const GInterfaceInfo value{InitValue, nullptr, nullptr}, action{InitAction, nullptr, nullptr},
        text{InitText, nullptr, nullptr}, window{nullptr, nullptr, nullptr};
    if (features & feValue) g_type_add_interface_static(type, ATK_TYPE_VALUE, &value);
    if (features & feActions) g_type_add_interface_static(type, ATK_TYPE_ACTION, &action);
    if (features & feText) g_type_add_interface_static(type, ATK_TYPE_TEXT, &text);
    if (features & feWindow) g_type_add_interface_static(type, ATK_TYPE_WINDOW, &window);
    return type;
}

} // namespace

// Features are sampled once, because a GObject cannot change its type: a target that gains a value
// or actions later keeps a peer without those interfaces. The caller owns the returned reference.
AtkObject* NewPeer(Accessible& target, bool isRoot) {
    const AccessibleRole role = target.GetAccessibleRole();
    unsigned features = 0;
    if (target.GetAccessibleValue()) features |= feValue;
    if (!target.GetAccessibleActions().empty()) features |= feActions;
    if (target.GetAccessibleText()) features |= feText;
    if (role == AccessibleRole::Frame || role == AccessibleRole::Dialog) features |= feWindow;
    auto* peer = static_cast<VexoPeer*>(g_object_new(PeerType(features), nullptr));
    // The states recorded here are the baseline that the bridge's StatesChanged compares with, so
    // states already set now are not announced as changes later.
    peer->Data = new PeerData{&target, isRoot, target.GetAccessibleStates(), {}, {}, {}, {}};
    // This is the length that the first text change reports as deleted.
    peer->Data->Characters = CharactersOf(target);
    AtkObject* object = ATK_OBJECT(peer);
    atk_object_initialize(object, nullptr);
    object->role = RoleOf(role);
    object->layer = role == AccessibleRole::Frame || role == AccessibleRole::Dialog
                        ? ATK_LAYER_WINDOW
                        : ATK_LAYER_WIDGET;
    return object;
}

gint CharactersOf(const Accessible& target) {
    // A target without text counts as 0, for which the bridge emits no text signal.
    return CharacterCount(target.GetAccessibleText().value_or(std::string()));
}

PeerData* DataOf(gpointer object) {
    // The types from PeerType derive from BaseType, so this one check covers them. Null and ATK
    // objects of other kinds give nullptr; reading Data from those would go past their own fields.
    if (!object || !G_TYPE_CHECK_INSTANCE_TYPE(object, BaseType())) return nullptr;
    return static_cast<VexoPeer*>(object)->Data;
}

AtkRole RoleOf(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::Application:
        return ATK_ROLE_APPLICATION;
    case AccessibleRole::Frame:
        return ATK_ROLE_FRAME;
    case AccessibleRole::Dialog:
        return ATK_ROLE_DIALOG;
    case AccessibleRole::Panel:
        return ATK_ROLE_PANEL;
    case AccessibleRole::PushButton:
        return ATK_ROLE_PUSH_BUTTON;
    case AccessibleRole::Label:
        return ATK_ROLE_LABEL;
    case AccessibleRole::Text:
        return ATK_ROLE_TEXT;
    case AccessibleRole::Image:
        return ATK_ROLE_IMAGE;
    case AccessibleRole::Slider:
        return ATK_ROLE_SLIDER;
    // Unknown leaves the switch and shares the final return with values that have no case.
    case AccessibleRole::Unknown:
        break;
    }
    return ATK_ROLE_UNKNOWN;
}

void AddStates(AtkStateSet* set, AccessibleRole role, AccessibleStates states) {
    // A state may have several rows: Enabled sets both ENABLED and SENSITIVE, so a change of it is
    // told to the bus as two state changes.
    static constexpr struct {
        AccessibleState State;
        AtkStateType Atk;
    } map[] = {
        {AccessibleState::Enabled, ATK_STATE_ENABLED},
        {AccessibleState::Enabled, ATK_STATE_SENSITIVE},
        {AccessibleState::Focusable, ATK_STATE_FOCUSABLE},
        {AccessibleState::Focused, ATK_STATE_FOCUSED},
        {AccessibleState::Visible, ATK_STATE_VISIBLE},
        {AccessibleState::Showing, ATK_STATE_SHOWING},
        {AccessibleState::Active, ATK_STATE_ACTIVE},
        {AccessibleState::Modal, ATK_STATE_MODAL},
        {AccessibleState::Resizable, ATK_STATE_RESIZABLE},
        {AccessibleState::Horizontal, ATK_STATE_HORIZONTAL},
        {AccessibleState::Vertical, ATK_STATE_VERTICAL},
        {AccessibleState::MultiLine, ATK_STATE_MULTI_LINE},
        {AccessibleState::ReadOnly, ATK_STATE_READ_ONLY},
    };
    // States are added and none removed, so what the set already holds stays.
    for (const auto& entry : map)
        if (states.Contains(entry.State)) atk_state_set_add_state(set, entry.Atk);
    // EDITABLE has no state of its own in the program and is derived: a Text that becomes ReadOnly
    // gains READ_ONLY and loses EDITABLE when the bridge compares its sets.
    if (role == AccessibleRole::Text && !states.Contains(AccessibleState::ReadOnly))
        atk_state_set_add_state(set, ATK_STATE_EDITABLE);
}

} // namespace platform::atk
