// The ATK bridge module: the program's Accessible objects as ATK objects, put on the AT-SPI
// bus by atk-bridge, with GLib's main context served by the program's wait for events, and the
// program's keys handed to ATK's key event listeners before the controls see them.
#include "platform/access/atk/AtkKeys.h"
#include "platform/access/atk/AtkPeer.h"

#include <atk-bridge.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::atk {
namespace {

class Bridge;
Bridge* bridge = nullptr;

class Bridge final : public AccessibilityBridge {
  public:
    explicit Bridge(const AccessibilityHost& host) : FHost(host) {}

    ~Bridge() override {
        // The bridge lets go of the tree first, asking the root once more on its way out.
        if (FConnected) atk_bridge_adaptor_cleanup();
        bridge = nullptr;
        for (auto& [object, peer] : FPeers)
            Forget(peer);
        FPeers.clear();
        if (PeerData* data = DataOf(FRoot)) data->Target = nullptr;
        if (FContext) g_main_context_release(FContext);
    }

    // Connects to the bus; false (and silent) when that fails.
    bool Start() {
        FContext = g_main_context_default();
        if (!g_main_context_acquire(FContext)) {
            FContext = nullptr;
            return false;
        }
        OverrideUtil();
        FRoot = NewPeer(*FHost.Root, true);
        // A bus that cannot be reached is no error of the program's: nothing is said.
        const GLogFunc previous = g_log_set_default_handler(
            [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
        const int result = atk_bridge_adaptor_init(nullptr, nullptr);
        g_log_set_default_handler(previous, nullptr);
        FConnected = result == 0;
        return FConnected;
    }

    const AccessibilityHost& Host() const { return FHost; }
    AtkObject* Root() const { return FRoot; }

    AtkObject* PeerOf(Accessible* object) {
        if (!object) return nullptr;
        if (object == FHost.Root) return FRoot;
        if (auto found = FPeers.find(object); found != FPeers.end()) return found->second;
        AtkObject* peer = NewPeer(*object, false);
        FPeers.emplace(object, peer);
        return peer;
    }

    void AccessibleChanged(Accessible& source, AccessibleEvent event, Accessible* other) override {
        if (event == AccessibleEvent::Destroyed) {
            Destroyed(source);
            return;
        }
        AtkObject* peer = Existing(&source);
        switch (event) {
        case AccessibleEvent::FocusGained:
            FocusMoved(PeerOf(&source));
            break;
        case AccessibleEvent::ValueChanged:
            if (peer && ATK_IS_VALUE(peer)) {
                g_object_notify(G_OBJECT(peer), "accessible-value");
                const auto value = source.GetAccessibleValue();
                g_signal_emit_by_name(peer, "value-changed", value ? value->Current : 0.0, nullptr);
            }
            break;
        case AccessibleEvent::StateChanged:
            if (peer) StatesChanged(peer);
            break;
        case AccessibleEvent::NameChanged:
            if (peer) g_object_notify(G_OBJECT(peer), "accessible-name");
            break;
        case AccessibleEvent::TextChanged:
            if (peer) TextReplaced(peer);
            break;
        case AccessibleEvent::ChildAdded:
            if (peer && other)
                ChildrenChanged(peer, "children-changed::add", IndexOf(source, other),
                                PeerOf(other));
            break;
        case AccessibleEvent::ChildRemoved:
            if (AtkObject* child = Existing(other); peer && child)
                ChildrenChanged(peer, "children-changed::remove", -1, child);
            break;
        case AccessibleEvent::WindowOpened:
            WindowShown(source, true);
            break;
        case AccessibleEvent::WindowClosed:
            WindowShown(source, false);
            break;
        case AccessibleEvent::WindowActivated:
            WindowActivated(PeerOf(&source));
            break;
        case AccessibleEvent::WindowDeactivated:
            WindowDeactivated(PeerOf(&source));
            break;
        case AccessibleEvent::Destroyed:
            break;
        }
    }

    // --- The keys, for ATK's key event listeners ---

    guint AddKeyListener(AtkKeySnoopFunc listener, gpointer data) {
        const bool first = FKeyListeners.empty();
        FKeyListeners.push_back({FNextKeyListenerId, listener, data});
        // atk-bridge adds its key listener last of all its listeners, once it is registered with
        // the bus and an assistive technology listens: what was said before went unheard.
        if (first && FHost.Post)
            FHost.Post([] {
                if (bridge) bridge->AnnounceActiveWindow();
            });
        return FNextKeyListenerId++;
    }

    void RemoveKeyListener(guint id) {
        std::erase_if(FKeyListeners, [id](const KeyListener& l) { return l.Id == id; });
    }

    bool KeyObserved(const Event& event) override {
        if (FKeyListeners.empty()) return false;
        AtkKey key = AtkKeyOf(event);
        if (!key.Keysym) return false;
        AtkKeyEventStruct told{};
        told.type = event.Type == EventType::KeyDown ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
        told.state = AtkModifiersOf(event.Shift);
        told.keyval = key.Keysym;
        told.length = key.Length;
        told.string = key.Text.data();
        told.keycode = key.Keycode;
        told.timestamp = static_cast<guint32>(g_get_monotonic_time() / 1000);
        // Every listener hears the key, as with a toolkit's key snooper; any one consumes it. A
        // listener may remove itself meanwhile.
        const std::vector<KeyListener> listeners = FKeyListeners;
        bool consumed = false;
        for (const KeyListener& l : listeners)
            consumed = l.Listener(&told, l.Data) != 0 || consumed;
        return consumed;
    }

    // --- Serving GLib's main context from the program's wait ---

    void PrepareWait(std::vector<pollfd>& fds, int& timeoutMs) override {
        FPrepared = false;
        if (FDispatching) return; // a loop inside a dispatch: the outer round owns the context
        gint priority = 0;
        const bool ready = g_main_context_prepare(FContext, &priority);
        FPriority = priority;
        gint glibTimeout = -1;
        for (;;) {
            const gint needed =
                g_main_context_query(FContext, FPriority, &glibTimeout, FGlibFds.data(),
                                     static_cast<gint>(FGlibFds.size()));
            if (needed <= static_cast<gint>(FGlibFds.size())) {
                FGlibFds.resize(static_cast<std::size_t>(needed));
                break;
            }
            FGlibFds.resize(static_cast<std::size_t>(needed));
        }
        for (const GPollFD& fd : FGlibFds)
            fds.push_back({fd.fd, static_cast<short>(fd.events), 0});
        if (ready) glibTimeout = 0;
        if (glibTimeout >= 0 && (timeoutMs < 0 || glibTimeout < timeoutMs)) timeoutMs = glibTimeout;
        FPrepared = true;
    }

    bool FinishWait(const pollfd* fds, std::size_t count) override {
        if (!FPrepared) return false;
        FPrepared = false;
        for (std::size_t i = 0; i < FGlibFds.size() && i < count; ++i)
            FGlibFds[i].revents = static_cast<gushort>(fds[i].revents);
        if (!g_main_context_check(FContext, FPriority, FGlibFds.data(),
                                  static_cast<gint>(FGlibFds.size())))
            return false;
        FDispatching = true;
        g_main_context_dispatch(FContext);
        FDispatching = false;
        return true;
    }

  private:
    AtkObject* Existing(Accessible* object) const {
        if (object == FHost.Root) return FRoot;
        auto found = FPeers.find(object);
        return found == FPeers.end() ? nullptr : found->second;
    }

    static int IndexOf(Accessible& parent, Accessible* child) {
        for (int i = 0, n = parent.GetAccessibleChildCount(); i < n; ++i)
            if (parent.GetAccessibleChild(i) == child) return i;
        return -1;
    }

    static void ChildrenChanged(AtkObject* parent, const char* signal, int index,
                                AtkObject* child) {
        g_signal_emit_by_name(parent, signal, index, child);
    }

    // Tells the bus each ATK state that differs from what it was last told.
    // The whole text counts as replaced: what was there goes, what is there now comes.
    static void TextReplaced(AtkObject* peer) {
        PeerData* data = DataOf(peer);
        if (!data || !data->Target || !ATK_IS_TEXT(peer)) return;
        const gint before = data->Characters;
        data->Characters = CharactersOf(*data->Target);
        if (before > 0) g_signal_emit_by_name(peer, "text-changed::delete", 0, before);
        if (data->Characters > 0)
            g_signal_emit_by_name(peer, "text-changed::insert", 0, data->Characters);
    }

    static void StatesChanged(AtkObject* peer) {
        PeerData* data = DataOf(peer);
        if (!data || !data->Target) return;
        const AccessibleRole role = data->Target->GetAccessibleRole();
        const AccessibleStates now = data->Target->GetAccessibleStates();
        if (now == data->States) return;
        AtkStateSet* before = atk_state_set_new();
        AtkStateSet* after = atk_state_set_new();
        AddStates(before, role, data->States);
        AddStates(after, role, now);
        data->States = now;
        for (int state = ATK_STATE_INVALID + 1; state < ATK_STATE_LAST_DEFINED; ++state) {
            const auto type = static_cast<AtkStateType>(state);
            const bool was = atk_state_set_contains_state(before, type);
            const bool is = atk_state_set_contains_state(after, type);
            if (was != is) atk_object_notify_state_change(peer, type, is);
        }
        g_object_unref(before);
        g_object_unref(after);
    }

    void FocusMoved(AtkObject* peer) {
        if (FFocused == peer) return;
        LetGoOfFocus();
        FFocused = ATK_OBJECT(g_object_ref(peer));
        // Told even to a peer made just now, whose states were taken with the focus already in.
        if (PeerData* data = DataOf(peer)) data->States.Set(AccessibleState::Focused, false);
        StatesChanged(peer);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        atk_focus_tracker_notify(peer); // the bus's focus event
        G_GNUC_END_IGNORE_DEPRECATIONS
    }

    // The focused object tells that it lost the focus (when it did) and is forgotten.
    void LetGoOfFocus() {
        if (!FFocused) return;
        StatesChanged(FFocused);
        g_object_unref(FFocused);
        FFocused = nullptr;
    }

    // The window's active state, then its activation; the focus within it follows.
    void WindowActivated(AtkObject* window) {
        StatesChanged(window);
        if (ATK_IS_WINDOW(window)) g_signal_emit_by_name(window, "activate");
    }

    // The focus in a window that is no longer active is told as lost, so that the next
    // activation tells it again.
    void WindowDeactivated(AtkObject* window) {
        LetGoOfFocus();
        StatesChanged(window);
        if (ATK_IS_WINDOW(window)) g_signal_emit_by_name(window, "deactivate");
    }

    // Tells once more which window is active and what holds the focus in it, as when the
    // window became active.
    void AnnounceActiveWindow() {
        Accessible* window = nullptr;
        for (int i = 0, n = FHost.Root->GetAccessibleChildCount(); i < n && !window; ++i)
            if (Accessible* child = FHost.Root->GetAccessibleChild(i);
                child && child->GetAccessibleStates().Contains(AccessibleState::Active))
                window = child;
        if (!window) return;
        AtkObject* peer = PeerOf(window);
        if (PeerData* data = DataOf(peer)) data->States.Set(AccessibleState::Active, false);
        WindowActivated(peer);
        LetGoOfFocus();
        if (Accessible* focused = FocusedWithin(*window)) FocusMoved(PeerOf(focused));
    }

    static Accessible* FocusedWithin(Accessible& top) {
        std::vector<Accessible*> pending{&top};
        while (!pending.empty()) {
            Accessible* object = pending.back();
            pending.pop_back();
            if (object->GetAccessibleStates().Contains(AccessibleState::Focused)) return object;
            for (int i = object->GetAccessibleChildCount() - 1; i >= 0; --i)
                if (Accessible* child = object->GetAccessibleChild(i)) pending.push_back(child);
        }
        return nullptr;
    }

    void WindowShown(Accessible& window, bool shown) {
        AtkObject* peer = PeerOf(&window);
        if (shown) {
            ChildrenChanged(FRoot, "children-changed::add", IndexOf(*FHost.Root, &window), peer);
            if (ATK_IS_WINDOW(peer)) g_signal_emit_by_name(peer, "create");
        } else {
            if (ATK_IS_WINDOW(peer)) g_signal_emit_by_name(peer, "destroy");
            ChildrenChanged(FRoot, "children-changed::remove", -1, peer);
        }
        StatesChanged(peer);
    }

    void Destroyed(Accessible& object) {
        auto found = FPeers.find(&object);
        if (found == FPeers.end()) return;
        AtkObject* peer = found->second;
        FPeers.erase(found);
        if (FFocused == peer) {
            g_object_unref(FFocused);
            FFocused = nullptr;
        }
        Forget(peer);
        atk_object_notify_state_change(peer, ATK_STATE_DEFUNCT, TRUE);
        g_object_unref(peer);
    }

    static void Forget(AtkObject* peer) {
        if (PeerData* data = DataOf(peer)) data->Target = nullptr;
    }

    // ATK asks its utility class for the root and the toolkit: they are ours.
    static void OverrideUtil() {
        auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
        util->get_root = [] { return bridge ? bridge->Root() : static_cast<AtkObject*>(nullptr); };
        util->get_toolkit_name = [] { return "Vexo"; };
        util->get_toolkit_version = [] { return "1.0"; };
        util->add_key_event_listener = [](AtkKeySnoopFunc listener, gpointer data) {
            return bridge ? bridge->AddKeyListener(listener, data) : 0u;
        };
        util->remove_key_event_listener = [](guint id) {
            if (bridge) bridge->RemoveKeyListener(id);
        };
    }

    struct KeyListener {
        guint Id;
        AtkKeySnoopFunc Listener;
        gpointer Data;
    };

    AccessibilityHost FHost;
    GMainContext* FContext = nullptr;
    AtkObject* FRoot = nullptr;
    AtkObject* FFocused = nullptr;
    std::unordered_map<Accessible*, AtkObject*> FPeers;
    std::vector<GPollFD> FGlibFds;
    std::vector<KeyListener> FKeyListeners;
    guint FNextKeyListenerId = 1;
    gint FPriority = 0;
    bool FPrepared = false;
    bool FDispatching = false;
    bool FConnected = false;
};

} // namespace

AtkObject* PeerOf(Accessible* object) {
    return bridge ? bridge->PeerOf(object) : nullptr;
}
AtkObject* RootPeer() {
    return bridge ? bridge->Root() : nullptr;
}

const AccessibilityHost& Host() {
    static const AccessibilityHost none;
    return bridge ? bridge->Host() : none;
}

} // namespace platform::atk

extern "C" __attribute__((visibility("default"))) platform::AccessibilityBridge*
vexo_create_accessibility_bridge(const platform::AccessibilityHost& host) {
    using platform::atk::bridge;
    if (bridge || !host.Root) return nullptr;
    auto* made = new platform::atk::Bridge(host);
    bridge = made;
    if (!made->Start()) {
        delete made; // also clears `bridge`
        return nullptr;
    }
    return made;
}
