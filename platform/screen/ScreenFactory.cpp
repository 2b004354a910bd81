#include "platform/screen/HeadlessScreen.h"
#include "platform/screen/Scaling.h"
#include "platform/screen/Screen.h"
#include "platform/screen/ScreenChoice.h"
#include "platform/screen/detail/SdlScreen.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

ScreenKind ChosenScreenKind() {
    if (const char* choice = std::getenv("VEXO_SCREEN"); choice && *choice) {
        const std::string name = choice;
        if (name == "headless") return ScreenKind::Headless;
        if (name == "sdl") return ScreenKind::Sdl;
        throw std::runtime_error("VEXO_SCREEN is \"" + name +
                                 "\"; it must be \"headless\" or \"sdl\"");
    }
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") ? ScreenKind::Sdl : ScreenKind::Headless;
}

std::unique_ptr<Screen> CreateDefaultScreen() {
    return ChosenScreenKind() == ScreenKind::Sdl ? CreateSdlScreen() : CreateScaledHeadlessScreen();
}

std::unique_ptr<Screen> CreateHeadlessScreen(int desktopWidth, int desktopHeight, int scale) {
    return std::make_unique<HeadlessScreen>(desktopWidth, desktopHeight, scale);
}

std::unique_ptr<Screen> CreateScaledHeadlessScreen(int scale) {
    if (scale == 0) scale = std::max(ScaleFromEnvironment(), 1);
    return CreateHeadlessScreen(1024 * scale, 768 * scale, scale);
}

std::unique_ptr<Screen> CreateSdlScreen(int scale) {
    return std::make_unique<SdlScreen>(scale);
}

} // namespace platform
