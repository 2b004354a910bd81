// A canvas as a window onto a larger surface: every operation stays inside the clip and the
// surface, reports what it changed, and survives coordinates at the ends of the integer range.
#include "common/PixelArt.h"
#include "platform/graphics/Bitmap.h"
#include <climits>
#include <functional>

using pixelart::Matches;

namespace {

// Runs a table of drawing operations through one parameterised test, then checks clip geometry,
// pixel reads and detached canvases directly. Each table entry pairs a name with a function that
// draws on an attached canvas, with a small image at hand for the entries that need a source or a
// pattern. The fixture attaches the canvas, sets brush and copy mode and hooks the change callback
// before running the entry, so an entry needs no setup of its own. Results are read from the
// surface, not through the canvas, which keeps a wrong clip from hiding a stray pixel.
struct Operation {
    const char* Name;
    std::function<void(TCanvas&, TBitmap& image)> Run;
};

// clang-format off
const Operation Operations[] = {
    {"LineTo", [](TCanvas& c, TBitmap&) { c.MoveTo(-50, -40); c.LineTo(60, 45); }},
    {"LineToExtreme", [](TCanvas& c, TBitmap&) { c.MoveTo(INT_MIN, INT_MAX); c.LineTo(INT_MAX, INT_MIN); }},
    {"FillRect", [](TCanvas& c, TBitmap&) { c.FillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}); }},
    {"Rectangle", [](TCanvas& c, TBitmap&) { c.Rectangle(-3, -3, 40, 40); }},
    {"RectangleExtreme", [](TCanvas& c, TBitmap&) { c.Rectangle(INT_MAX, INT_MAX, INT_MIN, INT_MIN); }},
    {"PatternFill", [](TCanvas& c, TBitmap& image) { c.Brush.SetBitmap(&image); c.FillRect({-9, -9, 99, 99}); }},
    {"Draw", [](TCanvas& c, TBitmap& image) { c.Draw(-2, -2, image); }},
    {"DrawExtreme", [](TCanvas& c, TBitmap& image) { c.Draw(INT_MAX, INT_MIN, image); }},
    {"StretchedCopy", [](TCanvas& c, TBitmap& image) { c.CopyRect({-20, -20, 50, 50}, image.Canvas(), {0, 0, 3, 3}); }},
    {"CopyExtreme", [](TCanvas& c, TBitmap& image) { c.CopyRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, image.Canvas(), {INT_MIN, 0, INT_MAX, 1}); }},
    {"SetPixel", [](TCanvas& c, TBitmap&) { for (int x = -3; x < 12; ++x) c.SetPixel(x, x, clBlack); }},
    {"FloodFill", [](TCanvas& c, TBitmap&) { c.FloodFill(1, 1, clRed, fsSurface); }},
    {"FloodFillBorder", [](TCanvas& c, TBitmap&) { c.FloodFill(1, 1, clBlack, fsBorder); }},
    {"FocusRect", [](TCanvas& c, TBitmap&) { c.DrawFocusRect({-1, -1, 6, 5}); }},
    {"FocusRectExtreme", [](TCanvas& c, TBitmap&) { c.DrawFocusRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}); }},
};
// clang-format on

class ClippedCanvasTest : public ::testing::TestWithParam<Operation> {};

// A 10 x 8 red window; the canvas origin lies on (2, 1) and its clip covers canvas (0, 0) to
// (4, 3), that is surface columns 2 to 5 and rows 1 to 3.
TEST_P(ClippedCanvasTest, ChangesNothingOutsideTheClipAndReportsOnlyInsideIt) {
    // Red is neither the brush colour nor the pen's black, so a stray pixel of a fill or a line
    // shows up against it.
    platform::Surface window(10, 8, ColorToPixel(clRed));
    TCanvas canvas;
    canvas.Attach(&window, {2, 1}, {0, 0, 4, 3});
    canvas.Brush.SetColor(clBlue);
    // XOR copying makes the result depend on the destination. A black source pixel leaves red as
    // it was: Draw at (-2, -2) brings only image pixel (2, 2), a black one, into the clip.
    canvas.SetCopyMode(cmSrcInvert);
    TBitmap image;
    pixelart::Load(image, {"KWG", "SKW", "GSK"});
    std::vector<TRect> changes;
    // The callback is hooked up before the operation runs, so every report the operation makes is
    // collected.
    canvas.OnChange = [&](const TRect& r) { changes.push_back(r); };

    // Afterwards the dots in the expected picture stand for the twelve clip cells, whose colours
    // depend on the operation. All cells around them must still be red.
    GetParam().Run(canvas, image);

    // clang-format off
    EXPECT_TRUE(Matches(window, {0, 0}, {
                                            "RRRRRRRRRR",
                                            "RR....RRRR",
                                            "RR....RRRR",
                                            "RR....RRRR",
                                            "RRRRRRRRRR",
                                            "RRRRRRRRRR",
                                            "RRRRRRRRRR",
                                            "RRRRRRRRRR",
                                        }));
    // clang-format on
    const TRect clip{2, 1, 6, 4};
    // Reports arrive in surface coordinates, so they are compared with the canvas clip moved by
    // the origin: (0, 0, 4, 3) plus (2, 1) gives (2, 1, 6, 4).
    for (const TRect& r : changes) {
        EXPECT_FALSE(r.IsEmpty());
        // Intersecting with the clip returns the rectangle unchanged only if no part of it lies
        // outside.
        EXPECT_EQ(r.Intersect(clip), r);
    }
    // Something inside the clip changed exactly when a change was reported.
    bool changed = false;
    for (int y = clip.Top; y < clip.Bottom; ++y)
        for (int x = clip.Left; x < clip.Right; ++x)
            changed |= window.At(x, y) != ColorToPixel(clRed);
    // The check runs one way only. A report without a visible change is allowed, because an XOR
    // with black writes pixels back with their old value.
    if (changed) {
        EXPECT_FALSE(changes.empty());
    }
}

// The names become part of the test names, so they must be unique and hold only characters that
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(EveryOperation, ClippedCanvasTest, ::testing::ValuesIn(Operations),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ClipRect, IsTheClipLimitedToTheSurfaceInCanvasCoordinates) {
    platform::Surface window(10, 8);
    TCanvas canvas;
    // In canvas coordinates the surface spans -2 to 8 across and -1 to 7 down. The clip cuts this
    // on the right and at the top, the surface cuts the clip on the left and at the bottom.
    canvas.Attach(&window, {2, 1}, {-5, 0, 4, 30});
    EXPECT_EQ(canvas.ClipRect(), (TRect{-2, 0, 4, 7}));
    // Attaching again replaces the earlier origin and clip. Without a clip argument the whole
    // surface is visible, and a negative origin moves it to positive canvas coordinates.
    canvas.Attach(&window, {-3, -4});
    EXPECT_EQ(canvas.ClipRect(), (TRect{3, 4, 13, 12}));
    canvas.Detach();
    EXPECT_TRUE(canvas.ClipRect().IsEmpty());
}

// A surface column is the canvas column plus the origin. With an origin of INT_MIN, column 0 would
// need canvas column 2147483648, one more than a 32-bit int holds.
TEST(ClipRect, OriginsAtTheEndsOfTheIntegerRangeStayUsable) {
    platform::Surface window(4, 3);
    TCanvas canvas;
    TBitmap image;
    image.SetSize(2, 2);
    // From these origins no canvas coordinate reaches the surface: nothing may be drawn.
    for (TPoint origin : {TPoint{INT_MIN, INT_MIN}, TPoint{INT_MIN, INT_MAX}}) {
        // In the second origin only the column is out of reach; that alone must empty the clip.
        canvas.Attach(&window, origin);
        EXPECT_TRUE(canvas.ClipRect().IsEmpty());
        canvas.Brush.SetColor(clBlack);
        canvas.FillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
        canvas.MoveTo(INT_MIN, INT_MIN);
        canvas.LineTo(INT_MAX, INT_MAX);
        canvas.Draw(INT_MAX, INT_MIN, image);
        canvas.DrawFocusRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
        canvas.FloodFill(0, 0, clWhite, fsSurface);
    }
    EXPECT_TRUE(Matches(window, {0, 0}, {"WWWW", "WWWW", "WWWW"}));
    // From this one, with a clip wide enough, the surface lies at the most negative canvas
    // coordinates.
    canvas.Attach(&window, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    // Surface column 0 is canvas column -INT_MAX, which is INT_MIN + 1, so both ends of the
    // rectangle still fit in an int.
    EXPECT_EQ(canvas.ClipRect(), (TRect{-INT_MAX, -INT_MAX, 4 - INT_MAX, 3 - INT_MAX}));
    canvas.SetPixel(-INT_MAX + 1, -INT_MAX, clBlack);
    // The line starts one column left of the surface and runs along surface row 2, which it must
    // fill completely.
    canvas.MoveTo(INT_MIN, -INT_MAX + 2);
    canvas.LineTo(INT_MAX, -INT_MAX + 2);
    EXPECT_EQ(canvas.Pixel(-INT_MAX + 1, -INT_MAX), clBlack);
    EXPECT_TRUE(Matches(window, {0, 0}, {"WKWW", "WWWW", "KKKK"}));
}

TEST(PixelRead, GivesRGBInsideAndInvalidOutsideTheSurfaceOrClip) {
    platform::Surface window = pixelart::MakeSurface({"RGB", "YKW"});
    TCanvas canvas;
    // Only surface column 1 is visible, so canvas (0, 0) reads the G and canvas (0, 1) the K below
    // it.
    canvas.Attach(&window, {1, 0}, {0, 0, 1, 2});
    EXPECT_EQ(canvas.Pixel(0, 0), clGray);
    EXPECT_EQ(canvas.Pixel(0, 1), clBlack);
    EXPECT_EQ(canvas.Pixel(1, 0), 0xFFFFFFFFu); // on the surface, outside the clip
    EXPECT_EQ(canvas.Pixel(-1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.Pixel(0, 2), 0xFFFFFFFFu);
    // Adding the origin's 1 to INT_MAX would overflow an int, so the position has to be rejected
    // without that sum.
    EXPECT_EQ(canvas.Pixel(INT_MAX, INT_MIN), 0xFFFFFFFFu);
    TCanvas detached;
    EXPECT_EQ(detached.Pixel(0, 0), 0xFFFFFFFFu);
}

TEST(DetachedCanvas, DrawsNothingAndDoesNotFail) {
    TCanvas canvas;
    TBitmap image;
    image.SetSize(2, 2);
    canvas.MoveTo(0, 0);
    canvas.LineTo(5, 5);
    canvas.FillRect({0, 0, 5, 5});
    canvas.Rectangle(0, 0, 5, 5);
    canvas.Draw(0, 0, image);
    canvas.CopyRect({0, 0, 2, 2}, image.Canvas(), {0, 0, 2, 2});
    canvas.FloodFill(0, 0, clWhite, fsSurface);
    canvas.DrawFocusRect({0, 0, 3, 3});
    canvas.SetPixel(0, 0, clBlack);
    // Here the detached canvas is the source: it has no pixels to give, so the image must stay
    // white.
    image.Canvas().CopyRect({0, 0, 2, 2}, canvas, {0, 0, 2, 2});
    EXPECT_TRUE(Matches(image, {"WW", "WW"}));
    // The pen position belongs to the canvas, not the surface, so LineTo moves it even when
    // nothing can be drawn.
    EXPECT_EQ(canvas.PenPos(), (TPoint{5, 5}));
}

} // namespace
