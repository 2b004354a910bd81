#include "platform/screen/detail/WaylandProbe.h"

#include <wayland-client.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

void OnGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
}

void OnGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener RegistryListener = {OnGlobal, OnGlobalRemoved};

} // namespace

WaylandCompositor ProbeWaylandCompositor() {
    // A connection handed down as a descriptor can be taken once only: it is SDL's.
    if (const char* socket = std::getenv("WAYLAND_SOCKET"); socket && *socket)
        return WaylandCompositor::WithSeat;
    // A display named relative to the runtime folder cannot be reached without one (libwayland
    // would say so on standard error).
    const char* name = std::getenv("WAYLAND_DISPLAY");
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (!(name && name[0] == '/') && !(runtimeDir && *runtimeDir))
        return WaylandCompositor::Unreachable;
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return WaylandCompositor::Unreachable;
    bool seat = false;
    wl_registry* registry = wl_display_get_registry(display);
    const bool answered = registry &&
                          wl_registry_add_listener(registry, &RegistryListener, &seat) == 0 &&
                          wl_display_roundtrip(display) >= 0;
    if (registry) wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered) return WaylandCompositor::Unreachable;
    return seat ? WaylandCompositor::WithSeat : WaylandCompositor::WithoutSeat;
}

} // namespace platform
