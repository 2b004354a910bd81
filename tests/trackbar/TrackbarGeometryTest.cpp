// The trackbar's geometry: the cached track, the value-to-pixel mapping and the drag mapping.
#include "TrackbarProbe.h"
#include <climits>

namespace {

// Checks the trackbar's pixel arithmetic on bars without a window, each held by an Owned that
// frees it when the test ends. A test changes a property or two and reads the geometry back: the
// travel, margin and track first, then the positions of thumb and ticks derived from them. The
// drag tests run the mapping the other way, from a pointer to a value, and let SetPosition clamp
// the result. The last tests push range, thumb and track sizes to the limits of int, where results
// must be held and not wrap.
struct Owned {
    ProbeTrackBar* Bar = Create<ProbeTrackBar>(nullptr);
    ~Owned() { Free(Bar); }
    ProbeTrackBar* operator->() const { return Bar; }
};

// Without a window the size writers send no size notification; the orientation writer then
// rebuilds the geometry for the new shape.
void MakeVertical(ProbeTrackBar* bar, int width, int height) {
    bar->SetBounds(0, 0, width, height);
    bar->SetOrientation(toVertical);
}

// Includes both Min and Max. It is meant for short ranges: with Max at INT_MAX the loop variable
// would run past the int range.
std::vector<int> TickPixels(ProbeTrackBar* bar) {
    std::vector<int> pixels;
    for (int v = bar->Min(); v <= bar->Max(); ++v)
        pixels.push_back(bar->TickPixel(v));
    return pixels;
}

// Returns the thumb's corner along the direction of travel, so horizontal and vertical bars can be
// compared in the same way.
std::vector<int> ThumbLeads(ProbeTrackBar* bar, std::initializer_list<int> values) {
    std::vector<int> leads;
    for (int v : values) {
        const TPoint corner = bar->ThumbCorner(v);
        leads.push_back(bar->Orientation() == toVertical ? corner.Y : corner.X);
    }
    return leads;
}

TEST(TrackbarGeometry, DefaultControlGivesTheFirstWorkedExample) {
    Owned bar;
    EXPECT_EQ(bar->ThumbOffset(), 5);
    // The length of 150 less the thumb size of 20. The track starts at margin plus thumb offset, 5
    // + 5 = 10, and ends at 10 + 130 = 140.
    EXPECT_EQ(bar->Travel(), 130);
    EXPECT_EQ(bar->Margin(), 5);
    EXPECT_EQ(bar->TrackRect(), Rect(10, 20, 140, 30));
    // 7 x 130 div 10 = 91. Thumb corners add the margin of 5 to the scaled value and ticks add 10,
    // so value 5 gives 70 and 75.
    EXPECT_EQ(bar->ScaledValue(7), 91);
    EXPECT_EQ(ThumbLeads(bar.Bar, {0, 1, 2, 5, 10}), (std::vector<int>{5, 18, 31, 70, 135}));
    EXPECT_EQ(bar->ThumbCorner(3).Y, 15);
    EXPECT_EQ(TickPixels(bar.Bar),
              (std::vector<int>{10, 23, 36, 49, 62, 75, 88, 101, 114, 127, 140}));
    EXPECT_EQ(bar->TickRowStart(false), 2);
    EXPECT_EQ(bar->TickRowStart(true), 42);
}

TEST(TrackbarGeometry, VerticalControlGivesTheSecondWorkedExample) {
    Owned bar;
    MakeVertical(bar.Bar, 55, 217);
    // Turning the bar swaps the sides of the thumb picture; the travel is then the height less the
    // thumb size, 217 - 20 = 197.
    EXPECT_EQ(bar->ThumbBitmap()->Width(), 20);
    EXPECT_EQ(bar->ThumbBitmap()->Height(), 10);
    EXPECT_EQ(bar->ThumbOffset(), 5);
    EXPECT_EQ(bar->Travel(), 197);
    EXPECT_EQ(bar->Margin(), 5);
    EXPECT_EQ(bar->TrackRect(), Rect(22, 10, 32, 207));
    EXPECT_EQ(ThumbLeads(bar.Bar, {10, 5, 0}), (std::vector<int>{5, 103, 202}));
    EXPECT_EQ(bar->ThumbCorner(5).X, 17);
    // The vertical bar has Max at the top, so pixels fall as values rise. They follow 10 + (10 -
    // v) x 197 div 10: value 5 gives 10 + 98 = 108, with the fraction dropped.
    EXPECT_EQ(TickPixels(bar.Bar),
              (std::vector<int>{207, 187, 167, 147, 128, 108, 88, 69, 49, 29, 10}));
    EXPECT_EQ(bar->TickRowStart(false), 2);
    EXPECT_EQ(bar->TickRowStart(true), 47);
}

TEST(TrackbarGeometry, ShiftedRangeTakesThePixelsOfTheDefaultRange) {
    Owned bar;
    bar->SetMax(15);
    bar->SetMin(5);
    // Only the distance from Min matters: 5 to 15 spans ten steps like 0 to 10, so value 5 sits at
    // pixel 10.
    EXPECT_EQ(TickPixels(bar.Bar),
              (std::vector<int>{10, 23, 36, 49, 62, 75, 88, 101, 114, 127, 140}));
    EXPECT_EQ(ThumbLeads(bar.Bar, {5, 15}), (std::vector<int>{5, 135}));
    EXPECT_EQ(bar->TrackRect(), Rect(10, 20, 140, 30));
}

TEST(TrackbarGeometry, OddThumbSizeLeavesTheExtraPixelAfterTheTravel) {
    Owned bar;
    bar->SetThumbSize(21);
    EXPECT_EQ(bar->ThumbBitmap()->Width(), 10);
    EXPECT_EQ(bar->ThumbOffset(), 5);
    EXPECT_EQ(bar->Margin(), 5);
    // 150 - 21 = 129, while half the thumb size is still 10 after integer division. The track
    // therefore runs from 10 to 139, leaving 10 pixels before it and 11 after.
    EXPECT_EQ(bar->Travel(), 129);
    EXPECT_EQ(bar->TrackRect().Left, 10);
    EXPECT_EQ(bar->TrackRect().Right, 139);
}

TEST(TrackbarGeometry, OddTrackSizeGivesATrackOnePixelThinner) {
    Owned bar;
    bar->SetTrackSize(5);
    // Half of 5 is taken as 2 on each side of the centre line at 25, which gives a thickness of 4.
    EXPECT_EQ(bar->TrackRect().Top, 23);
    EXPECT_EQ(bar->TrackRect().Bottom, 27);
}

TEST(TrackbarGeometry, LargePointerTakesThePicturesExtent) {
    Owned bar;
    bar->SetThumbStyle(tsLargePointer);
    // The style brings its own thumb size of 16 in place of 20. Half of it equals the thumb offset
    // of 8, so no margin remains and the travel grows to 134.
    EXPECT_EQ(bar->ThumbSize(), 16);
    EXPECT_EQ(bar->ThumbOffset(), 8);
    EXPECT_EQ(bar->Margin(), 0);
    EXPECT_EQ(bar->Travel(), 134);
    EXPECT_EQ(bar->TrackRect().Left, 8);
    EXPECT_EQ(bar->TrackRect().Right, 142);
    EXPECT_EQ(ThumbLeads(bar.Bar, {0, 5, 10}), (std::vector<int>{0, 67, 134}));
    EXPECT_EQ(bar->ThumbCorner(0).Y, 13);
    EXPECT_EQ(TickPixels(bar.Bar),
              (std::vector<int>{8, 21, 34, 48, 61, 75, 88, 101, 115, 128, 142}));
}

TEST(TrackbarGeometry, UserDrawnThumbIsASquareCentredOnItsValue) {
    Owned bar;
    bar->SetThumbStyle(tsUserDrawn);
    // The offset is half the thumb size of 20, so the margin falls to 0 and the thumb's corner
    // starts at the edge. The ticks keep the pixels of the default bar, 10 and 140.
    EXPECT_EQ(bar->ThumbOffset(), 10);
    EXPECT_EQ(bar->Margin(), 0);
    EXPECT_EQ(ThumbLeads(bar.Bar, {0, 10}), (std::vector<int>{0, 130}));
    EXPECT_EQ(bar->TickPixel(0), 10);
    EXPECT_EQ(bar->TickPixel(10), 140);
}

TEST(TrackbarGeometry, WritingMinOrMaxLeavesTheCachedGeometry) {
    Owned bar;
    bar->SetMax(1000);
    bar->SetMin(-1000);
    // The travel depends on the bar's length and the thumb, not on the range, so a new Min or Max
    // needs no new calculation.
    EXPECT_EQ(bar->Travel(), 130);
    EXPECT_EQ(bar->Margin(), 5);
    EXPECT_EQ(bar->TrackRect(), Rect(10, 20, 140, 30));
    EXPECT_EQ(bar->CountOf("CalcTrackRect"), 1); // the one of construction
}

// The value for a dragged pointer, before SetPosition clamps it, and after.
struct DragCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits,
    // hence "HMinus20" and not "H-20".
    const char* Name;
    bool Vertical;
    int Pointer; // X when horizontal, Y when vertical
    int Unclamped;
    int Position;
};

class TrackbarDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(TrackbarDrag, MapsThePointerAndSetPositionClampsIt) {
    const DragCase& c = GetParam();
    Owned bar;
    if (c.Vertical) MakeVertical(bar.Bar, 55, 217);
    // The coordinate across the travel is 999, far outside the bar, to show that it has no
    // influence.
    const int value =
        c.Vertical ? bar->ValueFromPointer(999, c.Pointer) : bar->ValueFromPointer(c.Pointer, 999);
    // Division drops the fraction towards zero: at X = -6, -10 div 130 is 0, while at X = -20,
    // -150 div 130 is -1. At INT_MAX the sum X + 5 no longer fits an int, so the expected value
    // needs wider arithmetic.
    EXPECT_EQ(value, c.Unclamped);
    bar->SetPosition(value);
    EXPECT_EQ(bar->Position(), c.Position);
}

// Horizontal: (X + 5) x 10 div 130. Vertical: 10 - (Y + 5) x 10 div 197.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackbarDrag,
    ::testing::Values(DragCase{"H60", false, 60, 5, 5}, DragCase{"H7", false, 7, 0, 0},
                      DragCase{"H8", false, 8, 1, 1}, DragCase{"HMinus20", false, -20, -1, 0},
                      DragCase{"HMinus6", false, -6, 0, 0}, DragCase{"H200", false, 200, 15, 10},
                      DragCase{"HAtTravel", false, 125, 10, 10},
                      DragCase{"HFarBeyond", false, INT_MAX, 165191050, 10},
                      DragCase{"HFarBefore", false, INT_MIN, -165191049, 0},
                      DragCase{"V98", true, 98, 5, 5}, DragCase{"V250", true, 250, -2, 0},
                      DragCase{"VMinus6", true, -6, 10, 10},
                      DragCase{"VMinus400", true, -400, 30, 10},
                      DragCase{"VAtTravel", true, 192, 0, 0},
                      DragCase{"VFarBelow", true, INT_MAX, -109009312, 0},
                      DragCase{"VFarAbove", true, INT_MIN, 109009331, 10}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Limits the callers should respect: no crash, no overflow, a sensible answer. ---

TEST(TrackbarGeometryLimits, EqualMinAndMaxPutEveryValueAtTheStart) {
    Owned bar;
    // Min is 0 by default, so the range now has no width and scaling by it would divide by zero;
    // the answers are the start of the track and the one value left.
    bar->SetMax(0);
    for (int v : {INT_MIN, -1, 0, 1, INT_MAX}) {
        EXPECT_EQ(bar->ScaledValue(v), 0) << v;
        EXPECT_EQ(bar->TickPixel(v), 10) << v;
        EXPECT_EQ(bar->ThumbCorner(v).X, 5) << v;
    }
    EXPECT_EQ(bar->ValueFromPointer(100, 0), 0);
}

TEST(TrackbarGeometryLimits, ThumbAsLongAsTheControlLeavesNoTravelAndDraggingKeepsTheValue) {
    Owned bar;
    bar->SetPosition(4);
    // 150 leaves a travel of 0 and 400 one of -250. A pointer cannot be mapped on either, so the
    // current Position comes back and a drag changes nothing.
    for (int thumbSize : {150, 400}) {
        bar->SetThumbSize(thumbSize);
        EXPECT_EQ(bar->Travel(), 150 - thumbSize);
        EXPECT_EQ(bar->ValueFromPointer(75, 25), 4);
        EXPECT_EQ(bar->ValueFromPointer(-75, 25), 4);
    }
}

TEST(TrackbarGeometryLimits, TheWidestRangeMapsWithoutOverflow) {
    Owned bar;
    bar->SetMax(INT_MAX);
    bar->SetMin(INT_MIN);
    EXPECT_EQ(bar->ScaledValue(INT_MIN), 0);
    EXPECT_EQ(bar->ScaledValue(INT_MAX), 130);
    // The range spans 4294967295, more than an int can hold. 0 lies 2147483648 above Min, and that
    // times 130, divided by the span, gives 65.
    EXPECT_EQ(bar->ScaledValue(0), 65);
    EXPECT_EQ(bar->ValueFromPointer(-5, 0), INT_MIN);
    EXPECT_EQ(bar->ValueFromPointer(125, 0), INT_MAX);
    // 60 + 5 is half of the travel of 130, so the result is -1, just below the middle of the
    // range.
    EXPECT_EQ(bar->ValueFromPointer(60, 0), -2147483648LL + 65LL * 4294967295LL / 130);
    EXPECT_EQ(bar->ValueFromPointer(INT_MAX, 0), INT_MAX); // far beyond: held, not wrapped
    EXPECT_EQ(bar->ValueFromPointer(INT_MIN, 0), INT_MIN);
}

TEST(TrackbarGeometryLimits, ExtremeSizesAreHeldToTheIntegerRange) {
    Owned bar;
    bar->SetThumbStyle(tsUserDrawn);
    bar->SetThumbSize(INT_MIN);
    // 150 less INT_MIN is beyond the int range, so the travel is held at INT_MAX.
    EXPECT_EQ(bar->Travel(), INT_MAX);
    EXPECT_TRUE(bar->ThumbBitmap()->Empty());
    bar->SetThumbSize(INT_MAX);
    EXPECT_EQ(bar->Travel(), 150 - INT_MAX);
    // The thumb size itself is kept, as the travel shows, but the picture is capped so that a huge
    // size asks for no huge image.
    EXPECT_EQ(bar->ThumbBitmap()->Width(), TVexoTrackBar::MaxImageExtent);
    bar->SetTrackSize(INT_MIN);
    // Half of INT_MIN is -(INT_MAX / 2 + 1); taking that from the centre line at 25 puts the top
    // far below it, still within int.
    EXPECT_EQ(bar->TrackRect().Top, 25 + INT_MAX / 2 + 1);
    bar->SetMax(INT_MAX);
    bar->SetMin(INT_MIN);
    EXPECT_EQ(bar->ValueFromPointer(INT_MAX, 0), 0); // no travel: the value stays
}

} // namespace
