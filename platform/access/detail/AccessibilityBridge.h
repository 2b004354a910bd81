#pragma once
// What the accessibility loader (Accessibility.h) and a bridge module agree on. A bridge
// presents the program's Accessible objects on an accessibility bus: it observes their changes
// and is served by the wait for events, so its bus is answered from the program's own loop; it
// sees the keys before the controls, so that the bus hears them and its listeners may consume
// them.
//
// The module is loaded with dlopen only when a bus can be there, so a program without one
// never maps the bus libraries. It exports one C function, AccessibilityBridgeEntry, and calls
// nothing of the program but the virtual members of Accessible and the host's functions.
#include "platform/controls/Accessible.h"
#include "platform/controls/KeyObserver.h"
#include "platform/screen/Screen.h"
#include <exception>
#include <functional>

namespace platform {

struct AccessibilityHost {
    Accessible* Root = nullptr; // the application: its children are the shown windows
    // Runs a call from the program's loop later (an action may open a modal window, which
    // must not run inside the bus's dispatch).
    std::function<void(std::function<void()>)> Post;
    // Reports an error a control raised while the bus asked it something.
    std::function<void(const std::exception&)> Report;
};

class AccessibilityBridge : public AccessibilityObserver, public WaitSource, public KeyObserver {
  public:
    virtual ~AccessibilityBridge() = default;
};

// The bridge for `host`, or nullptr when it cannot reach a bus (then it says nothing).
using CreateAccessibilityBridge = AccessibilityBridge* (*)(const AccessibilityHost& host);
inline constexpr const char* AccessibilityBridgeEntry = "vexo_create_accessibility_bridge";

} // namespace platform
