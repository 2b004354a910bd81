// Mouse input: which control receives it, capture and its cancellation, clicks and double clicks.
#include "ControlProbes.h"

using namespace probes;
using platform::MouseButtonId;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The tests put raw input on FScreen, let Run() have the desktop route it, and then read FLog,
// where each probe writes what it received in its own coordinates. A press at window position (15,
// 15) on A therefore shows up as 5,5.
class MouseTest : public DesktopTest {
  protected:
    // A form 60 x 30 with A at (10, 10) and B at (30, 10), each 10 x 10.
    void MakeTwo() {
        MakeForm(60, 30);
        FA = Add("A", Bounds(10, 10, 10, 10));
        FB = Add("B", Bounds(30, 10, 10, 10));
        Open();
        // Opening the form writes entries of its own to the log. They have to go, because the
        // tests compare the whole log and not just its end.
        FLog.clear();
    }
    Probe* FA = nullptr;
    Probe* FB = nullptr;
};

TEST_F(MouseTest, ALeftPressCapturesTheMouseUntilTheLeftRelease) {
    MakeTwo();
    FScreen->MouseDown(Window(), MouseButtonId::Left, 15, 15);
    Run();
    EXPECT_EQ(Desktop().CaptureControl(), FA);
    // The capture is kept at two levels: the desktop knows the control, the screen knows the
    // window. Both have to be set here and both given back at the end.
    EXPECT_EQ(FScreen->Capture(), Window());
    // While A holds the capture, positions stay relative to A wherever the pointer is, so they may
    // be negative or exceed its size: 35 - 10 gives 25, and 2 - 10 gives -8.
    FScreen->MouseMove(Window(), 35, 15); // over B
    FScreen->MouseMove(Window(), 2, 1);   // left of and above A
    FScreen->MouseDown(Window(), MouseButtonId::Right, 35, 15);
    FScreen->MouseUp(Window(), MouseButtonId::Right, 35, 15);
    // The right release just before did not end the capture, so this one still reaches A, as
    // 49,19. It lies outside A, which is why the log has no A:Click.
    FScreen->MouseUp(Window(), MouseButtonId::Left, 59, 29);
    FScreen->MouseMove(Window(), 35, 15);
    Run();
    EXPECT_THAT(FLog, ElementsAre("A:Down L 5,5", "A:Move 25,5", "A:Move -8,-9", "A:Down R 25,5",
                                  "A:Up R 25,5", "A:Up L 49,19", "B:Move 5,5"));
    EXPECT_EQ(Desktop().CaptureControl(), nullptr);
    EXPECT_EQ(FScreen->Capture(), 0u);
}

TEST_F(MouseTest, RightAndMiddlePressesDoNotCapture) {
    MakeTwo();
    // Each round ends with its release, so the second button starts with nothing held down and,
    // after the clear, with an empty log.
    for (MouseButtonId button : {MouseButtonId::Right, MouseButtonId::Middle}) {
        FLog.clear();
        FScreen->MouseDown(Window(), button, 15, 15);
        FScreen->MouseMove(Window(), 35, 15);
        FScreen->MouseUp(Window(), button, 35, 15);
        Run();
        const std::string name = button == MouseButtonId::Right ? "R" : "M";
        // Without a capture the move and the release go to whatever is under the pointer. That is
        // B, at 35 - 30 = 5.
        EXPECT_THAT(FLog,
                    ElementsAre("A:Down " + name + " 5,5", "B:Move 5,5", "B:Up " + name + " 5,5"));
        EXPECT_EQ(Desktop().CaptureControl(), nullptr);
    }
}

TEST_F(MouseTest, CancellingTheCaptureDeliversALeftReleaseAtMinusOne) {
    MakeTwo();
    FScreen->MouseDown(Window(), MouseButtonId::Left, 12, 13);
    Run();
    FLog.clear();
    Desktop().CancelCapture();
    // There is no Run() between the cancellation and this check: the release is delivered from
    // inside CancelCapture, not queued for the loop.
    EXPECT_THAT(FLog, ElementsAre("A:Up L -1,-1"));
    EXPECT_EQ(Desktop().CaptureControl(), nullptr);
    EXPECT_EQ(FScreen->Capture(), 0u);
    Desktop().CancelCapture(); // nothing captured: nothing happens
    EXPECT_THAT(FLog, ElementsAre("A:Up L -1,-1"));

    // WM_CANCELMODE does the same; a control without the capture ignores it.
    FScreen->MouseDown(Window(), MouseButtonId::Left, 12, 13);
    Run();
    FLog.clear();
    // B is asked first, while A still holds the capture. The two messages together may produce
    // just one release.
    FB->Perform(WM_CANCELMODE);
    FA->Perform(WM_CANCELMODE);
    EXPECT_THAT(FLog, ElementsAre("A:Up L -1,-1"));
    EXPECT_EQ(Desktop().CaptureControl(), nullptr);
}

TEST_F(MouseTest, AClickIsALeftReleaseOverTheControlThatHadThePress) {
    MakeTwo();
    // Click is a press and a release at one place. The control's Click comes before its mouse-up,
    // and a right click gives no Click at all.
    FScreen->Click(Window(), MouseButtonId::Left, 15, 15);
    FScreen->Click(Window(), MouseButtonId::Right, 15, 15);
    Run();
    EXPECT_THAT(FLog,
                ElementsAre("A:Down L 5,5", "A:Click", "A:Up L 5,5", "A:Down R 5,5", "A:Up R 5,5"));
    FLog.clear();
    FScreen->MouseDown(Window(), MouseButtonId::Left, 15, 15);
    // The release is over B, yet the capture sends it to A as 25,5. As that is outside A, it ends
    // the press without a Click.
    FScreen->MouseUp(Window(), MouseButtonId::Left, 35, 15);
    Run();
    EXPECT_THAT(FLog, ElementsAre("A:Down L 5,5", "A:Up L 25,5"));
}

TEST_F(MouseTest, TheSecondPressOfADoubleClickIsAMouseDownWithTheDoubleFlag) {
    MakeTwo();
    FScreen->Click(Window(), MouseButtonId::Left, 15, 15);
    // This sends the press alone, so the capture can be checked before the release. DblClick comes
    // with the press, and the release after it adds no second Click.
    FScreen->DoubleClickPress(Window(), MouseButtonId::Left, 15, 15);
    Run();
    EXPECT_EQ(Desktop().CaptureControl(), FA);
    FScreen->MouseUp(Window(), MouseButtonId::Left, 15, 15);
    Run();
    EXPECT_THAT(FLog, ElementsAre("A:Down L 5,5", "A:Click", "A:Up L 5,5", "A:Down L double 5,5",
                                  "A:DblClick", "A:Up L 5,5"));
    EXPECT_EQ(Desktop().CaptureControl(), nullptr);
}

TEST_F(MouseTest, TheTopmostEnabledVisibleControlUnderThePointerReceivesIt) {
    MakeForm(40, 20);
    Add("Under", Bounds(0, 0, 20, 20));
    Probe* over = Add("Over", Bounds(10, 0, 20, 20));
    // Inner's place is relative to Over, so in the form it covers 15 to 20 across and 5 to 10
    // down. At (16, 7) Inner, Over and Under all lie beneath the pointer; at (12, 7) just Over and
    // Under do.
    Probe* inner = Add("Inner", Bounds(5, 5, 5, 5), over);
    Open();
    struct Case {
        const char* What;
        std::function<void()> Arrange;
        int X;
        std::string Expected;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"later sibling above", [] {}, 12, "Over:Down L 2,7"},
        {"child above parent", [] {}, 16, "Inner:Down L 1,2"},
        {"only the lower sibling", [] {}, 5, "Under:Down L 5,7"},
        {"disabled child: its parent", [&] { inner->SetEnabled(false); }, 16, "Over:Down L 6,7"},
        {"disabled sibling: the one under", [&] { over->SetEnabled(false); }, 16, "Under:Down L 16,7"},
        {"hidden sibling: the one under", [&] { over->SetEnabled(true); over->Hide(); }, 12, "Under:Down L 12,7"},
        {"nothing but the form", [] {}, 35, "Form:Down L 35,7"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The arrangements add up from case to case, so their order matters: Inner is still
        // disabled when Over is disabled, and the hidden case must enable Over again so that
        // hiding alone explains its result.
        c.Arrange();
        FLog.clear();
        // The right button takes no capture, so no case can influence where the next one's press
        // goes.
        FScreen->MouseDown(Window(), MouseButtonId::Right, c.X, 7);
        FScreen->MouseUp(Window(), MouseButtonId::Right, c.X, 7);
        Run();
        ASSERT_FALSE(FLog.empty()) << c.What;
        // The table is written with " L " but the press is a right one, so "Over:Down L 2,7" is
        // compared as "Over:Down R 2,7". An expected text without " L " would make replace throw.
        // The first entry is the press; the release follows it.
        EXPECT_EQ(FLog.front(), std::string(c.Expected).replace(c.Expected.find(" L "), 3, " R "))
            << c.What;
    }
}

TEST_F(MouseTest, ADisabledControlGetsNoMouseInputAndLosesTheCapture) {
    MakeTwo();
    FB->SetEnabled(false);
    FScreen->Click(Window(), MouseButtonId::Left, 35, 15);
    Run();
    EXPECT_THAT(FLog,
                ElementsAre("B:Disabled", "Form:Down L 35,15", "Form:Click", "Form:Up L 35,15"));
    FLog.clear();
    FScreen->MouseDown(Window(), MouseButtonId::Left, 15, 15);
    Run();
    FA->SetEnabled(false);
    FScreen->MouseMove(Window(), 16, 16);
    // The form gets this release without having had the press, so no Form:Click follows, unlike
    // the full click above.
    FScreen->MouseUp(Window(), MouseButtonId::Left, 16, 16);
    Run();
    // Disabling cancels the capture: A gets its release at (-1, -1) at once, and the input
    // that follows passes through the disabled control to the form under it.
    EXPECT_THAT(FLog, ElementsAre("A:Down L 5,5", "A:Disabled", "A:Up L -1,-1", "Form:Move 16,16",
                                  "Form:Up L 16,16"));
    EXPECT_EQ(Desktop().CaptureControl(), nullptr);
}

TEST_F(MouseTest, DestroyingTheCapturedControlReleasesTheCapture) {
    MakeTwo();
    FScreen->MouseDown(Window(), MouseButtonId::Left, 15, 15);
    Run();
    Free(FA);
    EXPECT_EQ(Desktop().CaptureControl(), nullptr);
    FLog.clear();
    // The move must be routed by position again. Had the desktop kept A as its capture, the event
    // would go to a control that no longer exists.
    FScreen->MouseMove(Window(), 35, 15);
    Run();
    EXPECT_THAT(FLog, ElementsAre("B:Move 5,5"));
}

} // namespace
