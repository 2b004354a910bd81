#pragma once
// The windowing service beneath the class library: top-level windows that show 32-bit pixels,
// and the input that reaches them. One interface, two implementations: HeadlessScreen keeps
// everything in memory and takes injected input; SdlScreen shows real windows.
//
// Everything a screen is told and tells is in logical pixels. A screen with the factor k
// (Scale) shows each logical pixel as a k x k block of device pixels: window positions, sizes,
// frames, the icon and presented pixels are enlarged k times, and input is mapped back to the
// logical pixel under the pointer. At k = 1 the two are the same.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <poll.h>
#include <string>
#include <vector>

namespace platform {

using WindowId = std::uint32_t; // 0: no window

enum class WindowFrame { Sizeable, Dialog, Single, None };

// What the window manager is told a window is: a main or secondary window of its own, a
// dialog that belongs to its owner, a small tool window (a palette) beside it, or a popup (a
// hint, a menu): shown without a frame, never taking activation or the keyboard focus, no modal
// window, off the task bar and above every normal window.
enum class WindowKind : std::uint8_t { Normal, Dialog, Tool, Popup };

// The buttons the window manager may put on the frame.
enum FrameButtonBits : std::uint8_t {
    fbMinimize = 1,
    fbMaximize = 2,
    fbSystemMenu = 4, // the window menu and the close button; without it no buttons at all
};

struct WindowRole {
    WindowKind Kind = WindowKind::Normal;
    bool Modal = false; // while shown, its owner takes no input
    std::uint8_t Buttons = fbSystemMenu | fbMinimize | fbMaximize;
    friend bool operator==(const WindowRole&, const WindowRole&) = default;
};

struct WindowOptions {
    std::string Caption;
    int Left = 0, Top = 0; // outer top-left on the desktop
    int ClientWidth = 0, ClientHeight = 0;
    WindowFrame Frame = WindowFrame::Sizeable;
    WindowId Owner = 0; // kept above its owner
    WindowRole Role = {};
};

// The pointer's shapes: the classic set. A screen without one of them shows the nearest it has.
enum class CursorShape : std::uint8_t {
    Arrow,
    Hidden,
    Cross,
    IBeam,
    SizeNESW,
    SizeNS,
    SizeNWSE,
    SizeWE,
    UpArrow,
    HourGlass,
    Drag,
    NoDrop,
    HSplit,
    VSplit,
    MultiDrag,
    SqlWait,
    No,
    AppStart,
    Help,
    HandPoint,
    SizeAll,
};

struct ScreenRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct ScreenPoint {
    int X = 0, Y = 0;
};

// Modifier and button bits of an input event.
enum ShiftBits : std::uint32_t {
    sbShiftKey = 1,
    sbAltKey = 2,
    sbCtrlKey = 4,
    sbLeftButton = 8,
    sbRightButton = 16,
    sbMiddleButton = 32,
    sbDoubleClick = 64,
};

enum class MouseButtonId : std::uint8_t { Left, Right, Middle };

enum class EventType : std::uint8_t {
    KeyDown, // key: virtual-key code; repeat set for auto-repeat
    KeyUp,
    Char,      // ch: the character typed (Unicode); Alt held shows in shift
    MouseDown, // button, x, y (client coordinates); DoubleClick in shift for the second press
    MouseUp,
    MouseMove,
    MouseWheel,   // x, y: the pointer; WheelDelta and Horizontal: how far and which wheel
    CloseRequest, // the title bar's close command
    Resized,      // x, y: the new client width and height
    Moved,        // x, y: the new outer top-left
    FocusGained,  // the window became the active window
    FocusLost,
    Expose,     // the window's pixels must be presented again
    MouseLeave, // the pointer left the window
    Quit,       // the session asks the program to end (window 0)
};

// Mouse events carry the modifier keys and the buttons held after the event in `shift` (a
// press includes its own button, a release does not). Resized and Moved report changes the
// program did not make itself. SdlScreen also delivers Char 8, 9, 13 and 27 for Backspace,
// Tab, Return (and keypad Enter) and Escape, as the platform's keyboard does.
struct Event {
    EventType Type = EventType::Quit;
    WindowId Window = 0;
    int X = 0, Y = 0;
    int Key = 0;
    char32_t Ch = 0;
    std::uint32_t Shift = 0;
    MouseButtonId Button = MouseButtonId::Left;
    bool Repeat = false;
    // MouseWheel: WheelDeltaPerNotch for each notch, fractions of it from touchpads and
    // high-resolution wheels; positive away from the user (up), or to the right.
    int WheelDelta = 0;
    bool Horizontal = false;
};

// A wheel's one notch, in the units of Event::WheelDelta.
constexpr int WheelDeltaPerNotch = 120;

// What the frame around a client area takes on each side.
struct FrameMetrics {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The platform's classic frames: a sizeable border with caption, a fixed dialog or single
// border with caption, or nothing at all.
constexpr FrameMetrics ClassicFrameMetrics(WindowFrame frame) {
    switch (frame) {
    case WindowFrame::Sizeable:
        return {4, 27, 4, 4};
    case WindowFrame::Dialog:
    case WindowFrame::Single:
        return {3, 22, 3, 3};
    case WindowFrame::None:
        break;
    }
    return {};
}

// Client sizes are limited to 0..MaxClientExtent on each side, positions to
// -MaxWindowCoordinate..MaxWindowCoordinate; values beyond are taken at the limit. The limits
// hold for device pixels: at the factor k a logical value may reach the limit divided by k.
constexpr int MaxClientExtent = 16384;
constexpr int MaxWindowCoordinate = 1 << 20;

// Something besides the windows that the wait for events watches (the connection of an
// accessibility bus), so that the loop serves it without waking up on a timer.
class WaitSource {
  public:
    // Before a wait: appends the descriptors to watch and lowers `timeoutMs` (-1: no limit)
    // when it must run sooner.
    virtual void PrepareWait(std::vector<pollfd>& fds, int& timeoutMs) = 0;
    // After the wait, with the descriptors it appended and their revents: handles what came.
    // True when it did something, so that the wait ends and the program shows the effect.
    virtual bool FinishWait(const pollfd* fds, std::size_t count) = 0;

  protected:
    ~WaitSource() = default;
};

// Operations on a window id that does not exist raise std::invalid_argument naming the call
// and the id.
class Screen {
  public:
    virtual ~Screen() = default;

    virtual WindowId CreateWindow(const WindowOptions& options) = 0;
    virtual void DestroyWindow(WindowId id) = 0;
    virtual void ShowWindow(WindowId id, bool visible) = 0;
    // A window keeps its device position while the logical one stays the same (a window that
    // lies between two logical positions, as CentreWindow or the user may place it).
    virtual void SetWindowBounds(WindowId id, int left, int top, int clientWidth,
                                 int clientHeight) = 0;
    // Places the window's outer frame in the middle of the desktop, to the device pixel, and
    // returns its outer top-left in logical pixels, rounded down.
    virtual ScreenPoint CentreWindow(WindowId id) = 0;
    virtual void SetCaption(WindowId id, const std::string& caption) = 0;
    // What the window manager is told the window is; for a hidden window, which takes it when
    // it is next shown (window managers read it as they take a window on).
    virtual void SetWindowRole(WindowId id, const WindowRole& role) = 0;
    // An icon as 32-bit $00RRGGBB pixels with a mask: transparent where mask is 0.
    virtual void SetIcon(WindowId id, const std::uint32_t* pixels, const std::uint8_t* mask,
                         int width, int height) = 0;
    // A disabled window takes no input (its owner while a modal window is shown).
    virtual void SetEnabled(WindowId id, bool enabled) = 0;
    virtual void Activate(WindowId id) = 0;
    // Shows the rectangle `area` of a client-sized buffer of $00RRGGBB pixels.
    virtual void Present(WindowId id, const std::uint32_t* pixels, int width, int height,
                         const ScreenRect& area) = 0;

    // Mouse positions are those of the logical pixel under the pointer; Resized reports the
    // logical client size that covers the device one (rounded up), Moved the logical outer
    // top-left (rounded down).
    //
    // Next event, or false when there is none within `timeoutMs` (0: do not wait; negative:
    // no limit) or Wake was called.
    virtual bool NextEvent(Event& event, int timeoutMs) = 0;
    // Wakes a waiting NextEvent.
    virtual void Wake() = 0;
    // NextEvent serves `source` (nullptr: none) whenever it looks for events, waiting or not.
    void SetWaitSource(WaitSource* source) { FWaitSource = source; }

    // While a window holds the capture, every mouse event reaches it, in its client
    // coordinates (negative left of and above it). SetCapture(0) releases.
    virtual void SetCapture(WindowId id) = 0;
    virtual void ReleaseCapture() = 0;
    virtual WindowId Capture() const = 0;

    // The pointer's shape over the program's windows, until the next call.
    virtual void SetCursorShape(CursorShape shape) = 0;

    // Whether a popup window (WindowKind::Popup) can be shown where it is asked to be, beside
    // its owner; where it cannot, the program shows none.
    virtual bool ShowsPopups() const = 0;

    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string ClipboardText() = 0;

    // In logical pixels: the device size divided by the factor, rounded down.
    virtual int DesktopWidth() const = 0;
    virtual int DesktopHeight() const = 0;
    // The part of the desktop that windows may cover, without the panels and docks the desktop
    // keeps there; the logical pixels wholly inside it.
    virtual ScreenRect WorkArea() const = 0;
    virtual FrameMetrics Frame(WindowFrame frame) const = 0;
    // The factor k, 1 to MaxScale (Scaling.h).
    virtual int Scale() const = 0;

  protected:
    // Waits up to `timeoutMs` (0: not at all; negative: no limit) until one of `ownFds` (-1:
    // none) is readable or the wait source's descriptors are ready, then lets the source handle
    // what came. True when the source did something. Call only with a wait source set.
    bool WaitWithSource(std::initializer_list<int> ownFds, int timeoutMs);
    WaitSource* FWaitSource = nullptr;
};

// The screen the program uses: VEXO_SCREEN=headless or sdl chooses; otherwise SDL2 when a
// display is present (DISPLAY or WAYLAND_DISPLAY set), else headless (CreateScaledHeadlessScreen).
// Its factor is VEXO_SCALE when set, else that of the display (SDL2) or 1 (headless).
std::unique_ptr<Screen> CreateDefaultScreen();
// The desktop size is in device pixels.
std::unique_ptr<Screen> CreateHeadlessScreen(int desktopWidth = 1024, int desktopHeight = 768,
                                             int scale = 1);
// A headless screen whose desktop is 1024 x 768 logical pixels, at the factor `scale`; 0 takes
// VEXO_SCALE when set, else 1. Raises std::runtime_error with one line for a bad VEXO_SCALE.
std::unique_ptr<Screen> CreateScaledHeadlessScreen(int scale = 0);
// `scale` 0: VEXO_SCALE when set, else from the display's dots per inch. Raises
// std::runtime_error with one line when no display can be opened or VEXO_SCALE is not a factor.
std::unique_ptr<Screen> CreateSdlScreen(int scale = 0);

} // namespace platform
