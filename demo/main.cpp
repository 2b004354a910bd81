// trackdemo: the demonstration program of TVexoTrackBar.
//
//   trackdemo                  opens the main window (on a display; without one it writes the
//                              headless pictures instead and says where)
//   trackdemo --screenshot DIR runs on the headless screen and writes DIR/main.png and
//                              DIR/about.png
#include "demo/AbtTrack.h"
#include "demo/Screenshots.h"
#include "demo/TrackT1.h"
#include "platform/forms/Application.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

namespace {

int Usage() {
    std::cerr << "usage: trackdemo [--screenshot DIR]" << std::endl;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string screenshotDir;
    if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0) screenshotDir = argv[2];
    else if (argc != 1) return Usage();

    try {
        const bool headless = !screenshotDir.empty() || !DisplayAvailable();
        if (headless) {
            if (screenshotDir.empty()) {
                screenshotDir = "trackdemo-pictures";
                std::cerr << "trackdemo: no display to open (DISPLAY is not set); writing the "
                             "headless pictures to "
                          << screenshotDir << "/main.png and " << screenshotDir << "/about.png"
                          << std::endl;
            }
            UseHeadlessScreen();
        } else {
            UseDisplayScreen();
        }
        ReportFontFallback();

        Application->Initialize();
        Application->CreateForm(Form1);
        Application->CreateForm(AboutBox);
        if (headless) return WriteScreenshots(screenshotDir) ? EXIT_SUCCESS : EXIT_FAILURE;
        Application->Run();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "trackdemo: " << error.what() << std::endl;
        return EXIT_FAILURE;
    }
}
