// TVexoTrackBar: painting the track, the ticks and the thumb, and moving the thumb alone.
#include "trackbar/VexoTrack.h"
#include "trackbar/detail/DisabledThumbFace.h"
#include "trackbar/detail/TrackAxis.h"
#include <array>
#include <cstdint>
#include <functional>
#include <utility>

using vexotrack::DrawBevel;
using vexotrack::ToInt;
using vexotrack::TrackAxis;

namespace {

// The largest thumb whose work image and disabled face are kept between moves.
constexpr std::int64_t KeptWorkPixels = 128 * 128;

// Whether two pictures are as they are built, of one size; after a failed rebuild they may not be.
bool SameSize(const TBitmap& a, const TBitmap& b) {
    return a.Width() == b.Width() && a.Height() == b.Height();
}

// Holds back what drawing on `canvas` reports as changed while it lives, if `hold`, merging
// the areas that overlap or touch, and passes them on at the end. A move across the focus
// outline draws seven times on the same two rectangles (put back, outline, thumb), and each
// report costs the window a search of its changed areas; without the outline there are two
// reports, which holding does not save. A handler that attaches the canvas anew reports its
// own drawing itself.
class HeldChanges {
  public:
    HeldChanges(TCanvas& canvas, bool hold) : canvas_(canvas) {
        if (!hold || !canvas.OnChange) return;
        report_ = std::move(canvas.OnChange);
        canvas.OnChange = [this](const TRect& r) { Hold(r); };
    }
    HeldChanges(const HeldChanges&) = delete;
    HeldChanges& operator=(const HeldChanges&) = delete;
    // Leaving by an exception, the areas are still reported if possible: the screen must not
    // keep showing a thumb that the window no longer holds.
    ~HeldChanges() {
        if (report_) canvas_.OnChange = std::move(report_);
        try {
            Report();
        } catch (...) { // already unwinding: the first exception is the one that counts
        }
    }
    // Passes the held areas on; called on the way out of a move that went well, so that a
    // failure to report is not hidden.
    void Report() {
        const int count = std::exchange(count_, 0);
        const auto& report = report_ ? report_ : canvas_.OnChange;
        for (int i = 0; i < count && report; ++i)
            report(held_[i]);
    }

  private:
    void Hold(const TRect& r) {
        for (int i = 0; i < count_; ++i)
            if (r.Left <= held_[i].Right && held_[i].Left <= r.Right && r.Top <= held_[i].Bottom &&
                held_[i].Top <= r.Bottom) {
                held_[i] = held_[i].Union(r);
                return;
            }
        if (count_ == static_cast<int>(held_.size())) {
            report_(r);
            return;
        }
        held_[count_++] = r;
    }

    TCanvas& canvas_;
    std::function<void(const TRect&)> report_;
    std::array<TRect, 4> held_{};
    int count_ = 0;
};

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
    DrawBevel(canvas, r.Left, r.Top, r.Right, r.Bottom, FTrackStyle == trRaised);
}

namespace {

// The first value of the tick sequence after `Value` whose tick pixel passes `reached`, or a
// value beyond Max when there is none. `reached` must hold for every later value once it holds
// for one, as any test that the sequence passes once does: the tick pixel is monotonic in the
// value. The next step is tried first, so ordinary ranges cost one mapping per tick; beyond it
// the step is found by bisection.
template <class Reached>
std::int64_t NextTickWhere(const TVexoTrackBar& bar, int Value, Reached reached) {
    const std::int64_t interval = bar.TickInterval();
    const std::int64_t last = (std::int64_t{bar.Max()} - Value) / interval;
    auto pixelAt = [&](std::int64_t step) {
        return bar.TickPixel(static_cast<int>(Value + step * interval));
    };
    if (last < 1 || !reached(pixelAt(last))) return std::int64_t{bar.Max()} + 1;
    if (reached(pixelAt(1))) return Value + interval;
    std::int64_t before = 1; // the last step known to fall short
    std::int64_t after = last;
    while (after - before > 1) {
        const std::int64_t middle = before + (after - before) / 2;
        (reached(pixelAt(middle)) ? after : before) = middle;
    }
    return Value + after * interval;
}

} // namespace

// Values ascend from Min by TickInterval while they do not pass Max, both read afresh at each
// step since a tick handler may change them. Only the tick pixels that can show are visited,
// and the values that land on one pixel are drawn as one (see the header), so a paint costs
// time in proportion to the pixels in sight, whatever the range.
void TVexoTrackBar::DrawTicks() {
    TCanvas& canvas = Canvas();
    canvas.Pen.SetColor(FTickColor);
    const bool square =
        FTickStyle == tiSquare || FTickStyle == tiRaisedSquare || FTickStyle == tiLoweredSquare;
    // Drawing a tick once more changes nothing under a copy-like mode; under an inverting one
    // the count of values on a pixel decides, and two drawings stand for any even count. Under
    // a copy mode that replaces what lies beneath, a square hides the part of the one before
    // it that it covers, so that part is not drawn at all.
    const bool repeatable =
        square ? CopyModeIdempotent(canvas.CopyMode()) : PenModeIdempotent(canvas.Pen.Mode());
    const bool hides = square && CopyModeReplaces(canvas.CopyMode());
    std::int64_t value = FMin;
    while (value <= FMax) {
        const int v = static_cast<int>(value);
        const int pixel = TickPixel(v);
        const TickPixels sight = TickPixelsInSight();
        const bool ascending = TrackAxis{IsVertical()}.AscendsAlong(FTravel);
        const bool before = ascending ? pixel < sight.First : pixel > sight.Last;
        const bool beyond = ascending ? pixel > sight.Last : pixel < sight.First;
        if (sight.First > sight.Last || beyond || (before && FTickInterval < 1)) break;
        if (before) {
            value = NextTickWhere(
                *this, v, [&](int p) { return ascending ? p >= sight.First : p <= sight.Last; });
            continue;
        }
        if (FTickInterval < 1) { // a loop that cannot advance draws its first tick only
            DrawTickRows(pixel, v, 1, SquareSpan(pixel));
            break;
        }
        if (FTickStyle == tiUserDrawn) {
            DrawTickRows(pixel, v, 1, {});
            value = NextTickWhere(*this, v, [pixel](int p) { return p != pixel; });
            continue;
        }
        const std::int64_t next = NextTickWhere(*this, v, [pixel](int p) { return p != pixel; });
        const std::int64_t count =
            (std::min(next, std::int64_t{FMax} + 1) - value + FTickInterval - 1) / FTickInterval;
        TickPixels part = SquareSpan(pixel);
        if (hides && next <= FMax)
            part = Uncovered(part, SquareSpan(TickPixel(static_cast<int>(next))));
        DrawTickRows(pixel, v, repeatable || count % 2 == 1 ? 1 : 2, part);
        value = next;
    }
}

// The tick pixels whose ticks can show: those inside the control and on its window for a
// user-drawn tick, and for the drawn styles those whose line or square touches them.
TVexoTrackBar::TickPixels TVexoTrackBar::TickPixelsInSight() {
    const TrackAxis axis{IsVertical()};
    TCanvas& canvas = Canvas();
    const platform::Surface* surface = canvas.Target();
    if (!surface) return {0, -1};
    const std::int64_t origin = axis.Along(canvas.Origin());
    const std::int64_t first = std::max<std::int64_t>(0, -origin);
    const std::int64_t last =
        std::min<std::int64_t>(axis.Along(Width(), Height()),
                               axis.Along(surface->Width(), surface->Height()) - origin) -
        1;
    if (FTickStyle != tiSquare && FTickStyle != tiRaisedSquare && FTickStyle != tiLoweredSquare)
        return {ToInt(first), ToInt(last)};
    // A square starts TickSize div 2 before its pixel and is as long as its image.
    const std::int64_t extent = FTickBitmap->Width();
    if (extent == 0) return {0, -1};
    return {ToInt(first + FTickSize / 2 - extent + 1), ToInt(last + FTickSize / 2)};
}

// The pixels along the axis that the square tick at `Pixel` covers.
TVexoTrackBar::TickPixels TVexoTrackBar::SquareSpan(int Pixel) const {
    const std::int64_t start = std::int64_t{Pixel} - FTickSize / 2;
    return {ToInt(start), ToInt(start + FTickBitmap->Width() - 1)};
}

// The part of `Span` that `Cover`, as long and starting elsewhere, leaves free at one end.
TVexoTrackBar::TickPixels TVexoTrackBar::Uncovered(TickPixels Span, TickPixels Cover) {
    if (Cover.First > Span.First) return {Span.First, std::min(Span.Last, Cover.First - 1)};
    return {std::max(Span.First, Cover.Last + 1), Span.Last};
}

// The tick of `Value` at `Pixel` in each row that TickOrientation asks for, `Times` times over;
// of a square only the pixels `Part` along the axis.
void TVexoTrackBar::DrawTickRows(int Pixel, int Value, int Times, TickPixels Part) {
    for (int i = 0; i < Times; ++i) {
        if (FTickOrientation == toTopLeft || FTickOrientation == toBoth)
            DrawTick(Pixel, TickRowStart(false), Value, Part);
        if (FTickOrientation == toBottomRight || FTickOrientation == toBoth)
            DrawTick(Pixel, TickRowStart(true), Value, Part);
    }
}

// One tick at `Pixel` along the axis in the row starting at `RowStart` across it.
void TVexoTrackBar::DrawTick(int Pixel, int RowStart, int Value, TickPixels Part) {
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
        const TickPixels whole = SquareSpan(Pixel);
        if (Part.First == whole.First && Part.Last == whole.Last) {
            const TPoint at = axis.Point(whole.First, RowStart);
            canvas.Draw(at.X, at.Y, *FTickBitmap);
            break;
        }
        const int side = FTickBitmap->Width();
        const int skipped = Part.First - whole.First;
        const int across = ToInt(std::int64_t{RowStart} + side);
        canvas.CopyRect(axis.Rect(Part.First, RowStart, ToInt(std::int64_t{Part.Last} + 1), across),
                        FTickBitmap->Canvas(),
                        axis.Rect(skipped, 0, skipped + Part.Last - Part.First + 1, side));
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
    HeldChanges held(canvas, FOutlineShown);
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
    const TRect thumb{corner.X, corner.Y, ToInt(std::int64_t{corner.X} + w),
                      ToInt(std::int64_t{corner.Y} + h)};
    if (FThumbStyle == tsUserDrawn) {
        DoDrawThumb(corner.X, corner.Y);
    } else {
        // Composing works pixel by pixel, so only the part the canvas can show is composed, and
        // a thumb far larger than the control costs no more than its pixels in sight. A
        // patterned face needs the whole picture for its flood fill: an opaque thumb's is the
        // same on every background and kept whole; a pointer, small by nature, is composed whole.
        const bool patterned = !Enabled() && FDitherThumb;
        const TRect part =
            patterned && IsPointerThumb(FThumbStyle) ? thumb : thumb.Intersect(canvas.ClipRect());
        if (!part.IsEmpty()) DrawThumbPart(canvas, corner, part, patterned);
    }
    // A handler may have moved the canvas's origin or clip; the pictures leave it as it was.
    if (FOutlineShown) InvertOutlineWithin(FThumbStyle == tsUserDrawn ? Canvas() : canvas, place);
    FThumbRect = thumb;
    held.Report();
}

// The thumb's picture with its top-left at `Corner`, composed where it shows: in `Part`.
void TVexoTrackBar::DrawThumbPart(TCanvas& Target, TPoint Corner, const TRect& Part,
                                  bool Patterned) {
    const bool pointer = IsPointerThumb(FThumbStyle);
    const bool keep = std::int64_t{Part.Width()} * Part.Height() <= KeptWorkPixels;
    // A disabled face that does not depend on the background is patterned into the picture
    // once; any other is filled on each composed thumb.
    const TBitmap* picture = FThumbBitmap.get();
    bool flood = Patterned;
    if (Patterned && (keep || !pointer)) {
        if (!FDisabledFace) FDisabledFace = std::make_unique<vexotrack::DisabledThumbFace>();
        if (const TBitmap* faced = FDisabledFace->Picture(
                *FThumbBitmap, pointer ? FMaskBitmap.get() : nullptr, *FDitherBitmap)) {
            picture = faced;
            flood = false;
        }
    }
    if (!pointer && !flood) {
        // An opaque thumb is its picture: drawn whole, the canvas keeps it to `Part`.
        Target.Draw(Corner.X, Corner.Y, *picture);
        return;
    }
    // Where the thumb goes the canvas holds the background just saved, so a pointer copied
    // plainly is composed right there, without a work image.
    if (pointer && !flood && Target.CopyMode() == cmSrcCopy && SameSize(*FBackBitmap, *picture) &&
        SameSize(*FMaskBitmap, *picture)) {
        Target.DrawMasked(Corner.X, Corner.Y, *FMaskBitmap, *picture);
        return;
    }
    // A thumb of ordinary size is composed in an image kept from move to move (every pixel is
    // composed anew: it is resized, never cleared); a huge one is not kept.
    TBitmap once;
    TBitmap& work = keep ? FWorkBitmap : once;
    if (work.Width() != Part.Width() || work.Height() != Part.Height())
        work.SetSize(Part.Width(), Part.Height());
    ComposeThumb(work, {Part.Left - Corner.X, Part.Top - Corner.Y}, *picture);
    if (flood) vexotrack::DisabledThumbFace::FloodFace(work, *FDitherBitmap);
    Target.Draw(Part.Left, Part.Top, work);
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

// The part of the thumb that starts at `From` in `Picture`, as large as `Work`. A pointer is
// (background AND mask) OR picture: the background shows where the mask is white and the
// picture black. A rectangle thumb is opaque.
void TVexoTrackBar::ComposeThumb(TBitmap& Work, TPoint From, const TBitmap& Picture) {
    TCanvas& canvas = Work.Canvas();
    const TRect all{0, 0, Work.Width(), Work.Height()};
    const TRect source = all.Offset(From.X, From.Y);
    if (!IsPointerThumb(FThumbStyle)) {
        canvas.Draw(-From.X, -From.Y, Picture);
        return;
    }
    // The three pictures of one size holding the whole part, as they are but after a failed
    // rebuild, compose in one pass; otherwise each copy leaves alone what its picture lacks.
    const TRect whole{0, 0, Picture.Width(), Picture.Height()};
    if (SameSize(*FBackBitmap, Picture) && SameSize(*FMaskBitmap, Picture) &&
        whole.Union(source) == whole) {
        platform::ComposeMasked(Work.Surface(), FBackBitmap->Surface(), FMaskBitmap->Surface(),
                                Picture.Surface(), From);
        return;
    }
    canvas.SetCopyMode(cmSrcCopy);
    canvas.CopyRect(all, FBackBitmap->Canvas(), source);
    canvas.SetCopyMode(cmSrcAnd);
    canvas.CopyRect(all, FMaskBitmap->Canvas(), source);
    canvas.SetCopyMode(cmSrcPaint);
    canvas.CopyRect(all, Picture.Canvas(), source);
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
