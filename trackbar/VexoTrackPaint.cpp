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
    HeldChanges(TCanvas& canvas, bool hold) : FCanvas(canvas) {
        if (!hold || !canvas.OnChange) return;
        FReport = std::move(canvas.OnChange);
        canvas.OnChange = [this](const TRect& r) { Hold(r); };
    }
    HeldChanges(const HeldChanges&) = delete;
    HeldChanges& operator=(const HeldChanges&) = delete;
    // Leaving by an exception, the areas are still reported if possible: the screen must not
    // keep showing a thumb that the window no longer holds.
    ~HeldChanges() {
        if (FReport) FCanvas.OnChange = std::move(FReport);
        try {
            Report();
        } catch (...) { // already unwinding: the first exception is the one that counts
        }
    }
    // Passes the held areas on; called on the way out of a move that went well, so that a
    // failure to report is not hidden.
    void Report() {
        const int count = std::exchange(FCount, 0);
        const auto& report = FReport ? FReport : FCanvas.OnChange;
        for (int i = 0; i < count && report; ++i)
            report(FHeld[i]);
    }

  private:
    void Hold(const TRect& r) {
        for (int i = 0; i < FCount; ++i)
            if (r.Left <= FHeld[i].Right && FHeld[i].Left <= r.Right && r.Top <= FHeld[i].Bottom &&
                FHeld[i].Top <= r.Bottom) {
                FHeld[i] = FHeld[i].Union(r);
                return;
            }
        if (FCount == static_cast<int>(FHeld.size())) {
            FReport(r);
            return;
        }
        FHeld[FCount++] = r;
    }

    TCanvas& FCanvas;
    std::function<void(const TRect&)> FReport;
    std::array<TRect, 4> FHeld{};
    int FCount = 0;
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

// The first value of the tick sequence after `value` whose tick pixel passes `reached`, or a
// value beyond Max when there is none. `reached` must hold for every later value once it holds
// for one, as any test that the sequence passes once does: the tick pixel is monotonic in the
// value. The next step is tried first, so ordinary ranges cost one mapping per tick; beyond it
// the step is found by bisection.
template <class Reached>
std::int64_t NextTickWhere(const TVexoTrackBar& bar, int value, Reached reached) {
    const std::int64_t interval = bar.TickInterval();
    const std::int64_t last = (std::int64_t{bar.Max()} - value) / interval;
    auto pixelAt = [&](std::int64_t step) {
        return bar.TickPixel(static_cast<int>(value + step * interval));
    };
    if (last < 1 || !reached(pixelAt(last))) return std::int64_t{bar.Max()} + 1;
    if (reached(pixelAt(1))) return value + interval;
    std::int64_t before = 1; // the last step known to fall short
    std::int64_t after = last;
    while (after - before > 1) {
        const std::int64_t middle = before + (after - before) / 2;
        (reached(pixelAt(middle)) ? after : before) = middle;
    }
    return value + after * interval;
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

// The pixels along the axis that the square tick at `pixel` covers.
TVexoTrackBar::TickPixels TVexoTrackBar::SquareSpan(int pixel) const {
    const std::int64_t start = std::int64_t{pixel} - FTickSize / 2;
    return {ToInt(start), ToInt(start + FTickBitmap->Width() - 1)};
}

// The part of `span` that `cover`, as long and starting elsewhere, leaves free at one end.
TVexoTrackBar::TickPixels TVexoTrackBar::Uncovered(TickPixels span, TickPixels cover) {
    if (cover.First > span.First) return {span.First, std::min(span.Last, cover.First - 1)};
    return {std::max(span.First, cover.Last + 1), span.Last};
}

// The tick of `value` at `pixel` in each row that TickOrientation asks for, `times` times over;
// of a square only the pixels `part` along the axis.
void TVexoTrackBar::DrawTickRows(int pixel, int value, int times, TickPixels part) {
    for (int i = 0; i < times; ++i) {
        if (FTickOrientation == toTopLeft || FTickOrientation == toBoth)
            DrawTick(pixel, TickRowStart(false), value, part);
        if (FTickOrientation == toBottomRight || FTickOrientation == toBoth)
            DrawTick(pixel, TickRowStart(true), value, part);
    }
}

// One tick at `pixel` along the axis in the row starting at `rowStart` across it.
void TVexoTrackBar::DrawTick(int pixel, int rowStart, int value, TickPixels part) {
    const TrackAxis axis{IsVertical()};
    TCanvas& canvas = Canvas();
    switch (FTickStyle) {
    case tiLine: {
        const TPoint from = axis.Point(pixel, rowStart);
        const TPoint to = axis.Point(pixel, ToInt(std::int64_t{rowStart} + FTickSize));
        canvas.MoveTo(from.X, from.Y);
        canvas.LineTo(to.X, to.Y);
        break;
    }
    case tiSquare:
    case tiRaisedSquare:
    case tiLoweredSquare: {
        const TickPixels whole = SquareSpan(pixel);
        if (part.First == whole.First && part.Last == whole.Last) {
            const TPoint at = axis.Point(whole.First, rowStart);
            canvas.Draw(at.X, at.Y, *FTickBitmap);
            break;
        }
        const int side = FTickBitmap->Width();
        const int skipped = part.First - whole.First;
        const int across = ToInt(std::int64_t{rowStart} + side);
        canvas.CopyRect(axis.Rect(part.First, rowStart, ToInt(std::int64_t{part.Last} + 1), across),
                        FTickBitmap->Canvas(),
                        axis.Rect(skipped, 0, skipped + part.Last - part.First + 1, side));
        break;
    }
    case tiUserDrawn: {
        const TPoint at = axis.Point(pixel, rowStart);
        DoDrawTick(at.X, at.Y, value);
        break;
    }
    }
}

// Puts back what lay under the last thumb, saves what lies under the new place, and draws the
// thumb there in one copy, composed off the screen. A thumb moved by successive calls leaves
// no trace as long as nothing else draws on its rectangle meanwhile.
//
// The focus outline runs along the control's edges, over the thumb, and gets its pixels in the
// thumb's place back once the thumb is drawn. The saved background keeps the outline, so that
// putting it back puts the outline back too, unless the thumb is composed from that saved copy:
// then the place has the outline taken off before it is saved, and the old place gets it back
// after the restore. A thumb that does not cover its whole place is laid over the background
// with the outline taken off, as a full paint lays it. Either way the move leaves what a full
// paint would draw.
void TVexoTrackBar::DrawThumb() {
    TCanvas& canvas = Canvas();
    HeldChanges held(canvas, FOutlineShown);
    const int backWidth = FBackBitmap->Width(), backHeight = FBackBitmap->Height();
    if (FLastThumbX != NoThumbDrawn && FLastThumbY != NoThumbDrawn) {
        canvas.Draw(FLastThumbX, FLastThumbY, *FBackBitmap);
        if (FOutlineShown && !FBackHoldsOutline)
            InvertOutlineWithin(canvas, {FLastThumbX, FLastThumbY,
                                         ToInt(std::int64_t{FLastThumbX} + backWidth),
                                         ToInt(std::int64_t{FLastThumbY} + backHeight)});
    }

    const TPoint corner = ThumbCorner(FPosition);
    FLastThumbX = corner.X;
    FLastThumbY = corner.Y;

    const TRect place{corner.X, corner.Y, ToInt(std::int64_t{corner.X} + backWidth),
                      ToInt(std::int64_t{corner.Y} + backHeight)};
    const bool pointer = IsPointerThumb(FThumbStyle);
    const bool patterned = !Enabled() && FDitherThumb;
    const bool plainCopy = canvas.CopyMode() == cmSrcCopy;
    const bool opaque = FThumbStyle != tsUserDrawn && !pointer && plainCopy &&
                        SameSize(*FThumbBitmap, *FBackBitmap);
    // Only a pointer composed in the work image reads the saved background.
    const bool readsBack =
        pointer && (patterned || !PointerComposesOnCanvas(canvas, *FThumbBitmap));
    FBackHoldsOutline = FOutlineShown && plainCopy && !readsBack;
    if (FOutlineShown && !FBackHoldsOutline) InvertOutlineWithin(canvas, place);
    // With nothing to do between saving the background and drawing the thumb's picture, the
    // drawing saves it.
    const bool drawingSaves = FThumbStyle != tsUserDrawn && !(FBackHoldsOutline && !opaque);
    if (!drawingSaves) SaveBackground(canvas, place);
    // A thumb that does not cover its place is laid over the background without the outline.
    if (FBackHoldsOutline && !opaque) InvertOutlineWithin(canvas, place);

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
        const TRect part = patterned && pointer ? thumb : thumb.Intersect(canvas.ClipRect());
        if (!part.IsEmpty())
            DrawThumbPart(canvas, corner, part, patterned, drawingSaves ? &place : nullptr);
        else if (drawingSaves)
            SaveBackground(canvas, place);
    }
    // A handler may have moved the canvas's origin or clip; the pictures leave it as it was.
    if (FOutlineShown) InvertOutlineWithin(FThumbStyle == tsUserDrawn ? Canvas() : canvas, place);
    FThumbRect = thumb;
    held.Report();
}

// The thumb's picture with its top-left at `corner`, composed where it shows: in `part`. Given
// `savePlace`, the background there is saved first.
void TVexoTrackBar::DrawThumbPart(TCanvas& target, TPoint corner, const TRect& part, bool patterned,
                                  const TRect* savePlace) {
    const bool pointer = IsPointerThumb(FThumbStyle);
    const bool keep = std::int64_t{part.Width()} * part.Height() <= KeptWorkPixels;
    // A disabled face that does not depend on the background is patterned into the picture
    // once; any other is filled on each composed thumb.
    const TBitmap* picture = FThumbBitmap.get();
    bool flood = patterned;
    if (patterned && (keep || !pointer)) {
        if (!FDisabledFace) FDisabledFace = std::make_unique<vexotrack::DisabledThumbFace>();
        if (const TBitmap* faced = FDisabledFace->Picture(
                *FThumbBitmap, pointer ? FMaskBitmap.get() : nullptr, *FDitherBitmap)) {
            picture = faced;
            flood = false;
        }
    }
    // An opaque thumb is its picture: drawn whole, the canvas keeps it to `part`. Where the
    // thumb goes the canvas holds the background just saved, so a pointer copied plainly is
    // composed right there, without a work image.
    const bool onCanvas = !flood && (!pointer || PointerComposesOnCanvas(target, *picture));
    const TBitmap* mask = pointer ? FMaskBitmap.get() : nullptr;
    if (onCanvas && savePlace) {
        target.DrawSavingUnder(corner.X, corner.Y, *picture, mask, *FBackBitmap);
        return;
    }
    if (onCanvas) {
        if (mask)
            target.DrawMasked(corner.X, corner.Y, *mask, *picture);
        else
            target.Draw(corner.X, corner.Y, *picture);
        return;
    }
    if (savePlace) SaveBackground(target, *savePlace);
    // A thumb of ordinary size is composed in an image kept from move to move (every pixel is
    // composed anew: it is resized, never cleared); a huge one is not kept.
    TBitmap once;
    TBitmap& work = keep ? FWorkBitmap : once;
    if (work.Width() != part.Width() || work.Height() != part.Height())
        work.SetSize(part.Width(), part.Height());
    ComposeThumb(work, {part.Left - corner.X, part.Top - corner.Y}, *picture);
    if (flood) vexotrack::DisabledThumbFace::FloodFace(work, *FDitherBitmap);
    target.Draw(part.Left, part.Top, work);
}

// Saves what lies at `place` on `target` as the background that the next move puts back.
void TVexoTrackBar::SaveBackground(TCanvas& target, const TRect& place) {
    FBackBitmap->Canvas().CopyRect({0, 0, FBackBitmap->Width(), FBackBitmap->Height()}, target,
                                   place);
}

// Whether a pointer with `picture` is composed right on `target`, over the background just
// saved there, rather than in the work image from the saved copy of that background.
bool TVexoTrackBar::PointerComposesOnCanvas(const TCanvas& target, const TBitmap& picture) const {
    return target.CopyMode() == cmSrcCopy && SameSize(*FBackBitmap, picture) &&
           SameSize(*FMaskBitmap, picture);
}

// The focus outline's pixels inside `area`, inverted by the same rule as the whole outline,
// so that the dots fall where the full paint puts them.
void TVexoTrackBar::InvertOutlineWithin(TCanvas& target, const TRect& area) {
    target.DrawFocusRect(ClientRect(), area);
}

// The part of the thumb that starts at `from` in `picture`, as large as `work`. A pointer is
// (background AND mask) OR picture: the background shows where the mask is white and the
// picture black. A rectangle thumb is opaque.
void TVexoTrackBar::ComposeThumb(TBitmap& work, TPoint from, const TBitmap& picture) {
    TCanvas& canvas = work.Canvas();
    const TRect all{0, 0, work.Width(), work.Height()};
    const TRect source = all.Offset(from.X, from.Y);
    if (!IsPointerThumb(FThumbStyle)) {
        canvas.Draw(-from.X, -from.Y, picture);
        return;
    }
    // The three pictures of one size holding the whole part, as they are but after a failed
    // rebuild, compose in one pass; otherwise each copy leaves alone what its picture lacks.
    const TRect whole{0, 0, picture.Width(), picture.Height()};
    if (SameSize(*FBackBitmap, picture) && SameSize(*FMaskBitmap, picture) &&
        whole.Union(source) == whole) {
        platform::ComposeMasked(work.Surface(), FBackBitmap->Surface(), FMaskBitmap->Surface(),
                                picture.Surface(), from);
        return;
    }
    canvas.SetCopyMode(cmSrcCopy);
    canvas.CopyRect(all, FBackBitmap->Canvas(), source);
    canvas.SetCopyMode(cmSrcAnd);
    canvas.CopyRect(all, FMaskBitmap->Canvas(), source);
    canvas.SetCopyMode(cmSrcPaint);
    canvas.CopyRect(all, picture.Canvas(), source);
}

void TVexoTrackBar::Change() {
    if (FOnChange) FOnChange(this);
}

void TVexoTrackBar::DoDrawTrack() {
    if (FOnDrawTrack) FOnDrawTrack(this, Canvas());
}

void TVexoTrackBar::DoDrawThumb(int x, int y) {
    if (FOnDrawThumb) FOnDrawThumb(this, Canvas(), x, y);
}

void TVexoTrackBar::DoDrawTick(int x, int y, int position) {
    if (FOnDrawTick) FOnDrawTick(this, Canvas(), x, y, position);
}
