// Positions and sizes anywhere in the Integer range: nothing overflows, what is in sight comes
// out exact, and a control that leaves the sight uncovers its old place.
#include "ControlProbes.h"
#include <climits>

using namespace probes;
using pixelart::Matches;

namespace {

void Fill(TCanvas& c, const TRect& r, TColor color) {
    c.Brush.SetColor(color);
    c.FillRect(r);
}

class ExtremeCoordinatesTest : public DesktopTest {
  protected:
    // A white form 8 x 5 with a silver panel at (1, 1), 6 x 3, holding a black child at
    // (1, 0), 3 x 2, that fills everything it may.
    void MakeNested() {
        MakeForm(8, 5, clWhite);
        FPanel = Add("Panel", Bounds(1, 1, 6, 3));
        FPanel->SetColor(clSilver);
        FChild = Add("Child", Bounds(1, 0, 3, 2), FPanel);
        FChild->Painter = [](TCanvas& c) {
            Fill(c, Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), clBlack);
        };
        Open();
    }
    Probe* FPanel = nullptr;
    Probe* FChild = nullptr;
};

// clang-format off
const pixelart::Picture AtHome = {
    "WWWWWWWW",
    "WSKKKSSW",
    "WSKKKSSW",
    "WSSSSSSW",
    "WWWWWWWW",
};
const pixelart::Picture Gone = {
    "WWWWWWWW",
    "WSSSSSSW",
    "WSSSSSSW",
    "WSSSSSSW",
    "WWWWWWWW",
};
const pixelart::Picture FillsThePanel = {
    "WWWWWWWW",
    "WKKKKKKW",
    "WKKKKKKW",
    "WKKKKKKW",
    "WWWWWWWW",
};
// clang-format on

struct Place {
    const char* Name;
    int Left, Top, Width, Height;
    bool FillsThePanel; // else it is out of sight
};

class ExtremePlaces : public ExtremeCoordinatesTest, public ::testing::WithParamInterface<Place> {};

// The move repaints the place the child leaves; drawing on a child out of sight reaches no
// pixel; the move back shows it again. The bounds read back as written.
TEST_P(ExtremePlaces, AChildMovedThereUncoversItsPlaceAndComesBack) {
    const Place& p = GetParam();
    MakeNested();
    ASSERT_TRUE(Matches(Presented(), {0, 0}, AtHome));
    FChild->SetBounds(p.Left, p.Top, p.Width, p.Height);
    Run();
    EXPECT_EQ((std::vector<int>{FChild->Left(), FChild->Top(), FChild->Width(), FChild->Height()}),
              (std::vector<int>{p.Left, p.Top, p.Width, p.Height}));
    EXPECT_TRUE(Matches(Presented(), {0, 0}, p.FillsThePanel ? FillsThePanel : Gone));
    Fill(FChild->Canvas(), Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), clRed);
    Run();
    // clang-format off
    EXPECT_TRUE(Matches(Presented(), {0, 0}, p.FillsThePanel ? pixelart::Picture{
        "WWWWWWWW",
        "WRRRRRRW",
        "WRRRRRRW",
        "WRRRRRRW",
        "WWWWWWWW",
    } : Gone));
    // clang-format on
    FChild->SetBounds(1, 0, 3, 2);
    Run();
    EXPECT_TRUE(Matches(Presented(), {0, 0}, AtHome));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtremePlaces,
    ::testing::Values(Place{"LeftEnd", INT_MIN, 0, 3, 2, false},
                      Place{"RightEnd", INT_MAX, 0, 3, 2, false},
                      Place{"TopEnd", 1, INT_MIN, 3, 2, false},
                      Place{"BottomEnd", 1, INT_MAX, 3, 2, false},
                      Place{"WidestFromTheLeftEnd", INT_MIN, INT_MIN, INT_MAX, INT_MAX, false},
                      Place{"WidestFromTheRightEnd", INT_MAX, INT_MAX, INT_MAX, INT_MAX, false},
                      Place{"WidestEndingJustOutOfSight", INT_MIN + 1, INT_MIN + 1, INT_MAX, INT_MAX, false},
                      Place{"WidestFromJustBefore", -1, -1, INT_MAX, INT_MAX, true}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

// While a control holds the capture every mouse event reaches it, however far away; its client
// coordinates are exact where they fit and held at the ends of the range where they do not.
struct FarMouse {
    const char* Name;
    TPoint PanelAt, ChildAt, Event, Expected;
};

class FarMouseEvents : public ExtremeCoordinatesTest,
                       public ::testing::WithParamInterface<FarMouse> {};

TEST_P(FarMouseEvents, ReachTheCapturingControlInItsClientCoordinates) {
    const FarMouse& c = GetParam();
    MakeNested();
    FPanel->SetBounds(c.PanelAt.X, c.PanelAt.Y, 6, 3);
    FChild->SetBounds(c.ChildAt.X, c.ChildAt.Y, 3, 2);
    Run();
    Desktop().SetCaptureControl(FChild);
    FLog.clear();
    using platform::EventType;
    Desktop().DispatchEvent(
        {.Type = EventType::MouseMove, .Window = Window(), .X = c.Event.X, .Y = c.Event.Y});
    Desktop().DispatchEvent(
        {.Type = EventType::MouseUp, .Window = Window(), .X = c.Event.X, .Y = c.Event.Y});
    const std::string at = std::to_string(c.Expected.X) + "," + std::to_string(c.Expected.Y);
    EXPECT_THAT(FLog, ::testing::ElementsAre("Child:Move " + at, "Child:Up L " + at));
    EXPECT_EQ(Desktop().CaptureControl(), nullptr);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, FarMouseEvents,
    ::testing::Values(
        FarMouse{"InSightPointerAtTheEnds", {1, 1}, {1, 0}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MAX - 1}},
        FarMouse{"ChildAtTheEndsPointerAtTheOtherEnds", {0, 0}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MIN}},
        FarMouse{"ChildAtTheLeftEndPointerJustBeforeTheWindow", {0, 0}, {INT_MIN, 0}, {-1, 3}, {INT_MAX, 3}},
        // The child's origin lies beyond the range, at 2 x 2147483647, and still maps exactly.
        FarMouse{"OriginBeyondTheRange", {INT_MAX, 5}, {INT_MAX, -5}, {INT_MAX, 3}, {INT_MIN + 1, 3}}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

} // namespace
