// Fills and rectangles: right column and bottom row left out, outline with the pen and inside
// with the brush, pattern brushes aligned to the canvas origin, clear brushes.
#include "common/PixelArt.h"
#include "platform/graphics/Bitmap.h"

using pixelart::Matches;

namespace {

// Draws fills and rectangles on small surfaces and compares the whole picture, so a missing pixel
// and a surplus one both fail. Plain fills come first, then rectangles, whose outline belongs to
// the pen and whose inside belongs to the brush. The pattern tests then pin down which pattern
// pixel lands where: the canvas coordinate modulo the pattern size decides, not the corner of the
// fill or of the surface. A brush is given the pattern by address, so the pattern bitmap is kept
// alive for as long as the brush draws with it.
TEST(FillRect, PaintsFromLeftTopUpToButNotIncludingRightAndBottom) {
    TBitmap bitmap;
    bitmap.SetSize(5, 4);
    bitmap.Canvas().Brush.SetColor(clNavy);
    bitmap.Canvas().FillRect({1, 1, 4, 3});
    // clang-format off
    EXPECT_TRUE(Matches(bitmap, {
                                    "WWWWW",
                                    "WNNNW",
                                    "WNNNW",
                                    "WWWWW",
                                }));
    // clang-format on
}

// The three cases are zero width, zero height and swapped corners. Swapped corners are not put in
// order: doing so would paint (0, 0) to (2, 2).
TEST(FillRect, EmptyOrInvertedRectanglesPaintNothing) {
    TBitmap bitmap;
    bitmap.SetSize(3, 3);
    TCanvas& c = bitmap.Canvas();
    c.Brush.SetColor(clBlack);
    for (const TRect& r : {TRect{1, 1, 1, 3}, TRect{1, 1, 3, 1}, TRect{2, 2, 0, 0}})
        c.FillRect(r);
    EXPECT_TRUE(Matches(bitmap, {"WWW", "WWW", "WWW"}));
}

TEST(FillRect, ClearBrushPaintsNothing) {
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    // Black is set so that a fill that ignored the clear style would show on the white bitmap.
    bitmap.Canvas().Brush.SetColor(clBlack);
    bitmap.Canvas().Brush.SetStyle(bsClear);
    bitmap.Canvas().FillRect({0, 0, 2, 2});
    EXPECT_TRUE(Matches(bitmap, {"WW", "WW"}));
}

// The outline lies inside the given rectangle: with right 6 and bottom 4 it runs along columns 1
// and 5 and rows 0 and 3, leaving columns 2 to 4 of rows 1 and 2 to the brush.
TEST(Rectangle, OutlinesWithThePenAndFillsInsideWithTheBrush) {
    TBitmap bitmap;
    bitmap.SetSize(7, 5);
    TCanvas& c = bitmap.Canvas();
    c.Pen.SetColor(clBlack);
    c.Brush.SetColor(clRed);
    c.Rectangle(1, 0, 6, 4);
    // clang-format off
    EXPECT_TRUE(Matches(bitmap, {
                                    "WKKKKKW",
                                    "WKRRRKW",
                                    "WKRRRKW",
                                    "WKKKKKW",
                                    "WWWWWWW",
                                }));
    // clang-format on
}

TEST(Rectangle, NarrowRectanglesAreAllOutlineAndInvertingPensTouchEachPixelOnce) {
    struct Case {
        TRect R;
        pixelart::Picture Expected;
    };
    // In the first three cases opposite sides coincide or touch and no inside is left. Only the 3
    // x 3 case has an inner pixel.
    for (const Case& c :
         {Case{{0, 0, 1, 3}, {"KWW", "KWW", "KWW"}}, Case{{0, 0, 2, 2}, {"KKW", "KKW", "WWW"}},
          Case{{0, 1, 3, 2}, {"WWW", "KKK", "WWW"}}, Case{{0, 0, 3, 3}, {"KKK", "KWK", "KKK"}}}) {
        TBitmap bitmap;
        bitmap.SetSize(3, 3);
        bitmap.Canvas().Pen.SetColor(clWhite);
        // White XOR white gives black, and a second pass over the same pixel would give white
        // again, so a side drawn twice shows as a gap.
        bitmap.Canvas().Pen.SetMode(pmXor);
        // With a clear brush the inside keeps its colour, so what changes comes from the pen
        // alone.
        bitmap.Canvas().Brush.SetStyle(bsClear);
        bitmap.Canvas().Rectangle(c.R);
        EXPECT_TRUE(Matches(bitmap, c.Expected))
            << "rectangle " << c.R.Left << "," << c.R.Top << "," << c.R.Right << "," << c.R.Bottom;
    }
}

// An 8 x 8 pattern with one black pixel at (0, 0): where the black pixels land shows where
// the pattern is anchored.
void LoadMarkerPattern(TBitmap& pattern) {
    pattern.SetSize(8, 8);
    // A newly sized bitmap is white, so the marker is the only pixel that has to be written; zero
    // is black.
    pattern.Surface().At(0, 0) = 0;
}

TEST(PatternBrush, RepeatsEveryEightPixelsFromTheCanvasOrigin) {
    TBitmap pattern, bitmap;
    LoadMarkerPattern(pattern);
    bitmap.SetSize(10, 10);
    // The red ground proves that the white pattern pixels are painted too and not treated as
    // transparent.
    bitmap.Surface().Fill(ColorToPixel(clRed));
    bitmap.Canvas().Brush.SetBitmap(&pattern);
    // Columns and rows 0 and 8 have remainder 0 by 8, so the marker appears at four places in the
    // 10 x 10 area.
    bitmap.Canvas().FillRect({0, 0, 10, 10});
    // clang-format off
    EXPECT_TRUE(Matches(bitmap, {
                                    "KWWWWWWWKW",
                                    "WWWWWWWWWW",
                                    "WWWWWWWWWW",
                                    "WWWWWWWWWW",
                                    "WWWWWWWWWW",
                                    "WWWWWWWWWW",
                                    "WWWWWWWWWW",
                                    "WWWWWWWWWW",
                                    "KWWWWWWWKW",
                                    "WWWWWWWWWW",
                                }));
    // clang-format on
}

TEST(PatternBrush, StaysAnchoredToTheOriginOfAnOffsetClippedCanvas) {
    // A control's canvas: origin (3, 2) on a window surface, clipped to the control's 12 x 11
    // area. The fill starts off the pattern grid and partly outside the clip.
    TBitmap pattern;
    LoadMarkerPattern(pattern);
    // The surface extends one column and one row beyond the clipped area, so spilling over on any
    // side would overwrite red.
    platform::Surface window(16, 14, ColorToPixel(clRed));
    TCanvas canvas;
    canvas.Attach(&window, {3, 2}, {0, 0, 12, 11});
    canvas.Brush.SetBitmap(&pattern);
    // Markers fall on canvas 0 and 8, which are surface columns 3 and 11 and rows 2 and 10.
    // Anchored at the fill's left edge of -9, they would fall on canvas columns -1 and 7 instead.
    canvas.FillRect({-9, -1, 20, 20});
    // clang-format off
    EXPECT_TRUE(Matches(window, {0, 0}, {
                                            "RRRRRRRRRRRRRRRR",
                                            "RRRRRRRRRRRRRRRR",
                                            "RRRKWWWWWWWKWWWR",
                                            "RRRWWWWWWWWWWWWR",
                                            "RRRWWWWWWWWWWWWR",
                                            "RRRWWWWWWWWWWWWR",
                                            "RRRWWWWWWWWWWWWR",
                                            "RRRWWWWWWWWWWWWR",
                                            "RRRWWWWWWWWWWWWR",
                                            "RRRWWWWWWWWWWWWR",
                                            "RRRKWWWWWWWKWWWR",
                                            "RRRWWWWWWWWWWWWR",
                                            "RRRWWWWWWWWWWWWR",
                                            "RRRRRRRRRRRRRRRR",
                                        }));
    // clang-format on
}

TEST(PatternBrush, NegativeCanvasCoordinatesTakeNonNegativeRemainders) {
    TBitmap pattern;
    LoadMarkerPattern(pattern);
    platform::Surface window(6, 6, ColorToPixel(clRed));
    TCanvas canvas;
    canvas.Attach(&window, {2, 2}); // the surface shows canvas (-2, -2) to (3, 3)
    canvas.Brush.SetBitmap(&pattern);
    // In C++ -2 % 8 is -2, which is no valid pattern column; the remainder needed is 6. The one
    // marker in view then lies at canvas (0, 0), surface (2, 2).
    canvas.FillRect({-2, -2, 4, 4});
    EXPECT_TRUE(
        Matches(window, {0, 0}, {"WWWWWW", "WWWWWW", "WWKWWW", "WWWWWW", "WWWWWW", "WWWWWW"}));
}

TEST(PatternBrush, ASmallerBitmapRepeatsAtItsOwnSize) {
    TBitmap pattern, bitmap;
    pixelart::Load(pattern, {"KW", "WR"});
    bitmap.SetSize(5, 3);
    bitmap.Canvas().Brush.SetBitmap(&pattern);
    // The remainder is taken by the bitmap's own 2 x 2 size: column 4 takes pattern column 0, and
    // row 2 repeats row 0.
    bitmap.Canvas().FillRect({0, 0, 5, 3});
    EXPECT_TRUE(Matches(bitmap, {"KWKWK", "WRWRW", "KWKWK"}));
}

TEST(PatternBrush, AssigningStyleOrColourDropsThePattern) {
    TBitmap pattern;
    LoadMarkerPattern(pattern);
    TBrush brush;
    brush.SetBitmap(&pattern);
    brush.SetColor(clBlue);
    EXPECT_EQ(brush.Bitmap(), nullptr);
    // The pattern is set again because the colour assignment has already dropped it, so the style
    // assignment is tested on its own.
    brush.SetBitmap(&pattern);
    brush.SetStyle(bsSolid);
    EXPECT_EQ(brush.Bitmap(), nullptr);

    TBitmap bitmap;
    bitmap.SetSize(2, 1);
    // The same rule is checked by drawing: had the pattern survived, the result would be KW
    // instead of solid blue.
    bitmap.Canvas().Brush.SetBitmap(&pattern);
    bitmap.Canvas().Brush.SetColor(clBlue);
    bitmap.Canvas().FillRect({0, 0, 2, 1});
    EXPECT_TRUE(Matches(bitmap, {"BB"}));
}

TEST(Rectangle, InsideOfARectangleUsesThePatternBrush) {
    TBitmap pattern, bitmap;
    pixelart::Load(pattern, {"SG", "GS"});
    bitmap.SetSize(5, 4);
    bitmap.Canvas().Brush.SetBitmap(&pattern);
    // The inside starts at canvas (1, 1), which takes pattern pixel (1, 1), an S; (2, 1) takes
    // pattern pixel (0, 1), a G. The outline is drawn with the default black pen.
    bitmap.Canvas().Rectangle(0, 0, 5, 4);
    EXPECT_TRUE(Matches(bitmap, {"KKKKK", "KSGSK", "KGSGK", "KKKKK"}));
}

} // namespace
