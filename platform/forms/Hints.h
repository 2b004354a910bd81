#pragma once
// The application's hints: follows the pointer from control to control and shows the hint of
// the one it rests on in a THintWindow, after the application's HintPause, for HintHidePause.
#include "platform/controls/Desktop.h"
#include <functional>
#include <string>

class THintWindow;

namespace platform {

// How long the pointer rests before a hint shows, and how long the hint stays.
struct HintTimes {
    int Pause = 500;
    int HidePause = 2500;
};

// The part of a hint before the first '|' (all of it without one) shows in the hint window;
// the part after it is the long hint an application's status line shows (all of it without a
// '|').
std::string ShortHint(const std::string& hint);
std::string LongHint(const std::string& hint);

class HintController final : public PointerWatcher {
  public:
    // `enabled`, `times` and `color` are read at each use; `longHintChanged` is told the long
    // hint of the control under the pointer whenever it changes.
    HintController(std::function<bool()> enabled, std::function<HintTimes()> times,
                   std::function<TColor()> color,
                   std::function<void(const std::string&)> longHintChanged);
    ~HintController();
    HintController(const HintController&) = delete;
    HintController& operator=(const HintController&) = delete;

    void PointerMoved(TControl* control, TPoint desktopPoint) override;
    void InputStarted() override;
    void ControlDestroyed(TControl* control) override;

    // Takes the hint away, if one shows or is awaited, until the pointer rests on another
    // control.
    void CancelHint();
    // The window that shows hints; nullptr before the first hint.
    THintWindow* Window() const { return FWindow.get(); }
    bool Showing() const;

  private:
    void Show();
    void Hide();
    TRect PlaceFor(const std::string& text) const;

    std::function<bool()> FEnabled;
    std::function<HintTimes()> FTimes;
    std::function<TColor()> FColor;
    std::function<void(const std::string&)> FLongHintChanged;
    std::string FLongHint;
    TControl* FHintControl = nullptr; // whose hint shows, is awaited or was taken away
    TPoint FPointer{};
    TimerId FShowTimer = 0;
    TimerId FHideTimer = 0;
    Owned<THintWindow> FWindow; // made at the first hint
};

} // namespace platform
