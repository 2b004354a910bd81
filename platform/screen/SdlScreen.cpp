#include "platform/screen/detail/SdlScreen.h"

#include "platform/screen/Keys.h"
#include "platform/screen/Scaling.h"
#include "platform/screen/ScreenChoice.h"
#include "platform/screen/SessionBus.h"
#include "platform/screen/SessionEnd.h"
#include "platform/screen/detail/X11Desktop.h"

#include <SDL2/SDL.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

namespace {

int ClampCoordinate(int value) {
    return std::clamp(value, -MaxWindowCoordinate, MaxWindowCoordinate);
}

// The factor the desktop asks for: its own setting where it has one (Xft.dpi on X11), else the
// first display's physical size (from RandR through SDL, else the X core protocol's), else 1.
int DisplayScale(bool x11) {
    const x11::DisplayDpi dpi = x11 ? x11::ReadDisplayDpi() : x11::DisplayDpi{};
    if (dpi.Setting > 0) return ScaleForDpi(dpi.Setting);
    // A Wayland output's own scale is the desktop's setting there, and belongs here.
    float diagonal = 0, horizontal = 0, vertical = 0;
    if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) == 0) return ScaleForDpi(diagonal);
    return ScaleForDpi(dpi.Physical);
}

std::uint32_t ModifierBitsOf(Uint16 mod) {
    std::uint32_t bits = 0;
    if (mod & KMOD_SHIFT) bits |= sbShiftKey;
    if (mod & KMOD_CTRL) bits |= sbCtrlKey;
    if (mod & KMOD_ALT) bits |= sbAltKey;
    return bits;
}

std::uint32_t ButtonBitsOf(Uint32 sdlState) {
    std::uint32_t bits = 0;
    if (sdlState & SDL_BUTTON_LMASK) bits |= sbLeftButton;
    if (sdlState & SDL_BUTTON_RMASK) bits |= sbRightButton;
    if (sdlState & SDL_BUTTON_MMASK) bits |= sbMiddleButton;
    return bits;
}

// The platform's button for an SDL button; false for buttons it does not know.
bool ButtonOf(Uint8 sdlButton, MouseButtonId& button, std::uint32_t& bit) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        button = MouseButtonId::Left;
        bit = sbLeftButton;
        return true;
    case SDL_BUTTON_RIGHT:
        button = MouseButtonId::Right;
        bit = sbRightButton;
        return true;
    case SDL_BUTTON_MIDDLE:
        button = MouseButtonId::Middle;
        bit = sbMiddleButton;
        return true;
    default:
        return false;
    }
}

// The virtual-key code of an SDL key; 0 for keys the platform does not name.
int VirtualKeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
    switch (key) {
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_END:
        return VK_END;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_INSERT:
        return VK_INSERT;
    case SDLK_APPLICATION: // the Menu key of PC keyboards
    case SDLK_MENU:
        return VK_APPS;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    default:
        return 0;
    }
}

// The character the platform's keyboard types for a key that gives no text input of its own:
// the control characters of Backspace, Tab, Return and Escape; 0 for other keys.
char32_t ControlCharOf(int virtualKey) {
    switch (virtualKey) {
    case VK_BACK:
        return 8;
    case VK_TAB:
        return 9;
    case VK_RETURN:
        return 13;
    case VK_ESCAPE:
        return 27;
    default:
        return 0;
    }
}

// The character of a letter, digit or space key pressed with Alt, which gives no text input.
char32_t AltCharOf(SDL_Keycode key, std::uint32_t modifiers) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<char32_t>((modifiers & sbShiftKey) ? 'A' + (key - SDLK_a) : key);
    if ((key >= SDLK_0 && key <= SDLK_9) || key == SDLK_SPACE) return static_cast<char32_t>(key);
    return 0;
}

// Decodes UTF-8; malformed bytes become U+FFFD.
template <typename Sink> void ForEachCodePoint(const char* text, Sink sink) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        const unsigned char c = *p;
        int extra = c < 0x80             ? 0
                    : (c & 0xE0) == 0xC0 ? 1
                    : (c & 0xF0) == 0xE0 ? 2
                    : (c & 0xF8) == 0xF0 ? 3
                                         : -1;
        if (extra < 0) {
            sink(U'\uFFFD');
            ++p;
            continue;
        }
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        int i = 1;
        for (; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) break;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (i <= extra) {
            sink(U'\uFFFD');
            p += i;
            continue;
        }
        sink(cp);
        p += extra + 1;
    }
}

std::string EnvValue(const char* name) {
    const char* value = SDL_getenv(name);
    return value ? value : "";
}

// One line saying which display could not be opened through the driver chosen for it.
std::string CannotOpenDisplay(DisplayDriver driver, const std::string& sdlError) {
    const std::string requested = EnvValue("SDL_VIDEODRIVER");
    if (driver == DisplayDriver::Other)
        return "cannot open a display through SDL's \"" + requested + "\" driver: " + sdlError;
    if (driver == DisplayDriver::X11) {
        const std::string x = EnvValue("DISPLAY");
        return x.empty() ? "cannot open a display: DISPLAY is not set"
                         : "cannot open the X display \"" + x + "\" named by DISPLAY";
    }
    const std::string wayland = EnvValue("WAYLAND_DISPLAY");
    if (!wayland.empty())
        return "cannot open the Wayland display \"" + wayland + "\" named by WAYLAND_DISPLAY";
    if (requested == "wayland" || EnvValue("VEXO_SCREEN") == "wayland")
        return "cannot open a display: WAYLAND_DISPLAY is not set";
    return "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
}

// Holds back what SDL and the libraries beneath it write to standard error while the video
// subsystem starts (libwayland's "XDG_RUNTIME_DIR is invalid or not set", for one): passed on
// when the start succeeds, dropped when it fails, where the screen's own one line says why.
class HeldBackOutput {
  public:
    HeldBackOutput() {
        std::fflush(stderr);
        FFile = std::tmpfile();
        if (!FFile) return;
        FSaved = dup(STDERR_FILENO);
        if (FSaved < 0 || dup2(fileno(FFile), STDERR_FILENO) < 0) Restore(false);
    }
    ~HeldBackOutput() { Restore(true); }
    HeldBackOutput(const HeldBackOutput&) = delete;
    HeldBackOutput& operator=(const HeldBackOutput&) = delete;
    void Discard() { Restore(false); }

  private:
    void Restore(bool passOn) {
        if (!FFile) return;
        std::fflush(stderr);
        if (FSaved >= 0) {
            dup2(FSaved, STDERR_FILENO);
            close(FSaved);
            FSaved = -1;
        }
        if (passOn) {
            std::rewind(FFile);
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, FFile)) > 0;)
                std::fwrite(buffer, 1, n, stderr);
            std::fflush(stderr);
        }
        std::fclose(FFile);
        FFile = nullptr;
    }
    std::FILE* FFile = nullptr;
    int FSaved = -1;
};

// Without a session bus to be found, the D-Bus library would launch one (forking dbus-launch
// from this process) when SDL's start asks for it, and SDL would find on it none of what it
// looks for there (input methods, the screen saver's inhibition), which live on the desktop's
// own bus. While SDL starts, the bus address says there is none, so that SDL goes on without a
// bus at once; the variable is removed again afterwards.
class NoBusLaunched {
  public:
    NoBusLaunched() : FSet(!SessionBusFindable()) {
        if (FSet) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    }
    ~NoBusLaunched() {
        if (FSet) unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    NoBusLaunched(const NoBusLaunched&) = delete;
    NoBusLaunched& operator=(const NoBusLaunched&) = delete;

  private:
    bool FSet;
};

} // namespace

SdlScreen::SdlScreen(int scale) : FScale(scale) {
    if (scale < 0 || scale > MaxScale)
        throw std::invalid_argument("SdlScreen: factor " + std::to_string(scale) +
                                    " is not in 0.." + std::to_string(MaxScale));
    // A bad VEXO_SCALE is reported whether or not there is a display.
    if (FScale == 0) FScale = ScaleFromEnvironment();
    // The program decides when to end: closing its last window must not end SDL's session.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A click that activates a window also reaches it, as on the platform.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SIGINT and SIGTERM are the program's to handle (TApplication::Run), not a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The system is chosen before SDL starts (ScreenChoice.h): SDL's own probing of one where
    // there is none only prints noise, and a compositor it cannot start on must be refused.
    const DisplayDriver driver = ChosenDisplayDriver();
    if (driver != DisplayDriver::Other)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver == DisplayDriver::X11 ? "x11" : "wayland");
    HeldBackOutput heldBack;
    NoBusLaunched noBusLaunched;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        heldBack.Discard();
        throw std::runtime_error(CannotOpenDisplay(driver, SDL_GetError()));
    }
    // Without a display SDL may settle for a driver that shows nothing; a program asked to open
    // windows on the desktop must say so instead of running unseen.
    const char* current = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const std::string name = current ? current : "";
    if ((name == "offscreen" || name == "dummy" || name == "evdev") &&
        !(requested && name == requested)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        heldBack.Discard();
        throw std::runtime_error(CannotOpenDisplay(driver, ""));
    }
    FX11 = name == "x11";
    if (FX11) x11::EndProcessOnLostConnection();
    FWayland = name == "wayland";
    // X11 gives the window surface as the system's own framebuffer, better than a texture of a
    // GPU renderer (which would also make SDL recreate the window on first use). Wayland has
    // no framebuffer of that kind: there SDL's texture stands in for it.
    if (FX11) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    FWakeEventType = SDL_RegisterEvents(1);
    FWakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (FScale == 0) FScale = DisplayScale(FX11);
}

SdlScreen::~SdlScreen() {
    for (auto& [id, record] : FWindows)
        SDL_DestroyWindow(record.Window);
    FWindows.clear();
    for (SDL_Cursor*& cursor : FCursors)
        if (cursor) SDL_FreeCursor(std::exchange(cursor, nullptr));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (FWakeFd >= 0) close(FWakeFd);
    // The last user of SDL also lets go of what SDL holds beyond its subsystems.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

SdlScreen::WindowRecord& SdlScreen::Find(WindowId id, const char* operation) {
    const auto it = FWindows.find(id);
    if (it == FWindows.end())
        throw std::invalid_argument(std::string("SdlScreen::") + operation + ": no window " +
                                    std::to_string(id));
    return it->second;
}

const SdlScreen::WindowRecord& SdlScreen::Find(WindowId id, const char* operation) const {
    return const_cast<SdlScreen*>(this)->Find(id, operation);
}

WindowId SdlScreen::FromSdl(std::uint32_t sdlWindowId) const {
    SDL_Window* window = SDL_GetWindowFromID(sdlWindowId);
    if (!window) return 0;
    for (const auto& [id, record] : FWindows)
        if (record.Window == window) return id;
    return 0;
}

bool SdlScreen::Enabled(WindowId id) const {
    const auto it = FWindows.find(id);
    return it != FWindows.end() && it->second.Enabled;
}

WindowId SdlScreen::CreateWindow(const WindowOptions& options) {
    SDL_Window* ownerWindow =
        options.Owner ? Find(options.Owner, "CreateWindow (owner)").Window : nullptr;
    const FrameMetrics frame = Frame(options.Frame);
    WindowRecord record;
    record.Frame = options.Frame;
    record.Owner = options.Owner;
    record.Popup = options.Role.Kind == WindowKind::Popup;
    // SDL makes no window without pixels: at least one logical pixel.
    record.ClientWidth = std::max(FScale, DeviceExtent(options.ClientWidth, FScale));
    record.ClientHeight = std::max(FScale, DeviceExtent(options.ClientHeight, FScale));
    record.ClientLeft = DeviceCoordinate(ClampCoordinate(options.Left) + frame.Left, FScale);
    record.ClientTop = DeviceCoordinate(ClampCoordinate(options.Top) + frame.Top, FScale);

    const bool popup = record.Popup;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (options.Frame == WindowFrame::Sizeable && !popup) flags |= SDL_WINDOW_RESIZABLE;
    if (options.Frame == WindowFrame::None || popup) flags |= SDL_WINDOW_BORDERLESS;
    // Under X11 a tooltip is an override-redirect window: no frame, no focus, above the rest.
    if (popup) flags |= SDL_WINDOW_TOOLTIP | SDL_WINDOW_SKIP_TASKBAR;
    record.Window = SDL_CreateWindow(options.Caption.c_str(), record.ClientLeft, record.ClientTop,
                                     record.ClientWidth, record.ClientHeight, flags);
    if (!record.Window)
        throw std::runtime_error(std::string("cannot create a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(record.Window, FScale, FScale);
    if (ownerWindow && !popup)
        SDL_SetWindowModalFor(record.Window, ownerWindow); // not every system has it
    // A window and those it owns are one group, led by the first of them.
    record.GroupLeader =
        ownerWindow ? Find(options.Owner, "CreateWindow (owner)").GroupLeader : record.Window;
    record.Role = options.Role;
    if (FX11 && !popup) { // SDL has made a popup an override-redirect tooltip already
        x11::SetGroupLeader(record.Window, record.GroupLeader);
        x11::SetRole(record.Window, record.Frame, record.Role);
    }
    const WindowId id = FNextId++;
    FWindows.emplace(id, record);
    return id;
}

void SdlScreen::DestroyWindow(WindowId id) {
    WindowRecord& record = Find(id, "DestroyWindow");
    SDL_DestroyWindow(record.Window);
    FWindows.erase(id);
    if (FActive == id) FActive = 0;
    if (FCapture == id) ReleaseCapture();
    std::erase_if(FPending, [id](const Event& e) { return e.Window == id; });
}

void SdlScreen::ShowWindow(WindowId id, bool visible) {
    WindowRecord& record = Find(id, "ShowWindow");
    if (visible) {
        SDL_Window* focused = SDL_GetKeyboardFocus();
        SDL_ShowWindow(record.Window);
        // A Wayland window has its role from the moment it is shown; the owner set at its
        // creation did not reach the compositor.
        if (FWayland && record.Owner)
            if (const auto owner = FWindows.find(record.Owner); owner != FWindows.end())
                SDL_SetWindowModalFor(record.Window, owner->second.Window);
        // Window managers may place a window anew when it is mapped.
        SDL_SetWindowPosition(record.Window, record.ClientLeft, record.ClientTop);
        // Without a window manager SDL gives each window it shows the keyboard focus; a popup
        // hands it back at once, before the change reaches the program.
        if (record.Popup && focused && focused != record.Window) SDL_SetWindowInputFocus(focused);
    } else {
        SDL_HideWindow(record.Window);
    }
}

void SdlScreen::SetWindowBounds(WindowId id, int left, int top, int clientWidth, int clientHeight) {
    WindowRecord& record = Find(id, "SetWindowBounds");
    const FrameMetrics frame = Frame(record.Frame);
    record.ClientLeft =
        FollowCoordinate(ClampCoordinate(left) + frame.Left, record.ClientLeft, FScale);
    record.ClientTop = FollowCoordinate(ClampCoordinate(top) + frame.Top, record.ClientTop, FScale);
    record.ClientWidth = std::max(FScale, DeviceExtent(clientWidth, FScale));
    record.ClientHeight = std::max(FScale, DeviceExtent(clientHeight, FScale));
    SDL_SetWindowSize(record.Window, record.ClientWidth, record.ClientHeight);
    SDL_SetWindowPosition(record.Window, record.ClientLeft, record.ClientTop);
}

ScreenPoint SdlScreen::CentreWindow(WindowId id) {
    WindowRecord& record = Find(id, "CentreWindow");
    const FrameMetrics frame = Frame(record.Frame);
    SDL_Rect desktop{};
    if (SDL_GetDisplayBounds(0, &desktop) == 0) {
        const int outerWidth = record.ClientWidth + (frame.Left + frame.Right) * FScale;
        const int outerHeight = record.ClientHeight + (frame.Top + frame.Bottom) * FScale;
        record.ClientLeft =
            ClampCoordinate(desktop.x + (desktop.w - outerWidth) / 2) + frame.Left * FScale;
        record.ClientTop =
            ClampCoordinate(desktop.y + (desktop.h - outerHeight) / 2) + frame.Top * FScale;
        SDL_SetWindowPosition(record.Window, record.ClientLeft, record.ClientTop);
    }
    return {FloorDiv(record.ClientLeft, FScale) - frame.Left,
            FloorDiv(record.ClientTop, FScale) - frame.Top};
}

void SdlScreen::SetCaption(WindowId id, const std::string& caption) {
    SDL_SetWindowTitle(Find(id, "SetCaption").Window, caption.c_str());
}

void SdlScreen::SetWindowRole(WindowId id, const WindowRole& role) {
    WindowRecord& record = Find(id, "SetWindowRole");
    if (record.Role == role) return;
    record.Role = role;
    if (FX11) x11::SetRole(record.Window, record.Frame, record.Role);
}

void SdlScreen::SetIcon(WindowId id, const std::uint32_t* pixels, const std::uint8_t* mask,
                        int width, int height) {
    WindowRecord& record = Find(id, "SetIcon");
    if (width <= 0 || height <= 0 || width > 256 || height > 256)
        throw std::invalid_argument("SdlScreen::SetIcon: icon size " + std::to_string(width) +
                                    " x " + std::to_string(height) + " is not in 1..256");
    if (!pixels) throw std::invalid_argument("SdlScreen::SetIcon: no pixels");
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < argb.size(); ++i)
        argb[i] = !mask || mask[i] ? (0xFF000000u | (pixels[i] & 0xFFFFFF)) : 0;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> icon(
        SDL_CreateRGBSurfaceWithFormat(0, width * FScale, height * FScale, 32,
                                       SDL_PIXELFORMAT_ARGB8888),
        &SDL_FreeSurface);
    if (!icon)
        throw std::runtime_error(std::string("cannot make the window icon: ") + SDL_GetError());
    CopyScaled(argb.data(), width, FScale, {0, 0, icon->w, icon->h},
               static_cast<std::uint32_t*>(icon->pixels), icon->pitch / 4);
    SDL_SetWindowIcon(record.Window, icon.get());
}

void SdlScreen::SetEnabled(WindowId id, bool enabled) {
    WindowRecord& record = Find(id, "SetEnabled");
    if (record.Enabled == enabled) return;
    PumpIntoPending();
    record.Enabled = enabled;
}

void SdlScreen::PumpIntoPending() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == FWakeEventType)
            FWoken = true;
        else
            Translate(e);
    }
}

void SdlScreen::Activate(WindowId id) {
    SDL_Window* window = Find(id, "Activate").Window;
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
}

void SdlScreen::Present(WindowId id, const std::uint32_t* pixels, int width, int height,
                        const ScreenRect& area) {
    WindowRecord& record = Find(id, "Present");
    if (width < 0 || height < 0)
        throw std::invalid_argument("SdlScreen::Present: buffer size " + std::to_string(width) +
                                    " x " + std::to_string(height) + " is negative");
    // The window surface is made anew after a size change, so it is fetched every time.
    SDL_Surface* surface = SDL_GetWindowSurface(record.Window);
    if (!surface)
        throw std::runtime_error(std::string("cannot draw into a window: ") + SDL_GetError());
    const DeviceRect r = PresentedRect(area, width, height, FScale, surface->w, surface->h);
    if (r.Empty()) return;
    if (!pixels) throw std::invalid_argument("SdlScreen::Present: no pixels");

    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const int w = r.Right - r.Left, h = r.Bottom - r.Top;
    auto* dst = static_cast<Uint8*>(surface->pixels) +
                static_cast<std::ptrdiff_t>(r.Top) * surface->pitch +
                r.Left * surface->format->BytesPerPixel;
    if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
        // The window surface holds XRGB8888, the canvas's own layout: enlarged straight into it.
        CopyScaled(pixels, width, FScale, r, reinterpret_cast<std::uint32_t*>(dst),
                   surface->pitch / 4);
    } else {
        FConverted.resize(static_cast<std::size_t>(w) * h);
        CopyScaled(pixels, width, FScale, r, FConverted.data(), w);
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, FConverted.data(), w * 4,
                          surface->format->format, dst, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    const SDL_Rect rect{r.Left, r.Top, w, h};
    SDL_UpdateWindowSurfaceRects(record.Window, &rect, 1);
}

bool SdlScreen::NextEvent(Event& event, int timeoutMs) {
    const bool forever = timeoutMs < 0;
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeoutMs, 0));
    for (;;) {
        if (!FPending.empty()) {
            event = FPending.front();
            FPending.pop_front();
            return true;
        }
        if (FWoken) {
            FWoken = false;
            return false;
        }
        const Uint64 now = SDL_GetTicks64();
        const int left = forever ? -1 : now >= deadline ? 0 : static_cast<int>(deadline - now);
        SDL_Event e;
        if (FWaitSource) {
            if (!SDL_PollEvent(&e)) {
                if (WaitWithSourceAndDisplay(left)) return false;
                if (!SDL_PollEvent(&e)) {
                    if (!forever && SDL_GetTicks64() >= deadline) return false;
                    continue;
                }
            }
        } else if (!(left == 0 ? SDL_PollEvent(&e) : SDL_WaitEventTimeout(&e, left))) {
            return false;
        }
        if (e.type == FWakeEventType) return false;
        Translate(e);
    }
}

bool SdlScreen::WaitWithSourceAndDisplay(int timeoutMs) {
    // SDL has just taken everything the display sent, so the display's connection is
    // readable again only for new input. Without a connection to watch (no window yet, or a
    // system other than X11), the wait is cut into short slices so that input is not missed.
    const int displayFd = DisplayConnectionFd();
    constexpr int sliceMs = 10;
    const bool sliced = displayFd < 0 && !FWindows.empty();
    const bool source =
        WaitWithSource({displayFd, FWakeFd}, !sliced         ? timeoutMs
                                             : timeoutMs < 0 ? sliceMs
                                                             : std::min(timeoutMs, sliceMs));
    // The wake's own event is in SDL's queue; the descriptor only ended the wait.
    std::uint64_t wakes = 0;
    if (FWakeFd >= 0) (void)!read(FWakeFd, &wakes, sizeof wakes);
    return source;
}

namespace {
// SDL's system cursor nearest to each classic shape.
SDL_SystemCursor SystemCursorOf(CursorShape shape) {
    switch (shape) {
    case CursorShape::Cross:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case CursorShape::IBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case CursorShape::SizeNESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case CursorShape::SizeNS:
    case CursorShape::VSplit:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case CursorShape::SizeNWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case CursorShape::SizeWE:
    case CursorShape::HSplit:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case CursorShape::HourGlass:
    case CursorShape::SqlWait:
        return SDL_SYSTEM_CURSOR_WAIT;
    case CursorShape::NoDrop:
    case CursorShape::No:
        return SDL_SYSTEM_CURSOR_NO;
    case CursorShape::AppStart:
        return SDL_SYSTEM_CURSOR_WAITARROW;
    case CursorShape::HandPoint:
        return SDL_SYSTEM_CURSOR_HAND;
    case CursorShape::SizeAll:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case CursorShape::Arrow:
    case CursorShape::Hidden:
    case CursorShape::UpArrow:
    case CursorShape::Drag:
    case CursorShape::MultiDrag:
    case CursorShape::Help:
        break;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}
} // namespace

void SdlScreen::SetCursorShape(CursorShape shape) {
    if (shape == CursorShape::Hidden) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    const SDL_SystemCursor system = SystemCursorOf(shape);
    SDL_Cursor*& cursor = FCursors[static_cast<std::size_t>(system)];
    if (!cursor) cursor = SDL_CreateSystemCursor(system);
    if (cursor) SDL_SetCursor(cursor); // a system without it keeps the shape it shows
    SDL_ShowCursor(SDL_ENABLE);
}

void SdlScreen::Wake() {
    SDL_Event e{};
    e.type = FWakeEventType;
    SDL_PushEvent(&e);
    // A wait in SDL ends on the event; a wait on the display and the wait source's descriptors
    // (WaitWithSourceAndDisplay) does not see SDL's queue and ends on this.
    const std::uint64_t one = 1;
    if (FWakeFd >= 0) (void)!write(FWakeFd, &one, sizeof one);
}

void SdlScreen::Translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        // SDL's Wayland driver tells of a broken connection to the compositor by a quit event;
        // nothing is to be drawn or destroyed through it any more.
        if (FWayland && WaylandConnectionLost()) {
            const std::string display = EnvValue("WAYLAND_DISPLAY");
            EndForLostDisplay(display.empty() ? "wayland-0" : display.c_str());
        }
        FPending.push_back({.Type = EventType::Quit});
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(e);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(e);
        break;
    case SDL_TEXTINPUT:
        TranslateText(e);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        TranslateMouse(e);
        break;
    case SDL_MOUSEWHEEL:
        TranslateWheel(e);
        break;
    default:
        break;
    }
}

void SdlScreen::TranslateWindowEvent(const SDL_Event& e) {
    const WindowId id = FromSdl(e.window.windowID);
    if (!id) return;
    WindowRecord& record = FWindows.at(id);
    switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        if (record.Enabled) FPending.push_back({.Type = EventType::CloseRequest, .Window = id});
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        if (e.window.data1 == record.ClientWidth && e.window.data2 == record.ClientHeight) break;
        const int oldWidth = CeilDiv(record.ClientWidth, FScale);
        const int oldHeight = CeilDiv(record.ClientHeight, FScale);
        record.ClientWidth = e.window.data1;
        record.ClientHeight = e.window.data2;
        const int width = CeilDiv(record.ClientWidth, FScale);
        const int height = CeilDiv(record.ClientHeight, FScale);
        if (width != oldWidth || height != oldHeight)
            FPending.push_back({.Type = EventType::Resized, .Window = id, .X = width, .Y = height});
        else // the same logical size, but SDL's window surface is a new one
            FPending.push_back({.Type = EventType::Expose, .Window = id});
        break;
    }
    case SDL_WINDOWEVENT_MOVED: {
        if (e.window.data1 == record.ClientLeft && e.window.data2 == record.ClientTop) break;
        record.ClientLeft = e.window.data1;
        record.ClientTop = e.window.data2;
        const FrameMetrics frame = Frame(record.Frame);
        FPending.push_back({.Type = EventType::Moved,
                            .Window = id,
                            .X = FloorDiv(e.window.data1, FScale) - frame.Left,
                            .Y = FloorDiv(e.window.data2, FScale) - frame.Top});
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        ReportActivation();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        FPending.push_back({.Type = EventType::Expose, .Window = id});
        break;
    case SDL_WINDOWEVENT_LEAVE:
        FPending.push_back({.Type = EventType::MouseLeave, .Window = id});
        break;
    default:
        break;
    }
}

void SdlScreen::ReportActivation() {
    // SDL's keyboard focus already follows every event of the display read so far, so a
    // change undone meanwhile is no change.
    SDL_Window* const focused = SDL_GetKeyboardFocus();
    const WindowId now = focused ? FromSdl(SDL_GetWindowID(focused)) : 0;
    // A popup of the program's own is never active: the window before it stays so.
    const WindowId active = now && FWindows.at(now).Popup ? FActive : now;
    if (active == FActive) return;
    if (FActive) {
        FPending.push_back({.Type = EventType::FocusLost, .Window = FActive});
        CommitFrame(FWindows.at(FActive));
    }
    FActive = active;
    if (active) {
        FPending.push_back({.Type = EventType::FocusGained, .Window = active});
        CommitFrame(FWindows.at(active));
    }
}

void SdlScreen::CommitFrame(const WindowRecord& record) {
    // On Wayland the frame is drawn by libdecor on subsurfaces of the window, whose changes
    // wait for the window's own next commit: the look of the active frame, and the input region
    // that leaves the client area to the program (until then a click there reaches the frame's
    // shadow instead). A change of activation brings the program no drawing of its own, so the
    // window's pixels are presented again.
    if (FWayland) SDL_UpdateWindowSurface(record.Window);
}

void SdlScreen::TranslateKey(const SDL_Event& e) {
    // SDL's modifier state runs ahead of the events still queued; text and mouse events take
    // the state of the key events before them.
    FModifiers = ModifierBitsOf(e.key.keysym.mod);
    const WindowId id = FromSdl(e.key.windowID);
    if (!id || !Enabled(id)) return;
    const int vk = VirtualKeyOf(e.key.keysym.sym);
    if (!vk) return;
    const std::uint32_t modifiers = FModifiers;
    const bool down = e.type == SDL_KEYDOWN;
    FPending.push_back({.Type = down ? EventType::KeyDown : EventType::KeyUp,
                        .Window = id,
                        .Key = vk,
                        .Shift = modifiers,
                        .Repeat = down && e.key.repeat != 0});
    if (!down) return;
    char32_t ch = 0;
    if ((modifiers & (sbAltKey | sbCtrlKey)) == sbAltKey)
        ch = AltCharOf(e.key.keysym.sym, modifiers);
    else if (!(modifiers & (sbAltKey | sbCtrlKey)))
        ch = ControlCharOf(vk);
    if (ch)
        FPending.push_back({.Type = EventType::Char, .Window = id, .Ch = ch, .Shift = modifiers});
}

void SdlScreen::TranslateText(const SDL_Event& e) {
    const WindowId id = FromSdl(e.text.windowID);
    if (!id || !Enabled(id)) return;
    const std::uint32_t modifiers = FModifiers;
    // Alt with a key makes its character from the key press; text that comes too is a double.
    if ((modifiers & (sbAltKey | sbCtrlKey)) == sbAltKey) return;
    ForEachCodePoint(e.text.text, [&](char32_t ch) {
        FPending.push_back({.Type = EventType::Char, .Window = id, .Ch = ch, .Shift = modifiers});
    });
}

void SdlScreen::TranslateMouse(const SDL_Event& e) {
    Event event;
    Uint32 sdlWindowId = 0;
    int x = 0, y = 0;
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        event.Type = EventType::MouseMove;
        sdlWindowId = e.motion.windowID;
        x = e.motion.x;
        y = e.motion.y;
        FButtons = ButtonBitsOf(e.motion.state);
    } else {
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        std::uint32_t bit = 0;
        if (!ButtonOf(e.button.button, event.Button, bit)) return;
        sdlWindowId = e.button.windowID;
        x = e.button.x;
        y = e.button.y;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            event.Type = EventType::MouseDown;
            FButtons |= bit;
            // The platform's double click is every second press in quick succession.
            if (e.button.clicks >= 2 && e.button.clicks % 2 == 0) event.Shift |= sbDoubleClick;
        } else {
            event.Type = EventType::MouseUp;
            FButtons &= ~bit;
        }
    }
    WindowId id = FromSdl(sdlWindowId);
    if (!id) return;
    // While captured, input that SDL attributes to another of our windows goes to the capture.
    if (FCapture && FCapture != id) {
        int fromX = 0, fromY = 0, toX = 0, toY = 0;
        SDL_GetWindowPosition(FWindows.at(id).Window, &fromX, &fromY);
        SDL_GetWindowPosition(FWindows.at(FCapture).Window, &toX, &toY);
        x += fromX - toX;
        y += fromY - toY;
        id = FCapture;
    }
    if (!Enabled(id)) return;
    event.Window = id;
    event.X = FloorDiv(x, FScale);
    event.Y = FloorDiv(y, FScale);
    event.Shift |= FModifiers | FButtons;
    FPending.push_back(event);
}

void SdlScreen::TranslateWheel(const SDL_Event& e) {
    if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
    const WindowId id = FromSdl(e.wheel.windowID);
    if (!id || !Enabled(id)) return;
    // A "natural" scrolling setting reverses what SDL reports; the program wants the hand's way.
    const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    const auto units = [sign](float notches) {
        return static_cast<int>(std::lround(std::clamp(sign * notches, -1e6f, 1e6f) *
                                            static_cast<float>(WheelDeltaPerNotch)));
    };
    const Event wheel{.Type = EventType::MouseWheel,
                      .Window = id,
                      .X = FloorDiv(e.wheel.mouseX, FScale),
                      .Y = FloorDiv(e.wheel.mouseY, FScale),
                      .Shift = FModifiers | FButtons};
    if (const int vertical = units(e.wheel.preciseY); vertical != 0) {
        Event event = wheel;
        event.WheelDelta = vertical;
        FPending.push_back(event);
    }
    if (const int horizontal = units(e.wheel.preciseX); horizontal != 0) {
        Event event = wheel;
        event.WheelDelta = horizontal;
        event.Horizontal = true;
        FPending.push_back(event);
    }
}

void SdlScreen::SetCapture(WindowId id) {
    if (id == 0) {
        ReleaseCapture();
        return;
    }
    Find(id, "SetCapture");
    FCapture = id;
    // Reaches beyond the window where the system allows it; SDL's own capture while a button
    // is held covers the rest.
    SDL_CaptureMouse(SDL_TRUE);
}

void SdlScreen::ReleaseCapture() {
    if (FCapture) SDL_CaptureMouse(SDL_FALSE);
    FCapture = 0;
}

void SdlScreen::SetClipboardText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

std::string SdlScreen::ClipboardText() {
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

int SdlScreen::DesktopWidth() const {
    SDL_Rect r{};
    return SDL_GetDisplayBounds(0, &r) == 0 ? r.w / FScale : 0;
}

int SdlScreen::DesktopHeight() const {
    SDL_Rect r{};
    return SDL_GetDisplayBounds(0, &r) == 0 ? r.h / FScale : 0;
}

ScreenRect SdlScreen::WorkArea() const {
    // SDL's usable bounds leave out what the window manager keeps on X11, so it is asked
    // directly there.
    ScreenRect area{};
    if (!FX11 || FWindows.empty() || !x11::ReadWorkArea(FWindows.begin()->second.Window, area)) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(0, &r) != 0) return {};
        area = {r.x, r.y, r.x + r.w, r.y + r.h};
    }
    return LogicalInside(area, FScale);
}

} // namespace platform
