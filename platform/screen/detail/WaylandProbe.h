#pragma once
// A look at the Wayland compositor WAYLAND_DISPLAY names, taken before SDL starts: SDL 2.26
// dies in its video start (SIGSEGV) on a compositor that offers no input seat, such as weston's
// headless backend, where a program must instead go to X11 or say why it cannot start.
namespace platform {

enum class WaylandCompositor { WithSeat, WithoutSeat, Unreachable };

// Connects, reads the compositor's globals once and disconnects.
WaylandCompositor ProbeWaylandCompositor();

} // namespace platform
