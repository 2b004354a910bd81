#pragma once
// The real trackdemo on a real Wayland compositor: weston nested in an Xvfb of its own through
// its X11 backend, so that xdotool's input reaches the program through weston and what weston
// shows can be read from the X server; the program started with WAYLAND_DISPLAY and no
// DISPLAY. Everything ends with the object.
#include "e2e/Processes.h"
#include "platform/graphics/Surface.h"
#include "screen/XProbe.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct WestonSettings {
    // weston's backend: x11-backend.so (nested, with an input seat) or headless-backend.so (no
    // input seat, no output to read).
    std::string Backend = "x11-backend.so";
    bool ProgramSeesX = false; // DISPLAY names the X server to the program too
    // The X pointer, and with it the X server's keyboard focus, is off weston's window while the
    // program starts, so that its window opens inactive (as behind another program's).
    bool StartInactive = false;
    std::vector<std::string> Environment = {}; // added to trackdemo's
    // The program and its arguments; trackdemo when empty.
    std::vector<std::string> Command = {};
};

// The colour of weston's desktop, as the session configures it.
inline constexpr Pixel WestonBackground = 0x203040;

// A point on weston's output.
struct OutputPoint {
    int X = 0, Y = 0;
};

class WestonSession {
  public:
    // Starts the X server, weston and the program. On failure returns null and sets `why`.
    static std::unique_ptr<WestonSession> Start(std::string& why,
                                                const WestonSettings& settings = {});
    ~WestonSession();

    const std::string& XDisplay() const { return FServer->Display(); }
    ChildProcess& Program() { return *FProgram; }
    ChildProcess& Compositor() { return *FCompositor; }
    // What the program wrote to standard output and error so far.
    std::string ProgramOutput() const;

    // weston's output as it shows it now; empty when it cannot be read. The pointer rests in the
    // output's top-left corner between inputs.
    platform::Surface Output();
    // Where `picture` shows now, every pixel, on the output: its top-left; nullopt when nowhere.
    std::optional<OutputPoint> Locate(const platform::Surface& picture);
    // Waits until `picture` shows, every pixel, somewhere on the output and returns its top-left.
    std::optional<OutputPoint> WaitForPicture(const platform::Surface& picture,
                                              int timeoutMs = 10000);
    // Waits until `wanted` accepts the `width` x `height` part of the output at `at`; returns the
    // last such part.
    platform::Surface WaitForPart(OutputPoint at, int width, int height,
                                  const std::function<bool(const platform::Surface&)>& wanted,
                                  int timeoutMs = 10000);

    // Input as a user gives it, in output coordinates; keys go to the window weston has active.
    bool MoveTo(int x, int y);
    bool Click(int x, int y);
    bool Press(int x, int y);
    bool Release();
    bool Keys(const std::string& keys);

  private:
    WestonSession() = default;
    bool Xdotool(const std::string& arguments);
    // Takes the pointer out of the way of the windows' client areas.
    bool PointerAway();

    std::unique_ptr<XServer> FServer;
    std::unique_ptr<TemporaryDirectory> FFolder;
    std::unique_ptr<ChildProcess> FCompositor;
    std::unique_ptr<ChildProcess> FProgram;
    std::unique_ptr<XProbe> FProbe;
    std::uint64_t FOutputWindow = 0; // weston's X window
    int FOutputLeft = 0, FOutputTop = 0;
};

// A part of a picture.
platform::Surface Crop(const platform::Surface& picture, OutputPoint at, int width, int height);

} // namespace e2e
