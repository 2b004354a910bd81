#pragma once
// The value hint of a trackbar: a hint window beside the thumb that shows the value's text
// while the thumb is dragged or stepped, and follows the thumb.
#include "platform/controls/Component.h"
#include "platform/controls/Desktop.h"
#include "platform/graphics/Geometry.h"
#include <string>

class THintWindow;

namespace vexotrack {

// Where the hint goes for a thumb at `thumb` (desktop coordinates) on a desktop of
// `desktopWidth` x `desktopHeight`: centred above a horizontal control's thumb, else below it
// where there is no room above; centred right of a vertical control's thumb, else left of it.
// Moved along the desktop's edges to stay on it.
TRect PlaceValueHint(const TRect& thumb, int hintWidth, int hintHeight, bool vertical,
                     int desktopWidth, int desktopHeight);

class ValueHint {
  public:
    // The gap between the thumb and the hint.
    static constexpr int Gap = 2;
    // How long a hint that is not held stays: as long as an application's hints stay unless
    // it says otherwise.
    static constexpr int HidePause = 2500;

    ValueHint() = default;
    ~ValueHint();
    ValueHint(const ValueHint&) = delete;
    ValueHint& operator=(const ValueHint&) = delete;

    // Shows `text` beside `thumb` (desktop coordinates), above the window `owner`. A held hint
    // stays until Hide; one that is not goes after HidePause, counted afresh by each showing.
    // Screens without popup windows show nothing.
    void Show(const std::string& text, const TRect& thumb, bool vertical, platform::WindowId owner,
              bool held);
    void Hide();
    bool Showing() const;
    // The window that shows the hint; nullptr before the first showing.
    THintWindow* Window() const;

  private:
    Owned<THintWindow> FWindow; // made at the first showing
    platform::TimerId FHideTimer = 0;
};

} // namespace vexotrack
