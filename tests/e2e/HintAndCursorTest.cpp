// Hints and pointer shapes in the real window, on a form of the tests' own shown by the form
// viewer: a hinted trackbar and a panel with the hand cursor.
#include "e2e/TrackdemoFixture.h"

#include <X11/cursorfont.h>
#include <thread>

namespace e2e {
namespace {

constexpr const char* Caption = "Hints and pointers";
constexpr int TrackX = 100, TrackY = 20; // on the trackbar at (8, 8, 200 x 40)
constexpr int PanelX = 50, PanelY = 80;  // on the panel at (8, 60, 100 x 50)
constexpr int FaceX = 180, FaceY = 90;   // on neither

class HintAndCursorTest : public TrackdemoTest {
  protected:
    SessionSettings Settings() const override {
        SessionSettings settings;
        settings.Program = FORM_VIEWER_PATH;
        settings.Arguments = {E2E_SOURCE_DIR "/HintAndCursor.dfm"};
        settings.Caption = Caption;
        settings.FaceX = FaceX;
        settings.FaceY = FaceY;
        return settings;
    }
    // Looks until `done` holds or ten seconds pass; the last answer.
    static bool Within10s(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return done();
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }
    std::string FocusedWindow() {
        return RunCommand(FSession->Display(), "xdotool getwindowfocus").Output;
    }
};

TEST_F(HintAndCursorTest, AHintShowsOverTheHintedTrackbarAfterRestingAndAPressHidesIt) {
    const std::string focusBefore = FocusedWindow();
    ASSERT_TRUE(FSession->MoveTo(Main(), TrackX, TrackY));
    const XWindow hint = FSession->FindVisibleWindow("Red channel", 10);
    ASSERT_NE(hint, 0u) << "no hint appeared";

    WindowGeometry main, geometry;
    ASSERT_TRUE(FSession->Geometry(Main(), main));
    ASSERT_TRUE(FSession->Geometry(hint, geometry));
    EXPECT_EQ(geometry.X, main.X + TrackX);
    EXPECT_EQ(geometry.Y, main.Y + TrackY + 20) << "below the pointer's picture";
    platform::Surface shot;
    EXPECT_TRUE(Eventually(
        hint,
        [](const platform::Surface& s) -> ::testing::AssertionResult {
            if (s.Width() < 10 || s.Height() < 10)
                return ::testing::AssertionFailure() << "no picture";
            if (s.At(0, 0) != 0x000000 || s.At(s.Width() - 1, s.Height() - 1) != 0x000000)
                return ::testing::AssertionFailure() << "no black frame";
            if (s.At(1, 1) != 0xFFFFE1) return ::testing::AssertionFailure() << "not clInfoBk";
            return ::testing::AssertionSuccess();
        },
        &shot));
    EXPECT_EQ(FocusedWindow(), focusBefore) << "the hint took the keyboard focus";

    ASSERT_TRUE(FSession->Xdotool("click 1"));
    EXPECT_TRUE(Within10s([&] { return FSession->FindVisibleWindow("Red channel", 0) == 0; }))
        << "the press left the hint showing";
}

TEST_F(HintAndCursorTest, ThePointerIsAHandOverThePanelWithTheHandCursorAndAnArrowBeside) {
    // The X server's own pictures of the two shapes, shown on the root window beside the form.
    ASSERT_TRUE(FSession->Xdotool("mousemove --sync 900 700"));
    const CursorPicture hand = FSession->Probe().FontCursor(XC_hand2);
    const CursorPicture arrow = FSession->Probe().FontCursor(XC_left_ptr);
    ASSERT_FALSE(hand.Pixels.empty()) << "XFixes reports no cursor picture";
    ASSERT_NE(hand, arrow);

    ASSERT_TRUE(FSession->MoveTo(Main(), PanelX, PanelY));
    EXPECT_TRUE(Within10s([&] { return FSession->Probe().Cursor() == hand; }))
        << "not a hand over the panel";
    ASSERT_TRUE(FSession->MoveTo(Main(), FaceX, FaceY));
    EXPECT_TRUE(Within10s([&] { return FSession->Probe().Cursor() == arrow; }))
        << "not an arrow beside the panel";
}

} // namespace
} // namespace e2e
