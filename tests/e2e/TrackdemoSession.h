#pragma once
// The real trackdemo in an X server of its own: started, found, looked at and operated the way
// a user would, through xdotool, and ended with the object whatever happens.
#include "e2e/Processes.h"
#include "platform/graphics/Surface.h"
#include "screen/XProbe.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

using XWindow = std::uint64_t;

struct WindowGeometry {
    int X = 0, Y = 0, Width = 0, Height = 0; // the client area on the X screen
    friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

// The stored caption of the main form, used to find its window.
inline constexpr const char* MainCaption = "VexoTrackBar Test/Demonstration Program";

// The X server and the program as a test wants them.
struct SessionSettings {
    std::string Screen = "1024x768x24";                      // Xvfb's screen
    int Dpi = 0;                                             // Xvfb's -dpi; 0: its own
    std::vector<std::string> Arguments;                      // for trackdemo
    std::vector<std::string> Environment = {"VEXO_SCALE=1"}; // added to trackdemo's
    int Scale = 1; // the factor the program is expected to show
    // Runs once the X server is up, before the program starts (a screen reader that is always
    // on); false, with `why` set, stops the start.
    std::function<bool(const std::string& display, std::string& why)> BeforeProgram;
    std::string Resources;      // the X resource database the program finds ("Xft.dpi: 192\n")
    bool WindowManager = false; // openbox manages the windows
    // Another program of the library in trackdemo's place (a test's own form), the caption of
    // its main window, and a point of that window's face (clBtnFace) that shows once the
    // first frame is there, in logical pixels.
    std::string Program = TRACKDEMO_PATH;
    std::string Caption = MainCaption;
    int FaceX = 115, FaceY = 60; // trackdemo: between the trackbars at the top right
};

class TrackdemoSession {
  public:
    // Starts the server and the program and waits for the main window. On failure returns
    // null and sets `why` (with the program's own output, if any).
    static std::unique_ptr<TrackdemoSession> Start(std::string& why,
                                                   const SessionSettings& settings = {});
    ~TrackdemoSession();

    const std::string& Display() const { return FServer->Display(); }
    XWindow MainWindow() const { return FMainWindow; }
    ChildProcess& Program() { return *FProgram; }
    // What the program wrote to standard output and error so far.
    std::string ProgramOutput() const;
    // Shuts the X server down under the program; the session looks at no window afterwards.
    void StopServer();

    XProbe& Probe() { return *FProbe; }

    // Runs xdotool with `arguments`; true when it succeeded.
    bool Xdotool(const std::string& arguments);
    // The first visible window whose name is exactly `caption`, or 0 when none appears
    // within `timeoutSeconds` (0: look once).
    XWindow FindVisibleWindow(const std::string& caption, int timeoutSeconds);
    bool Geometry(XWindow window, WindowGeometry& geometry);

    // The window's client area as it is on the X server now; empty when it cannot be read.
    platform::Surface Shot(XWindow window);
    // Takes shots until `wanted` accepts one or `timeoutMs` passes; returns the last shot.
    platform::Surface WaitForShot(XWindow window,
                                  const std::function<bool(const platform::Surface&)>& wanted,
                                  int timeoutMs = 10000);
    // Waits until the window shows something other than `before`.
    platform::Surface WaitForChange(XWindow window, const platform::Surface& before,
                                    int timeoutMs = 10000);

    // Input as a user gives it. Positions are in the window's client coordinates; keys are
    // sent to the window after giving it the keyboard focus.
    bool Click(XWindow window, int x, int y);
    bool Press(XWindow window, int x, int y);
    bool MoveTo(XWindow window, int x, int y);
    bool Release();
    bool Keys(XWindow window, const std::string& keys);

  private:
    TrackdemoSession() = default;
    bool StartWindowManager(std::string& why);
    std::unique_ptr<XServer> FServer;
    std::unique_ptr<ChildProcess> FWindowManager;
    std::unique_ptr<TemporaryDirectory> FFolder;
    std::unique_ptr<ChildProcess> FProgram;
    std::unique_ptr<XProbe> FProbe;
    XWindow FMainWindow = 0;
};

bool SamePixels(const platform::Surface& a, const platform::Surface& b);

} // namespace e2e
