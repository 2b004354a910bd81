/*
 * Runs a program on a weston compositor and, with the X11 backend, watches and operates it through
 * the X window that weston draws its output in. Start waits in turn for the socket, that window
 * and the drawn desktop before it launches the program, then returns without waiting for the
 * program's own window. Callers find a window by searching the output for its exact picture and
 * give input in output coordinates, to which MoveTo adds the output's place on the X screen. Since
 * weston's drawn pointer would spoil an exact match, Click and Release finish by moving it to the
 * corner.
 */
#include "e2e/WestonSession.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

namespace {

// No panel, one flat colour behind the windows (WestonBackground), no on-screen keyboard, no
// locking, no seat asked of the headless backend.
constexpr const char* WestonIni = R"([core]
idle-time=0
require-input=false
[shell]
panel-position=none
background-color=0xff203040
locking=false
[input-method]
path=
)";

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The caller must keep the picture inside the output; the loop limits in Find see to that.
bool MatchesAt(const platform::Surface& output, const platform::Surface& picture, int left,
               int top) {
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (output.At(left + x, top + y) != picture.At(x, y)) return false;
    return true;
}

// Scans rows from the top and returns the first exact match. A picture 400 wide in an output 1024
// wide is tried at left 0 to 624; one larger than the output, or an output that could not be read,
// leaves nothing to try. Comparing the first pixel here avoids most full comparisons.
std::optional<OutputPoint> Find(const platform::Surface& output, const platform::Surface& picture) {
    // An empty picture has no first pixel to read.
    if (picture.Empty()) return std::nullopt;
    const Pixel first = picture.At(0, 0);
    for (int top = 0; top + picture.Height() <= output.Height(); ++top)
        for (int left = 0; left + picture.Width() <= output.Width(); ++left)
            if (output.At(left, top) == first && MatchesAt(output, picture, left, top))
                return OutputPoint{left, top};
    return std::nullopt;
}

} // namespace

std::unique_ptr<WestonSession> WestonSession::Start(std::string& why,
                                                    const WestonSettings& settings) {
    for (const char* tool : {"weston", "xdotool"})
        if (!OnPath(tool)) {
            // WaylandTest looks for the words "not installed" to skip a test instead of failing
            // it, so keep them.
            why = std::string(tool) + " is not installed";
            return nullptr;
        }
    std::unique_ptr<WestonSession> session(new WestonSession);
    // Larger than weston's 1024 x 768 output, which leaves room for the pointer to rest outside
    // it.
    session->FServer = XServer::Start(why, "1280x1024x24");
    if (!session->FServer) return nullptr;
    session->FProbe = XProbe::Open(session->XDisplay(), why);
    if (!session->FProbe) return nullptr;
    session->FFolder = std::make_unique<TemporaryDirectory>();
    const std::string runtime = session->FFolder->Path();
    std::ofstream(runtime + "/weston.ini") << WestonIni;

    const std::string socket = "vexo-weston";
    // Only the X11 backend has a window to read and operate. With another one the output window is
    // never looked up, and only the process and its log are of use.
    const bool nested = settings.Backend == "x11-backend.so";
    std::vector<std::string> westonArgs{"weston", "--backend=" + settings.Backend,
                                        "--socket=" + socket,
                                        "--config=" + runtime + "/weston.ini"};
    // This size must agree with the one in Output and with the corner pixel 1023, 767 awaited
    // below.
    if (nested)
        westonArgs.insert(westonArgs.end(), {"--use-pixman", "--width=1024", "--height=768"});
    session->FCompositor = std::make_unique<ChildProcess>(
        westonArgs,
        std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime,
                                 nested ? "DISPLAY=" + session->XDisplay() : "DISPLAY",
                                 "WAYLAND_DISPLAY"},
        runtime + "/weston.log");
    // weston listens once its socket is there.
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (!Exists(runtime + "/" + socket)) {
        // A weston that has exited is reported at once, with its log, and not after the full 15
        // seconds.
        if (!session->FCompositor->Running() || std::chrono::steady_clock::now() >= deadline) {
            why = "weston did not start: " + ReadFile(runtime + "/weston.log");
            return nullptr;
        }
        std::this_thread::sleep_for(10ms);
    }
    if (nested) {
        std::istringstream found(
            RunCommand(session->XDisplay(),
                       "xdotool search --sync --onlyvisible --class '^Weston Compositor$'", 10s)
                .Output);
        found >> session->FOutputWindow;
        // Position also stores where the output begins on the X screen, which MoveTo needs from
        // the next call on.
        if (!session->FOutputWindow ||
            !session->FProbe->Position(session->FOutputWindow, session->FOutputLeft,
                                       session->FOutputTop)) {
            why = "weston's window did not appear";
            return nullptr;
        }
        session->PointerAway();
        // A client that comes before weston's shell has drawn the desktop gets its window but
        // not the frame's subsurfaces on the screen: the program starts once the desktop shows.
        const platform::Surface desktop =
            session->WaitForPart({1023, 767}, 1, 1, [](const platform::Surface& corner) {
                // The bottom right pixel turns to the background colour when the desktop is drawn.
                // The part is empty while the output cannot be read, so that is tested first.
                return !corner.Empty() && corner.At(0, 0) == WestonBackground;
            });
        // WaitForPart returns its last part on a timeout too, so the condition has to be tested
        // again.
        if (desktop.Empty() || desktop.At(0, 0) != WestonBackground) {
            why = "weston's desktop did not appear: " + ReadFile(runtime + "/weston.log");
            return nullptr;
        }
    }

    // These are X screen coordinates, beyond the output, so MoveTo is not used. With the pointer
    // off weston's window the X focus leaves it as well, and the program's window opens inactive.
    if (nested && settings.StartInactive) session->Xdotool("mousemove --sync 1270 1010");
    // The X display's address is passed on only if the test asks for it; otherwise DISPLAY is
    // named without a value.
    std::vector<std::string> environment{"WAYLAND_DISPLAY=" + socket,
                                         "XDG_RUNTIME_DIR=" + runtime,
                                         settings.ProgramSeesX ? "DISPLAY=" + session->XDisplay()
                                                               : "DISPLAY",
                                         "VEXO_SCREEN",
                                         "SDL_VIDEODRIVER",
                                         "VEXO_SCALE=1"};
    environment.insert(environment.end(), settings.Environment.begin(), settings.Environment.end());
    const std::vector<std::string> command =
        settings.Command.empty() ? std::vector<std::string>{TRACKDEMO_PATH} : settings.Command;
    // The log keeps this name whichever command runs, because ProgramOutput reads it from there.
    session->FProgram =
        std::make_unique<ChildProcess>(command, environment, runtime + "/trackdemo.log");
    return session;
}

// Ends clients before what they are connected to: the program before weston, then weston and the
// probe before the X server. The folder with the socket and logs outlives them all, being
// destroyed as a member afterwards.
WestonSession::~WestonSession() {
    FProgram.reset();
    FCompositor.reset();
    FProbe.reset();
    FServer.reset();
}

std::string WestonSession::ProgramOutput() const {
    return FFolder ? ReadFile(FFolder->Path() + "/trackdemo.log") : std::string();
}

bool WestonSession::Xdotool(const std::string& arguments) {
    return RunCommand(XDisplay(), "xdotool " + arguments).ExitCode == 0;
}

bool WestonSession::PointerAway() {
    // weston keeps drawing its pointer where it last was, also once the pointer has left its
    // window: into the output's corner, above any window's client area (a title bar is there).
    return MoveTo(0, 0);
}

platform::Surface WestonSession::Output() {
    const int width = 1024, height = 768;
    const std::vector<std::uint32_t> pixels = FProbe->ReadPixels(FOutputWindow, width, height);
    // A failed read gives an empty surface, which Find and Crop turn into no match and an empty
    // part.
    if (pixels.size() != static_cast<std::size_t>(width) * height) return {};
    platform::Surface output(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            output.At(x, y) = pixels[static_cast<std::size_t>(y) * width + x];
    return output;
}

// Looks once. No result can mean that the picture is absent, partly covered or different in a
// single pixel.
std::optional<OutputPoint> WestonSession::Locate(const platform::Surface& picture) {
    return Find(Output(), picture);
}

std::optional<OutputPoint> WestonSession::WaitForPicture(const platform::Surface& picture,
                                                         int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The picture is sought before the clock is checked, so even a timeout of 0 gets one look.
        if (const auto at = Locate(picture)) return at;
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(20ms);
    }
}

// Watches a fixed rectangle and does not follow a window that moves. The predicate may be given an
// empty part, and the part returned after a timeout is one it refused.
platform::Surface
WestonSession::WaitForPart(OutputPoint at, int width, int height,
                           const std::function<bool(const platform::Surface&)>& wanted,
                           int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        platform::Surface part = Crop(Output(), at, width, height);
        if (wanted(part) || std::chrono::steady_clock::now() >= deadline) return part;
        std::this_thread::sleep_for(20ms);
    }
}

bool WestonSession::MoveTo(int x, int y) {
    // With the output at 100, 50 on the X screen, point 10, 20 becomes 110, 70.
    return Xdotool("mousemove --sync " + std::to_string(FOutputLeft + x) + " " +
                   std::to_string(FOutputTop + y));
}

bool WestonSession::Click(int x, int y) {
    return MoveTo(x, y) && Xdotool("click 1") && PointerAway();
}

// The pointer stays where it pressed: moving it to the corner with the button down would be a
// drag.
bool WestonSession::Press(int x, int y) {
    return MoveTo(x, y) && Xdotool("mousedown 1");
}

bool WestonSession::Release() {
    // The button goes up first, at the place the drag reached; only then may the pointer leave.
    return Xdotool("mouseup 1") && PointerAway();
}

bool WestonSession::Keys(const std::string& keys) {
    // The X server's focus follows its pointer, which stays on weston's window: weston takes
    // the keys and hands them to the window it has active. (Setting the X focus explicitly
    // would make weston take the keyboard from its client.)
    return Xdotool("key " + keys);
}

platform::Surface Crop(const platform::Surface& picture, OutputPoint at, int width, int height) {
    // Gives the whole rectangle or nothing, never a clipped one: 100 columns from X 1000 would end
    // at 1100, past an output of 1024, and yield an empty surface.
    if (at.X < 0 || at.Y < 0 || at.X + width > picture.Width() || at.Y + height > picture.Height())
        return {};
    platform::Surface part(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            part.At(x, y) = picture.At(at.X + x, at.Y + y);
    return part;
}

} // namespace e2e
