#pragma once
// A screen kept in memory: windows are records, presented pixels land in a client-sized buffer
// per window, and input comes from the injection helpers below. It serves the tests of every
// layer and machines without a display. With a factor k above 1 it keeps what a real screen
// would show: the records, the pixels and the injected input are in device pixels.
#include "platform/screen/Screen.h"
#include "platform/screen/WindowTable.h"
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class HeadlessScreen : public Screen {
  public:
    // What the screen knows about one window, in device pixels.
    struct WindowState {
        WindowOptions Options; // as created; bounds, caption and role below follow later changes
        WindowRole Role;
        bool Visible = false;
        bool Enabled = true;
        int Left = 0, Top = 0; // outer top-left on the desktop
        int ClientWidth = 0, ClientHeight = 0;
        std::string Caption;
        int IconWidth = 0, IconHeight = 0;
        std::vector<std::uint32_t> IconPixels; // $00RRGGBB, 0 where the mask is transparent
        std::vector<std::uint32_t> Pixels;     // client-sized, $00RRGGBB, black until presented
        std::deque<ScreenRect> Presented;      // the last Presents' areas, limited to the client
    };

    // How many presented areas a window's record keeps: the oldest go first, so a long run
    // holds the record at a fixed size.
    static constexpr std::size_t MaxPresentedRects = 4096;

    // The desktop size is in device pixels; `scale` is the factor k, 1 to MaxScale.
    explicit HeadlessScreen(int desktopWidth = 1024, int desktopHeight = 768, int scale = 1);

    // Screen
    WindowId CreateWindow(const WindowOptions& options) override;
    void DestroyWindow(WindowId id) override;
    void ShowWindow(WindowId id, bool visible) override;
    void SetWindowBounds(WindowId id, int left, int top, int clientWidth,
                         int clientHeight) override;
    ScreenPoint CentreWindow(WindowId id) override;
    void SetCaption(WindowId id, const std::string& caption) override;
    void SetWindowRole(WindowId id, const WindowRole& role) override;
    void SetIcon(WindowId id, const std::uint32_t* pixels, const std::uint8_t* mask, int width,
                 int height) override;
    void SetEnabled(WindowId id, bool enabled) override;
    // Makes the window the active one: FocusLost for the window that was, FocusGained for it.
    // A popup is left as it is: it never becomes the active window.
    void Activate(WindowId id) override;
    void Present(WindowId id, const std::uint32_t* pixels, int width, int height,
                 const ScreenRect& area) override;
    bool NextEvent(Event& event, int timeoutMs) override;
    void Wake() override;
    void SetCapture(WindowId id) override;
    void ReleaseCapture() override;
    WindowId Capture() const override;
    void SetCursorShape(CursorShape shape) override;
    bool ShowsPopups() const override { return FShowsPopups; }
    // As a screen that cannot place popups (SDL's on Wayland).
    void SetShowsPopups(bool value) { FShowsPopups = value; }
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;
    int DesktopWidth() const override { return FDesktopWidth / FScale; }
    int DesktopHeight() const override { return FDesktopHeight / FScale; }
    // The whole desktop unless SetWorkArea said otherwise.
    ScreenRect WorkArea() const override;
    // The desktop keeps `device` (device pixels) for windows, as under panels and docks.
    void SetWorkArea(const ScreenRect& device) { FWorkArea = device; }
    FrameMetrics Frame(WindowFrame frame) const override { return ClassicFrameMetrics(frame); }
    int Scale() const override { return FScale; }

    // Reading back. The references stay valid until the window changes or is destroyed.
    bool HasWindow(WindowId id) const;
    std::vector<WindowId> Windows() const; // in creation order
    const WindowState& Window(WindowId id) const;
    // The presented pixel at device client (x, y); std::out_of_range outside the client area.
    std::uint32_t PixelAt(WindowId id, int x, int y) const;
    const std::deque<ScreenRect>& PresentedRects(WindowId id) const;
    void ClearPresentedRects(WindowId id);
    WindowId ActiveWindow() const;
    std::size_t PendingEvents() const;
    // The mouse buttons currently held, as ShiftBits.
    std::uint32_t ButtonsHeld() const;
    // The pointer's shape as last set.
    CursorShape Cursor() const { return FCursor; }

    // Input, as a user would give it. Input for a disabled window is dropped, as the window
    // manager would not deliver it. `shift` holds the modifier keys (ShiftKey, AltKey,
    // CtrlKey); mouse events add the buttons held. Coordinates are device client coordinates
    // of `id`; while another window holds the capture, mouse events go to that window instead,
    // with the coordinates translated through the desktop. Sizes and positions are device
    // pixels too.
    void KeyDown(WindowId id, int virtualKey, std::uint32_t shift = 0, bool repeat = false);
    void KeyUp(WindowId id, int virtualKey, std::uint32_t shift = 0);
    void TypeChar(WindowId id, char32_t ch, std::uint32_t shift = 0);
    // KeyDown then KeyUp.
    void PressKey(WindowId id, int virtualKey, std::uint32_t shift = 0);
    void MouseDown(WindowId id, MouseButtonId button, int x, int y, std::uint32_t shift = 0);
    void MouseMove(WindowId id, int x, int y, std::uint32_t shift = 0);
    // A wheel turned with the pointer at (x, y): `delta` in WheelDeltaPerNotch units, positive
    // away from the user (up) or to the right.
    void Wheel(WindowId id, int x, int y, int delta, bool horizontal = false,
               std::uint32_t shift = 0);
    void MouseUp(WindowId id, MouseButtonId button, int x, int y, std::uint32_t shift = 0);
    // MouseDown then MouseUp at the same place.
    void Click(WindowId id, MouseButtonId button, int x, int y, std::uint32_t shift = 0);
    // The second press of a double click: a MouseDown with the DoubleClick bit. A double
    // click as a user makes it is Click, DoubleClickPress, MouseUp.
    void DoubleClickPress(WindowId id, MouseButtonId button, int x, int y, std::uint32_t shift = 0);
    // The title bar's close command.
    void RequestClose(WindowId id);
    // The user drags the frame: the new client size is recorded and a Resized event queued.
    void UserResize(WindowId id, int clientWidth, int clientHeight);
    // The user moves the window: the new outer top-left is recorded and a Moved event queued.
    void UserMove(WindowId id, int left, int top);
    // The user clicks the window's frame: it becomes active as with Activate.
    void UserActivate(WindowId id);
    // The pointer leaves the window.
    void MouseLeave(WindowId id);
    // The window manager asks for the window's pixels again.
    void RequestExpose(WindowId id);
    // The session asks the program to end.
    void RequestQuit();

  private:
    WindowState& Find(WindowId id, const char* operation);
    const WindowState& Find(WindowId id, const char* operation) const;
    void Push(const Event& event);
    // Call with the queue's lock held, after a change of the queue or of the wake flag.
    void QueueChanged();
    // Device sizes.
    void SetClientSize(WindowState& width, int clientWidth, int clientHeight);
    void ActivateWindow(WindowId id);
    // Mouse input for `id` at its client (x, y), redirected to the capture; false if dropped.
    bool RouteMouse(WindowId id, int x, int y, Event& event, const char* operation) const;
    void PushMouse(EventType type, WindowId id, MouseButtonId button, int x, int y,
                   std::uint32_t shift, const char* operation);
    bool Accepts(WindowId id, const char* operation) const;

    int FDesktopWidth;
    int FDesktopHeight;
    int FScale;
    ScreenRect FWorkArea; // device pixels; empty: the whole desktop
    WindowTable<WindowState> FWindows;
    std::vector<WindowId> FOrder;
    WindowId FNextId = 1;
    WindowId FActive = 0;
    WindowId FCapture = 0;
    std::uint32_t FButtons = 0;
    std::string FClipboard;
    CursorShape FCursor = CursorShape::Arrow;
    bool FShowsPopups = true;

    mutable std::mutex FQueueMutex;
    std::condition_variable FQueueSignal;
    std::deque<Event> FQueue;
    bool FWoken = false;
    // The queue is empty and no Wake is pending; kept by QueueChanged, read without the lock.
    std::atomic<bool> FQuiet{true};
};

} // namespace platform
