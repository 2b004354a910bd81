#pragma once
// Which screen the environment asks for, decided before one is made (CreateDefaultScreen in
// Screen.h makes it): a program can say why it runs headless, or refuse a bad choice early.

namespace platform {

enum class ScreenKind { Headless, Sdl };
// VEXO_SCREEN=headless or sdl chooses; otherwise SDL2 when a display is present (DISPLAY or
// WAYLAND_DISPLAY set), else headless. Any other VEXO_SCREEN raises std::runtime_error naming
// the values it may take.
ScreenKind ChosenScreenKind();

} // namespace platform
