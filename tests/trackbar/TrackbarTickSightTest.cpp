// Ticks that share a pixel and ticks out of sight: the paint visits only the tick pixels that
// can show, draws the values of one pixel as one where that leaves the same picture, and
// raises OnDrawTick at most once per pixel; the picture always equals drawing every value.
#include "TrackbarProbe.h"
#include <climits>
#include <cstdint>
#include <sstream>

namespace {

using pixelart::Picture;

// The tick pixels of every value, drawn one value after the other with nothing skipped, on a
// surface of `size` that shows `background`, with the control's client origin at `origin`.
platform::Surface EveryValueDrawn(const ProbeTrackBar& bar, TPoint origin, TPoint size,
                                  TColor background, TPenMode penMode, TCopyMode copyMode) {
    platform::Surface surface(size.X, size.Y, ColorToPixel(background));
    TCanvas canvas;
    canvas.Attach(&surface, origin);
    canvas.Pen.SetColor(bar.TickColor());
    canvas.Pen.SetMode(penMode);
    canvas.Brush.SetColor(clYellow);
    canvas.SetCopyMode(copyMode);
    const bool vertical = bar.Orientation() == toVertical;
    for (std::int64_t v = bar.Min(); v <= bar.Max(); v += bar.TickInterval()) {
        const int p = bar.TickPixel(static_cast<int>(v));
        for (bool far : {false, true}) {
            if ((far ? toTopLeft : toBottomRight) == bar.TickOrientation()) continue;
            const int r = bar.TickRowStart(far);
            if (bar.TickStyle() == tiLine) {
                canvas.MoveTo(vertical ? r : p, vertical ? p : r);
                canvas.LineTo(vertical ? r + bar.TickSize() : p, vertical ? p : r + bar.TickSize());
            } else {
                const int start = p - bar.TickSize() / 2;
                canvas.Draw(vertical ? r : start, vertical ? start : r, *bar.TickBitmap());
            }
        }
    }
    return surface;
}

// "" when equal, else where and how the first differing pixel differs.
std::string FirstDifference(const platform::Surface& actual, const platform::Surface& expected) {
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            if (actual.At(x, y) != expected.At(x, y)) {
                std::ostringstream out;
                out << "first differing pixel (" << x << ", " << y << "): painted "
                    << pixelart::Hex(actual.At(x, y)) << ", every value drawn gives "
                    << pixelart::Hex(expected.At(x, y));
                return out.str();
            }
    return "";
}

struct SightCase {
    const char* Name;
    TPoint Window; // the window's client size; the control starts at its origin...
    TRect Control; // ...unless placed here afterwards (client coordinates of the window)
    int Min, Max, Interval, ThumbSize, TickSize;
    TTickStyle Style;
    TTickOrientation Rows;
};

constexpr TPenMode AllPenModes[] = {pmBlack,       pmWhite,      pmNop,         pmNot,
                                    pmCopy,        pmNotCopy,    pmMergePenNot, pmMaskPenNot,
                                    pmMergeNotPen, pmMaskNotPen, pmMerge,       pmNotMerge,
                                    pmMask,        pmNotMask,    pmXor,         pmNotXor};
constexpr TCopyMode SomeCopyModes[] = {cmSrcCopy,  cmSrcInvert,  cmDstInvert,  cmSrcPaint,
                                       cmSrcAnd,   cmNotSrcCopy, cmMergePaint, cmPatInvert,
                                       cmSrcErase, cmPatPaint};

class TickSight : public TrackbarWindowTest, public ::testing::WithParamInterface<SightCase> {};

// Line ticks in every pen mode and square ticks in copy-like and inverting copy modes, on small
// ranges where every value can be drawn: the paint leaves exactly those pixels.
TEST_P(TickSight, ThePaintEqualsDrawingEveryValue) {
    const SightCase& c = GetParam();
    TPenMode penMode = pmCopy;
    TCopyMode copyMode = cmSrcCopy;
    Show(c.Window.X, c.Window.Y, clSilver, [&](ProbeTrackBar& b) {
        b.SetTrackStyle(trUserDrawn); // no handlers: the track and the thumb draw nothing
        b.SetThumbStyle(tsUserDrawn);
        b.SetTickStyle(c.Style);
        b.SetTickOrientation(c.Rows);
        b.SetTickColor(clRed);
        b.SetTickSize(c.TickSize);
        b.SetThumbSize(c.ThumbSize);
        b.SetMax(c.Max);
        b.SetMin(c.Min);
        b.SetTickInterval(c.Interval);
        b.SetOnPaint([&b, &penMode, &copyMode](TObject*) {
            b.Canvas().Pen.SetMode(penMode);
            b.Canvas().SetCopyMode(copyMode);
            b.Canvas().Brush.SetColor(clYellow);
        });
    });
    if (!c.Control.IsEmpty())
        FBar->SetBounds(c.Control.Left, c.Control.Top, c.Control.Width(), c.Control.Height());
    const TPoint origin{FBar->Left(), FBar->Top()};
    auto check = [&](const char* mode) {
        RepaintAll();
        SCOPED_TRACE(mode);
        EXPECT_EQ(FirstDifference(Pixels(), EveryValueDrawn(*FBar, origin, c.Window, clSilver,
                                                            penMode, copyMode)),
                  "");
    };
    if (c.Style == tiLine) {
        for (TPenMode mode : AllPenModes) {
            penMode = mode;
            check(("pen mode " + std::to_string(mode)).c_str());
        }
    } else {
        for (TCopyMode mode : SomeCopyModes) {
            copyMode = mode;
            std::ostringstream name;
            name << "copy mode $" << std::hex << mode;
            check(name.str().c_str());
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, TickSight,
    ::testing::Values(
        SightCase{"FewValues", {40, 30}, {}, 0, 5, 1, 20, 6, tiLine, toBoth},
        SightCase{"TwoValuesAPixel", {40, 30}, {}, 0, 39, 1, 20, 6, tiLine, toBoth},
        SightCase{"ManyValues", {40, 30}, {}, -7, 200, 1, 20, 6, tiLine, toTopLeft},
        SightCase{"IntervalThree", {40, 30}, {}, -50, 200, 3, 20, 6, tiLine, toBottomRight},
        SightCase{"RowsOverlap", {40, 30}, {}, 0, 90, 1, 20, 20, tiLine, toBoth},
        SightCase{"NegativeThumbSize", {40, 30}, {}, 0, 150, 1, -30, 6, tiLine, toBoth},
        SightCase{"ThumbLongerThanTheControl", {40, 30}, {}, 0, 100, 1, 60, 6, tiLine, toBoth},
        SightCase{"Vertical", {30, 40}, {}, 0, 100, 1, 20, 6, tiLine, toBoth},
        SightCase{"VerticalNegativeThumbSize", {30, 40}, {}, 0, 150, 1, -30, 6, tiLine, toBoth},
        SightCase{"WiderThanTheWindow", {40, 30}, {0, 0, 400, 30}, 0, 1000, 1, 20, 6, tiLine, toBoth},
        SightCase{"StartsLeftOfTheWindow", {40, 30}, {-100, 0, 300, 30}, 0, 1000, 1, 20, 6, tiLine, toBoth},
        SightCase{"TallerThanTheWindow", {30, 40}, {0, -50, 30, 400}, 0, 1000, 1, 20, 6, tiLine, toBoth},
        SightCase{"SquaresManyValues", {40, 30}, {}, 0, 200, 1, 20, 6, tiRaisedSquare, toBoth},
        SightCase{"SquaresRowsOverlap", {40, 30}, {}, 0, 90, 1, 20, 20, tiSquare, toBoth},
        SightCase{"SquaresNegativeThumbSize", {40, 30}, {}, 0, 150, 2, -30, 6, tiLoweredSquare, toBoth},
        SightCase{"SquaresWiderThanTickRoom", {40, 30}, {}, 0, 120, 1, 20, 24, tiSquare, toTopLeft},
        SightCase{"SquaresVerticalStartsAboveTheWindow", {30, 40}, {0, -50, 30, 400}, 0, 1000, 1, 20, 6,
                  tiRaisedSquare, toBoth}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

class TickSightPaint : public TrackbarWindowTest {};

// Drawing a line twice in pmNot restores the pixels: with two values on each pixel but the last,
// only the tick of 260, alone on column 140, shows.
TEST_F(TickSightPaint, InvertingTicksSharingAPixelCancelOut) {
    Show(150, 50, clSilver, [](ProbeTrackBar& b) {
        b.SetMax(260);
        b.SetTickStyle(tiLine);
        b.SetTickOrientation(toTopLeft);
        b.SetOnPaint([&b](TObject*) { b.Canvas().Pen.SetMode(pmNot); });
    });
    const std::string row = std::string(140, 'S') + 'G' + std::string(9, 'S');
    const pixelart::Legend legend = pixelart::Legend().With('G', 0x3F3F3F); // silver inverted
    EXPECT_TRUE(ShowsAt(
        {0, 1}, {std::string(150, 'S'), row, row, row, row, row, row, std::string(150, 'S')},
        legend));
}

// The user-drawn ticks of one row: each call's pixel along the axis and value.
struct UserTick {
    int Pixel;
    int Value;
};

struct UserCase {
    const char* Name;
    TPoint Window;
    TRect Control; // empty: the whole window
    int Min, Max, ThumbSize;
    int FirstPixel, LastPixel; // the pixels that get a call, every one of them
};

class UserTicksInSight : public TrackbarWindowTest,
                         public ::testing::WithParamInterface<UserCase> {};

// Ranges far larger than the pixels, the travel stretched by a negative ThumbSize, a control
// far wider than its window: one call for each tick pixel in sight, for the first value on it,
// and none for pixels out of sight, so the paint ends promptly.
TEST_P(UserTicksInSight, OneCallPerPixelForItsFirstValue) {
    const UserCase& c = GetParam();
    std::vector<UserTick> calls;
    Show(c.Window.X, c.Window.Y, clSilver, [&](ProbeTrackBar& b) {
        b.SetTickStyle(tiUserDrawn);
        b.SetTickOrientation(toTopLeft);
        b.SetThumbSize(c.ThumbSize);
        b.SetMax(c.Max);
        b.SetMin(c.Min);
    });
    if (!c.Control.IsEmpty())
        FBar->SetBounds(c.Control.Left, c.Control.Top, c.Control.Width(), c.Control.Height());
    const bool vertical = FBar->Orientation() == toVertical;
    FBar->SetOnDrawTick([&](TObject*, TCanvas&, int x, int y, int value) {
        calls.push_back({vertical ? y : x, value});
    });
    RepaintAll();
    const int step = c.FirstPixel <= c.LastPixel ? 1 : -1;
    ASSERT_EQ(static_cast<int>(calls.size()), (c.LastPixel - c.FirstPixel) * step + 1);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i));
        EXPECT_EQ(calls[i].Pixel, c.FirstPixel + static_cast<int>(i) * step);
        EXPECT_EQ(FBar->TickPixel(calls[i].Value), calls[i].Pixel);
        if (calls[i].Value > c.Min) {
            EXPECT_NE(FBar->TickPixel(calls[i].Value - 1), calls[i].Pixel);
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, UserTicksInSight,
    ::testing::Values(
        UserCase{"TwoValuesAPixel", {150, 50}, {}, 0, 260, 20, 10, 140},
        UserCase{"TheWidestRange", {150, 50}, {}, INT_MIN, INT_MAX, 20, 10, 140},
        UserCase{"TheWidestRangeVertical", {50, 150}, {}, INT_MIN, INT_MAX, 20, 140, 10},
        UserCase{"MostNegativeThumbSize", {150, 50}, {}, INT_MIN, INT_MAX, INT_MIN, 0, 149},
        UserCase{"WiderThanTheWindow", {150, 50}, {0, 0, 1000000000, 50}, INT_MIN, INT_MAX, 20, 10, 149},
        // Client coordinates: the window shows the control's pixels 999999000 to 999999149.
        UserCase{"StartsFarLeftOfTheWindow", {150, 50}, {-999999000, 0, 1000, 50}, INT_MIN, INT_MAX,
                 20, 999999000, 999999149},
        UserCase{"StartsFarAboveTheWindowVertical", {50, 150}, {0, -999999000, 50, 1000}, INT_MIN,
                 INT_MAX, 20, 999999149, 999999000}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

} // namespace
