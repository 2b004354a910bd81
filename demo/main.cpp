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

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

namespace {

// With VEXO_REPORT_FIRST_FRAME set, the main form is shown and painted once before the loop
// starts, and the time from the start of main to that first presented frame goes to standard
// error; scripts/measure-startup reads it.
void ShowAndReportFirstFrame(std::chrono::steady_clock::time_point started) {
    Form1->Show();
    Application->ProcessMessages();
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    std::cerr << "trackdemo: first frame presented " << elapsed.count() / 1000.0
              << " ms after main began" << std::endl;
}

int Usage() {
    std::cerr << "usage: trackdemo [--screenshot DIR]" << std::endl;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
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
        if (std::getenv("VEXO_REPORT_FIRST_FRAME")) ShowAndReportFirstFrame(started);
        Application->Run();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "trackdemo: " << error.what() << std::endl;
        return EXIT_FAILURE;
    }
}
