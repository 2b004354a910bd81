#pragma once
// Real windows through SDL2: one SDL window per platform window, pixels presented through the
// window surface (enlarged by the factor on the way), SDL's input translated into the
// platform's events.
#include "platform/screen/Screen.h"
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace platform {

class SdlScreen : public Screen {
  public:
    // Initialises SDL's video; std::runtime_error "cannot open the display: ..." on failure.
    // `scale` 0 takes VEXO_SCALE when set (std::runtime_error when it is not a factor), else
    // the factor for the dots per inch of the first display.
    explicit SdlScreen(int scale = 0);
    ~SdlScreen() override;
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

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
    void Activate(WindowId id) override;
    void Present(WindowId id, const std::uint32_t* pixels, int width, int height,
                 const ScreenRect& area) override;
    bool NextEvent(Event& event, int timeoutMs) override;
    void Wake() override;
    void SetCapture(WindowId id) override;
    void ReleaseCapture() override;
    WindowId Capture() const override { return FCapture; }
    void SetCursorShape(CursorShape shape) override;
    // Not on Wayland: SDL 2.26 makes a popup there an xdg popup of the window under the pointer
    // and hands the compositor a libdecor frame in place of that window's xdg surface, which
    // ends the program with SIGSEGV.
    bool ShowsPopups() const override { return !FWayland; }
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;
    int DesktopWidth() const override;
    int DesktopHeight() const override;
    ScreenRect WorkArea() const override;
    FrameMetrics Frame(WindowFrame frame) const override { return ClassicFrameMetrics(frame); }
    int Scale() const override { return FScale; }

    // The native window handle (the X window id under X11), 0 when there is none; for tests
    // and tools that look at the real window.
    std::uint64_t NativeHandle(WindowId id) const;

  private:
    // Sizes and positions in device pixels.
    struct WindowRecord {
        SDL_Window* Window = nullptr;
        WindowFrame Frame = WindowFrame::Sizeable;
        WindowRole Role;
        SDL_Window* GroupLeader = nullptr; // the window itself, or its owner's leader
        WindowId Owner = 0;
        bool Enabled = true;
        bool Popup = false;
        int ClientWidth = 0, ClientHeight = 0; // as last set or reported
        int ClientLeft = 0, ClientTop = 0;     // client top-left on the desktop, as last known
    };

    WindowRecord& Find(WindowId id, const char* operation);
    const WindowRecord& Find(WindowId id, const char* operation) const;
    // Platform window of an SDL window id; 0 when it is none of ours.
    WindowId FromSdl(std::uint32_t sdlWindowId) const;
    // Appends the platform events for one SDL event to FPending.
    void Translate(const SDL_Event& e);
    void TranslateWindowEvent(const SDL_Event& e);
    // Commits the window again so that the changes of its frame show (Wayland).
    void CommitFrame(const WindowRecord& record);
    // Reports the active window as SDL's keyboard focus has it now, when it changed since last
    // reported: a loss already undone is none, and a popup of the program's own never becomes
    // active (without a window manager SDL gives every window it shows the keyboard focus,
    // which ShowWindow hands back at once).
    void ReportActivation();
    void TranslateKey(const SDL_Event& e);
    void TranslateText(const SDL_Event& e);
    void TranslateMouse(const SDL_Event& e);
    // One event for each wheel that moved, in WheelDeltaPerNotch units from SDL's precise
    // amounts, at the pointer's place.
    void TranslateWheel(const SDL_Event& e);
    bool Enabled(WindowId id) const;
    // Translates every event SDL holds now, so that they meet the state they arrived in.
    void PumpIntoPending();
    // Waits for the display or the wait source; true when the source did something.
    bool WaitWithSourceAndDisplay(int timeoutMs);
    // The descriptor of the connection to the X server, -1 when there is none to watch.
    int DisplayConnectionFd() const;
    // Whether the connection to the Wayland compositor has broken.
    bool WaylandConnectionLost() const;

    int FScale = 1;
    bool FX11 = false;                     // SDL's X11 driver shows the windows
    bool FWayland = false;                 // SDL's Wayland driver shows the windows
    std::vector<std::uint32_t> FConverted; // pixels on their way to a surface of another format
    std::map<WindowId, WindowRecord> FWindows;
    WindowId FNextId = 1;
    WindowId FCapture = 0;
    std::uint32_t FButtons = 0;   // mouse buttons held, as ShiftBits
    std::uint32_t FModifiers = 0; // modifier keys held, as of the last key event translated
    bool FWoken = false;          // a Wake was taken from SDL's queue by PumpIntoPending
    WindowId FActive = 0;         // the active window as last reported
    std::uint32_t FWakeEventType = 0;
    int FWakeFd = -1; // an eventfd Wake writes, for the waits SDL does not do itself
    std::deque<Event> FPending;
    std::array<SDL_Cursor*, 12> FCursors{}; // SDL's system cursors, made on first use
};

} // namespace platform
