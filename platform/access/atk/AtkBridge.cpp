// The ATK bridge module: the program's Accessible objects as ATK objects, put on the AT-SPI
// bus by atk-bridge, with GLib's main context served by the program's wait for events.
#include "platform/access/atk/AtkPeer.h"

#include <atk-bridge.h>
#include <unordered_map>
#include <vector>

namespace platform::atk {
namespace {

class Bridge;
Bridge* bridge = nullptr;

class Bridge final : public AccessibilityBridge {
  public:
    explicit Bridge(const AccessibilityHost& host) : host_(host) {}

    ~Bridge() override {
        // The bridge lets go of the tree first, asking the root once more on its way out.
        if (connected_) atk_bridge_adaptor_cleanup();
        bridge = nullptr;
        for (auto& [object, peer] : peers_)
            Forget(peer);
        peers_.clear();
        if (PeerData* data = DataOf(root_)) data->target = nullptr;
        if (context_) g_main_context_release(context_);
    }

    // Connects to the bus; false (and silent) when that fails.
    bool Start() {
        context_ = g_main_context_default();
        if (!g_main_context_acquire(context_)) {
            context_ = nullptr;
            return false;
        }
        OverrideUtil();
        root_ = NewPeer(*host_.root, true);
        // A bus that cannot be reached is no error of the program's: nothing is said.
        const GLogFunc previous = g_log_set_default_handler(
            [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
        const int result = atk_bridge_adaptor_init(nullptr, nullptr);
        g_log_set_default_handler(previous, nullptr);
        connected_ = result == 0;
        return connected_;
    }

    const AccessibilityHost& Host() const { return host_; }
    AtkObject* Root() const { return root_; }

    AtkObject* PeerOf(Accessible* object) {
        if (!object) return nullptr;
        if (object == host_.root) return root_;
        if (auto found = peers_.find(object); found != peers_.end()) return found->second;
        AtkObject* peer = NewPeer(*object, false);
        peers_.emplace(object, peer);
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
                g_signal_emit_by_name(peer, "value-changed", value ? value->current : 0.0, nullptr);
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
        case AccessibleEvent::WindowDeactivated: {
            AtkObject* window = PeerOf(&source);
            StatesChanged(window);
            if (ATK_IS_WINDOW(window))
                g_signal_emit_by_name(
                    window, event == AccessibleEvent::WindowActivated ? "activate" : "deactivate");
            break;
        }
        case AccessibleEvent::Destroyed:
            break;
        }
    }

    // --- Serving GLib's main context from the program's wait ---

    void PrepareWait(std::vector<pollfd>& fds, int& timeoutMs) override {
        prepared_ = false;
        if (dispatching_) return; // a loop inside a dispatch: the outer round owns the context
        gint priority = 0;
        const bool ready = g_main_context_prepare(context_, &priority);
        priority_ = priority;
        gint glibTimeout = -1;
        for (;;) {
            const gint needed =
                g_main_context_query(context_, priority_, &glibTimeout, glibFds_.data(),
                                     static_cast<gint>(glibFds_.size()));
            if (needed <= static_cast<gint>(glibFds_.size())) {
                glibFds_.resize(static_cast<std::size_t>(needed));
                break;
            }
            glibFds_.resize(static_cast<std::size_t>(needed));
        }
        for (const GPollFD& fd : glibFds_)
            fds.push_back({fd.fd, static_cast<short>(fd.events), 0});
        if (ready) glibTimeout = 0;
        if (glibTimeout >= 0 && (timeoutMs < 0 || glibTimeout < timeoutMs)) timeoutMs = glibTimeout;
        prepared_ = true;
    }

    bool FinishWait(const pollfd* fds, std::size_t count) override {
        if (!prepared_) return false;
        prepared_ = false;
        for (std::size_t i = 0; i < glibFds_.size() && i < count; ++i)
            glibFds_[i].revents = static_cast<gushort>(fds[i].revents);
        if (!g_main_context_check(context_, priority_, glibFds_.data(),
                                  static_cast<gint>(glibFds_.size())))
            return false;
        dispatching_ = true;
        g_main_context_dispatch(context_);
        dispatching_ = false;
        return true;
    }

  private:
    AtkObject* Existing(Accessible* object) const {
        if (object == host_.root) return root_;
        auto found = peers_.find(object);
        return found == peers_.end() ? nullptr : found->second;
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
        if (!data || !data->target || !ATK_IS_TEXT(peer)) return;
        const gint before = data->characters;
        data->characters = CharactersOf(*data->target);
        if (before > 0) g_signal_emit_by_name(peer, "text-changed::delete", 0, before);
        if (data->characters > 0)
            g_signal_emit_by_name(peer, "text-changed::insert", 0, data->characters);
    }

    static void StatesChanged(AtkObject* peer) {
        PeerData* data = DataOf(peer);
        if (!data || !data->target) return;
        const AccessibleRole role = data->target->GetAccessibleRole();
        const AccessibleStates now = data->target->GetAccessibleStates();
        if (now == data->states) return;
        AtkStateSet* before = atk_state_set_new();
        AtkStateSet* after = atk_state_set_new();
        AddStates(before, role, data->states);
        AddStates(after, role, now);
        data->states = now;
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
        if (focused_ == peer) return;
        if (focused_) {
            StatesChanged(focused_);
            g_object_unref(focused_);
        }
        focused_ = ATK_OBJECT(g_object_ref(peer));
        // Told even to a peer made just now, whose states were taken with the focus already in.
        if (PeerData* data = DataOf(peer)) data->states.Set(AccessibleState::Focused, false);
        StatesChanged(peer);
    }

    void WindowShown(Accessible& window, bool shown) {
        AtkObject* peer = PeerOf(&window);
        if (shown) {
            ChildrenChanged(root_, "children-changed::add", IndexOf(*host_.root, &window), peer);
            if (ATK_IS_WINDOW(peer)) g_signal_emit_by_name(peer, "create");
        } else {
            if (ATK_IS_WINDOW(peer)) g_signal_emit_by_name(peer, "destroy");
            ChildrenChanged(root_, "children-changed::remove", -1, peer);
        }
        StatesChanged(peer);
    }

    void Destroyed(Accessible& object) {
        auto found = peers_.find(&object);
        if (found == peers_.end()) return;
        AtkObject* peer = found->second;
        peers_.erase(found);
        if (focused_ == peer) {
            g_object_unref(focused_);
            focused_ = nullptr;
        }
        Forget(peer);
        atk_object_notify_state_change(peer, ATK_STATE_DEFUNCT, TRUE);
        g_object_unref(peer);
    }

    static void Forget(AtkObject* peer) {
        if (PeerData* data = DataOf(peer)) data->target = nullptr;
    }

    // ATK asks its utility class for the root and the toolkit: they are ours.
    static void OverrideUtil() {
        auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
        util->get_root = [] { return bridge ? bridge->Root() : static_cast<AtkObject*>(nullptr); };
        util->get_toolkit_name = [] { return "Vexo"; };
        util->get_toolkit_version = [] { return "1.0"; };
    }

    AccessibilityHost host_;
    GMainContext* context_ = nullptr;
    AtkObject* root_ = nullptr;
    AtkObject* focused_ = nullptr;
    std::unordered_map<Accessible*, AtkObject*> peers_;
    std::vector<GPollFD> glibFds_;
    gint priority_ = 0;
    bool prepared_ = false;
    bool dispatching_ = false;
    bool connected_ = false;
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
    if (bridge || !host.root) return nullptr;
    auto* made = new platform::atk::Bridge(host);
    bridge = made;
    if (!made->Start()) {
        delete made; // also clears `bridge`
        return nullptr;
    }
    return made;
}
