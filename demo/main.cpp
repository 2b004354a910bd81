// trackdemo: the demonstration program of TVexoTrackBar.
//
//   trackdemo                  opens the main window (on a display; without one it writes the
//                              headless pictures instead and says where)
//   trackdemo --screenshot DIR runs on the headless screen and writes DIR/main.png and
//                              DIR/about.png
//   --scale K                  with either: shows every pixel as a K x K block, K 1 to 4
//                              (default: VEXO_SCALE, else the desktop's Xft.dpi, else the
//                              display's dots per inch; the pictures 1)
//   trackdemo --help, --version
#include "demo/AbtTrack.h"
#include "demo/Screenshots.h"
#include "demo/TrackT1.h"
#include "platform/forms/Application.h"
#include "platform/screen/Scaling.h"
#include "platform/screen/ScreenChoice.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

#include <time.h>

namespace {

// With VEXO_REPORT_FIRST_FRAME set, the program says on standard error how long its start
// took: for each step its wall time and the processor time the process used in it, the
// processor time used before main began (mostly loading the shared libraries), and, last, the
// wall time from the start of main to the first presented frame; scripts/measure-startup
// reads both lines.
class StartupReport {
  public:
    StartupReport()
        : FEnabled(std::getenv("VEXO_REPORT_FIRST_FRAME") != nullptr), FStarted(WallMs()),
          FLastWall(FStarted), FLastCpu(ProcessCpuMs()) {
        FSteps << std::fixed << std::setprecision(2) << "before main -/" << FLastCpu;
    }
    bool Enabled() const { return FEnabled; }
    // The time since the previous step ended, under the name of the step just done.
    void StepDone(const char* name) {
        if (!FEnabled) return;
        const double wall = WallMs(), cpu = ProcessCpuMs();
        FSteps << ", " << name << ' ' << wall - FLastWall << '/' << cpu - FLastCpu;
        FLastWall = wall;
        FLastCpu = cpu;
    }
    // The main form is shown and painted once before the loop starts.
    void ShowFirstFrame() {
        Form1->Show();
        Application->ProcessMessages();
        StepDone("first frame");
        FSteps << "; processor in all " << FLastCpu << "\ntrackdemo: first frame presented "
               << FLastWall - FStarted << " ms after main began";
        std::cerr << "trackdemo: start-up steps, wall/processor ms: " << FSteps.str() << std::endl;
    }

  private:
    static double WallMs() {
        return std::chrono::duration<double, std::milli>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // User and system time of the whole process so far.
    static double ProcessCpuMs() {
        timespec used{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
        return static_cast<double>(used.tv_sec) * 1000.0 + static_cast<double>(used.tv_nsec) / 1e6;
    }
    bool FEnabled;
    double FStarted, FLastWall, FLastCpu;
    std::ostringstream FSteps;
};

int Usage() {
    std::cerr << "usage: trackdemo [--screenshot DIR] [--scale K] (trackdemo --help explains)"
              << std::endl;
    return 2;
}

struct Options {
    std::string ScreenshotDir;
    int Scale = 0; // 0: not given
};

// False for arguments the program does not take; raises std::runtime_error with one line for
// a --scale that is not a factor.
bool ParseOptions(int argc, char** argv, Options& options) {
    bool screenshot = false, scale = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue && !screenshot) {
            options.ScreenshotDir = argv[++i];
            screenshot = true;
        } else if (std::strcmp(argv[i], "--scale") == 0 && hasValue && !scale) {
            options.Scale = platform::ParseScale(argv[++i], "--scale");
            scale = true;
        } else {
            return false;
        }
    }
    return true;
}

int Help() {
    std::cout << R"(usage: trackdemo [--screenshot DIR] [--scale K]

The demonstration program of TVexoTrackBar: a main window with five trackbars, an About box
and a Close button (C or Alt+C closes it too).

  --screenshot DIR  draws the main window and the About box on the headless screen into
                    DIR/main.png and DIR/about.png instead of opening a window
  --scale K         shows every pixel as a K x K block, K 1 to 4 (default: VEXO_SCALE, else
                    the desktop's Xft.dpi, else the display's dots per inch; the pictures 1)
  --help            shows this text
  --version         shows the program's version

Environment:
  VEXO_SCREEN              "sdl" or "headless" chooses the screen, "x11" or "wayland" SDL2 on
                           that system; by default SDL2 when DISPLAY or WAYLAND_DISPLAY is
                           set, else headless (the pictures go to trackdemo-pictures/)
  DISPLAY, WAYLAND_DISPLAY the X or Wayland display the window opens on: Wayland when both
                           are set, unless its compositor offers no input seat
  VEXO_SCALE               the factor K when --scale is not given
  VEXO_FONT_DIR            the only folder ms_sans_serif.ttf is looked for in (default: in
                           /usr/share/wine/fonts, else through fontconfig); without it
                           fontconfig's sans-serif face is drawn instead, with one line on stderr
  VEXO_REPORT_FIRST_FRAME  when set, prints the time each step of the start took and the time
                           from the start to the first shown frame
  NO_AT_BRIDGE             1 keeps the program off the accessibility bus
  VEXO_ACCESS_MODULE       the accessibility bridge module to load, instead of
                           ../lib/vexo/libvexo_access_atk.so beside the program's folder or
                           the installed library folder

A program that cannot start says why in one line on standard error and exits with status 1.
)";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    StartupReport startup;
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) return Help();
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "trackdemo " << VEXO_VERSION << std::endl;
        return 0;
    }
    Options options;
    try {
        if (!ParseOptions(argc, argv, options)) return Usage();
    } catch (const std::exception& error) {
        std::cerr << "trackdemo: " << error.what() << std::endl;
        return 2;
    }
    std::string& screenshotDir = options.ScreenshotDir;

    try {
        const bool headless = !screenshotDir.empty() || !DisplayAvailable();
        if (headless) {
            if (screenshotDir.empty()) {
                screenshotDir = "trackdemo-pictures";
                std::cerr << "trackdemo: " << WhyHeadless() << "; writing the headless pictures to "
                          << screenshotDir << "/main.png and " << screenshotDir << "/about.png"
                          << std::endl;
            }
            UseHeadlessScreen(options.Scale);
        } else {
            // Nothing here takes composed text (the one text box is read-only), yet opening
            // the X input method would first parse the locale's whole compose table, most of
            // the work before the first frame. A compose file the user chose is kept. Not on
            // Wayland, where xkbcommon reads the variable too and refuses a file of no size.
            if (platform::ChosenDisplayDriver() == platform::DisplayDriver::X11)
                setenv("XCOMPOSEFILE", "/dev/null", 0);
            UseDisplayScreen(options.Scale);
        }
        startup.StepDone("screen");
        ReportFontFallback();
        startup.StepDone("font");

        Application->Initialize();
        startup.StepDone("application");
        Application->CreateForm(Form1);
        startup.StepDone("main form");
        Application->CreateForm(AboutBox);
        startup.StepDone("About box");
        if (headless) return WriteScreenshots(screenshotDir) ? EXIT_SUCCESS : EXIT_FAILURE;
        if (startup.Enabled()) startup.ShowFirstFrame();
        Application->Run();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "trackdemo: " << error.what() << std::endl;
        return EXIT_FAILURE;
    }
}
