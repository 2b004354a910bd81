/*
 * Reads the environment to decide between the headless screen and SDL, and which display driver
 * SDL is to use. Both decisions check VEXO_SCREEN through ScreenVariable, though the driver choice
 * skips it when SDL_VIDEODRIVER is set. Nothing is cached, so each call reads the variables again.
 */
#include "platform/screen/ScreenChoice.h"

#include "platform/screen/detail/WaylandProbe.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

std::string EnvValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The choice VEXO_SCREEN makes, checked: empty when unset.
std::string ScreenVariable() {
    const std::string name = EnvValue("VEXO_SCREEN");
    if (name.empty() || name == "headless" || name == "sdl" || name == "x11" || name == "wayland")
        return name;
    throw std::runtime_error("VEXO_SCREEN is \"" + name +
                             "\"; it must be \"headless\", \"sdl\", \"x11\" or \"wayland\"");
}

} // namespace

ScreenKind ChosenScreenKind() {
    const std::string choice = ScreenVariable();
    if (choice == "headless") return ScreenKind::Headless;
    // x11 and wayland count as SDL here; ChosenDisplayDriver tells them apart.
    if (!choice.empty()) return ScreenKind::Sdl;
    return !EnvValue("DISPLAY").empty() || !EnvValue("WAYLAND_DISPLAY").empty()
               ? ScreenKind::Sdl
               : ScreenKind::Headless;
}

DisplayDriver ChosenDisplayDriver() {
    std::string requested = EnvValue("SDL_VIDEODRIVER");
    if (requested.empty()) {
        const std::string choice = ScreenVariable();
        if (choice == "x11" || choice == "wayland") requested = choice;
    }
    if (requested == "x11") return DisplayDriver::X11;
    if (!requested.empty() && requested != "wayland") return DisplayDriver::Other;
    const std::string wayland = EnvValue("WAYLAND_DISPLAY");
    const bool x = !EnvValue("DISPLAY").empty();
    // Without WAYLAND_DISPLAY a named Wayland driver fails in SDL with the screen's own line.
    if (wayland.empty())
        return requested.empty() && x ? DisplayDriver::X11 : DisplayDriver::Wayland;
    // Reached only with WAYLAND_DISPLAY set and no driver but Wayland named, so X11 choices never
    // pay for the probe.
    const WaylandCompositor compositor = ProbeWaylandCompositor();
    if (compositor == WaylandCompositor::WithSeat) return DisplayDriver::Wayland;
    // Falling back to X is allowed only when no driver was named; a named Wayland goes on to the
    // checks below.
    if (requested.empty() && x) return DisplayDriver::X11;
    // An unreachable compositor is still answered with Wayland, so that SDL's failed start reports
    // the display by name.
    if (compositor == WaylandCompositor::Unreachable) return DisplayDriver::Wayland;
    throw std::runtime_error(
        "the Wayland display \"" + wayland +
        "\" named by WAYLAND_DISPLAY offers no input seat, which SDL needs" +
        (requested.empty() ? ", and DISPLAY names no X display to use instead" : ""));
}

} // namespace platform
