/*
 * Runs a program on a private X server, sends it input through xdotool and reads its pixels over a
 * separate probe connection. Start brings the parts up in order of need, and a failure on the way
 * returns null, leaving the destructor to end what already runs. Callers then name a window by its
 * X id: input methods turn window coordinates into screen ones, while the waiting methods repeat
 * Shot until a predicate accepts or time runs out. Once StopServer has dropped the probe, Shot
 * gives an empty surface and MoveTo fails.
 */
#include "e2e/TrackdemoSession.h"

#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

namespace {

// Makes one shell word of the text. A quote inside closes the word, adds an escaped quote and
// opens the word again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A window name as an exact xdotool pattern (a regular expression).
std::string ExactName(const std::string& caption) {
    std::string pattern = "^";
    for (char c : caption) {
        // Unescaped, a dot or bracket in a caption would act as a pattern. MainCaption's slash is
        // escaped too, giving '^VexoTrackBar Test\/Demonstration Program$'.
        if (std::string("\\^$.|?*+()[]{}/").find(c) != std::string::npos) pattern += '\\';
        pattern += c;
    }
    return Quoted(pattern + "$");
}

// Takes only the first id when several windows match. Output that is empty or does not begin with
// a number gives 0, which callers read as no window.
XWindow FirstWindow(const std::string& output) {
    std::istringstream lines(output);
    unsigned long long id = 0;
    return lines >> id ? id : 0;
}

} // namespace

std::unique_ptr<TrackdemoSession> TrackdemoSession::Start(std::string& why,
                                                          const SessionSettings& settings) {
    if (!OnPath("xdotool")) {
        why = "xdotool is not installed";
        return nullptr;
    }
    // From here on an early return destroys the session, and its destructor stops whatever has
    // been started.
    std::unique_ptr<TrackdemoSession> session(new TrackdemoSession);
    session->FServer = XServer::Start(why, settings.Screen, settings.Dpi);
    if (!session->FServer) return nullptr;
    session->FProbe = XProbe::Open(session->Display(), why);
    if (!session->FProbe) return nullptr;
    if (settings.BeforeProgram && !settings.BeforeProgram(session->Display(), why)) return nullptr;
    session->FFolder = std::make_unique<TemporaryDirectory>();
    if (!settings.Resources.empty()) {
        const std::string file = session->FFolder->Path() + "/resources";
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before xrdb reads it.
        std::ofstream(file) << settings.Resources;
        if (RunCommand(session->Display(), "xrdb -nocpp -load " + file).ExitCode != 0) {
            why = "xrdb cannot load the resources";
            return nullptr;
        }
    }
    if (settings.WindowManager && !session->StartWindowManager(why)) return nullptr;
    std::vector<std::string> argv{settings.Program};
    argv.insert(argv.end(), settings.Arguments.begin(), settings.Arguments.end());
    std::vector<std::string> environment{"DISPLAY=" + session->Display(), "VEXO_SCREEN=sdl",
                                         "SDL_VIDEODRIVER=x11"};
    environment.insert(environment.end(), settings.Environment.begin(), settings.Environment.end());
    session->FProgram = std::make_unique<ChildProcess>(argv, environment,
                                                       session->FFolder->Path() + "/trackdemo.log");
    session->FMainWindow = session->FindVisibleWindow(settings.Caption, 20);
    if (!session->FMainWindow) {
        why = "the main window did not appear; trackdemo said: " + session->ProgramOutput();
        return nullptr;
    }
    // The window is mapped; its first frame is there once the form's face shows.
    const int x = settings.FaceX * settings.Scale, y = settings.FaceY * settings.Scale;
    // With a scale of 2 the default point 115, 60 is looked up at 230, 120. The size test must
    // come first, because a shot may be empty or smaller than that. Running out of time here does
    // not fail the start.
    session->WaitForShot(session->FMainWindow, [x, y](const platform::Surface& shot) {
        return shot.Width() > x && shot.Height() > y && shot.At(x, y) == 0xC0C0C0;
    });
    return session;
}

bool TrackdemoSession::StartWindowManager(std::string& why) {
    if (!OnPath("openbox")) {
        why = "openbox is not installed";
        return false;
    }
    FWindowManager = std::make_unique<ChildProcess>(
        std::vector<std::string>{"openbox", "--sm-disable"},
        std::vector<std::string>{"DISPLAY=" + Display()}, FFolder->Path() + "/openbox.log");
    // It has taken the screen over once it names its check window on the root.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Polls because openbox gives no other signal here. An openbox that has exited ends the wait
    // at once instead of using up the ten seconds.
    while (RunCommand(Display(), "xprop -root _NET_SUPPORTING_WM_CHECK").Output.find("window id") ==
           std::string::npos) {
        if (std::chrono::steady_clock::now() >= deadline || !FWindowManager->Running()) {
            why = "openbox did not start: " + ReadFile(FFolder->Path() + "/openbox.log");
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// The probe closes before its server goes, and the program and the window manager end while the
// server still runs. The folder is destroyed last, as a member, so the logs keep their place until
// the processes writing them are gone.
TrackdemoSession::~TrackdemoSession() {
    FProbe.reset();
    FProgram.reset();
    FWindowManager.reset();
    FServer.reset();
}

void TrackdemoSession::StopServer() {
    // The probe's own connection goes first: Xlib would end this program on its loss.
    FProbe.reset();
    // The server object is stopped but kept, so Display() may still be called. Probe() may not, as
    // its pointer is now null.
    FServer->Stop();
}

std::string TrackdemoSession::ProgramOutput() const {
    return FFolder ? ReadFile(FFolder->Path() + "/trackdemo.log") : std::string();
}

// The arguments become part of a command line unchanged, so callers must quote text themselves, as
// FindVisibleWindow does through ExactName.
bool TrackdemoSession::Xdotool(const std::string& arguments) {
    return RunCommand(Display(), "xdotool " + arguments).ExitCode == 0;
}

XWindow TrackdemoSession::FindVisibleWindow(const std::string& caption, int timeoutSeconds) {
    // With --sync xdotool blocks until a window matches, and only the command's time limit ends
    // that. A single look must therefore leave --sync out.
    if (timeoutSeconds <= 0)
        return FirstWindow(
            RunCommand(Display(), "xdotool search --onlyvisible --name " + ExactName(caption))
                .Output);
    return FirstWindow(
        RunCommand(Display(), "xdotool search --sync --onlyvisible --name " + ExactName(caption),
                   std::chrono::seconds(timeoutSeconds))
            .Output);
}

// Reads lines such as WIDTH=640 and passes over other keys. It succeeds only when all four values
// were found; on failure the caller's geometry may already be partly overwritten.
bool TrackdemoSession::Geometry(XWindow window, WindowGeometry& geometry) {
    const CommandResult result =
        RunCommand(Display(), "xdotool getwindowgeometry --shell " + std::to_string(window));
    if (result.ExitCode != 0) return false;
    std::istringstream lines(result.Output);
    std::string line;
    int found = 0;
    while (std::getline(lines, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X")
            geometry.X = value, ++found;
        else if (key == "Y")
            geometry.Y = value, ++found;
        else if (key == "WIDTH")
            geometry.Width = value, ++found;
        else if (key == "HEIGHT")
            geometry.Height = value, ++found;
    }
    return found == 4;
}

platform::Surface TrackdemoSession::Shot(XWindow window) {
    WindowGeometry g;
    if (!FProbe || !Geometry(window, g) || g.Width <= 0 || g.Height <= 0) return {};
    const std::vector<std::uint32_t> pixels = FProbe->ReadPixels(window, g.Width, g.Height);
    // Size and pixels come from separate requests, so the count is checked before the copy indexes
    // by row: at width 100, point 5, 2 is element 205.
    if (pixels.size() != static_cast<std::size_t>(g.Width) * g.Height) return {};
    platform::Surface shot(g.Width, g.Height);
    for (int y = 0; y < g.Height; ++y)
        for (int x = 0; x < g.Width; ++x)
            shot.At(x, y) = pixels[static_cast<std::size_t>(y) * g.Width + x];
    return shot;
}

// Looks at least once, even with a timeout of 0. The predicate must cope with an empty surface,
// and a caller has to check the result again, since a timeout returns the last shot unaccepted.
platform::Surface TrackdemoSession::WaitForShot(
    XWindow window, const std::function<bool(const platform::Surface&)>& wanted, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        platform::Surface shot = Shot(window);
        if (wanted(shot) || std::chrono::steady_clock::now() >= deadline) return shot;
        std::this_thread::sleep_for(20ms);
    }
}

platform::Surface TrackdemoSession::WaitForChange(XWindow window, const platform::Surface& before,
                                                  int timeoutMs) {
    return WaitForShot(
        window,
        [&](const platform::Surface& shot) { return !shot.Empty() && !SamePixels(shot, before); },
        timeoutMs);
}

bool TrackdemoSession::MoveTo(XWindow window, int x, int y) {
    // Screen coordinates, so that points left of or above the window need no negative numbers.
    int left = 0, top = 0;
    if (!FProbe || !FProbe->Position(window, left, top)) return false;
    // A window at 50, 40 and a point of -5, 10 give the screen position 45, 50.
    return Xdotool("mousemove --sync " + std::to_string(left + x) + " " + std::to_string(top + y));
}

bool TrackdemoSession::Click(XWindow window, int x, int y) {
    // No click is sent after a failed move, as it would land wherever the pointer happens to be.
    return MoveTo(window, x, y) && Xdotool("click 1");
}

// Leaves the button down, so that MoveTo calls that follow drag until Release.
bool TrackdemoSession::Press(XWindow window, int x, int y) {
    return MoveTo(window, x, y) && Xdotool("mousedown 1");
}

bool TrackdemoSession::Release() {
    return Xdotool("mouseup 1");
}

bool TrackdemoSession::Keys(XWindow window, const std::string& keys) {
    // The key command names no window and goes to whatever holds the focus, hence the focus is set
    // and waited for first.
    return Xdotool("windowfocus --sync " + std::to_string(window)) && Xdotool("key " + keys);
}

bool SamePixels(const platform::Surface& a, const platform::Surface& b) {
    // The sizes matter as well as the pixels: 2 x 6 and 3 x 4 surfaces both hold twelve.
    return a.Width() == b.Width() && a.Height() == b.Height() && a.Pixels() == b.Pixels();
}

} // namespace e2e
