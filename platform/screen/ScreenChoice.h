#pragma once
// Which screen the environment asks for, decided before one is made (CreateDefaultScreen in
// Screen.h makes it): a program can say why it runs headless, or refuse a bad choice early.

namespace platform {

enum class ScreenKind { Headless, Sdl };
// VEXO_SCREEN=headless chooses the headless screen; sdl, x11 or wayland SDL2; otherwise SDL2
// when a display is present (DISPLAY or WAYLAND_DISPLAY set), else headless. Any other
// VEXO_SCREEN raises std::runtime_error naming the values it may take.
ScreenKind ChosenScreenKind();

enum class DisplayDriver { X11, Wayland, Other };
// The system SDL shows the windows through. SDL_VIDEODRIVER, when set, decides (Other for a
// driver other than x11 and wayland); else VEXO_SCREEN=x11 or wayland; else Wayland when
// WAYLAND_DISPLAY names a compositor with an input seat, X11 when it does not (or cannot be
// reached) and DISPLAY is set. Wayland chosen, by name or alone, on a compositor without an
// input seat raises std::runtime_error saying so: SDL cannot start there.
DisplayDriver ChosenDisplayDriver();

} // namespace platform
