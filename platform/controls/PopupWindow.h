#pragma once
// A popup window of the screen (a hint, a menu): no frame, never activated, never focused,
// above its owner.
#include "platform/controls/Control.h"
#include <string>

namespace platform {

// Shows the top-level `control` in `bounds` on the desktop as a popup window above the window
// `owner`, named `caption` as tools that list windows show it; its window is made the first
// time, and drawn again each time after.
void ShowPopup(TWinControl& control, const TRect& bounds, const std::string& caption,
               WindowId owner);

} // namespace platform
