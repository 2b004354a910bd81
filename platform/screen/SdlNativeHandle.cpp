// Kept apart: the system window headers define macros (None, Expose) that clash with the
// platform's names.
#include "platform/screen/detail/SdlScreen.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
#include <wayland-client.h>
#endif

namespace platform {

// The X11 window number, or 0 on another system or when SDL cannot tell; an unknown id raises
// std::invalid_argument in Find.
std::uint64_t SdlScreen::NativeHandle(WindowId id) const {
    SDL_SysWMinfo info;
    // SDL checks the version filled in here and fails the query without it.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(Find(id, "NativeHandle").Window, &info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) return static_cast<std::uint64_t>(info.info.x11.window);
#endif
    return 0;
}

// On -1 WaitWithSourceAndDisplay has no connection to watch and, once windows exist, waits in
// short slices instead.
int SdlScreen::DisplayConnectionFd() const {
    // Every window shares the one connection.
    if (FWindows.empty()) return -1;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(FWindows.begin()->second.Window, &info)) return -1;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) return ConnectionNumber(info.info.x11.display);
#endif
    return -1;
}

// Translate asks this on a quit event, to tell a broken compositor connection from a request to
// end. False also covers having no window to ask through.
bool SdlScreen::WaylandConnectionLost() const {
    if (FWindows.empty()) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(FWindows.begin()->second.Window, &info)) return false;
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    if (info.subsystem == SDL_SYSWM_WAYLAND) return wl_display_get_error(info.info.wl.display) != 0;
#endif
    return false;
}

} // namespace platform
