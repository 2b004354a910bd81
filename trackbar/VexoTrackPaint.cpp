// TVexoTrackBar: painting the track, the ticks and the thumb, and moving the thumb alone.
#include "trackbar/TrackAxis.h"
#include "trackbar/VexoTrack.h"

using vexotrack::BevelColors;
using vexotrack::DrawBevel;
using vexotrack::ToInt;
using vexotrack::TrackAxis;

namespace {

constexpr BevelColors RaisedTrack{clWhite, clBlack, clSilver, clGray};
constexpr BevelColors LoweredTrack{clBlack, clWhite, clGray, clSilver};

} // namespace

// The platform has erased the area with the control's colour already. Whatever OnPaint draws
// lies under the track, the ticks and the thumb; the focus outline comes after the thumb has
// saved its background, so that a saved background never holds the outline.
void TVexoTrackBar::Paint() {
    FOutlineShown = false; // erased; a Position written by OnPaint must not restore it
    if (FOnPaint) FOnPaint(this);
    FLastThumbX = NoThumbDrawn;
    FLastThumbY = NoThumbDrawn;
    DrawTrack();
    DrawTicks();
    DrawThumb();
    if (Focused()) {
        Canvas().DrawFocusRect(ClientRect());
        FOutlineShown = true;
    }
}

// The bevel runs along Right and Bottom themselves: one column and one row beyond the fill.
void TVexoTrackBar::DrawTrack() {
    if (FTrackStyle == trUserDrawn) {
        DoDrawTrack();
        return;
    }
    TCanvas& canvas = Canvas();
    canvas.Pen.SetColor(clBlack);
    if (Enabled()) {
        canvas.Brush.SetStyle(bsSolid);
        canvas.Brush.SetColor(FTrackColor);
    } else {
        canvas.Brush.SetBitmap(FDitherBitmap.get());
    }
    canvas.FillRect(FTrackRect);
    if (FTrackStyle != trRaised && FTrackStyle != trLowered) return;
    const TRect& r = FTrackRect;
    DrawBevel(canvas, r.Left, r.Top, r.Right, r.Bottom,
              FTrackStyle == trRaised ? RaisedTrack : LoweredTrack);
}

// Values ascend from Min by TickInterval while they do not pass Max, both read afresh at each
// step since a tick handler may change them.
void TVexoTrackBar::DrawTicks() {
    Canvas().Pen.SetColor(FTickColor);
    std::int64_t value = FMin;
    while (value <= FMax) {
        const int v = static_cast<int>(value);
        const int pixel = TickPixel(v);
        if (FTickOrientation == toTopLeft || FTickOrientation == toBoth)
            DrawTick(pixel, TickRowStart(false), v);
        if (FTickOrientation == toBottomRight || FTickOrientation == toBoth)
            DrawTick(pixel, TickRowStart(true), v);
        if (FTickInterval < 1) break; // a loop that cannot advance draws its first tick only
        if (FTickStyle == tiUserDrawn)
            value += FTickInterval;
        else
            value = NextTickValue(v, pixel);
    }
}

// The next value of the tick sequence after `Value` whose tick lands on another pixel than
// `Pixel`, or a value beyond Max when there is none. Drawing a tick image again on the same
// pixel changes nothing, so huge ranges cost one tick per pixel. The tick pixel is monotonic
// in the value, so the first differing step is found by bisection.
std::int64_t TVexoTrackBar::NextTickValue(int Value, int Pixel) const {
    const std::int64_t interval = FTickInterval;
    const std::int64_t past = std::int64_t{FMax} + 1;
    const std::int64_t next = Value + interval;
    if (next > FMax || TickPixel(static_cast<int>(next)) != Pixel) return next;
    std::int64_t same = 1;                          // steps known to land on Pixel
    std::int64_t lastStep = (FMax - std::int64_t{Value}) / interval;
    if (TickPixel(static_cast<int>(Value + lastStep * interval)) == Pixel) return past;
    while (lastStep - same > 1) {
        const std::int64_t middle = same + (lastStep - same) / 2;
        if (TickPixel(static_cast<int>(Value + middle * interval)) == Pixel)
            same = middle;
        else
            lastStep = middle;
    }
    return Value + lastStep * interval;
}

// One tick at `Pixel` along the axis in the row starting at `RowStart` across it.
void TVexoTrackBar::DrawTick(int Pixel, int RowStart, int Value) {
    const TrackAxis axis{IsVertical()};
    TCanvas& canvas = Canvas();
    switch (FTickStyle) {
    case tiLine: {
        const TPoint from = axis.Point(Pixel, RowStart);
        const TPoint to = axis.Point(Pixel, ToInt(std::int64_t{RowStart} + FTickSize));
        canvas.MoveTo(from.X, from.Y);
        canvas.LineTo(to.X, to.Y);
        break;
    }
    case tiSquare:
    case tiRaisedSquare:
    case tiLoweredSquare: {
        const TPoint at = axis.Point(ToInt(std::int64_t{Pixel} - FTickSize / 2), RowStart);
        canvas.Draw(at.X, at.Y, *FTickBitmap);
        break;
    }
    case tiUserDrawn: {
        const TPoint at = axis.Point(Pixel, RowStart);
        DoDrawTick(at.X, at.Y, Value);
        break;
    }
    }
}

// Puts back what lay under the last thumb, saves what lies under the new place, and draws the
// thumb there in one copy, composed off the screen. A thumb moved by successive calls leaves
// no trace as long as nothing else draws on its rectangle meanwhile.
//
// The focus outline runs along the control's edges, over the thumb. While it is shown, each
// rectangle the move touches gets its outline pixels back after the restore and after the
// thumb, and the new place has them taken off before its background is saved: a saved
// background never holds the outline, and the move leaves what a full paint would draw.
void TVexoTrackBar::DrawThumb() {
    TCanvas& canvas = Canvas();
    const int backWidth = FBackBitmap->Width(), backHeight = FBackBitmap->Height();
    if (FLastThumbX != NoThumbDrawn && FLastThumbY != NoThumbDrawn) {
        canvas.Draw(FLastThumbX, FLastThumbY, *FBackBitmap);
        if (FOutlineShown)
            InvertOutlineWithin(canvas, {FLastThumbX, FLastThumbY,
                                         ToInt(std::int64_t{FLastThumbX} + backWidth),
                                         ToInt(std::int64_t{FLastThumbY} + backHeight)});
    }

    const TPoint corner = ThumbCorner(FPosition);
    FLastThumbX = corner.X;
    FLastThumbY = corner.Y;

    const TRect place{corner.X, corner.Y, ToInt(std::int64_t{corner.X} + backWidth),
                      ToInt(std::int64_t{corner.Y} + backHeight)};
    if (FOutlineShown) InvertOutlineWithin(canvas, place);
    FBackBitmap->Canvas().CopyRect({0, 0, backWidth, backHeight}, canvas, place);

    const int w = FThumbBitmap->Width(), h = FThumbBitmap->Height();
    if (FThumbStyle == tsUserDrawn) {
        DoDrawThumb(corner.X, corner.Y);
    } else {
        TBitmap work; // freed on every path, also when a step below throws
        work.SetWidth(w);
        work.SetHeight(h);
        ComposeThumb(work);
        if (!Enabled() && FDitherThumb) PatternThumbFace(work);
        canvas.Draw(corner.X, corner.Y, work);
    }
    if (FOutlineShown) InvertOutlineWithin(Canvas(), place);
    FThumbRect = {corner.X, corner.Y, ToInt(std::int64_t{corner.X} + w),
                  ToInt(std::int64_t{corner.Y} + h)};
}

// The focus outline's pixels inside `Area`, inverted by the same rule as the whole outline,
// so that the dots fall where the full paint puts them. An area clear of the edges holds none.
void TVexoTrackBar::InvertOutlineWithin(TCanvas& Target, const TRect& Area) {
    const TRect client = ClientRect();
    if (Area.Left > client.Left && Area.Top > client.Top && Area.Right < client.Right &&
        Area.Bottom < client.Bottom)
        return;
    const TRect clip = Target.ClipRect();
    Target.SetClipRect(clip.Intersect(Area));
    Target.DrawFocusRect(client);
    Target.SetClipRect(clip);
}

// A pointer is (background AND mask) OR picture: the background shows where the mask is white
// and the picture black. A rectangle thumb is opaque.
void TVexoTrackBar::ComposeThumb(TBitmap& Work) {
    TCanvas& canvas = Work.Canvas();
    const TRect all{0, 0, Work.Width(), Work.Height()};
    if (FThumbStyle == tsSmallPointer || FThumbStyle == tsMediumPointer ||
        FThumbStyle == tsLargePointer) {
        canvas.SetCopyMode(cmSrcCopy);
        canvas.CopyRect(all, FBackBitmap->Canvas(), all);
        canvas.SetCopyMode(cmSrcAnd);
        canvas.CopyRect(all, FMaskBitmap->Canvas(), all);
        canvas.SetCopyMode(cmSrcPaint);
        canvas.CopyRect(all, FThumbBitmap->Canvas(), all);
    } else {
        canvas.Draw(0, 0, *FThumbBitmap);
    }
}

// The face is the region of the centre pixel's colour around the centre; outlines and bevels
// of other colours stop the fill.
void TVexoTrackBar::PatternThumbFace(TBitmap& Work) {
    if (Work.Empty()) return;
    TCanvas& canvas = Work.Canvas();
    canvas.Brush.SetBitmap(FDitherBitmap.get());
    const int cx = Work.Width() / 2, cy = Work.Height() / 2;
    const TColor centre = canvas.Pixel(cx, cy);
    canvas.FloodFill(cx, cy, centre, fsSurface);
}

void TVexoTrackBar::Change() {
    if (FOnChange) FOnChange(this);
}

void TVexoTrackBar::DoDrawTrack() {
    if (FOnDrawTrack) FOnDrawTrack(this, Canvas());
}

void TVexoTrackBar::DoDrawThumb(int X, int Y) {
    if (FOnDrawThumb) FOnDrawThumb(this, Canvas(), X, Y);
}

void TVexoTrackBar::DoDrawTick(int X, int Y, int Position) {
    if (FOnDrawTick) FOnDrawTick(this, Canvas(), X, Y, Position);
}
