// Surface and border flood fills, and the dotted focus outline drawn by inversion.
#include "common/PixelArt.h"
#include "platform/graphics/Bitmap.h"
#include <random>

using pixelart::Matches;

namespace {

// clang-format off
const pixelart::Picture Islands = {
    "WWKWW",
    "WWKWW",
    "KKKWW",
    "WWWWR",
    "WWWRW",
};
// clang-format on

TEST(FloodFillSurface, CoversExactlyTheFourConnectedRegionOfOneColour) {
    // Each case starts in a different region of the same picture. Regions join only through shared
    // edges: the white corner at (4, 4) touches the large white area just at a corner and is a
    // region of its own, and so are the two red pixels.
    struct Case {
        TPoint Start;
        pixelart::Picture Expected;
    };
    for (const Case& c : {Case{{0, 0}, {"BBKWW", "BBKWW", "KKKWW", "WWWWR", "WWWRW"}},
                          Case{{3, 0}, {"WWKBB", "WWKBB", "KKKBB", "BBBBR", "BBBRW"}},
                          Case{{3, 4}, {"WWKWW", "WWKWW", "KKKWW", "WWWWR", "WWWBW"}},
                          Case{{1, 2}, {"WWBWW", "WWBWW", "BBBWW", "WWWWR", "WWWRW"}},
                          Case{{4, 4}, {"WWKWW", "WWKWW", "KKKWW", "WWWWR", "WWWRB"}}}) {
        TBitmap bitmap;
        pixelart::Load(bitmap, Islands);
        // The colour is read from the start pixel, so the surface fill's condition for starting
        // holds in every case.
        const TColor colour = bitmap.Canvas().Pixel(c.Start.X, c.Start.Y);
        // Blue does not occur in the picture, so each painted pixel can be told from an untouched
        // one.
        bitmap.Canvas().Brush.SetColor(clBlue);
        bitmap.Canvas().FloodFill(c.Start.X, c.Start.Y, colour, fsSurface);
        EXPECT_TRUE(Matches(bitmap, c.Expected)) << "from " << c.Start.X << ", " << c.Start.Y;
    }
}

TEST(FloodFillSurface, DoesNothingWhenTheStartPixelHasAnotherColour) {
    TBitmap bitmap;
    pixelart::Load(bitmap, Islands);
    bitmap.Canvas().Brush.SetColor(clBlue);
    // The start pixel is white but black is asked for. The fill must not go looking for black
    // pixels nearby.
    bitmap.Canvas().FloodFill(0, 0, clBlack, fsSurface);
    EXPECT_TRUE(Matches(bitmap, Islands));
}

TEST(FloodFillSurface, ABrushOfTheRegionsOwnColourEndsAndChangesNothing) {
    TBitmap bitmap;
    pixelart::Load(bitmap, Islands);
    // Painted pixels still have the colour being searched for, so a fill that recognises finished
    // pixels only by their changed colour would never end.
    bitmap.Canvas().Brush.SetColor(clWhite);
    bitmap.Canvas().FloodFill(4, 0, clWhite, fsSurface);
    EXPECT_TRUE(Matches(bitmap, Islands));
}

TEST(FloodFillSurface, PaintsWithThePatternAlignedToTheCanvasOrigin) {
    // The disabled thumb face: a region inside a frame takes the checker pattern.
    TBitmap pattern, bitmap;
    pixelart::Load(pattern, {"SG", "GS"});
    pixelart::Load(bitmap, {"KKKKK", "KFFFK", "KFFFK", "KKKKK"});
    bitmap.Canvas().Brush.SetBitmap(&pattern);
    // The colour has to be read before the fill changes it. Start pixel (2, 1) then takes pattern
    // pixel (0, 1), a G, as the remainders by 2 require.
    bitmap.Canvas().FloodFill(2, 1, bitmap.Canvas().Pixel(2, 1), fsSurface);
    EXPECT_TRUE(Matches(bitmap, {"KKKKK", "KSGSK", "KGSGK", "KKKKK"}));
}

TEST(FloodFillSurface, StopsAtTheClip) {
    platform::Surface window(6, 3);
    TCanvas canvas;
    // The clip covers surface columns 1 to 3 and rows 1 and 2. The whole surface is white, so
    // nothing but the clip can stop the fill.
    canvas.Attach(&window, {1, 0}, {0, 1, 3, 3});
    canvas.Brush.SetColor(clBlack);
    canvas.FloodFill(1, 1, clWhite, fsSurface);
    canvas.FloodFill(0, 0, clWhite, fsSurface); // outside the clip: nothing
    EXPECT_TRUE(Matches(window, {0, 0}, {"WWWWWW", "WKKKWW", "WKKKWW"}));
}

// The region has 500 open rows of 1000 pixels and 499 single-pixel gaps between them, 500499
// pixels in all.
TEST(FloodFillSurface, FillsALargeWindingRegionWithoutRecursion) {
    // A serpentine corridor 1 pixel wide through a 1000 x 999 bitmap: a recursive fill would
    // run half a million calls deep.
    const int w = 1000, h = 999;
    TBitmap bitmap;
    bitmap.SetSize(w, h);
    TCanvas& c = bitmap.Canvas();
    // Walls stand on the odd rows. LineTo leaves out its end point, so rows 1, 5, 9 and so on stop
    // short of the last column, while rows 3, 7 and so on start at column 1. The gaps thus
    // alternate between right and left.
    for (int y = 1; y < h; y += 2) {
        c.MoveTo(y % 4 == 1 ? 0 : 1, y);
        c.LineTo(y % 4 == 1 ? w - 1 : w, y);
    }
    c.Brush.SetColor(clRed);
    c.FloodFill(0, 0, clWhite, fsSurface);
    EXPECT_EQ(c.Pixel(0, 0), clRed);
    // The last row can be reached only through every gap above it, so red here proves that the
    // whole corridor was followed.
    EXPECT_EQ(c.Pixel(w - 1, h - 1), clRed);
    EXPECT_EQ(c.Pixel(w - 1, 1), clRed); // the gap at the end of the first wall
    EXPECT_EQ(c.Pixel(5, 1), clBlack);
}

TEST(FloodFillBorder, FillsUpToTheBorderColourOverAnyOtherColour) {
    TBitmap bitmap;
    pixelart::Load(bitmap, {"KKKKK", "KWRWK", "KWWGK", "KKKKK", "WWWWW"});
    bitmap.Canvas().Brush.SetColor(clBlue);
    // The colour names the border here, not the region: the R and the G inside are painted over
    // like the white, and the row below the frame is not reached.
    bitmap.Canvas().FloodFill(1, 1, clBlack, fsBorder);
    EXPECT_TRUE(Matches(bitmap, {"KKKKK", "KBBBK", "KBBBK", "KKKKK", "WWWWW"}));
}

// A ring pixel is inverted when its canvas column plus row is even. On the right side, column 5,
// that selects rows 1 and 3; on the left side rows 2 and 4.
TEST(FocusRect, InvertsEveryOtherPixelOfTheRingCountedFromTheCanvasOrigin) {
    TBitmap bitmap;
    bitmap.SetSize(6, 5);
    bitmap.Canvas().DrawFocusRect({0, 0, 6, 5});
    // clang-format off
    EXPECT_TRUE(Matches(bitmap, {
                                    "KWKWKW",
                                    "WWWWWK",
                                    "KWWWWW",
                                    "WWWWWK",
                                    "KWKWKW",
                                }));
    // clang-format on

    platform::Surface window(7, 3);
    TCanvas shifted;
    // Canvas (0, 0) now lies on surface column 1, and the dots move with it. Counted from the
    // surface, the top row would begin with a plain pixel at that place.
    shifted.Attach(&window, {1, 0});
    shifted.DrawFocusRect({0, 0, 6, 3});
    EXPECT_TRUE(Matches(window, {0, 0}, {"WKWKWKW", "WWWWWWK", "WKWKWKW"}));
}

TEST(FocusRect, DrawnTwiceLeavesEveryPixelAsItWas) {
    // A fixed seed gives the same pixels on every run, so a failure can be repeated.
    std::mt19937 random(7);
    platform::Surface window(9, 8);
    for (int y = 0; y < window.Height(); ++y)
        for (int x = 0; x < window.Width(); ++x)
            window.At(x, y) = random() & 0xFFFFFF;
    const platform::Surface before = window;
    TCanvas canvas;
    canvas.Attach(&window, {1, 1}, {0, 0, 6, 6});
    // The list covers the full clip, rings one pixel wide or high, a single pixel, a ring without
    // an inside, rectangles partly or far outside the clip, and an empty and an inverted one.
    for (const TRect& r :
         {TRect{0, 0, 6, 6}, TRect{1, 1, 2, 5}, TRect{1, 2, 5, 3}, TRect{2, 2, 3, 3},
          TRect{2, 2, 4, 4}, TRect{-5, -5, 3, 3}, TRect{-100000, -7, 100000, 2000000},
          TRect{3, 3, 3, 3}, TRect{4, 4, 1, 1}}) {
        canvas.DrawFocusRect(r);
        // Inverting twice restores a pixel only if both calls choose the same ones, so the choice
        // may depend on position but not on the colours found.
        canvas.DrawFocusRect(r);
        EXPECT_EQ(window.Pixels(), before.Pixels())
            << "rectangle " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
    }
}

TEST(FocusRect, ARingOnePixelWideInvertsEachPixelOnce) {
    // A column: its top, bottom and sides are the same pixels, inverted once, not twice.
    TBitmap bitmap;
    bitmap.SetSize(3, 4);
    // Column 1 has an even sum in rows 1 and 3. Treating left and right as separate sides would
    // invert these pixels twice and leave the bitmap white.
    bitmap.Canvas().DrawFocusRect({1, 0, 2, 4});
    EXPECT_TRUE(Matches(bitmap, {"WWW", "WKW", "WWW", "WKW"}));
}

} // namespace
