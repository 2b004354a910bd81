// The real trackdemo on a real Wayland compositor (weston): the windows with their frames and
// the headless pixels, input through the compositor, the About box parented to the main
// window, and a compositor without an input seat.
#include "e2e/TrackdemoFixture.h"
#include "e2e/WestonSession.h"

#include <csignal>
#include <iostream>
#include <regex>
#include <sys/wait.h>
#include <thread>

namespace e2e {
namespace {

class WaylandTest : public ::testing::Test {
  protected:
    void Start(const WestonSettings& settings = {}) {
        std::string why;
        FSession = WestonSession::Start(why, settings);
        if (!FSession && why.find("not installed") != std::string::npos) GTEST_SKIP() << why;
        ASSERT_TRUE(FSession) << why;
    }
    // Starts the session and waits for the main window to show the headless picture exactly.
    void StartAndFindMain(const WestonSettings& settings = {}) {
        ASSERT_NO_FATAL_FAILURE(Start(settings));
        if (IsSkipped()) return;
        ASSERT_TRUE(Reference().Error.empty()) << Reference().Error;
        const auto at = FSession->WaitForPicture(Reference().Main);
        ASSERT_TRUE(at) << "the main window never showed the headless picture";
        FMain = *at;
    }
    void TearDown() override {
        if (FSession && HasFailure()) std::cerr << "trackdemo said:\n" << FSession->ProgramOutput();
        FSession.reset();
    }
    static const ReferencePictures& Reference() { return HeadlessPictures(); }

    // The main window's client area now, once `check` passes on it (or ten seconds pass).
    ::testing::AssertionResult
    MainEventually(const std::function<::testing::AssertionResult(const platform::Surface&)>& check,
                   platform::Surface* shot = nullptr) {
        const platform::Surface& picture = Reference().Main;
        const platform::Surface last =
            FSession->WaitForPart(FMain, picture.Width(), picture.Height(),
                                  [&](const platform::Surface& s) { return bool(check(s)); });
        if (shot) *shot = last;
        return check(last);
    }
    bool ClickMain(int x, int y) { return FSession->Click(FMain.X + x, FMain.Y + y); }

    std::unique_ptr<WestonSession> FSession;
    OutputPoint FMain;
};

// Whether `condition` holds within `timeout`, asked every 20 ms.
bool Within(std::chrono::milliseconds timeout, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

bool EndedWith(ChildProcess& program, int status) {
    const auto ended = program.WaitForExit(10s);
    return ended && WIFEXITED(*ended) && WEXITSTATUS(*ended) == status;
}

TEST_F(WaylandTest, TheMainWindowShowsWithItsTitleBarAndTheHeadlessPixelsAndSaysNothing) {
    // With an X display named too, the compositor is chosen.
    ASSERT_NO_FATAL_FAILURE(StartAndFindMain({.ProgramSeesX = true, .Environment = {}}));
    if (IsSkipped()) return;
    // The frame's title bar lies right above the client area, as wide as it: no pixel of the
    // background shows through, and the title's text is there, light on the dark bar.
    const int width = Reference().Main.Width();
    ASSERT_GE(FMain.Y, 20) << "no room for a title bar above the client area";
    const platform::Surface bar = Crop(FSession->Output(), {FMain.X, FMain.Y - 20}, width, 20);
    int background = 0, text = 0;
    for (const Pixel p : bar.Pixels()) {
        background += p == WestonBackground;
        text += (p & 0x808080) == 0x808080;
    }
    EXPECT_EQ(background, 0) << "the title bar is missing";
    EXPECT_GT(text, 100) << "the title bar holds no title";
    EXPECT_EQ(FSession->ProgramOutput(), "");
}

TEST_F(WaylandTest, ClicksDragsKeysTabAndMnemonicsReachTheProgramThroughTheCompositor) {
    // The window opens inactive: the first press activates it and must reach it too.
    ASSERT_NO_FATAL_FAILURE(StartAndFindMain({.StartInactive = true, .Environment = {}}));
    if (IsSkipped()) return;
    // A press beside VexoTrackBar3's thumb pages it to 2 (thumb X 120 + 57) and focuses it.
    platform::Surface before = Reference().Main;
    ToggleFocusOutline(before, Bar1.Bounds);
    ToggleFocusOutline(before, Bar3.Bounds);
    TRect thumb = Rect(177, 16, 189, 34);
    ASSERT_TRUE(ClickMain(200, 25));
    platform::Surface shot;
    EXPECT_TRUE(MainEventually(
        [&](const platform::Surface& s) {
            return ThumbMoved(before, s, Bar3.Bounds, Bar3.ThumbOnForm(), thumb);
        },
        &shot));

    // Dragged beyond the control's right end: Max, thumb X 287.
    before = shot;
    ASSERT_TRUE(FSession->Press(FMain.X + 183, FMain.Y + 25));
    ASSERT_TRUE(FSession->MoveTo(FMain.X + 300, FMain.Y + 25));
    ASSERT_TRUE(FSession->MoveTo(FMain.X + 440, FMain.Y + 25));
    ASSERT_TRUE(FSession->Release());
    EXPECT_TRUE(MainEventually(
        [&](const platform::Surface& s) {
            return ThumbMoved(before, s, Bar3.Bounds, thumb, Rect(407, 16, 419, 34));
        },
        &shot));
    thumb = Rect(407, 16, 419, 34);

    // Left steps back to 9: thumb X 9 * 287 div 10 = 258.
    before = shot;
    ASSERT_TRUE(FSession->Keys("Left"));
    EXPECT_TRUE(MainEventually(
        [&](const platform::Surface& s) {
            return ThumbMoved(before, s, Bar3.Bounds, thumb, Rect(378, 16, 390, 34));
        },
        &shot));

    // Tab moves the focus on to VexoTrackBar4.
    ASSERT_TRUE(FSession->Keys("Tab"));
    EXPECT_TRUE(MainEventually(
        [&](const platform::Surface& s) { return FocusOutlineIs(s, Bar4, true); }, &shot));
    EXPECT_TRUE(FocusOutlineIs(shot, Bar3, false));

    // Alt+C is the Close button's mnemonic.
    ASSERT_TRUE(FSession->Keys("alt+c"));
    EXPECT_TRUE(EndedWith(FSession->Program(), 0)) << "Alt+C did not end the program";
    EXPECT_EQ(FSession->ProgramOutput(), "");
}

TEST_F(WaylandTest, AboutIsADialogParentedToTheMainWindowThatOkCloses) {
    // The client's side of the protocol, as libwayland logs it, shows what the compositor was
    // told.
    ASSERT_NO_FATAL_FAILURE(StartAndFindMain({.Environment = {"WAYLAND_DEBUG=client"}}));
    if (IsSkipped()) return;
    ASSERT_TRUE(ClickMain(AboutButtonX, AboutButtonY));
    const auto about = FSession->WaitForPicture(Reference().About);
    ASSERT_TRUE(about) << "the About box never showed the headless picture";

    const std::string log = FSession->ProgramOutput();
    std::smatch main, box;
    const std::string title = "\\.set_title\\(\"";
    ASSERT_TRUE(std::regex_search(
        log, main, std::regex("xdg_toplevel@(\\d+)" + title + "VexoTrackBar Test/Demonstration")));
    ASSERT_TRUE(std::regex_search(log, box, std::regex("xdg_toplevel@(\\d+)" + title + "About")));
    EXPECT_NE(log.find("xdg_toplevel@" + box[1].str() + ".set_parent(xdg_toplevel@" +
                       main[1].str() + ")"),
              std::string::npos)
        << "the About box was not given the main window as its parent";
    // Each window is made once: none is made anew when it is first drawn.
    int toplevels = 0;
    for (auto at = log.find(".get_toplevel("); at != std::string::npos;
         at = log.find(".get_toplevel(", at + 1))
        ++toplevels;
    EXPECT_EQ(toplevels, 2);

    ASSERT_TRUE(FSession->Click(about->X + OkButtonX, about->Y + OkButtonY));
    EXPECT_TRUE(Within(10s, [&] { return !FSession->Locate(Reference().About); }))
        << "OK did not close the About box";
}

TEST_F(WaylandTest, ALostCompositorEndsTheProgramWithOneLineAndStatusOne) {
    for (const bool aboutOpen : {false, true}) {
        SCOPED_TRACE(aboutOpen ? "About open" : "main window only");
        ASSERT_NO_FATAL_FAILURE(StartAndFindMain());
        if (IsSkipped()) return;
        if (aboutOpen) {
            ASSERT_TRUE(ClickMain(AboutButtonX, AboutButtonY));
            ASSERT_TRUE(FSession->WaitForPicture(Reference().About)) << "no About box appeared";
        }
        kill(FSession->Compositor().Pid(), SIGKILL);
        const auto status = FSession->Program().WaitForExit(10s);
        ASSERT_TRUE(status) << "trackdemo still runs without its compositor";
        ASSERT_TRUE(WIFEXITED(*status)) << "trackdemo ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), 1);
        EXPECT_EQ(FSession->ProgramOutput(), "trackdemo: the display \"vexo-weston\" went away\n");
        FSession.reset();
    }
}

TEST_F(WaylandTest, ACompositorWithoutAnInputSeatIsLeftForXOrNamedInOneLine) {
    struct Case {
        const char* What;
        bool ProgramSeesX;
    };
    for (const Case& c : {Case{"with an X display to go to", true}, Case{"with none", false}}) {
        SCOPED_TRACE(c.What);
        ASSERT_NO_FATAL_FAILURE(Start(
            {.Backend = "headless-backend.so", .ProgramSeesX = c.ProgramSeesX, .Environment = {}}));
        if (IsSkipped()) return;
        if (c.ProgramSeesX) {
            const CommandResult found = RunCommand(
                FSession->XDisplay(),
                std::string("xdotool search --sync --onlyvisible --name '^") + MainCaption + "$'",
                20s);
            EXPECT_EQ(found.ExitCode, 0) << "the main window did not open on the X display";
            EXPECT_TRUE(FSession->Program().Running());
        } else {
            EXPECT_TRUE(EndedWith(FSession->Program(), 1));
            EXPECT_EQ(FSession->ProgramOutput(),
                      "trackdemo: the Wayland display \"vexo-weston\" named by WAYLAND_DISPLAY "
                      "offers no input seat, which SDL needs, and DISPLAY names no X display to "
                      "use instead\n");
        }
        FSession.reset();
    }
}

TEST_F(WaylandTest, RestingOnAHintedControlShowsNoPopupAndTheProgramGoesOn) {
    // SDL cannot place a popup beside a framed Wayland window, so no hint shows there: resting on
    // the tests' own form's hinted trackbar (8, 8, 200 x 40) makes no window, and the trackbar
    // still answers a press. The form is found on the output by its headless picture.
    const std::string form = E2E_SOURCE_DIR "/HintAndCursor.dfm";
    TemporaryDirectory folder;
    ChildProcess painter({FORM_VIEWER_PATH, form, "--screenshot", folder.Path() + "/form.png"},
                         {"VEXO_SCREEN=headless", "VEXO_SCALE=1"}, folder.Path() + "/log");
    ASSERT_TRUE(EndedWith(painter, 0)) << ReadFile(folder.Path() + "/log");
    const platform::Surface picture = ReadPng(folder.Path() + "/form.png");
    ASSERT_NO_FATAL_FAILURE(
        Start({.Environment = {"WAYLAND_DEBUG=client"}, .Command = {FORM_VIEWER_PATH, form}}));
    if (IsSkipped()) return;
    const auto at = FSession->WaitForPicture(picture);
    ASSERT_TRUE(at) << "the form never showed the headless picture";

    ASSERT_TRUE(FSession->MoveTo(at->X + 150, at->Y + 20));
    // Longer than the hint pause: nothing announces a hint that is not shown.
    std::this_thread::sleep_for(1s);
    // A press right of the thumb pages the trackbar: its pixels change.
    ASSERT_TRUE(FSession->Click(at->X + 160, at->Y + 25));
    EXPECT_TRUE(Within(10s, [&] {
        const platform::Surface now = Crop(FSession->Output(), *at, picture.Width(), 48);
        return !now.Empty() && now.Pixels() != Crop(picture, {0, 0}, picture.Width(), 48).Pixels();
    })) << "the trackbar did not answer the press";
    EXPECT_TRUE(FSession->Program().Running());
    const std::string log = FSession->ProgramOutput();
    EXPECT_EQ(log.find(".get_popup("), std::string::npos) << "a popup was asked for";
    int toplevels = 0;
    for (auto p = log.find(".get_toplevel("); p != std::string::npos;
         p = log.find(".get_toplevel(", p + 1))
        ++toplevels;
    EXPECT_EQ(toplevels, 1) << "the hint was made a window of its own";
}

} // namespace
} // namespace e2e
