// Hints: the hint window shows a control's hint once the pointer has rested on it, follows the
// pointer from one hinted control to the next, and goes on a press, a key, when the pointer
// leaves or after a while. Time moves only when a test moves it.
#include "FormsFixture.h"
#include "platform/controls/HintWindow.h"
#include "trackbar/VexoTrack.h"

using platform::CursorShape;
using platform::MouseButtonId;

namespace {

class HintTest : public FormsTest {
  protected:
    // A form at (100, 100) with a trackbar (hint "Red channel|Sets the red", ShowHint) and a
    // panel holding a disabled button ("Save", ShowHint from the panel) and a button without a
    // hint.
    void SetUp() override {
        FormsTest::SetUp();
        // Installed before the form exists, so that the hint pauses run on this clock, which moves
        // only when a test advances it.
        platform::Desktop::Instance().SetClock(&FClock);
        FForm = NewForm(300, 120);
        FTrack = Add<TVexoTrackBar>(FForm, 10, 10, 150, 30);
        FTrack->SetHint("Red channel|Sets the red");
        FTrack->SetShowHint(true);
        FPanel = Add<TPanel>(FForm, 10, 50, 200, 60);
        FPanel->SetShowHint(true);
        FSave = Add<TButton>(FForm, 5, 5, 80, 25);
        FSave->SetParent(FPanel);
        FSave->SetHint("Save");
        FSave->SetEnabled(false);
        FPlain = Add<TButton>(FForm, 100, 5, 80, 25);
        FPlain->SetParent(FPanel);
        FForm->Show();
        Run();
    }
    void TearDown() override {
        // The base class replaces the application while the clock is still installed; only then is
        // the desktop's pointer to FClock cleared, since FClock goes with this fixture.
        FormsTest::TearDown();
        platform::Desktop::Instance().SetClock(nullptr);
    }
    // x and y are in the control's own coordinates and are turned into window ones. Nothing
    // advances the clock here, so a hint that appears after MoveTo alone came without a pause.
    void MoveTo(const TControl* control, int x = 4, int y = 4) {
        const TPoint p = control->ClientToWindow({x, y});
        FScreen->MouseMove(FForm->WindowHandle(), p.X, p.Y);
        Run();
    }
    void Wait(int ms) {
        FClock.Advance(ms);
        Run();
    }
    // The hint shown now, or "" when none shows.
    std::string Shown() const {
        const THintWindow* w = Application->HintWindow();
        // The component's own Visible is not enough: the screen's window must be visible too, so a
        // hint that is only marked as shown counts as none.
        if (!w || !w->Visible() || !FScreen->Window(w->WindowHandle()).Visible) return "";
        return w->Caption();
    }

    platform::ManualClock FClock;
    TForm* FForm = nullptr;
    TVexoTrackBar* FTrack = nullptr;
    TPanel* FPanel = nullptr;
    TButton* FSave = nullptr;
    TButton* FPlain = nullptr;
};

TEST_F(HintTest, TheHintShowsAfterTheHintPauseBelowAndRightOfThePointerWithoutTakingTheFocus) {
    FTrack->SetFocus();
    Run();
    MoveTo(FTrack, 20, 5);
    // One millisecond short of the pause nothing may show; the Wait(1) that follows reaches it
    // exactly.
    Wait(Application->HintPause() - 1);
    EXPECT_EQ(Shown(), "");
    Wait(1);
    ASSERT_EQ(Shown(), "Red channel") << "the part before the '|'";
    const THintWindow* hint = Application->HintWindow();
    const auto& state = FScreen->Window(hint->WindowHandle());
    EXPECT_EQ(state.Options.Role.Kind, platform::WindowKind::Popup);
    EXPECT_EQ(state.Options.Owner, FForm->WindowHandle());
    const TPoint pointer = FTrack->ClientToScreen({20, 5});
    EXPECT_EQ(state.Left, pointer.X);
    EXPECT_EQ(state.Top, pointer.Y + 20) << "below the arrow's picture";
    EXPECT_EQ(FScreen->ActiveWindow(), FForm->WindowHandle());
    EXPECT_EQ(platform::Desktop::Instance().ActiveForm(), FForm);
    EXPECT_TRUE(FTrack->Focused());
}

TEST_F(HintTest, TheHintWindowIsTheTextOnTheInfoColourInAFrameOfOnePixel) {
    MoveTo(FTrack);
    Wait(500);
    ASSERT_EQ(Shown(), "Red channel");
    const THintWindow* hint = Application->HintWindow();
    TCanvas measure;
    const int textWidth = measure.TextWidth("Red channel"), textHeight = measure.TextHeight("R");
    // Three pixels on each side, one of frame and two of margin, make the 6; the loop below uses
    // the same split with x < 3 and Width() - 3.
    ASSERT_EQ(hint->Width(), textWidth + 6);
    ASSERT_EQ(hint->Height(), textHeight + 6);
    const platform::WindowId id = hint->WindowHandle();
    const Pixel frame = ColorToPixel(clWindowFrame), face = ColorToPixel(clInfoBk);
    const Pixel text = ColorToPixel(clInfoText);
    int textPixels = 0;
    for (int y = 0; y < hint->Height(); ++y)
        for (int x = 0; x < hint->Width(); ++x) {
            const Pixel p = FScreen->PixelAt(id, x, y);
            const bool edge = x == 0 || y == 0 || x == hint->Width() - 1 || y == hint->Height() - 1;
            const bool margin = x < 3 || y < 3 || x >= hint->Width() - 3 || y >= hint->Height() - 3;
            if (edge)
                EXPECT_EQ(p, frame) << x << "," << y;
            else if (margin)
                EXPECT_EQ(p, face) << x << "," << y;
            else if (p == text)
                ++textPixels;
            else
                EXPECT_EQ(p, face) << x << "," << y;
        }
    EXPECT_GT(textPixels, 20) << "the text is drawn in clInfoText";

    Application->SetHintColor(clAqua);
    MoveTo(FPlain);
    MoveTo(FTrack);
    Wait(500);
    // Pixel (1, 1) is inside the frame but still in the margin, so no letter covers it. The id
    // taken earlier is used again, so the hint must come back in the same window.
    EXPECT_EQ(FScreen->PixelAt(id, 1, 1), ColorToPixel(clAqua));
}

TEST_F(HintTest, TheHintGoesAndStaysAwayUntilThePointerMovesToAnotherControl) {
    const TPoint over = FTrack->ClientToWindow({4, 4});
    struct Case {
        const char* What;
        std::function<void()> Act;
    };
    const Case cases[] = {
        {"a press",
         [&] { FScreen->MouseDown(FForm->WindowHandle(), MouseButtonId::Right, over.X, over.Y); }},
        {"a key", [&] { FScreen->KeyDown(FForm->WindowHandle(), 'A'); }},
        {"the hide pause", [&] { FClock.Advance(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The case before ends with the pointer on the trackbar, where its hint stays away, so the
        // pointer first goes to the button without a hint and then enters the trackbar afresh.
        MoveTo(FPlain);
        MoveTo(FTrack);
        Wait(500);
        ASSERT_EQ(Shown(), "Red channel");
        // Stops 1 ms before the hide pause ends. That shows the hint lasts until then, and lets
        // the third case finish the pause with Advance(1).
        Wait(Application->HintHidePause() - 1);
        ASSERT_EQ(Shown(), "Red channel") << "not yet hidden";
        c.Act();
        Run();
        EXPECT_EQ(Shown(), "");
        MoveTo(FTrack, 8, 8);
        Wait(3000);
        EXPECT_EQ(Shown(), "") << "resting on the same control brings it back no more";
        // Both releases are sent in every case, whichever was pressed, so that the next case
        // starts with no button or key held down.
        FScreen->MouseUp(FForm->WindowHandle(), MouseButtonId::Right, over.X, over.Y);
        FScreen->KeyUp(FForm->WindowHandle(), 'A');
        Run();
    }
}

TEST_F(HintTest, LeavingTheControlOrTheWindowHidesTheHintAndStopsOneThatIsAwaited) {
    struct Case {
        const char* What;
        std::function<void()> Leave;
    };
    const Case cases[] = {
        {"to a control without a hint", [&] { MoveTo(FPlain); }},
        {"to the form", [&] { MoveTo(FForm, 250, 20); }},
        {"out of the window",
         [&] {
             FScreen->MouseLeave(FForm->WindowHandle());
             Run();
         }},
    };
    // Each case leaves twice: once with the hint showing, and once 300 ms into the pause, when the
    // hint is only awaited. The further 1000 ms would be enough for a pause that had not been
    // stopped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        MoveTo(FTrack);
        Wait(500);
        ASSERT_EQ(Shown(), "Red channel");
        c.Leave();
        EXPECT_EQ(Shown(), "");
        MoveTo(FTrack);
        Wait(300);
        c.Leave();
        Wait(1000);
        EXPECT_EQ(Shown(), "") << "left before the pause ended";
    }
}

TEST_F(HintTest, FromOneHintedControlToTheNextTheHintFollowsAtOnce) {
    MoveTo(FTrack);
    Wait(500);
    ASSERT_EQ(Shown(), "Red channel");
    // No Wait follows, so the second hint must appear with the clock standing still.
    MoveTo(FSave);
    EXPECT_EQ(Shown(), "Save") << "a disabled control shows its hint too";
    const THintWindow* hint = Application->HintWindow();
    EXPECT_EQ(FScreen->Window(hint->WindowHandle()).Top, FSave->ClientToScreen({4, 4}).Y + 20);
    Wait(Application->HintHidePause() - 1);
    EXPECT_EQ(Shown(), "Save") << "the new hint stays its full time";
}

TEST_F(HintTest, WhetherAControlShowsAHintFollowsShowHintParentShowHintAndTheApplication) {
    struct Case {
        const char* What;
        std::function<void()> Set;
        const char* Expected;
    };
    const Case cases[] = {
        {"ParentShowHint takes the panel's ShowHint", [] {}, "Save"},
        {"the panel's ShowHint off", [&] { FPanel->SetShowHint(false); }, ""},
        {"the control's own ShowHint wins",
         [&] {
             FPanel->SetShowHint(false);
             FSave->SetShowHint(true);
         },
         "Save"},
        {"ParentShowHint set again",
         [&] {
             FSave->SetShowHint(false);
             FSave->SetParentShowHint(true);
         },
         "Save"},
        {"the application's ShowHint off", [&] { Application->SetShowHint(false); }, ""},
        {"an empty hint takes the parent's",
         [&] {
             FSave->SetHint("");
             FPanel->SetHint("Panel|long");
         },
         "Panel"},
        {"no hint anywhere", [&] { FSave->SetHint(""); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Sets the same start for each case, since the earlier ones change these switches.
        // SetParentShowHint(true) is needed because setting the button's own ShowHint ends its
        // following of the panel.
        FPanel->SetShowHint(true);
        FPanel->SetHint("");
        FSave->SetParentShowHint(true);
        FSave->SetHint("Save");
        Application->SetShowHint(true);
        c.Set();
        // The bare form at (250, 20), right of the trackbar and above the panel, has no hint, so
        // the pointer enters the button anew under the settings of the case.
        MoveTo(FForm, 250, 20);
        MoveTo(FSave);
        Wait(500);
        EXPECT_EQ(Shown(), c.Expected);
    }
}

TEST_F(HintTest, TheApplicationsHintIsTheLongHintUnderThePointerAndOnHintTellsOfEachChange) {
    std::vector<std::string> told;
    Application->SetOnHint([&](TObject* sender) {
        EXPECT_EQ(sender, Application);
        told.push_back(Application->Hint());
    });
    MoveTo(FTrack);
    MoveTo(FTrack, 6, 6);
    MoveTo(FSave);
    MoveTo(FPlain);
    // Four moves give three calls: the second stays on the trackbar and changes nothing. 'Save'
    // has no '|', so the whole text serves as the long hint, and the button without a hint gives
    // the empty one.
    EXPECT_EQ(told, (std::vector<std::string>{"Sets the red", "Save", ""}));
}

TEST_F(HintTest, AScreenThatCannotPlacePopupsShowsNoHintButTheLongHintStillReachesOnHint) {
    FScreen->SetShowsPopups(false);
    std::string told;
    Application->SetOnHint([&](TObject*) { told = Application->Hint(); });
    // Counted before the pointer moves, so that a hint window made but left hidden would be
    // noticed as well.
    const std::size_t windows = FScreen->Windows().size();
    MoveTo(FTrack);
    Wait(Application->HintPause());
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(FScreen->Windows().size(), windows) << "a window was made for the hint";
    EXPECT_EQ(told, "Sets the red");
}

TEST_F(HintTest, NearTheDesktopsEdgesTheHintStaysOnTheDesktop) {
    // The form's lower right corner is the desktop's: 824 + 200 = 1024 and 668 + 100 = 768.
    FForm->SetBounds(1024 - 200, 768 - 100, 200, 100);
    FPanel->Hide();
    FTrack->SetBounds(0, FForm->ClientHeight() - 30, 150, 30);
    Run();
    MoveTo(FTrack, 140, 25);
    Wait(500);
    ASSERT_EQ(Shown(), "Red channel");
    const auto& state = FScreen->Window(Application->HintWindow()->WindowHandle());
    const TPoint pointer = FTrack->ClientToScreen({140, 25});
    // Makes sure the usual place, 20 below the pointer, really would run over both edges;
    // otherwise the checks that follow would prove nothing.
    ASSERT_GT(pointer.X + state.ClientWidth, 1024);
    ASSERT_GT(pointer.Y + 20 + state.ClientHeight, 768);
    // The two edges are handled differently: across, the hint slides left only until it fits;
    // down, it flips to end at the pointer's height, so that it does not lie over the pointer.
    EXPECT_EQ(state.Left + state.ClientWidth, 1024) << "moved left to the edge";
    EXPECT_EQ(state.Top + state.ClientHeight, pointer.Y) << "above the pointer";
}

TEST_F(HintTest, FreeingTheHintedControlTakesItsHintAway) {
    MoveTo(FTrack);
    Wait(500);
    ASSERT_EQ(Shown(), "Red channel");
    Free(FTrack);
    Run();
    EXPECT_EQ(Shown(), "");
    // A pause still running for the freed control must not bring a hint back later.
    Wait(5000);
    EXPECT_EQ(Shown(), "");
}

} // namespace
