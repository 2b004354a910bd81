// Which system the SDL screen shows its windows through, as the environment decides it. (A
// compositor with and without an input seat is met end to end, with weston.)
#include "platform/screen/ScreenChoice.h"
#include "common/ScopedEnv.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <stdexcept>
#include <string>

using namespace platform;

TEST(ScreenChoice, TheVariablesChooseTheDisplayDriverInTheirOrder) {
    // A Wayland display that no compositor answers to: as if none were there.
    const std::string nowhere = "vexo-nowhere-" + std::to_string(getpid());
    struct Case {
        const char* SdlDriver;
        const char* Screen;
        const char* XDisplay;
        const char* WaylandDisplay;
        DisplayDriver Expected;
    };
    const Case cases[] = {
        {"x11", "wayland", nullptr, nowhere.c_str(), DisplayDriver::X11},
        {"wayland", "x11", ":0", nullptr, DisplayDriver::Wayland},
        {"kmsdrm", nullptr, ":0", nullptr, DisplayDriver::Other},
        {nullptr, "x11", nullptr, nullptr, DisplayDriver::X11},
        {nullptr, "wayland", ":0", nullptr, DisplayDriver::Wayland},
        {nullptr, "sdl", ":0", nullptr, DisplayDriver::X11},
        {nullptr, nullptr, ":0", nullptr, DisplayDriver::X11},
        {nullptr, nullptr, nullptr, nullptr, DisplayDriver::Wayland},
        // A compositor that cannot be reached is left for X when there is an X display.
        {nullptr, nullptr, ":0", nowhere.c_str(), DisplayDriver::X11},
        {nullptr, nullptr, nullptr, nowhere.c_str(), DisplayDriver::Wayland},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("SDL_VIDEODRIVER=") + (c.SdlDriver ? c.SdlDriver : "-") +
                     " VEXO_SCREEN=" + (c.Screen ? c.Screen : "-") +
                     " DISPLAY=" + (c.XDisplay ? c.XDisplay : "-") +
                     " WAYLAND_DISPLAY=" + (c.WaylandDisplay ? c.WaylandDisplay : "-"));
        const ScopedEnv sdl("SDL_VIDEODRIVER", c.SdlDriver);
        const ScopedEnv screen("VEXO_SCREEN", c.Screen);
        const ScopedEnv x("DISPLAY", c.XDisplay);
        const ScopedEnv wayland("WAYLAND_DISPLAY", c.WaylandDisplay);
        EXPECT_EQ(ChosenDisplayDriver(), c.Expected);
    }
}
