// Draw and CopyRect: raster operations bit by bit, scaling, overlapping and partial copies.
#include "common/PixelArt.h"
#include "platform/graphics/Bitmap.h"
#include <functional>

using pixelart::Matches;

namespace {

// Pixel values whose bits cover every combination of source and destination bits.
constexpr Pixel Sources[] = {0x00F0CC, 0x123456, 0xFFFFFF, 0x000000, 0xA5A5A5};
// Each entry is paired with the source of the same index. In the first pair the low bytes are CC
// and AA, 11001100 and 10101010 in binary, which already run through all four combinations of two
// bits.
constexpr Pixel Dests[] = {0x0F0FAA, 0xFEDCBA, 0x000000, 0xFFFFFF, 0x5A5A5A};
constexpr Pixel PatternColour = 0x33CC55; // the brush, $00RRGGBB

// One raster operation with its expected formula. The arguments are pattern, source and
// destination in that order, all in pixel layout, and the formula may set bits above the 24 colour
// bits.
struct RopCase {
    const char* Name;
    TCopyMode Mode;
    std::function<Pixel(Pixel p, Pixel s, Pixel d)> Result;
};

class RasterOpTest : public ::testing::TestWithParam<RopCase> {};

// One row of five pixels tests five source and destination pairs in a single Draw, and each column
// is then compared with the formula.
TEST_P(RasterOpTest, CombinesSourceDestinationAndPatternBitByBit) {
    const RopCase& c = GetParam();
    TBitmap source, dest;
    source.SetSize(5, 1);
    dest.SetSize(5, 1);
    for (int x = 0; x < 5; ++x) {
        // The values go straight into the surfaces, so the inputs do not depend on the canvas code
        // under test.
        source.Surface().At(x, 0) = Sources[x];
        dest.Surface().At(x, 0) = Dests[x];
    }
    // The brush takes a TColor, whose byte order differs from that of a pixel, so the pattern has
    // to be converted first.
    dest.Canvas().Brush.SetColor(PixelToRGB(PatternColour));
    // The mode is read from the canvas being drawn on, not from the source's canvas.
    dest.Canvas().SetCopyMode(c.Mode);
    dest.Canvas().Draw(0, 0, source);
    // The formulas may use a plain complement, which also sets the bits above the colour.
    // NotSrcCopy of 0xFFFFFF leaves only such bits, and the mask turns them into the expected 0.
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(dest.Surface().At(x, 0), c.Result(PatternColour, Sources[x], Dests[x]) & 0xFFFFFF)
            << c.Name << " at column " << x;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    NamedModes, RasterOpTest,
    ::testing::Values(RopCase{"SrcCopy", cmSrcCopy, [](Pixel, Pixel s, Pixel) { return s; }},
                      RopCase{"SrcAnd", cmSrcAnd, [](Pixel, Pixel s, Pixel d) { return s & d; }},
                      RopCase{"SrcPaint", cmSrcPaint, [](Pixel, Pixel s, Pixel d) { return s | d; }},
                      RopCase{"SrcInvert", cmSrcInvert, [](Pixel, Pixel s, Pixel d) { return s ^ d; }},
                      RopCase{"SrcErase", cmSrcErase, [](Pixel, Pixel s, Pixel d) { return s & ~d; }},
                      RopCase{"NotSrcCopy", cmNotSrcCopy, [](Pixel, Pixel s, Pixel) { return ~s; }},
                      RopCase{"NotSrcErase", cmNotSrcErase, [](Pixel, Pixel s, Pixel d) { return ~(s | d); }},
                      RopCase{"DstInvert", cmDstInvert, [](Pixel, Pixel, Pixel d) { return ~d; }},
                      RopCase{"Blackness", cmBlackness, [](Pixel, Pixel, Pixel) { return Pixel{0}; }},
                      RopCase{"Whiteness", cmWhiteness, [](Pixel, Pixel, Pixel) { return ~Pixel{0}; }},
                      RopCase{"MergeCopy", cmMergeCopy, [](Pixel p, Pixel s, Pixel) { return p & s; }},
                      RopCase{"MergePaint", cmMergePaint, [](Pixel, Pixel s, Pixel d) { return ~s | d; }},
                      RopCase{"PatCopy", cmPatCopy, [](Pixel p, Pixel, Pixel) { return p; }},
                      RopCase{"PatInvert", cmPatInvert, [](Pixel p, Pixel, Pixel d) { return p ^ d; }},
                      RopCase{"PatPaint", cmPatPaint, [](Pixel p, Pixel s, Pixel d) { return p | ~s | d; }}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

TEST(TransparentThumb, MaskAndThenPictureShowTheBackgroundAroundTheShape) {
    // Background AND mask, then OR picture: white mask pixels keep the background where the
    // picture is black; black mask pixels take the picture.
    TBitmap work, background, mask, picture;
    pixelart::Load(background, {"RRBB", "RRBB"});
    // In the top row the mask keeps columns 0 and 3 of the background and blackens columns 1 and
    // 2, giving RKKB; the picture KWGK then fills the gap to RWGB.
    pixelart::Load(mask, {"WKKW", "KKKK"});
    pixelart::Load(picture, {"KWGK", "SWGK"});
    work.SetSize(4, 2);
    const TRect r{0, 0, 4, 2};
    work.Canvas().SetCopyMode(cmSrcCopy);
    work.Canvas().CopyRect(r, background.Canvas(), r);
    // The AND step must come before the OR step. In the other order the black mask pixels would
    // wipe out the picture just drawn.
    work.Canvas().SetCopyMode(cmSrcAnd);
    work.Canvas().CopyRect(r, mask.Canvas(), r);
    work.Canvas().SetCopyMode(cmSrcPaint);
    work.Canvas().CopyRect(r, picture.Canvas(), r);
    EXPECT_TRUE(Matches(work, {"RWGB", "SWGK"}));
}

TEST(Draw, PutsTheWholeBitmapWithItsTopLeftOnThePointAndClipsAtTheEdges) {
    TBitmap image, dest;
    pixelart::Load(image, {"RG", "BY"});
    dest.SetSize(4, 3);
    dest.Canvas().Draw(1, 1, image);
    // Only the image's bottom right pixel, Y, lands on the bitmap, at (0, 0). The next call
    // likewise leaves only its top left pixel, R, at (3, 2).
    dest.Canvas().Draw(-1, -1, image);
    dest.Canvas().Draw(3, 2, image);
    EXPECT_TRUE(Matches(dest, {"YWWW", "WRGW", "WBYR"}));
}

TEST(Draw, AnEmptyBitmapDrawsNothing) {
    TBitmap empty, dest;
    empty.SetSize(3, 0);
    dest.SetSize(2, 2);
    // Blackness does not depend on the source, so a Draw that ignored the empty height would leave
    // black pixels here.
    dest.Canvas().SetCopyMode(cmBlackness);
    dest.Canvas().Draw(0, 0, empty);
    EXPECT_TRUE(Matches(dest, {"WW", "WW"}));
}

TEST(CopyRect, UnequalSizesScaleByNearestPixel) {
    TBitmap source, grown, shrunk;
    pixelart::Load(source, {"RGBY", "KSWA", "NMEO", "PTUL"});
    grown.SetSize(4, 2);
    // Source column 0 covers destination columns 0 and 1, source column 1 covers 2 and 3, and the
    // single source row serves both rows.
    grown.Canvas().CopyRect({0, 0, 4, 2}, source.Canvas(), {0, 0, 2, 1});
    EXPECT_TRUE(Matches(grown, {"RRGG", "RRGG"}));
    shrunk.SetSize(2, 2);
    // Shrinking by two takes source columns and rows 1 and 3, not 0 and 2: the centre of
    // destination pixel 0, at 0.5, maps to 1.0 in the source.
    shrunk.Canvas().CopyRect({0, 0, 2, 2}, source.Canvas(), {0, 0, 4, 4});
    EXPECT_TRUE(Matches(shrunk, {"SA", "TL"}));
}

TEST(CopyRect, WithinOneBitmapReadsTheSourceBeforeWritingIt) {
    TBitmap bitmap;
    pixelart::Load(bitmap, {"RGBYK"});
    // Copying in place from left to right would read pixels already overwritten and smear R over
    // the whole row.
    bitmap.Canvas().CopyRect({1, 0, 5, 1}, bitmap.Canvas(), {0, 0, 4, 1});
    EXPECT_TRUE(Matches(bitmap, {"RRGBY"}));
    // The opposite shift catches a loop that simply runs from right to left, which would smear the
    // last Y instead.
    bitmap.Canvas().CopyRect({0, 0, 4, 1}, bitmap.Canvas(), {1, 0, 5, 1});
    EXPECT_TRUE(Matches(bitmap, {"RGBYY"}));
}

TEST(CopyRect, PixelsWhoseSourceLiesOutsideTheSourceStayAsTheyWere) {
    TBitmap source, dest;
    pixelart::Load(source, {"RG", "BY"});
    dest.SetSize(4, 3);
    // Both rectangles are 4 x 3, so nothing is scaled and destination (x, y) reads source (x - 1,
    // y - 1). Only destination columns 1 and 2 in rows 1 and 2 find a pixel there.
    dest.Canvas().CopyRect({0, 0, 4, 3}, source.Canvas(), {-1, -1, 3, 2});
    EXPECT_TRUE(Matches(dest, {"WWWW", "WRGW", "WBYW"}));
}

TEST(CopyRect, ReadsAndWritesThroughEachCanvasOrigin) {
    // Two canvases onto one window surface, as two controls would see it.
    platform::Surface window = pixelart::MakeSurface({"WWWWWW", "WRGWWW", "WBYWWW"});
    TCanvas left, right;
    left.Attach(&window, {1, 1}, {0, 0, 2, 2});
    right.Attach(&window, {3, 0}, {0, 0, 3, 3});
    // On the surface this reads columns 1 and 2 and writes columns 4 and 5, in rows 1 and 2,
    // because each rectangle is moved by its own canvas's origin.
    right.CopyRect({1, 1, 3, 3}, left, {0, 0, 2, 2});
    EXPECT_TRUE(Matches(window, {0, 0}, {"WWWWWW", "WRGWRG", "WBYWBY"}));
}

TEST(CopyRect, ReportsTheChangedSurfaceRectangle) {
    platform::Surface window(10, 10);
    TBitmap source;
    source.SetSize(4, 4);
    TCanvas canvas;
    canvas.Attach(&window, {2, 3}, {0, 0, 5, 5});
    std::vector<TRect> changes;
    canvas.OnChange = [&](const TRect& r) { changes.push_back(r); };
    // The image covers canvas (3, 3) to (7, 7), the clip cuts that to (5, 5), and the origin (2,
    // 3) moves it to surface (5, 6, 7, 8). White is drawn on white, so the report follows the area
    // written, not a difference in colour.
    canvas.Draw(3, 3, source);
    canvas.Draw(20, 20, source); // entirely clipped: nothing to report
    // The assertion ends the test on a wrong count, so the access to the first element below
    // cannot run on an empty list.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (TRect{5, 6, 7, 8}));
}

} // namespace
