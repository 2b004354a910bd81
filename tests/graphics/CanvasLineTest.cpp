// Pen lines: the end point is never drawn, chains paint each corner once, any direction works,
// and lines reaching far outside the surface are clipped without changing their course.
#include "common/PixelArt.h"
#include "platform/graphics/Bitmap.h"
#include <climits>

using pixelart::Matches;
using pixelart::Picture;

namespace {

struct LineCase {
    const char* Name;
    TPoint From;
    TPoint To;
    Picture Expected;
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTest, PaintsFromTheStartUpToButNotIncludingTheEnd) {
    const LineCase& c = GetParam();
    TBitmap bitmap;
    bitmap.SetSize(static_cast<int>(c.Expected[0].size()), static_cast<int>(c.Expected.size()));
    bitmap.Canvas().MoveTo(c.From.X, c.From.Y);
    bitmap.Canvas().LineTo(c.To.X, c.To.Y);
    EXPECT_TRUE(Matches(bitmap, c.Expected));
    EXPECT_EQ(bitmap.Canvas().PenPos(), c.To);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, LineTest,
    ::testing::Values(
        LineCase{"Right", {1, 1}, {4, 1}, {"WWWWWW", "WKKKWW", "WWWWWW"}},
        LineCase{"Left", {4, 1}, {1, 1}, {"WWWWWW", "WWKKKW", "WWWWWW"}},
        LineCase{"Down", {1, 0}, {1, 3}, {"WKW", "WKW", "WKW", "WWW"}},
        LineCase{"Up", {1, 3}, {1, 0}, {"WWW", "WKW", "WKW", "WKW"}},
        LineCase{"PointToItself", {2, 1}, {2, 1}, {"WWWWW", "WWWWW", "WWWWW"}},
        LineCase{"DiagonalDownRight", {0, 0}, {3, 3}, {"KWWW", "WKWW", "WWKW", "WWWW"}},
        LineCase{"DiagonalUpLeft", {3, 3}, {0, 0}, {"WWWW", "WKWW", "WWKW", "WWWK"}},
        LineCase{"DiagonalUpRight", {0, 3}, {3, 0}, {"WWWW", "WWKW", "WKWW", "KWWW"}},
        LineCase{"ShallowSlope", {0, 0}, {6, 2}, {"KKWWWWW", "WWKKKWW", "WWWWWKW"}},
        LineCase{"SteepSlope", {0, 0}, {2, 6}, {"KWW", "KWW", "WKW", "WKW", "WKW", "WWK", "WWW"}},
        LineCase{"StartsOutsideTheBitmap", {-3, 1}, {2, 1}, {"WWWW", "KKWW"}},
        LineCase{"EndsOutsideTheBitmap", {2, 0}, {9, 0}, {"WWKK", "WWWW"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LineChain, PaintsEveryCornerExactlyOnce) {
    // An inverting pen would undo any pixel painted twice.
    TBitmap bitmap;
    bitmap.SetSize(6, 6);
    TCanvas& c = bitmap.Canvas();
    c.Pen.SetColor(clWhite);
    c.Pen.SetMode(pmXor);
    c.MoveTo(1, 1);
    c.LineTo(4, 1);
    c.LineTo(4, 4);
    c.LineTo(1, 4);
    c.LineTo(1, 1);
    // clang-format off
    EXPECT_TRUE(Matches(bitmap, {
                                    "WWWWWW",
                                    "WKKKKW",
                                    "WKWWKW",
                                    "WKWWKW",
                                    "WKKKKW",
                                    "WWWWWW",
                                }));
    // clang-format on
}

TEST(LineChain, BevelOfTwoRingsLeavesEachColourWhereTheLaterLinesDoNotCover) {
    // The raised bevel of a 6 x 5 image: outer ring white and black, inner ring silver and
    // gray, drawn over a red face as the thumb and tick images are built.
    TBitmap bitmap;
    bitmap.SetSize(6, 5);
    TCanvas& c = bitmap.Canvas();
    c.Brush.SetColor(clRed);
    c.FillRect({0, 0, 6, 5});
    const int w = 6, h = 5;
    c.Pen.SetColor(clWhite);
    c.MoveTo(0, h - 1);
    c.LineTo(0, 0);
    c.LineTo(w - 1, 0);
    c.Pen.SetColor(clBlack);
    c.LineTo(w - 1, h - 1);
    c.LineTo(0, h - 1);
    c.Pen.SetColor(clSilver);
    c.MoveTo(1, h - 2);
    c.LineTo(1, 1);
    c.LineTo(w - 2, 1);
    c.Pen.SetColor(clGray);
    c.LineTo(w - 2, h - 2);
    c.LineTo(1, h - 2);
    // clang-format off
    EXPECT_TRUE(Matches(bitmap, {
                                    "WWWWWK",
                                    "WSSSGK",
                                    "WSRRGK",
                                    "WSGGGK",
                                    "WKKKKK",
                                }));
    // clang-format on
}

TEST(LineClipping, FarAwayEndsKeepTheLineOnItsCourse) {
    // A line through the bitmap from far outside paints the same pixels as the same line
    // drawn from nearby: clipping does not bend it.
    TBitmap far, near;
    far.SetSize(8, 8);
    near.SetSize(8, 8);
    far.Canvas().MoveTo(-1000000, -500000);
    far.Canvas().LineTo(1000000, 500000);
    near.Canvas().MoveTo(-20, -10);
    near.Canvas().LineTo(20, 10);
    EXPECT_TRUE(Matches(far, pixelart::Render(near)));
    // clang-format off
    EXPECT_TRUE(Matches(near, {
                                  "KWWWWWWW",
                                  "WKKWWWWW",
                                  "WWWKKWWW",
                                  "WWWWWKKW",
                                  "WWWWWWWK",
                                  "WWWWWWWW",
                                  "WWWWWWWW",
                                  "WWWWWWWW",
                              }));
    // clang-format on
}

TEST(LineClipping, ExtremeCoordinatesDrawOnlyTheVisiblePartAndReturnPromptly) {
    TBitmap bitmap;
    bitmap.SetSize(4, 3);
    TCanvas& c = bitmap.Canvas();
    c.MoveTo(INT_MIN, 1);
    c.LineTo(INT_MAX, 1);
    c.MoveTo(INT_MAX, INT_MAX);
    c.LineTo(INT_MIN, INT_MIN);
    c.MoveTo(2, INT_MIN);
    c.LineTo(2, INT_MAX);
    // clang-format off
    EXPECT_TRUE(Matches(bitmap, {
                                    "KWKW",
                                    "KKKK",
                                    "WWKW",
                                }));
    // clang-format on
}

TEST(LinePen, ClearPenDrawsNothingButMovesThePen) {
    TBitmap bitmap;
    bitmap.SetSize(3, 1);
    bitmap.Canvas().Pen.SetStyle(psClear);
    bitmap.Canvas().LineTo(3, 0);
    EXPECT_TRUE(Matches(bitmap, {"WWW"}));
    EXPECT_EQ(bitmap.Canvas().PenPos(), (TPoint{3, 0}));
}

TEST(LinePen, SystemColourIsLookedUpWhenTheLineIsDrawn) {
    TBitmap bitmap;
    bitmap.SetSize(3, 1);
    bitmap.Canvas().Pen.SetColor(clBtnShadow);
    SetSysColor(16, clRed);
    bitmap.Canvas().LineTo(2, 0);
    ResetSysColors();
    EXPECT_TRUE(Matches(bitmap, {"RRW"}));
}

} // namespace
