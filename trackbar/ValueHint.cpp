/*
 * Shows a value's text in a popup beside a thumb and takes it down again. Show measures the text,
 * has PlaceValueHint choose the rectangle and activates the window there; unless the hint is held,
 * a timer later calls Hide. FHideTimer is 0 when no hide is pending.
 */
#include "trackbar/ValueHint.h"
#include "platform/controls/HintWindow.h"
#include <algorithm>
#include <cstdint>
#include <utility>

namespace vexotrack {

namespace {

// `start` moved toward 0 so that `extent` pixels from it end inside `limit`, but not below 0.
int KeptInside(std::int64_t start, int extent, int limit) {
    // The outer max wins, so a hint larger than the desktop starts at 0 and runs off the far end.
    // With limit 1920 and extent 100, a start of 1900 becomes 1820.
    return static_cast<int>(
        std::max<std::int64_t>(0, std::min<std::int64_t>(start, limit - extent)));
}

} // namespace

TRect PlaceValueHint(const TRect& thumb, int hintWidth, int hintHeight, bool vertical,
                     int desktopWidth, int desktopHeight) {
    const int gap = ValueHint::Gap;
    if (vertical) {
        const std::int64_t right = std::int64_t{thumb.Right} + gap;
        const std::int64_t left =
            right + hintWidth <= desktopWidth ? right : std::int64_t{thumb.Left} - gap - hintWidth;
        const std::int64_t top =
            std::int64_t{thumb.Top} + (std::int64_t{thumb.Height()} - hintHeight) / 2;
        return Bounds(KeptInside(left, hintWidth, desktopWidth),
                      KeptInside(top, hintHeight, desktopHeight), hintWidth, hintHeight);
    }
    const std::int64_t above = std::int64_t{thumb.Top} - gap - hintHeight;
    // A thumb top of 10 and a hint height of 18 give 10 - 2 - 18 = -10, so the hint goes below.
    const std::int64_t top = above >= 0 ? above : std::int64_t{thumb.Bottom} + gap;
    const std::int64_t left =
        std::int64_t{thumb.Left} + (std::int64_t{thumb.Width()} - hintWidth) / 2;
    return Bounds(KeptInside(left, hintWidth, desktopWidth),
                  KeptInside(top, hintHeight, desktopHeight), hintWidth, hintHeight);
}

ValueHint::~ValueHint() {
    // The timer's callback captures `this`, so it must not outlive the object.
    platform::Desktop::Instance().StopTimer(FHideTimer);
}

THintWindow* ValueHint::Window() const {
    // A window already destroyed elsewhere counts as none, which makes Show create a new one.
    return FWindow && FWindow.get_deleter().Alive() ? FWindow.get() : nullptr;
}

bool ValueHint::Showing() const {
    return Window() && FWindow->Visible();
}

void ValueHint::Show(const std::string& text, const TRect& thumb, bool vertical,
                     platform::WindowId owner, bool held) {
    platform::Desktop& desktop = platform::Desktop::Instance();
    const platform::Screen& screen = desktop.GetScreen();
    if (!screen.ShowsPopups()) return;
    if (!Window()) FWindow = CreateOwned<THintWindow>(nullptr);
    const TRect size = FWindow->CalcHintRect(text);
    FWindow->ActivateHint(PlaceValueHint(thumb, size.Width(), size.Height(), vertical,
                                         screen.DesktopWidth(), screen.DesktopHeight()),
                          text, owner);
    // Stopped even for a held hint, or the timer of an earlier step would hide it mid-drag.
    desktop.StopTimer(std::exchange(FHideTimer, 0));
    if (held) return;
    FHideTimer = desktop.StartTimer(HidePause, [this] {
        FHideTimer = 0;
        Hide();
    });
}

void ValueHint::Hide() {
    platform::Desktop::Instance().StopTimer(std::exchange(FHideTimer, 0));
    if (Showing()) FWindow->Hide();
}

} // namespace vexotrack
