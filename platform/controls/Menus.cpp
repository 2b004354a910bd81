/*
 * Keeps the tree of items behind a popup menu and tells the desktop's menu session about changes
 * to it. Each TPopupMenu has one root item that stands for the menu itself: its children are the
 * first level, and its FMenu is how an item finds its menu. Setters store a value before reporting
 * it, so the session meets the new state. Shortcuts bypass the session: ClickMenuShortCut searches
 * the menus of the focused control and its parents and clicks the match without opening anything.
 */
#include "platform/controls/Menus.h"
#include "platform/controls/Desktop.h"
#include "platform/controls/Registry.h"
#include <algorithm>
#include <stdexcept>

using platform::Desktop;

// --- TMenuItem ---

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// The session is told first, while the item still has its children and parent. Each child freed
// runs this same destructor, whose last line takes it out of FItems; the loop ends only because of
// that.
TMenuItem::~TMenuItem() {
    Desktop::Instance().Menus().ItemDestroyed(this);
    while (!FItems.empty())
        Free(FItems.back()); // each leaves this item as it goes
    if (FParent) FParent->Remove(this);
}

// Callers pass true for what can alter the rows or width of a level: caption, bold default,
// shortcut, visibility, items added or removed. Enabled and checked states pass false, since the
// check column is reserved either way.
void TMenuItem::Changed(bool layout) const {
    Desktop::Instance().Menus().ItemChanged(this, layout);
}

void TMenuItem::SetCaption(const std::string& value) {
    if (value == FCaption) return;
    FCaption = value;
    Changed(true);
}

void TMenuItem::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    Changed(false);
}

void TMenuItem::SetChecked(bool value) {
    if (value == FChecked) return;
    FChecked = value;
    // Only checking clears the others; unchecking can leave a group with none checked. With radio
    // items A and B in one group and A checked, checking B clears A before B reports its own
    // change.
    if (FChecked) UncheckGroup();
    Changed(false);
}

void TMenuItem::SetRadioItem(bool value) {
    if (value == FRadioItem) return;
    FRadioItem = value;
    if (FChecked) UncheckGroup();
    Changed(false);
}

void TMenuItem::SetGroupIndex(std::uint8_t value) {
    if (value == FGroupIndex) return;
    FGroupIndex = value;
    // A checked radio item that changes group wins there, and the one checked before is cleared.
    // The index itself is not drawn, so this item reports nothing.
    if (FChecked) UncheckGroup();
}

// A checked radio item is the only checked one of its group among its siblings.
void TMenuItem::UncheckGroup() {
    if (!FRadioItem || !FParent) return;
    for (TMenuItem* sibling : FParent->FItems)
        if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex &&
            sibling->FChecked) {
            sibling->FChecked = false;
            sibling->Changed(false);
        }
}

void TMenuItem::SetDefault(bool value) {
    if (value == FDefault) return;
    FDefault = value;
    Changed(true);
}

void TMenuItem::SetShortCut(TShortCut value) {
    if (value == FShortCut) return;
    FShortCut = value;
    Changed(true);
}

void TMenuItem::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    Changed(true);
}

void TMenuItem::Click() {
    if (FOnClick) FOnClick(this);
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EMenuError("Menu index " + std::to_string(index) + " out of bounds (" +
                         std::to_string(Count()) + " items)");
    return FItems[static_cast<std::size_t>(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    const auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

// All checks come before the first change, so a throw leaves the tree as it was. An index equal to
// Count() appends.
void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item) throw EMenuError("No menu item to insert");
    if (item->FParent) throw EMenuError("Menu item " + item->Name() + " is in a menu already");
    // The walk starts at this item, so putting an item into itself or into one of its descendants
    // is refused. A cycle would keep GetParentMenu from ending.
    for (const TMenuItem* p = this; p; p = p->FParent)
        if (p == item) throw EMenuError("Menu item " + item->Name() + " cannot hold itself");
    if (index < 0 || index > Count())
        throw EMenuError("Menu index " + std::to_string(index) + " out of bounds (" +
                         std::to_string(Count()) + " items)");
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
    Changed(true);
}

// Only detaches the item, which is not freed and can be inserted elsewhere. Null is not found
// either, since Insert refuses it, and ends in the throw.
void TMenuItem::Remove(TMenuItem* item) {
    const int index = IndexOf(item);
    if (index < 0)
        throw EMenuError("Menu item " + (item ? item->Name() : std::string("(none)")) +
                         " is not in " + (Name().empty() ? std::string("the menu") : Name()));
    FItems.erase(FItems.begin() + index);
    item->FParent = nullptr;
    Changed(true);
}

TPopupMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* root = this;
    while (root->FParent)
        root = root->FParent;
    return root->FMenu;
}

bool TMenuItem::HasSubmenu() const {
    return std::any_of(FItems.begin(), FItems.end(),
                       [](const TMenuItem* i) { return i->FVisible; });
}

TComponent* TMenuItem::ParentComponent() const {
    if (!FParent) return nullptr;
    // The root stays hidden from callers: a first-level item names the menu as its parent.
    // SetParentComponent is the counterpart and adds to the root when given a menu.
    if (FParent->FMenu) return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
    if (auto* item = dynamic_cast<TMenuItem*>(parent)) {
        item->Add(this);
    } else if (auto* menu = dynamic_cast<TPopupMenu*>(parent)) {
        menu->Items()->Add(this);
    } else {
        throw std::invalid_argument(Name() + " is a menu item, and " + parent->Name() +
                                    " cannot hold menu items");
    }
}

int TMenuItem::ChildOrder(const TComponent* child) const {
    return IndexOf(dynamic_cast<const TMenuItem*>(child));
}

// --- TPopupMenu ---

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), FItems(Create<TMenuItem>(this)) {
    FItems->FMenu = this;
}

TPopupMenu::~TPopupMenu() {
    Desktop::Instance().Menus().MenuDestroyed(this);
    // Cut before the items go, so that GetParentMenu does not hand out a menu being destroyed.
    // Freeing the root then frees the items still in its tree.
    FItems->FMenu = nullptr;
    Free(FItems);
}

void TPopupMenu::Popup(int x, int y) {
    Desktop::Instance().Menus().Open(this, {x, y});
}

void TPopupMenu::DoPopup() {
    if (FOnPopup) FOnPopup(this);
}

void TPopupMenu::SetPopupComponent(TControl* value) {
    if (value == FPopupComponent) return;
    if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = value;
    if (FPopupComponent) FPopupComponent->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component == FPopupComponent) FPopupComponent = nullptr;
    TComponent::Notification(component, operation);
}

int TPopupMenu::ChildOrder(const TComponent* child) const {
    return FItems->ChildOrder(child);
}

namespace {

TMenuItem* FindShortCut(TMenuItem* parent, TShortCut shortCut) {
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        // A disabled or hidden item takes its whole submenu out of the search. Otherwise an item
        // is tried before its submenu, and among duplicates the first in menu order wins.
        if (!item->Enabled() || !item->Visible()) continue;
        if (item->ShortCut() == shortCut) return item;
        if (TMenuItem* found = FindShortCut(item, shortCut)) return found;
    }
    return nullptr;
}

} // namespace

bool TPopupMenu::IsShortCut(TShortCut shortCut) {
    // Items without a shortcut hold scNone, so searching for it would click the first of them. A
    // match counts as handled even when it has no OnClick.
    TMenuItem* item = shortCut == scNone ? nullptr : FindShortCut(FItems, shortCut);
    if (item) item->Click();
    return item != nullptr;
}

// A modifier pressed alone is no shortcut. The nearest menu wins, so a match there hides the same
// shortcut in a parent's menu. OnPopup is not raised first; items count in the state they have
// now.
bool ClickMenuShortCut(TControl* focused, int key, TShiftState shift) {
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) return false;
    const TShortCut shortCut = ShortCut(key, shift);
    for (TControl* c = focused; c; c = c->Parent())
        if (c->PopupMenu() && c->PopupMenu()->IsShortCut(shortCut)) return true;
    return false;
}

// --- Registration ---

namespace {

using namespace platform;

const EnumNames<TPopupAlignment> PopupAlignmentNames{
    {paLeft, "paLeft"}, {paRight, "paRight"}, {paCenter, "paCenter"}};

} // namespace

const ClassInfo& TMenuItem::StaticClassInfo() {
    using T = TMenuItem;
    // The local static registers the class once, on the first call; later calls return the same
    // reference.
    static const ClassInfo& info = RegisterClass(
        {.Name = "TMenuItem",
         .Parent = &TComponent::StaticClassInfo(),
         .Create = [](TComponent* owner) -> TComponent* { return Create<TMenuItem>(owner); },
         .Properties = {
             StringProperty<T>("Caption", &T::Caption, &T::SetCaption, ""),
             BooleanProperty<T>("Checked", &T::Checked, &T::SetChecked, false),
             BooleanProperty<T>("Default", &T::Default, &T::SetDefault, false),
             BooleanProperty<T>("Enabled", &T::Enabled, &T::SetEnabled, true),
             IntegerProperty<T>("GroupIndex", &T::GroupIndex, &T::SetGroupIndex, 0),
             StringProperty<T>("Hint", &T::Hint, &T::SetHint, ""),
             BooleanProperty<T>("RadioItem", &T::RadioItem, &T::SetRadioItem, false),
             IntegerProperty<T>("ShortCut", &T::ShortCut, &T::SetShortCut, scNone),
             BooleanProperty<T>("Visible", &T::Visible, &T::SetVisible, true),
             EventProperty<T>("OnClick", &T::OnClick, &T::SetOnClick),
         }});
    return info;
}

const ClassInfo& TPopupMenu::StaticClassInfo() {
    using T = TPopupMenu;
    static const ClassInfo& info = RegisterClass(
        {.Name = "TPopupMenu",
         .Parent = &TComponent::StaticClassInfo(),
         .Create = [](TComponent* owner) -> TComponent* { return Create<TPopupMenu>(owner); },
         .Properties = {
             IntegerProperty<T>("Left", &T::DesignLeft, &T::SetDesignLeft),
             IntegerProperty<T>("Top", &T::DesignTop, &T::SetDesignTop),
             EnumProperty<T>("Alignment", PopupAlignmentNames, &T::Alignment, &T::SetAlignment,
                             paLeft),
             BooleanProperty<T>("AutoPopup", &T::AutoPopup, &T::SetAutoPopup, true),
             EventProperty<T>("OnPopup", &T::OnPopup, &T::SetOnPopup),
         }});
    return info;
}
