// The value hint: with ShowValueHint, a hint window beside the thumb shows the value's text
// while the user drags or steps the thumb, and follows it; without it nothing shows. Time moves
// only when a test moves it.
#include "FormsFixture.h"
#include "platform/controls/HintWindow.h"
#include "trackbar/ValueHint.h"
#include "trackbar/VexoTrack.h"

#include <functional>
#include <string>
#include <utility>

using platform::MouseButtonId;
using vexotrack::PlaceValueHint;

namespace {

// The trackbar with the thumb's rectangle in sight.
class HintedTrackBar : public TVexoTrackBar {
  public:
    explicit HintedTrackBar(TComponent* owner) : TVexoTrackBar(owner) {}
    using TVexoTrackBar::ThumbRect;
};

TEST(ValueHintPlace, BesideTheThumbAndOnTheDesktop) {
    struct Case {
        const char* What;
        TRect Thumb;
        bool Vertical;
        TRect Expected;
    };
    // A 30 x 19 hint on a 400 x 300 desktop; the gap is 2.
    const Case cases[] = {
        {"centred above", {100, 100, 110, 120}, false, {90, 79, 120, 98}},
        {"below at the top edge", {100, 10, 110, 30}, false, {90, 32, 120, 51}},
        {"held at the left edge", {0, 100, 10, 120}, false, {0, 79, 30, 98}},
        {"held at the right edge", {390, 100, 400, 120}, false, {370, 79, 400, 98}},
        {"centred right", {100, 100, 120, 110}, true, {122, 96, 152, 115}},
        {"left at the right edge", {380, 100, 400, 110}, true, {348, 96, 378, 115}},
        {"held at the bottom edge", {100, 290, 120, 300}, true, {122, 281, 152, 300}},
        {"a thumb far off the desktop",
         {-2000000000, -2000000000, -1999999990, -1999999980},
         false,
         {0, 0, 30, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(PlaceValueHint(c.Thumb, 30, 19, c.Vertical, 400, 300), c.Expected);
    }
}

class TrackbarValueHintTest : public FormsTest {
  protected:
    // A form at (100, 100) with a trackbar of 0..100 at (20, 40) whose values read "N %", with
    // the focus, and a button to take the focus away.
    void SetUp() override {
        FormsTest::SetUp();
        platform::Desktop::Instance().SetClock(&FClock);
        FForm = NewForm(300, 200);
        FBar = Add<HintedTrackBar>(FForm, 20, 40, 200, 40);
        FBar->SetMax(100);
        FBar->SetPosition(40);
        FBar->SetSmallChange(5);
        FBar->SetLargeChange(20);
        FBar->SetOnValueText(
            [](TObject*, int value, std::string& text) { text = std::to_string(value) + " %"; });
        FBar->SetShowValueHint(true);
        FOther = Add<TButton>(FForm, 20, 120, 75, 25);
        FForm->Show();
        FBar->SetFocus();
        Run();
    }
    void TearDown() override {
        FormsTest::TearDown();
        platform::Desktop::Instance().SetClock(nullptr);
    }
    platform::WindowId Window() const { return FForm->WindowHandle(); }
    TPoint InWindow(TPoint client) const { return FBar->ClientToWindow(client); }
    TPoint ThumbCentre() const {
        const TRect r = FBar->ThumbRect();
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // The value hint shown now, or "" when none shows.
    std::string Shown() const {
        const THintWindow* w = FBar->ValueHintWindow();
        if (!w || !w->Visible() || !FScreen->Window(w->WindowHandle()).Visible) return "";
        return w->Caption();
    }
    // Where the hint must be for the thumb as it is now.
    TRect ExpectedPlace() const {
        const THintWindow* w = FBar->ValueHintWindow();
        const TRect size = w->CalcHintRect(w->Caption());
        const TPoint origin = FBar->ClientToScreen({0, 0});
        return PlaceValueHint(FBar->ThumbRect().Offset(origin.X, origin.Y), size.Width(),
                              size.Height(), FBar->Orientation() == toVertical,
                              FScreen->DesktopWidth(), FScreen->DesktopHeight());
    }
    TRect HintOnDesktop() const {
        const THintWindow* w = FBar->ValueHintWindow();
        const auto& state = FScreen->Window(w->WindowHandle());
        return Bounds(state.Left, state.Top, w->Width(), w->Height());
    }
    void Wait(int ms) {
        FClock.Advance(ms);
        Run();
    }

    platform::ManualClock FClock;
    TForm* FForm = nullptr;
    HintedTrackBar* FBar = nullptr;
    TButton* FOther = nullptr;
};

// Each step shows the new value beside the thumb, for the hide pause.
TEST_F(TrackbarValueHintTest, AStepShowsTheNewValueBesideTheThumbForTheHidePause) {
    struct Case {
        const char* What;
        std::function<void()> Step;
        const char* Expected;
    };
    const Case cases[] = {
        {"Right", [&] { FScreen->PressKey(Window(), VK_RIGHT); }, "45 %"},
        {"Down", [&] { FScreen->PressKey(Window(), VK_DOWN); }, "35 %"},
        {"Page Down", [&] { FScreen->PressKey(Window(), VK_NEXT); }, "60 %"},
        {"a wheel notch up",
         [&] {
             const TPoint p = InWindow({5, 5});
             FScreen->Wheel(Window(), p.X, p.Y, platform::WheelDeltaPerNotch);
         },
         "45 %"},
        {"a click beside the thumb",
         [&] {
             const TPoint p = InWindow({190, 20});
             FScreen->Click(Window(), MouseButtonId::Left, p.X, p.Y);
         },
         "60 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        FBar->SetPosition(40);
        Run();
        c.Step();
        Run();
        ASSERT_EQ(Shown(), c.Expected);
        EXPECT_EQ(HintOnDesktop(), ExpectedPlace());
        const auto& state = FScreen->Window(FBar->ValueHintWindow()->WindowHandle());
        EXPECT_EQ(state.Options.Role.Kind, platform::WindowKind::Popup);
        EXPECT_EQ(state.Options.Owner, Window());
        EXPECT_EQ(FScreen->ActiveWindow(), Window());
        EXPECT_TRUE(FBar->Focused());
        Wait(vexotrack::ValueHint::HidePause - 1);
        EXPECT_EQ(Shown(), c.Expected);
        Wait(1);
        EXPECT_EQ(Shown(), "");
    }
}

// Dragging, the hint follows the thumb with each value and stays however long the drag takes;
// the release takes it away at once.
TEST_F(TrackbarValueHintTest, ADragCarriesTheHintWithTheThumbUntilTheRelease) {
    const TPoint grab = InWindow(ThumbCentre());
    FScreen->MouseDown(Window(), MouseButtonId::Left, grab.X, grab.Y);
    Run();
    ASSERT_EQ(Shown(), "40 %");
    const TRect before = HintOnDesktop();
    EXPECT_EQ(before, ExpectedPlace());
    FScreen->MouseMove(Window(), grab.X + 50, grab.Y);
    Run();
    ASSERT_TRUE(FBar->Tracking());
    const std::string moved = std::to_string(FBar->Position()) + " %";
    EXPECT_NE(moved, "40 %");
    EXPECT_EQ(Shown(), moved);
    EXPECT_EQ(HintOnDesktop(), ExpectedPlace());
    EXPECT_GT(HintOnDesktop().Left, before.Left) << "it went with the thumb";
    Wait(vexotrack::ValueHint::HidePause * 4);
    EXPECT_EQ(Shown(), moved) << "a drag keeps it";
    FScreen->MouseUp(Window(), MouseButtonId::Left, grab.X + 50, grab.Y);
    Run();
    EXPECT_EQ(Shown(), "");
}

// Vertical, with Min at the bottom, a jump click shows the value right of the thumb.
TEST_F(TrackbarValueHintTest, AVerticalTrackbarShowsItRightOfTheThumb) {
    FBar->SetBounds(20, 10, 40, 180);
    FBar->SetClickMode(cmJump);
    Run();
    ASSERT_EQ(FBar->Orientation(), toVertical);
    const TPoint nearBottom = InWindow({20, 170});
    FScreen->MouseDown(Window(), MouseButtonId::Left, nearBottom.X, nearBottom.Y);
    Run();
    EXPECT_LT(FBar->Position(), 20) << "Min is at the bottom";
    ASSERT_EQ(Shown(), std::to_string(FBar->Position()) + " %");
    EXPECT_EQ(HintOnDesktop(), ExpectedPlace());
    const TPoint thumbOnDesktop = FBar->ClientToScreen({FBar->ThumbRect().Right, 0});
    EXPECT_EQ(HintOnDesktop().Left, thumbOnDesktop.X + vexotrack::ValueHint::Gap);
    FScreen->MouseUp(Window(), MouseButtonId::Left, nearBottom.X, nearBottom.Y);
    Run();
    EXPECT_EQ(Shown(), "");
}

// The text is drawn as the application's hints are: in a one-pixel frame, on the info colour.
TEST_F(TrackbarValueHintTest, TheHintWindowDrawsTheValueText) {
    FScreen->PressKey(Window(), VK_RIGHT);
    Run();
    ASSERT_EQ(Shown(), "45 %");
    const THintWindow* w = FBar->ValueHintWindow();
    TBitmap expected;
    expected.SetWidth(w->Width());
    expected.SetHeight(w->Height());
    TCanvas& canvas = expected.Canvas();
    canvas.Brush.SetColor(clInfoBk);
    canvas.Pen.SetColor(clWindowFrame);
    canvas.Rectangle({0, 0, w->Width(), w->Height()});
    canvas.Brush.SetStyle(bsClear);
    canvas.Font.SetColor(clInfoText);
    canvas.TextOut(3, 3, "45 %");
    int differences = 0;
    for (int y = 0; y < w->Height(); ++y)
        for (int x = 0; x < w->Width(); ++x)
            differences += FScreen->PixelAt(w->WindowHandle(), x, y) !=
                           std::as_const(expected).Surface().At(x, y);
    EXPECT_EQ(differences, 0);
}

// It goes when the trackbar loses the focus, is disabled or hidden, or ShowValueHint is
// switched off; and without ShowValueHint, as by default, no step or drag shows one.
TEST_F(TrackbarValueHintTest, ItGoesWithTheFocusAndNeverShowsWithoutShowValueHint) {
    struct Case {
        const char* What;
        std::function<void()> End;
    };
    const Case cases[] = {
        {"the focus moves on", [&] { FOther->SetFocus(); }},
        {"disabled", [&] { FBar->SetEnabled(false); }},
        {"hidden", [&] { FBar->Hide(); }},
        {"switched off", [&] { FBar->SetShowValueHint(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        FBar->SetEnabled(true);
        FBar->Show();
        FBar->SetShowValueHint(true);
        FBar->SetFocus();
        FScreen->PressKey(Window(), VK_LEFT);
        Run();
        ASSERT_NE(Shown(), "");
        c.End();
        Run();
        EXPECT_EQ(Shown(), "");
    }

    TVexoTrackBar* plain = Add<TVexoTrackBar>(FForm, 20, 120, 200, 40);
    EXPECT_EQ(plain->ShowValueHint(), TVexoTrackBar::Defaults::ShowValueHint);
    plain->SetFocus();
    Run();
    FScreen->PressKey(Window(), VK_RIGHT);
    const TPoint p = plain->ClientToWindow({100, 20});
    FScreen->Click(Window(), MouseButtonId::Left, p.X, p.Y);
    Run();
    EXPECT_EQ(plain->Position(), 3) << "the key and the page click both stepped";
    EXPECT_EQ(plain->ValueHintWindow(), nullptr);
}

} // namespace
