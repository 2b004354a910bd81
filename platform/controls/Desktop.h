#pragma once
// platform::Desktop: the window manager of the class library. It holds the screen, the
// top-level windows with their surfaces, the invalid areas and the paint cycle, and turns the
// screen's events into messages for the controls: input routing, focus, capture.
//
// How to use it (tests and the layers above):
//
//   auto& desktop = platform::Desktop::Instance();
//   auto owned = std::make_unique<platform::HeadlessScreen>();
//   platform::HeadlessScreen& screen = *owned;
//   desktop.SetScreen(std::move(owned));                     // before any window
//
//   auto form = CreateOwned<TWinControl>(nullptr);           // a top-level control, freed
//                                                            // with its window when `form` goes
//   form->SetBounds(0, 0, 200, 100);                         // its client size
//   MyControl* probe = Create<MyControl>(form.get());        // owned by the form...
//   probe->SetParent(form.get());                            // ...and shown on it
//   form->CreateWindowHandle({.Caption = "Test"});           // window, WM_SIZE, shown, active
//   desktop.RunUntilIdle();                                  // events, paint, present
//
//   // Input as a user gives it, then let the desktop handle it:
//   screen.Click(form->WindowHandle(), platform::MouseButtonId::Left, 10, 5);
//   screen.PressKey(form->WindowHandle(), VK_TAB);
//   desktop.RunUntilIdle();
//   // (or hand one event straight over: desktop.DispatchEvent(event)).
//
//   // Pixels: what was painted, in the form's client coordinates...
//   const platform::Surface& painted = *form->WindowSurface();
//   // ...and what reached the screen, with the rectangles presented.
//   screen.PixelAt(form->WindowHandle(), 10, 5);
//   screen.PresentedRects(form->WindowHandle());
//
// Exceptions thrown while an event is dispatched or while a control paints are caught, passed
// to OnException (default: one line on stderr), and the loop goes on; a direct call such as
// Perform lets them pass to its caller.
#include "platform/controls/Control.h"
#include "platform/controls/DragDrop.h"
#include "platform/controls/KeyObserver.h"
#include "platform/controls/MenuSession.h"
#include "platform/controls/Timers.h"
#include "platform/graphics/Surface.h"
#include "platform/screen/Screen.h"
#include "platform/screen/WindowTable.h"
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// What follows the pointer and the input beside the controls: the hints of the layer above.
class PointerWatcher {
  public:
    // The pointer moved over `control` (disabled ones too) at `desktopPoint`; nullptr: over no
    // window of the program, or one that takes no input now.
    virtual void PointerMoved(TControl* control, TPoint desktopPoint) = 0;
    // A mouse button was pressed or a key went down.
    virtual void InputStarted() = 0;
    // A control is being destroyed.
    virtual void ControlDestroyed(TControl* control) = 0;

  protected:
    ~PointerWatcher() = default;
};

class Desktop {
  public:
    // The one desktop of the program; it lives until the program ends.
    static Desktop& Instance();

    // Replaces the screen. Windows of the old screen are forgotten: their controls lose their
    // window (HandleAllocated becomes false), capture and active window are cleared.
    void SetScreen(std::unique_ptr<Screen> screen);
    // The screen, made by CreateDefaultScreen on first use when none was set.
    Screen& GetScreen();
    bool HasScreen() const { return FScreen != nullptr; }
    // What the screen's wait for events serves besides the windows, kept across SetScreen.
    void SetWaitSource(WaitSource* source);
    // Who sees the keys before the controls (nullptr: nobody), kept across SetScreen.
    void SetKeyObserver(KeyObserver* observer) { FKeyObserver = observer; }

    // --- The message loop ---
    // Handles every pending event (waiting up to timeoutMs for the first, negative: as long as
    // it takes; never past the next timer's due time), runs the timers that are due, then
    // paints what is invalid and presents the changed rectangles. Returns whether an event was
    // handled or a timer ran.
    bool ProcessMessages(int timeoutMs = 0);
    // Handles events and paints until there is nothing left to do.
    void RunUntilIdle();
    // Turns one screen event into messages.
    void DispatchEvent(const Event& event);
    // Runs `call` from the loop after the events at hand, as a posted message: with the loop's
    // handling of exceptions, outside whatever is running now. Any thread may post; a loop
    // waiting for a message looks at once.
    void Post(std::function<void()> call);
    // --- Timers ---
    // The clock the timers follow (nullptr: the machine's steady clock); it must outlive its
    // use. Timers started on another clock keep their due times in its numbers.
    void SetClock(Clock* clock);
    std::int64_t NowMs() const { return FClock->NowMs(); }
    // Runs `call` once from the loop, `delayMs` from now, with the loop's handling of
    // exceptions.
    TimerId StartTimer(std::int64_t delayMs, std::function<void()> call);
    void StopTimer(TimerId id) { FTimers.Stop(id); }
    bool TimerRunning(TimerId id) const { return FTimers.Running(id); }

    // Set by a Quit event.
    bool QuitRequested() const { return FQuitRequested; }
    void ClearQuitRequest() { FQuitRequested = false; }
    const std::function<void(const std::exception&)>& OnException() const { return FOnException; }
    void SetOnException(std::function<void(const std::exception&)> value) {
        FOnException = std::move(value);
    }
    void HandleException(const std::exception& error);

    // --- Painting ---
    // Paints the invalid areas of every window (or of one), then presents.
    void PaintAll();
    void PaintWindow(TWinControl* form);
    // Presents the rectangles drawn since the last presentation.
    void Flush();
    bool HasInvalidAreas() const;
    // Marks `windowRect` (surface coordinates) of `form` for repainting, from `start` on: the
    // control and everything painted after it (its descendants and all above it).
    void InvalidateWindowRect(TWinControl* form, TControl* start, const TRect& windowRect);
    // Something drew on the surface of `form` outside the paint cycle.
    void SurfaceChanged(TWinControl* form, const TRect& surfaceRect);

    // --- Focus and capture ---
    // The top-level control whose window is the active window.
    TWinControl* ActiveForm() const { return FActiveForm; }
    void ActivateForm(TWinControl* form);
    TControl* CaptureControl() const { return FCapture; }
    void SetCaptureControl(TControl* control); // nullptr releases
    // Cancels the mouse capture: the captured control receives WM_CANCELMODE, whose default
    // handling delivers a left release at (-1, -1); the capture is released in any case.
    void CancelCapture();
    // The one rule for a capture that ends otherwise than by the left release: when the
    // captured control can no longer hold it (it or a parent is disabled or hidden, its window
    // is hidden, gone or has lost its input), or lies within `leaving` (a control about to be
    // destroyed), the capture is cancelled, so the control still gets its release.
    void EndCaptureIfLost(const TControl* leaving = nullptr);

    // --- The pointer ---
    // The control under the pointer, disabled ones included; nullptr when the pointer is over
    // no window of the program.
    TControl* PointerControl() const { return FPointerControl; }
    // A shape for the whole program (an hourglass during long work) over every control's own;
    // crDefault gives each control its own again.
    TCursor CursorOverride() const { return FCursorOverride; }
    void SetCursorOverride(TCursor cursor);
    // A control's Cursor changed: the pointer over it takes the new shape at once.
    void CursorChanged() { ShowCursorShape(); }
    // Told of the pointer's moves, presses and keys (nullptr: nobody).
    void SetPointerWatcher(PointerWatcher* watcher) { FPointerWatcher = watcher; }
    // F1 without modifiers, after the focused control has had the key (nullptr: nothing).
    void SetOnHelpKey(std::function<void(TWinControl* focused)> handler) {
        FOnHelpKey = std::move(handler);
    }

    // Where the pointer was last seen on the desktop (the origin before it was seen at all).
    TPoint PointerOnDesktop() const;

    // --- Drag and drop (DragDrop.h) ---
    // Begins a drag from `source`, the pointer at `desktopStart`; one under way ends first
    // with no target. While it lasts the drag takes the mouse, Escape cancels it, and so does
    // a cancelled capture.
    void BeginDrag(TControl* source, TPoint desktopStart, bool immediate, int threshold,
                   std::optional<TMessage> heldPress = std::nullopt);
    void EndDrag(bool drop) { FDrag.End(drop); }
    const DragSession& Drag() const { return FDrag; }

    // --- Popup menus (MenuSession.h) ---
    // The one open menu; while it is open it takes the keys and the mouse before any control.
    MenuSession& Menus() { return FMenus; }

    // A place on the logical desktop as an assistive technology sees it: in the screen's device
    // pixels (times its scale; 1 without a screen).
    AccessibleBounds AccessibleBoundsOf(TPoint screenOrigin, int width, int height) const;

    // --- Windows (used by TWinControl) ---
    void CreateWindowFor(TWinControl* form, WindowOptions options);
    void DestroyWindowFor(TWinControl* form);
    Surface* SurfaceOf(const TWinControl* form);
    TWinControl* FormOfWindow(WindowId id) const;
    // The top-level control's bounds or visibility changed: follow them on the screen.
    void FormBoundsChanged(TWinControl* form);
    void FormVisibleChanged(TWinControl* form);
    // The topmost enabled, visible control of `form` under the window point, or nullptr.
    TControl* ControlAt(TWinControl* form, TPoint windowPoint) const;
    // A control is being destroyed: drop every reference to it.
    void ControlDestroyed(TControl* control);

  private:
    std::function<void(const std::exception&)> FOnException;
    struct Window {
        TWinControl* Form = nullptr;
        platform::Surface Surface;
        std::vector<std::pair<TControl*, TRect>> Invalid; // start control, surface rectangle
        std::vector<TRect> Changed;                       // to present
        bool Popup = false;                               // never activated
    };
    Desktop() = default;
    Window* WindowOf(const TWinControl* form);
    const Window* WindowOf(const TWinControl* form) const;
    Window* FindWindow(WindowId id) const;
    void SyncSurfaceSize(Window& window);
    void PaintFrom(Window& window, TControl* start, const TRect& rect);
    void PaintTree(Window& window, TControl* control, const TRect& rect);
    void PaintOne(Window& window, TControl* control, const TRect& visible);
    void AddChanged(Window& window, const TRect& rect);
    void Dispatch(const Event& event);
    bool KeyConsumed(const Event& event);
    void DispatchMouse(TWinControl* form, const Event& event);
    void DispatchWheel(TWinControl* form, const Event& event);
    void DispatchKeyDown(TWinControl* form, const Event& event);
    void DispatchKeyUp(TWinControl* form, const Event& event);
    void DispatchChar(TWinControl* form, const Event& event);
    void SetActiveForm(TWinControl* form);
    bool RunPosted();
    // Runs a posted call or a timer: one dispatch deep, exceptions to HandleException.
    void RunFromLoop(const std::function<void()>& call);
    // The pointer is over `form` (nullptr: none) at `windowPoint`.
    void TrackPointer(TWinControl* form, TPoint windowPoint);
    void ShowCursorShape();
    TCursor EffectiveCursor() const;
    void DragMouse(TWinControl* form, const Event& event);
    // The control that takes input under a point of the desktop, in the program's windows
    // (not its popups), the one under the pointer first.
    TControl* ControlAtDesktopPoint(TPoint desktopPoint) const;

    std::unique_ptr<Screen> FScreen;
    WaitSource* FWaitSource = nullptr;
    KeyObserver* FKeyObserver = nullptr;
    bool FDroppingChars = false; // the key observer consumed the key now held down
    WindowTable<Window> FWindows;
    TWinControl* FActiveForm = nullptr;
    TControl* FCapture = nullptr;
    bool FQuitRequested = false;
    bool FFollowingScreen = false; // a change reported by the screen is being applied
    int FDispatchDepth = 0;
    std::mutex FPostedMutex; // guards FPosted, to which other threads post
    std::vector<std::function<void()>> FPosted;
    SteadyClock FSteadyClock;
    Clock* FClock = &FSteadyClock;
    TimerQueue FTimers;
    TWinControl* FPointerForm = nullptr;
    TControl* FPointerControl = nullptr;
    TPoint FPointerPoint{}; // in the coordinates of FPointerForm's window
    TCursor FCursorOverride = crDefault;
    std::optional<CursorShape> FShownCursor;
    PointerWatcher* FPointerWatcher = nullptr;
    std::function<void(TWinControl*)> FOnHelpKey;
    DragSession FDrag;
    MenuSession FMenus;
};

} // namespace platform
