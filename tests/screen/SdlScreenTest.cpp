// The SDL screen against a real X server: an Xvfb of the tests' own, input from xdotool, pixels
// read back from the X window.
#include "platform/screen/detail/SdlScreen.h"
#include "XProbe.h"
#include "common/ScopedEnv.h"
#include "platform/screen/Keys.h"
#include <algorithm>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// An Xvfb on a free display, ended when the object goes, and with the test program should it
// die first.
class Xvfb {
  public:
    // Null with `why` set when the server does not come up.
    static std::unique_ptr<Xvfb> Start(std::string& why) {
        int fds[2];
        if (pipe(fds) != 0) {
            why = "pipe failed";
            return nullptr;
        }
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid < 0) {
            why = "fork failed";
            return nullptr;
        }
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(1);
            close(fds[0]);
            const int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        auto server = std::unique_ptr<Xvfb>(new Xvfb(pid));
        // Xvfb writes its display number once it accepts clients.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos && poll(&p, 1, 20000) > 0) {
            char buf[32];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, static_cast<std::size_t>(n));
        }
        close(fds[0]);
        if (number.empty() || number.find('\n') == std::string::npos) {
            why = "Xvfb did not report a display";
            return nullptr;
        }
        server->FDisplay = ":" + number.substr(0, number.find('\n'));
        return server;
    }

    ~Xvfb() {
        kill(FPid, SIGTERM);
        int status = 0;
        waitpid(FPid, &status, 0);
    }

    const std::string& Display() const { return FDisplay; }

  private:
    explicit Xvfb(pid_t pid) : FPid(pid) {}
    pid_t FPid;
    std::string FDisplay;
};

bool SameEvent(const Event& a, EventType type, WindowId window) {
    return a.Type == type && a.Window == window;
}

class SdlScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!OnPath("Xvfb")) {
            skipReason_ = "Xvfb is not installed";
            return;
        }
        server_ = Xvfb::Start(startError_);
        if (server_) {
            setenv("DISPLAY", server_->Display().c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
        }
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
        ASSERT_TRUE(server_) << startError_;
        FScreen = std::make_unique<SdlScreen>(1);
        std::string why;
        FProbe = XProbe::Open(server_->Display(), why);
        ASSERT_TRUE(FProbe) << why;
    }
    void TearDown() override {
        FProbe.reset();
        FScreen.reset();
    }

    // A shown window whose client area lies at desktop (left + 4, top + 27), once the X
    // server has asked for its pixels.
    WindowId ShowWindow(int left, int top, int w, int h) {
        const WindowId id = FScreen->CreateWindow({.Caption = "Test",
                                                   .Left = left,
                                                   .Top = top,
                                                   .ClientWidth = w,
                                                   .ClientHeight = h,
                                                   .Frame = WindowFrame::Sizeable});
        FScreen->ShowWindow(id, true);
        EXPECT_TRUE(WaitFor([&](const Event& e) { return SameEvent(e, EventType::Expose, id); }))
            << "the window was not exposed";
        FSeen.clear();
        return id;
    }

    // Gives the window the keyboard focus and waits until it has it.
    void Focus(WindowId id) {
        FScreen->Activate(id);
        ASSERT_TRUE(WaitFor([&](const Event& e) {
            return SameEvent(e, EventType::FocusGained, id);
        })) << "the window did not get the focus";
    }

    // Reads events until one satisfies `done` or five seconds pass; every event read is kept.
    bool WaitFor(const std::function<bool(const Event&)>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        Event e;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!FScreen->NextEvent(e, 50)) continue;
            FSeen.push_back(e);
            if (done(e)) return true;
        }
        return false;
    }

    // The key and character events seen so far, as text: "D41 C'a' U41" and so on.
    std::string KeyTrace() const {
        std::string trace;
        for (const Event& e : FSeen) {
            char buf[48];
            if (e.Type == EventType::KeyDown || e.Type == EventType::KeyUp)
                std::snprintf(buf, sizeof buf, "%s%02X%s%s ",
                              e.Type == EventType::KeyDown ? "D" : "U", e.Key,
                              e.Shift & sbAltKey ? "a" : "", e.Shift & sbShiftKey ? "s" : "");
            else if (e.Type == EventType::Char)
                std::snprintf(buf, sizeof buf, "C%u%s ", static_cast<unsigned>(e.Ch),
                              e.Shift & sbAltKey ? "a" : "");
            else
                continue;
            trace += buf;
        }
        if (!trace.empty()) trace.pop_back();
        return trace;
    }

    // Takes what the screen has to read, and so sends what it has to send.
    void Pump() {
        Event e;
        while (FScreen->NextEvent(e, 0)) {
        }
    }

    static void Xdotool(const std::string& arguments) {
        const std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    static inline std::unique_ptr<Xvfb> server_;
    static inline std::string skipReason_;
    static inline std::string startError_;
    std::unique_ptr<SdlScreen> FScreen;
    std::unique_ptr<XProbe> FProbe;
    std::vector<Event> FSeen;
};

TEST_F(SdlScreenTest, APresentedRectangleReachesTheXWindowAndNothingElseDoes) {
    const WindowId id = ShowWindow(100, 100, 20, 12);
    const std::uint64_t xwindow = FScreen->NativeHandle(id);
    ASSERT_NE(xwindow, 0u);
    // The client area lies where the platform's frame puts it.
    int x = 0, y = 0;
    ASSERT_TRUE(FProbe->Position(xwindow, x, y));
    EXPECT_EQ(x, 104);
    EXPECT_EQ(y, 127);

    std::vector<std::uint32_t> silver(20 * 12, 0xC0C0C0), red(20 * 12, 0xFF0000);
    FScreen->Present(id, silver.data(), 20, 12, {0, 0, 20, 12});
    FScreen->Present(id, red.data(), 20, 12, {5, 3, 15, 8});
    EXPECT_EQ(FScreen->NativeHandle(id), xwindow) << "the window was made anew";
    const auto pixels = FProbe->ReadPixels(xwindow, 20, 12);
    ASSERT_EQ(pixels.size(), 20u * 12u);
    int wrong = 0;
    for (int py = 0; py < 12; ++py)
        for (int px = 0; px < 20; ++px) {
            const bool inside = px >= 5 && px < 15 && py >= 3 && py < 8;
            const std::uint32_t want = inside ? 0xFF0000 : 0xC0C0C0;
            if (pixels[py * 20 + px] != want && ++wrong <= 5)
                ADD_FAILURE() << "(" << px << ", " << py << ") is " << std::hex
                              << pixels[py * 20 + px];
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(SdlScreenTest, PresentingAfterAResizeUsesTheNewSurface) {
    const WindowId id = ShowWindow(50, 50, 10, 10);
    std::vector<std::uint32_t> blue(30 * 20, 0x0000FF);
    FScreen->SetWindowBounds(id, 50, 50, 30, 20);
    FScreen->Present(id, blue.data(), 30, 20, {0, 0, 30, 20});
    const auto pixels = FProbe->ReadPixels(FScreen->NativeHandle(id), 30, 20);
    ASSERT_EQ(pixels.size(), 30u * 20u);
    EXPECT_EQ(pixels[0], 0x0000FFu);
    EXPECT_EQ(pixels[30 * 20 - 1], 0x0000FFu);
}

TEST_F(SdlScreenTest, KeysArriveAsVirtualKeysWithCharactersAndModifiers) {
    const WindowId id = ShowWindow(100, 100, 50, 50);
    Focus(id);
    struct Case {
        const char* Keys;     // as xdotool names them
        int LastKey;          // the key whose release ends the case
        const char* Expected; // D/U virtual key (hex), a = Alt, s = Shift; C character
    };
    const Case cases[] = {
        {"a", 'A', "D41 C97 U41"},
        // xdotool lets go of the modifier first.
        {"shift+Prior", VK_PRIOR, "D10s D21s U10 U21"},
        {"alt+c", 'C', "D12a D43a C99a U12 U43"},
        {"Return", VK_RETURN, "D0D C13 U0D"},
        {"KP_Enter", VK_RETURN, "D0D C13 U0D"},
        {"F12", VK_F12, "D7B U7B"},
        {"Left", VK_LEFT, "D25 U25"},
    };
    for (const Case& c : cases) {
        FSeen.clear();
        Xdotool(std::string("key ") + c.Keys);
        EXPECT_TRUE(WaitFor([&](const Event& e) {
            return e.Type == EventType::KeyUp && e.Key == c.LastKey;
        })) << c.Keys;
        EXPECT_EQ(KeyTrace(), c.Expected) << c.Keys;
        for (const Event& e : FSeen)
            if (e.Type == EventType::KeyDown || e.Type == EventType::Char) {
                EXPECT_EQ(e.Window, id);
            }
    }
}

TEST_F(SdlScreenTest, HeldKeysRepeatAsKeyDownsMarkedRepeat) {
    const WindowId id = ShowWindow(100, 100, 50, 50);
    Focus(id);
    Xdotool("keydown Right");
    const bool repeated = WaitFor([](const Event& e) {
        return e.Type == EventType::KeyDown && e.Key == VK_RIGHT && e.Repeat;
    });
    Xdotool("keyup Right");
    EXPECT_TRUE(repeated) << "no auto-repeat arrived";
    EXPECT_TRUE(
        WaitFor([](const Event& e) { return e.Type == EventType::KeyUp && e.Key == VK_RIGHT; }));
    EXPECT_FALSE(FSeen.front().Repeat);
}

TEST_F(SdlScreenTest, MousePressesMovesAndDoubleClicksArriveInClientCoordinates) {
    const WindowId id = ShowWindow(100, 100, 80, 60);
    Focus(id);
    Xdotool("mousemove --window " + std::to_string(FScreen->NativeHandle(id)) + " 10 12");
    ASSERT_TRUE(WaitFor(
        [&](const Event& e) { return e.Type == EventType::MouseMove && e.X == 10 && e.Y == 12; }));
    Xdotool("click --repeat 2 --delay 80 1");
    FSeen.clear();
    ASSERT_TRUE(WaitFor([&](const Event& e) { return e.Type == EventType::MouseDown; }));
    EXPECT_EQ(FSeen.back().Window, id);
    EXPECT_EQ(FSeen.back().Button, MouseButtonId::Left);
    EXPECT_EQ(FSeen.back().X, 10);
    EXPECT_EQ(FSeen.back().Y, 12);
    EXPECT_EQ(FSeen.back().Shift, static_cast<std::uint32_t>(sbLeftButton));
    ASSERT_TRUE(WaitFor([&](const Event& e) { return e.Type == EventType::MouseUp; }));
    EXPECT_EQ(FSeen.back().Shift, 0u);
    ASSERT_TRUE(WaitFor([&](const Event& e) { return e.Type == EventType::MouseDown; }));
    EXPECT_EQ(FSeen.back().Shift, static_cast<std::uint32_t>(sbLeftButton | sbDoubleClick));
    ASSERT_TRUE(WaitFor([&](const Event& e) { return e.Type == EventType::MouseUp; }));

    Xdotool("click 3");
    ASSERT_TRUE(WaitFor([&](const Event& e) { return e.Type == EventType::MouseDown; }));
    EXPECT_EQ(FSeen.back().Button, MouseButtonId::Right);
    EXPECT_EQ(FSeen.back().Shift, static_cast<std::uint32_t>(sbRightButton));
}

// Without a window manager SDL gives every window it shows the keyboard focus: a popup shown
// under the pointer (a menu) must not take the activation from the window it belongs to, while
// another window of the program does.
TEST_F(SdlScreenTest, APopupShownUnderThePointerLeavesTheActiveWindowActive) {
    const WindowId main = ShowWindow(100, 100, 120, 80);
    Focus(main);
    FSeen.clear();
    Xdotool("mousemove 140 147"); // (36, 20) in the client area
    const WindowId popup = FScreen->CreateWindow({.Caption = "Menu",
                                                  .Left = 140,
                                                  .Top = 147,
                                                  .ClientWidth = 40,
                                                  .ClientHeight = 30,
                                                  .Frame = WindowFrame::None,
                                                  .Owner = main,
                                                  .Role = {.Kind = WindowKind::Popup}});
    FScreen->ShowWindow(popup, true);
    // Once a move over the popup arrives, the focus changes before it have been read.
    Xdotool("mousemove 150 157");
    ASSERT_TRUE(WaitFor([&](const Event& e) {
        return SameEvent(e, EventType::MouseMove, popup) && e.X == 10 && e.Y == 10;
    }));
    for (const Event& e : FSeen)
        EXPECT_FALSE(e.Type == EventType::FocusLost || e.Type == EventType::FocusGained)
            << (e.Type == EventType::FocusLost ? "lost" : "gained") << " by window " << e.Window;

    const WindowId other = ShowWindow(400, 100, 80, 60);
    Focus(other);
    EXPECT_TRUE(std::any_of(FSeen.begin(), FSeen.end(), [&](const Event& e) {
        return SameEvent(e, EventType::FocusLost, main);
    })) << "the window lost the focus to another without a word";
}

TEST_F(SdlScreenTest, ACapturedWindowSeesMovesOutsideItInItsCoordinates) {
    const WindowId id = ShowWindow(100, 100, 80, 60);
    Focus(id);
    Xdotool("mousemove --window " + std::to_string(FScreen->NativeHandle(id)) + " 10 10");
    Xdotool("mousedown 1");
    ASSERT_TRUE(WaitFor([&](const Event& e) { return e.Type == EventType::MouseDown; }));
    FScreen->SetCapture(id);
    EXPECT_EQ(FScreen->Capture(), id);
    // Desktop (30, 40) lies left of and above the client area at (104, 127).
    Xdotool("mousemove 30 40");
    const bool outside = WaitFor([&](const Event& e) {
        return e.Type == EventType::MouseMove && e.X == 30 - 104 && e.Y == 40 - 127;
    });
    Xdotool("mouseup 1");
    EXPECT_TRUE(outside) << "no move at (-74, -87) arrived";
    ASSERT_TRUE(WaitFor([&](const Event& e) { return e.Type == EventType::MouseUp; }));
    EXPECT_EQ(FSeen.back().Window, id);
    EXPECT_EQ(FSeen.back().X, -74);
    EXPECT_EQ(FSeen.back().Y, -87);
    FScreen->ReleaseCapture();
    EXPECT_EQ(FScreen->Capture(), 0u);
}

TEST_F(SdlScreenTest, TheCloseBoxBecomesACloseRequestUnlessTheWindowIsDisabled) {
    const WindowId id = ShowWindow(100, 100, 50, 50);
    const std::uint64_t xwindow = FScreen->NativeHandle(id);
    // While disabled the request is dropped: the first one to arrive is the one sent after.
    FScreen->SetEnabled(id, false);
    ASSERT_TRUE(FProbe->SendCloseRequest(xwindow));
    Event e;
    while (FScreen->NextEvent(e, 200))
        EXPECT_NE(e.Type, EventType::CloseRequest);
    FScreen->SetEnabled(id, true);
    ASSERT_TRUE(FProbe->SendCloseRequest(xwindow));
    EXPECT_TRUE(
        WaitFor([&](const Event& ev) { return SameEvent(ev, EventType::CloseRequest, id); }));
    // The program decides what a close means: SDL has not ended by itself.
    EXPECT_NE(FScreen->NativeHandle(id), 0u);
    for (const Event& ev : FSeen)
        EXPECT_NE(ev.Type, EventType::Quit);
}

TEST_F(SdlScreenTest, ADisabledWindowDropsKeysAndMouse) {
    const WindowId id = ShowWindow(100, 100, 50, 50);
    Focus(id);
    Xdotool("mousemove --window " + std::to_string(FScreen->NativeHandle(id)) + " 5 5");
    FScreen->SetEnabled(id, false);
    Xdotool("key b click 1");
    FScreen->SetEnabled(id, true);
    FSeen.clear();
    // Nothing of the first keys reaches the program; the key after enabling does.
    Xdotool("key a");
    ASSERT_TRUE(WaitFor([](const Event& e) { return e.Type == EventType::KeyUp && e.Key == 'A'; }));
    for (const Event& e : FSeen) {
        EXPECT_NE(e.Key, 'B');
        EXPECT_NE(e.Type, EventType::MouseDown);
    }
}

TEST_F(SdlScreenTest, UserResizesAndMovesAreReportedButTheProgramsOwnAreNot) {
    const WindowId id = ShowWindow(100, 100, 50, 40);
    const std::string xwindow = std::to_string(FScreen->NativeHandle(id));
    FScreen->SetWindowBounds(id, 120, 110, 60, 45);
    Xdotool("windowsize " + xwindow + " 90 70");
    ASSERT_TRUE(WaitFor([&](const Event& e) { return SameEvent(e, EventType::Resized, id); }));
    EXPECT_EQ(FSeen.back().X, 90);
    EXPECT_EQ(FSeen.back().Y, 70);
    for (const Event& e : FSeen)
        if (e.Type == EventType::Resized) {
            EXPECT_EQ(e.X, 90) << "a Resized for the program's own change";
        }
    Xdotool("windowmove " + xwindow + " 304 227");
    ASSERT_TRUE(WaitFor([&](const Event& e) { return SameEvent(e, EventType::Moved, id); }));
    EXPECT_EQ(FSeen.back().X, 300);
    EXPECT_EQ(FSeen.back().Y, 200);
}

TEST_F(SdlScreenTest, WakeEndsAWaitAndTheDesktopIsTheServersScreen) {
    EXPECT_EQ(FScreen->DesktopWidth(), 1024);
    EXPECT_EQ(FScreen->DesktopHeight(), 768);
    Event e;
    while (FScreen->NextEvent(e, 0)) {
    }
    // Were the wake lost, this would wait its full half minute.
    FScreen->Wake();
    EXPECT_FALSE(FScreen->NextEvent(e, 30000));
}

// Something else to watch while waiting for input (as a bus connection is): the read end of a
// pipe, each byte written to it one thing to handle.
class PipeSource : public WaitSource {
  public:
    PipeSource() {
        if (pipe(FFds) != 0) FFds[0] = FFds[1] = -1;
    }
    ~PipeSource() {
        close(FFds[0]);
        close(FFds[1]);
    }
    void Send() { ASSERT_EQ(write(FFds[1], "x", 1), 1); }
    void PrepareWait(std::vector<pollfd>& fds, int&) override {
        ++Prepared;
        fds.push_back({FFds[0], POLLIN, 0});
    }
    bool FinishWait(const pollfd* fds, std::size_t count) override {
        if (count != 1 || !(fds[0].revents & POLLIN)) return false;
        char byte;
        if (read(FFds[0], &byte, 1) == 1) ++Handled;
        return true;
    }
    int Prepared = 0, Handled = 0;

  private:
    int FFds[2];
};

TEST_F(SdlScreenTest, AWaitSourceIsServedWhileWaitingAndInputStillArrives) {
    const WindowId id = ShowWindow(100, 100, 50, 50);
    Focus(id);
    PipeSource source;
    FScreen->SetWaitSource(&source);
    Event e;
    while (FScreen->NextEvent(e, 0)) {
    }
    // Were the pipe not watched, this would wait its full half minute; a wait that spun
    // instead of sleeping would prepare the source over and over.
    source.Prepared = 0;
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        source.Send();
    });
    int events = 0; // any late event of the window's own ends a wait too
    while (FScreen->NextEvent(e, 30000))
        ++events;
    writer.join();
    EXPECT_EQ(source.Handled, 1);
    EXPECT_LE(source.Prepared, 2 + events);

    FSeen.clear();
    Xdotool("key a");
    EXPECT_TRUE(
        WaitFor([](const Event& ev) { return ev.Type == EventType::KeyUp && ev.Key == 'A'; }));
    EXPECT_EQ(KeyTrace(), "D41 C97 U41");
    FScreen->SetWaitSource(nullptr);
}

TEST_F(SdlScreenTest, ClipboardTextGoesRoundTrip) {
    const WindowId id = ShowWindow(0, 0, 10, 10);
    (void)id;
    FScreen->SetClipboardText("VexoTrackBar (16/32)");
    EXPECT_EQ(FScreen->ClipboardText(), "VexoTrackBar (16/32)");
}

TEST_F(SdlScreenTest, AtFactorTwoTheWindowAndItsPixelsAreDoubled) {
    FScreen = std::make_unique<SdlScreen>(2);
    EXPECT_EQ(FScreen->Scale(), 2);
    EXPECT_EQ(FScreen->DesktopWidth(), 512);
    EXPECT_EQ(FScreen->DesktopHeight(), 384);
    const WindowId id = ShowWindow(50, 40, 20, 12);
    const std::uint64_t xwindow = FScreen->NativeHandle(id);
    int x = 0, y = 0;
    ASSERT_TRUE(FProbe->Position(xwindow, x, y));
    EXPECT_EQ(x, (50 + 4) * 2);
    EXPECT_EQ(y, (40 + 27) * 2);

    // A logical picture of four colours in columns of 5, presented in two parts.
    std::vector<std::uint32_t> picture(20 * 12);
    const std::uint32_t colours[] = {0xC0C0C0, 0xFF0000, 0x00FF00, 0x0000FF};
    for (int i = 0; i < 20 * 12; ++i)
        picture[i] = colours[i % 20 / 5] ^ static_cast<std::uint32_t>(i / 20);
    FScreen->Present(id, picture.data(), 20, 12, {0, 0, 7, 12});
    FScreen->Present(id, picture.data(), 20, 12, {7, 0, 20, 12});
    const auto pixels = FProbe->ReadPixels(xwindow, 40, 24);
    ASSERT_EQ(pixels.size(), 40u * 24u);
    int wrong = 0;
    for (int py = 0; py < 24; ++py)
        for (int px = 0; px < 40; ++px)
            if (pixels[py * 40 + px] != picture[py / 2 * 20 + px / 2] && ++wrong <= 5)
                ADD_FAILURE() << "device (" << px << ", " << py << ") is " << std::hex
                              << pixels[py * 40 + px];
    EXPECT_EQ(wrong, 0);
}

TEST_F(SdlScreenTest, AtFactorTwoThePointerReachesTheLogicalPixelUnderIt) {
    FScreen = std::make_unique<SdlScreen>(2);
    const WindowId id = ShowWindow(100, 100, 40, 30); // client at device (208, 254)
    Focus(id);
    const std::string xwindow = std::to_string(FScreen->NativeHandle(id));
    struct Case {
        int DeviceX, DeviceY, X, Y;
    };
    const Case cases[] = {{21, 13, 10, 6}, {20, 12, 10, 6}, {19, 11, 9, 5}, {79, 59, 39, 29}};
    for (const Case& c : cases) {
        Xdotool("mousemove --window " + xwindow + " " + std::to_string(c.DeviceX) + " " +
                std::to_string(c.DeviceY));
        EXPECT_TRUE(WaitFor([&](const Event& e) {
            return e.Type == EventType::MouseMove && e.X == c.X && e.Y == c.Y;
        })) << "device ("
            << c.DeviceX << ", " << c.DeviceY << ") did not arrive as (" << c.X << ", " << c.Y
            << ")";
    }
    // Under the capture, device positions left of and above the window round down: desktop
    // (31, 41) is (-177, -213) device pixels from the client area.
    Xdotool("mousedown 1");
    ASSERT_TRUE(WaitFor([&](const Event& e) { return e.Type == EventType::MouseDown; }));
    FScreen->SetCapture(id);
    Xdotool("mousemove 31 41");
    const bool outside = WaitFor([&](const Event& e) {
        return e.Type == EventType::MouseMove && e.X == -89 && e.Y == -107;
    });
    Xdotool("mouseup 1");
    EXPECT_TRUE(outside) << "no move at (-89, -107) arrived";
    FScreen->ReleaseCapture();
}

TEST_F(SdlScreenTest, AtFactorTwoUserResizesComeBackAsTheLogicalSizeThatCoversThem) {
    FScreen = std::make_unique<SdlScreen>(2);
    const WindowId id = ShowWindow(100, 100, 50, 40);
    const std::string xwindow = std::to_string(FScreen->NativeHandle(id));
    Xdotool("windowsize " + xwindow + " 91 71");
    ASSERT_TRUE(WaitFor([&](const Event& e) { return SameEvent(e, EventType::Resized, id); }));
    EXPECT_EQ(FSeen.back().X, 46);
    EXPECT_EQ(FSeen.back().Y, 36);
    // One device pixel more is the same logical size: no Resized, but SDL's window surface is a
    // new one, so the window asks for its pixels again.
    FSeen.clear();
    Xdotool("windowsize " + xwindow + " 92 72");
    ASSERT_TRUE(WaitFor([&](const Event& e) { return SameEvent(e, EventType::Expose, id); }));
    Event e;
    while (FScreen->NextEvent(e, 200))
        FSeen.push_back(e);
    for (const Event& seen : FSeen)
        EXPECT_NE(seen.Type, EventType::Resized);
}

// A display that cannot be opened gives one line naming it, and nothing that SDL or the
// libraries beneath it print on the way (libwayland complains about XDG_RUNTIME_DIR).
TEST(SdlScreenStart, ADisplayThatCannotBeOpenedIsNamedInOneLine) {
    struct Case {
        const char* Driver;
        const char* X;
        const char* Wayland;
        const char* Message;
    };
    // clang-format off
    const Case cases[] = {
        {"x11", ":987", nullptr, "cannot open the X display \":987\" named by DISPLAY"},
        {"wayland", nullptr, "vexo-nowhere",
         "cannot open the Wayland display \"vexo-nowhere\" named by WAYLAND_DISPLAY"},
        {nullptr, nullptr, nullptr, "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"x11", nullptr, nullptr, "cannot open a display: DISPLAY is not set"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        ScopedEnv driver("SDL_VIDEODRIVER", c.Driver);
        ScopedEnv x("DISPLAY", c.X);
        ScopedEnv wayland("WAYLAND_DISPLAY", c.Wayland);
        ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
        testing::internal::CaptureStderr();
        std::string message = "(opened)";
        try {
            CreateSdlScreen();
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.Message);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

} // namespace

// SDL starts the system's D-Bus library, which keeps a buffer for the life of the process
// and offers no way to free it from here. Only the leak checker of the sanitizer build reads this.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

// What `command` prints on standard output, run with the test server as DISPLAY.
std::string Output(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, pipe))
            output += buf;
        pclose(pipe);
    }
    return output;
}

// The numbers and names xprop lists for a window's property, in order ("" when it has none).
std::string PropertyOf(std::uint64_t window, const std::string& name) {
    const std::string output = Output("xprop -id " + std::to_string(window) + " " + name);
    const auto at = output.find(" = ");
    if (at == std::string::npos) return "";
    std::string value = output.substr(at + 3);
    while (!value.empty() && value.back() == '\n')
        value.pop_back();
    return value;
}

// The window named after "group leader: " in xprop's account of WM_HINTS, 0 when none is.
std::uint64_t GroupLeaderOf(std::uint64_t window) {
    const std::string output = Output("xprop -id " + std::to_string(window) + " WM_HINTS");
    const auto at = output.find("group leader: ");
    return at == std::string::npos ? 0 : std::strtoull(output.c_str() + at + 14, nullptr, 16);
}

} // namespace

TEST_F(SdlScreenTest, TheWindowManagerIsToldWhatEachWindowIsAndWhichGroupItBelongsTo) {
    const WindowId main =
        FScreen->CreateWindow({.Caption = "Main", .ClientWidth = 200, .ClientHeight = 100});
    const WindowId box = FScreen->CreateWindow(
        {.Caption = "Box",
         .ClientWidth = 100,
         .ClientHeight = 50,
         .Frame = WindowFrame::Dialog,
         .Owner = main,
         .Role = {.Kind = WindowKind::Dialog, .Modal = true, .Buttons = fbSystemMenu}});
    const WindowId tool = FScreen->CreateWindow(
        {.Caption = "Tool",
         .ClientWidth = 100,
         .ClientHeight = 50,
         .Frame = WindowFrame::None,
         .Role = {.Kind = WindowKind::Tool, .Modal = false, .Buttons = fbSystemMenu | fbMinimize}});
    const std::uint64_t mainX = FScreen->NativeHandle(main), boxX = FScreen->NativeHandle(box),
                        toolX = FScreen->NativeHandle(tool);
    Pump();

    // Motif hints: functions and decorations given (3); then move 4, close 32, resize 2,
    // minimise 8, maximise 16; border 2, title 8, menu 16, resize handles 4, minimise 32,
    // maximise 64; no decoration at all without a frame.
    struct Expected {
        std::uint64_t Window;
        const char *Type, *State, *Motif;
        std::uint64_t Leader;
    };
    const Expected expected[] = {
        {mainX, "_NET_WM_WINDOW_TYPE_NORMAL", "", "0x3, 0x3e, 0x7e, 0x0, 0x0", mainX},
        {boxX, "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_STATE_MODAL", "0x3, 0x24, 0x1a, 0x0, 0x0",
         mainX},
        {toolX, "_NET_WM_WINDOW_TYPE_UTILITY", "", "0x3, 0x2c, 0x0, 0x0, 0x0", toolX},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE("window " + std::to_string(e.Window));
        EXPECT_EQ(PropertyOf(e.Window, "_NET_WM_WINDOW_TYPE"), e.Type);
        EXPECT_EQ(PropertyOf(e.Window, "_NET_WM_STATE"), e.State);
        EXPECT_EQ(PropertyOf(e.Window, "_MOTIF_WM_HINTS"), e.Motif);
        EXPECT_EQ(GroupLeaderOf(e.Window), e.Leader);
    }

    // Told anew while hidden, the box is a plain window with a maximise button.
    FScreen->SetWindowRole(
        box, {.Kind = WindowKind::Normal, .Modal = false, .Buttons = fbSystemMenu | fbMaximize});
    Pump();
    EXPECT_EQ(PropertyOf(boxX, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_NORMAL");
    EXPECT_EQ(PropertyOf(boxX, "_NET_WM_STATE"), "");
    EXPECT_EQ(PropertyOf(boxX, "_MOTIF_WM_HINTS"), "0x3, 0x34, 0x5a, 0x0, 0x0");

    // Without the window menu the frame has no buttons and cannot be closed from it.
    FScreen->SetWindowRole(box,
                           {.Kind = WindowKind::Normal, .Modal = false, .Buttons = fbMaximize});
    Pump();
    EXPECT_EQ(PropertyOf(boxX, "_MOTIF_WM_HINTS"), "0x3, 0x4, 0xa, 0x0, 0x0");
}

TEST_F(SdlScreenTest, TheWorkAreaIsWhatTheWindowManagerKeepsForWindowsElseTheScreen) {
    struct Case {
        const char* Property; // _NET_WORKAREA for two desktops; nullptr: none
        const char* Current;  // _NET_CURRENT_DESKTOP; nullptr: none
        int Scale;
        ScreenRect Expected; // logical
    };
    const Case cases[] = {
        {nullptr, nullptr, 1, {0, 0, 1024, 768}},
        {"0, 30, 1024, 738, 0, 0, 1024, 768", nullptr, 1, {0, 30, 1024, 768}},
        {"0, 30, 1024, 738, 65, 0, 959, 768", "1", 1, {65, 0, 1024, 768}},
        {"0, 30, 1024, 738, 65, 0, 958, 767", "1", 2, {33, 0, 511, 383}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Property ? c.Property : "no work area");
        const auto set = [](const char* name, const char* value) {
            const std::string command =
                value ? std::string("xprop -root -f ") + name + " 32c -set " + name + " '" + value +
                            "'"
                      : std::string("xprop -root -remove ") + name + " 2>/dev/null";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        };
        set("_NET_WORKAREA", c.Property);
        set("_NET_CURRENT_DESKTOP", c.Current);
        FScreen = std::make_unique<SdlScreen>(c.Scale);
        FScreen->CreateWindow({.Caption = "Test", .ClientWidth = 10, .ClientHeight = 10});
        const ScreenRect area = FScreen->WorkArea();
        EXPECT_EQ(area.Left, c.Expected.Left);
        EXPECT_EQ(area.Top, c.Expected.Top);
        EXPECT_EQ(area.Right, c.Expected.Right);
        EXPECT_EQ(area.Bottom, c.Expected.Bottom);
        FScreen.reset();
    }
    std::system("(xprop -root -remove _NET_WORKAREA; xprop -root -remove _NET_CURRENT_DESKTOP) "
                "2>/dev/null");
}

TEST_F(SdlScreenTest, WithoutAFactorGivenTheDesktopsXftDpiSettingDecides) {
    FScreen.reset();
    ScopedEnv noScale("VEXO_SCALE", nullptr);
    struct Case {
        const char* Resources; // RESOURCE_MANAGER; nullptr: none
        int Scale;
    };
    // Xvfb's own screen is of ordinary density.
    const Case cases[] = {
        {nullptr, 1},        {"Xft.dpi:\t192\n", 2}, {"Xft.antialias:\t1\nXft.dpi:\t288\n", 3},
        {"*dpi:\t192\n", 2}, {"Xft.dpi:\t96\n", 1},  {"Xft.hinting:\t1\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Resources ? c.Resources : "no resources");
        const std::string command =
            c.Resources ? std::string("printf '") + c.Resources + "' | xrdb -nocpp -load"
                        : "xprop -root -remove RESOURCE_MANAGER 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(SdlScreen(0).Scale(), c.Scale);
    }
    std::system("xprop -root -remove RESOURCE_MANAGER 2>/dev/null");
}
