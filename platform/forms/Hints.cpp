#include "platform/forms/Hints.h"
#include "platform/controls/HintWindow.h"
#include <algorithm>

namespace platform {
namespace {

// How far below the pointer's hot spot a hint begins: the height of the arrow's picture.
constexpr int PointerHeight = 20;

// The control whose hint shows for `control` under the pointer: the nearest, from it up, whose
// ShowHint is set; its text is the nearest Hint that is not empty, from it up.
TControl* HintedControl(TControl* control) {
    while (control && !control->ShowHint())
        control = control->Parent();
    return control;
}

std::string HintOf(const TControl* control) {
    for (; control; control = control->Parent())
        if (!control->Hint().empty()) return control->Hint();
    return {};
}

} // namespace

std::string ShortHint(const std::string& hint) {
    return hint.substr(0, hint.find('|'));
}

std::string LongHint(const std::string& hint) {
    const std::size_t bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

HintController::HintController(std::function<bool()> enabled, std::function<HintTimes()> times,
                               std::function<TColor()> color,
                               std::function<void(const std::string&)> longHintChanged)
    : FEnabled(std::move(enabled)), FTimes(std::move(times)), FColor(std::move(color)),
      FLongHintChanged(std::move(longHintChanged)) {}

HintController::~HintController() {
    Desktop& desktop = Desktop::Instance();
    desktop.StopTimer(FShowTimer);
    desktop.StopTimer(FHideTimer);
}

bool HintController::Showing() const {
    return FWindow && FWindow->Visible();
}

void HintController::PointerMoved(TControl* control, TPoint desktopPoint) {
    if (control && FWindow && control->TopLevel() == FWindow.get()) return; // over the hint itself
    const std::string longHint = control ? LongHint(HintOf(control)) : std::string();
    if (longHint != FLongHint) {
        FLongHint = longHint;
        if (FLongHintChanged) FLongHintChanged(FLongHint);
    }
    FPointer = desktopPoint;
    TControl* hinted = FEnabled() ? HintedControl(control) : nullptr;
    if (hinted == FHintControl) return; // resting on the same control changes nothing
    const bool wasShowing = Showing();
    Hide();
    FHintControl = hinted;
    if (!hinted) return;
    if (wasShowing) { // from one hinted control to the next the hint follows at once
        Show();
        return;
    }
    FShowTimer = Desktop::Instance().StartTimer(FTimes().Pause, [this] {
        FShowTimer = 0;
        Show();
    });
}

void HintController::InputStarted() {
    CancelHint();
}

void HintController::CancelHint() {
    Hide();
}

void HintController::ControlDestroyed(TControl* control) {
    if (control == FWindow.get()) (void)FWindow.release(); // destroyed elsewhere
    if (control != FHintControl) return;
    Hide();
    FHintControl = nullptr;
}

void HintController::Show() {
    const std::string text = FHintControl ? ShortHint(HintOf(FHintControl)) : std::string();
    const TWinControl* form = FHintControl ? FHintControl->TopLevel() : nullptr;
    if (text.empty() || !form || !Desktop::Instance().GetScreen().ShowsPopups()) return;
    if (!FWindow) FWindow = CreateOwned<THintWindow>(nullptr);
    FWindow->SetColor(FColor());
    FWindow->ActivateHint(PlaceFor(text), text, form->WindowHandle());
    FHideTimer = Desktop::Instance().StartTimer(FTimes().HidePause, [this] {
        FHideTimer = 0;
        Hide();
    });
}

void HintController::Hide() {
    Desktop& desktop = Desktop::Instance();
    desktop.StopTimer(std::exchange(FShowTimer, 0));
    desktop.StopTimer(std::exchange(FHideTimer, 0));
    if (Showing()) FWindow->Hide();
}

// Below and right of the pointer, moved left to stay on the desktop, and above the pointer
// when there is no room below it.
TRect HintController::PlaceFor(const std::string& text) const {
    const TRect size = FWindow->CalcHintRect(text);
    const Screen& screen = Desktop::Instance().GetScreen();
    const int width = size.Width(), height = size.Height();
    const int left = std::max(0, std::min(FPointer.X, screen.DesktopWidth() - width));
    int top = SaturateToInt(std::int64_t{FPointer.Y} + PointerHeight);
    if (std::int64_t{top} + height > screen.DesktopHeight())
        top = std::max(0, SaturateToInt(std::int64_t{FPointer.Y} - height));
    return Bounds(left, top, width, height);
}

} // namespace platform
