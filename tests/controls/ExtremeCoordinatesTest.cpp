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
        panel = Add("Panel", Bounds(1, 1, 6, 3));
        panel->SetColor(clSilver);
        child = Add("Child", Bounds(1, 0, 3, 2), panel);
        child->painter = [](TCanvas& c) {
            Fill(c, Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), clBlack);
        };
        Open();
    }
    Probe* panel = nullptr;
    Probe* child = nullptr;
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
    const char* name;
    int left, top, width, height;
    bool fillsThePanel; // else it is out of sight
};

class ExtremePlaces : public ExtremeCoordinatesTest, public ::testing::WithParamInterface<Place> {};

// The move repaints the place the child leaves; drawing on a child out of sight reaches no
// pixel; the move back shows it again. The bounds read back as written.
TEST_P(ExtremePlaces, AChildMovedThereUncoversItsPlaceAndComesBack) {
    const Place& p = GetParam();
    MakeNested();
    ASSERT_TRUE(Matches(Presented(), {0, 0}, AtHome));
    child->SetBounds(p.left, p.top, p.width, p.height);
    Run();
    EXPECT_EQ((std::vector<int>{child->Left(), child->Top(), child->Width(), child->Height()}),
              (std::vector<int>{p.left, p.top, p.width, p.height}));
    EXPECT_TRUE(Matches(Presented(), {0, 0}, p.fillsThePanel ? FillsThePanel : Gone));
    Fill(child->Canvas(), Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), clRed);
    Run();
    // clang-format off
    EXPECT_TRUE(Matches(Presented(), {0, 0}, p.fillsThePanel ? pixelart::Picture{
        "WWWWWWWW",
        "WRRRRRRW",
        "WRRRRRRW",
        "WRRRRRRW",
        "WWWWWWWW",
    } : Gone));
    // clang-format on
    child->SetBounds(1, 0, 3, 2);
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
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// While a control holds the capture every mouse event reaches it, however far away; its client
// coordinates are exact where they fit and held at the ends of the range where they do not.
struct FarMouse {
    const char* name;
    TPoint panelAt, childAt, event, expected;
};

class FarMouseEvents : public ExtremeCoordinatesTest,
                       public ::testing::WithParamInterface<FarMouse> {};

TEST_P(FarMouseEvents, ReachTheCapturingControlInItsClientCoordinates) {
    const FarMouse& c = GetParam();
    MakeNested();
    panel->SetBounds(c.panelAt.X, c.panelAt.Y, 6, 3);
    child->SetBounds(c.childAt.X, c.childAt.Y, 3, 2);
    Run();
    desktop().SetCaptureControl(child);
    log.clear();
    using platform::EventType;
    desktop().DispatchEvent(
        {.type = EventType::MouseMove, .window = Window(), .x = c.event.X, .y = c.event.Y});
    desktop().DispatchEvent(
        {.type = EventType::MouseUp, .window = Window(), .x = c.event.X, .y = c.event.Y});
    const std::string at = std::to_string(c.expected.X) + "," + std::to_string(c.expected.Y);
    EXPECT_THAT(log, ::testing::ElementsAre("Child:Move " + at, "Child:Up L " + at));
    EXPECT_EQ(desktop().CaptureControl(), nullptr);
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
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
