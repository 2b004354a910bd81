// Mouse input: which control receives it, capture and its cancellation, clicks and double clicks.
#include "ControlProbes.h"

using namespace probes;
using platform::MouseButtonId;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class MouseTest : public DesktopTest {
  protected:
    // A form 60 x 30 with A at (10, 10) and B at (30, 10), each 10 x 10.
    void MakeTwo() {
        MakeForm(60, 30);
        a = Add("A", Bounds(10, 10, 10, 10));
        b = Add("B", Bounds(30, 10, 10, 10));
        Open();
        log.clear();
    }
    Probe* a = nullptr;
    Probe* b = nullptr;
};

TEST_F(MouseTest, ALeftPressCapturesTheMouseUntilTheLeftRelease) {
    MakeTwo();
    screen->MouseDown(Window(), MouseButtonId::Left, 15, 15);
    Run();
    EXPECT_EQ(desktop().CaptureControl(), a);
    EXPECT_EQ(screen->Capture(), Window());
    screen->MouseMove(Window(), 35, 15); // over B
    screen->MouseMove(Window(), 2, 1);   // left of and above A
    screen->MouseDown(Window(), MouseButtonId::Right, 35, 15);
    screen->MouseUp(Window(), MouseButtonId::Right, 35, 15);
    screen->MouseUp(Window(), MouseButtonId::Left, 59, 29);
    screen->MouseMove(Window(), 35, 15);
    Run();
    EXPECT_THAT(log, ElementsAre("A:Down L 5,5", "A:Move 25,5", "A:Move -8,-9", "A:Down R 25,5",
                                 "A:Up R 25,5", "A:Up L 49,19", "B:Move 5,5"));
    EXPECT_EQ(desktop().CaptureControl(), nullptr);
    EXPECT_EQ(screen->Capture(), 0u);
}

TEST_F(MouseTest, RightAndMiddlePressesDoNotCapture) {
    MakeTwo();
    for (MouseButtonId button : {MouseButtonId::Right, MouseButtonId::Middle}) {
        log.clear();
        screen->MouseDown(Window(), button, 15, 15);
        screen->MouseMove(Window(), 35, 15);
        screen->MouseUp(Window(), button, 35, 15);
        Run();
        const std::string name = button == MouseButtonId::Right ? "R" : "M";
        EXPECT_THAT(log,
                    ElementsAre("A:Down " + name + " 5,5", "B:Move 5,5", "B:Up " + name + " 5,5"));
        EXPECT_EQ(desktop().CaptureControl(), nullptr);
    }
}

TEST_F(MouseTest, CancellingTheCaptureDeliversALeftReleaseAtMinusOne) {
    MakeTwo();
    screen->MouseDown(Window(), MouseButtonId::Left, 12, 13);
    Run();
    log.clear();
    desktop().CancelCapture();
    EXPECT_THAT(log, ElementsAre("A:Up L -1,-1"));
    EXPECT_EQ(desktop().CaptureControl(), nullptr);
    EXPECT_EQ(screen->Capture(), 0u);
    desktop().CancelCapture(); // nothing captured: nothing happens
    EXPECT_THAT(log, ElementsAre("A:Up L -1,-1"));

    // WM_CANCELMODE does the same; a control without the capture ignores it.
    screen->MouseDown(Window(), MouseButtonId::Left, 12, 13);
    Run();
    log.clear();
    b->Perform(WM_CANCELMODE);
    a->Perform(WM_CANCELMODE);
    EXPECT_THAT(log, ElementsAre("A:Up L -1,-1"));
    EXPECT_EQ(desktop().CaptureControl(), nullptr);
}

TEST_F(MouseTest, AClickIsALeftReleaseOverTheControlThatHadThePress) {
    MakeTwo();
    screen->Click(Window(), MouseButtonId::Left, 15, 15);
    screen->Click(Window(), MouseButtonId::Right, 15, 15);
    Run();
    EXPECT_THAT(log,
                ElementsAre("A:Down L 5,5", "A:Click", "A:Up L 5,5", "A:Down R 5,5", "A:Up R 5,5"));
    log.clear();
    screen->MouseDown(Window(), MouseButtonId::Left, 15, 15);
    screen->MouseUp(Window(), MouseButtonId::Left, 35, 15);
    Run();
    EXPECT_THAT(log, ElementsAre("A:Down L 5,5", "A:Up L 25,5"));
}

TEST_F(MouseTest, TheSecondPressOfADoubleClickIsAMouseDownWithTheDoubleFlag) {
    MakeTwo();
    screen->Click(Window(), MouseButtonId::Left, 15, 15);
    screen->DoubleClickPress(Window(), MouseButtonId::Left, 15, 15);
    Run();
    EXPECT_EQ(desktop().CaptureControl(), a);
    screen->MouseUp(Window(), MouseButtonId::Left, 15, 15);
    Run();
    EXPECT_THAT(log, ElementsAre("A:Down L 5,5", "A:Click", "A:Up L 5,5", "A:Down L double 5,5",
                                 "A:DblClick", "A:Up L 5,5"));
    EXPECT_EQ(desktop().CaptureControl(), nullptr);
}

TEST_F(MouseTest, TheTopmostEnabledVisibleControlUnderThePointerReceivesIt) {
    MakeForm(40, 20);
    Add("Under", Bounds(0, 0, 20, 20));
    Probe* over = Add("Over", Bounds(10, 0, 20, 20));
    Probe* inner = Add("Inner", Bounds(5, 5, 5, 5), over);
    Open();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int x;
        std::string expected;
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
        c.arrange();
        log.clear();
        screen->MouseDown(Window(), MouseButtonId::Right, c.x, 7);
        screen->MouseUp(Window(), MouseButtonId::Right, c.x, 7);
        Run();
        ASSERT_FALSE(log.empty()) << c.what;
        EXPECT_EQ(log.front(), std::string(c.expected).replace(c.expected.find(" L "), 3, " R "))
            << c.what;
    }
}

TEST_F(MouseTest, ADisabledControlGetsNoMouseInputAndLosesTheCapture) {
    MakeTwo();
    b->SetEnabled(false);
    screen->Click(Window(), MouseButtonId::Left, 35, 15);
    Run();
    EXPECT_THAT(log,
                ElementsAre("B:Disabled", "Form:Down L 35,15", "Form:Click", "Form:Up L 35,15"));
    log.clear();
    screen->MouseDown(Window(), MouseButtonId::Left, 15, 15);
    Run();
    a->SetEnabled(false);
    screen->MouseMove(Window(), 16, 16);
    screen->MouseUp(Window(), MouseButtonId::Left, 16, 16);
    Run();
    // Disabling cancels the capture: A gets its release at (-1, -1) at once, and the input
    // that follows passes through the disabled control to the form under it.
    EXPECT_THAT(log, ElementsAre("A:Down L 5,5", "A:Disabled", "A:Up L -1,-1", "Form:Move 16,16",
                                 "Form:Up L 16,16"));
    EXPECT_EQ(desktop().CaptureControl(), nullptr);
}

TEST_F(MouseTest, DestroyingTheCapturedControlReleasesTheCapture) {
    MakeTwo();
    screen->MouseDown(Window(), MouseButtonId::Left, 15, 15);
    Run();
    Free(a);
    EXPECT_EQ(desktop().CaptureControl(), nullptr);
    log.clear();
    screen->MouseMove(Window(), 35, 15);
    Run();
    EXPECT_THAT(log, ElementsAre("B:Move 5,5"));
}

} // namespace
