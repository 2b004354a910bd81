/*
 * Makes the screens behind the Screen interface, leaving the default choice between them to
 * ChosenScreenKind.
 */
#include "platform/screen/HeadlessScreen.h"
#include "platform/screen/Scaling.h"
#include "platform/screen/Screen.h"
#include "platform/screen/ScreenChoice.h"
#include "platform/screen/detail/SdlScreen.h"

#include <algorithm>

namespace platform {

std::unique_ptr<Screen> CreateDefaultScreen() {
    return ChosenScreenKind() == ScreenKind::Sdl ? CreateSdlScreen() : CreateScaledHeadlessScreen();
}

std::unique_ptr<Screen> CreateHeadlessScreen(int desktopWidth, int desktopHeight, int scale) {
    return std::make_unique<HeadlessScreen>(desktopWidth, desktopHeight, scale);
}

std::unique_ptr<Screen> CreateScaledHeadlessScreen(int scale) {
    // A nonzero factor skips VEXO_SCALE; an unset one yields 0, raised to 1 here. At 2 the device
    // desktop is 2048 x 1536, still 1024 x 768 logical.
    if (scale == 0) scale = std::max(ScaleFromEnvironment(), 1);
    return CreateHeadlessScreen(1024 * scale, 768 * scale, scale);
}

std::unique_ptr<Screen> CreateSdlScreen(int scale) {
    return std::make_unique<SdlScreen>(scale);
}

} // namespace platform
