// TVexoTrackBar: painting the track, the ticks and the thumb, and moving the thumb alone.
#include "trackbar/VexoTrack.h"
#include "trackbar/detail/DisabledThumbFace.h"
#include "trackbar/detail/TrackAxis.h"
#include <cstdint>

using vexotrack::DrawBevel;
using vexotrack::TrackAxis;

namespace {

// The largest thumb whose work image and disabled face are kept between moves.
constexpr std::int64_t KeptWorkPixels = 128 * 128;

// Whether two pictures are as they are built, of one size; after a failed rebuild they may not be.
bool SameSize(const TBitmap& a, const TBitmap& b) {
    return a.Width() == b.Width() && a.Height() == b.Height();
}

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
    if (last < 1) return std::int64_t{bar.Max()} + 1;
    if (reached(pixelAt(1))) return value + interval;
    if (!reached(pixelAt(last))) return std::int64_t{bar.Max()} + 1;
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
        return {SaturateToInt(first), SaturateToInt(last)};
    // A square starts TickSize div 2 before its pixel and is as long as its image.
    const std::int64_t extent = FTickBitmap->Width();
    if (extent == 0) return {0, -1};
    return {SaturateToInt(first + FTickSize / 2 - extent + 1), SaturateToInt(last + FTickSize / 2)};
}

// The pixels along the axis that the square tick at `pixel` covers.
TVexoTrackBar::TickPixels TVexoTrackBar::SquareSpan(int pixel) const {
    const std::int64_t start = std::int64_t{pixel} - FTickSize / 2;
    return {SaturateToInt(start), SaturateToInt(start + FTickBitmap->Width() - 1)};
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
        const TPoint to = axis.Point(pixel, SaturateToInt(std::int64_t{rowStart} + FTickSize));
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
        const int across = SaturateToInt(std::int64_t{rowStart} + side);
        canvas.CopyRect(
            axis.Rect(part.First, rowStart, SaturateToInt(std::int64_t{part.Last} + 1), across),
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
// thumb there. A thumb moved by successive calls leaves no trace as long as nothing else draws
// on its rectangle meanwhile.
//
// The focus outline runs along the control's edges, over the thumb. A full paint draws it
// after the thumb has saved its background, so a saved background never holds it; a move
// keeps it so by taking the outline off the two places while it puts back, saves and draws,
// and putting it back over them afterwards. Either way the move leaves what a full paint draws.
void TVexoTrackBar::DrawThumb() {
    TCanvas& canvas = Canvas();
    const TPoint corner = ThumbCorner(FPosition);
    const TPoint last{FLastThumbX, FLastThumbY};
    const bool drawnBefore = last.X != NoThumbDrawn && last.Y != NoThumbDrawn;
    const LiftedOutline lifted(*this, canvas, drawnBefore ? PlaceOf(*FBackBitmap, last) : TRect{},
                               PlaceOf(*FBackBitmap, corner));
    const TBitmap* picture = PictureOnCanvas(canvas);
    canvas.MoveSprite(drawnBefore ? &last : nullptr, corner.X, corner.Y, picture,
                      IsPointerThumb(FThumbStyle) ? FMaskBitmap.get() : nullptr, *FBackBitmap);
    RecordThumb(corner, PlaceOf(*FThumbBitmap, corner));
    if (FThumbStyle == tsUserDrawn)
        DoDrawThumb(corner.X, corner.Y);
    else if (!picture)
        DrawComposedThumb(canvas, corner);
}

void TVexoTrackBar::RecordThumb(TPoint corner, const TRect& thumbRect) {
    FLastThumbX = corner.X;
    FLastThumbY = corner.Y;
    FThumbRect = thumbRect;
}

// The rectangle that `image` covers with its top-left at `corner`.
TRect TVexoTrackBar::PlaceOf(const TBitmap& image, TPoint corner) {
    return {corner.X, corner.Y, SaturateToInt(std::int64_t{corner.X} + image.Width()),
            SaturateToInt(std::int64_t{corner.Y} + image.Height())};
}

// While the focus outline is on the screen, its pixels in the old and the new place are
// inverted for the life of the guard and inverted back on leaving, however the move is left:
// what lies there in between is the picture without the outline. Places that overlap are
// inverted as one area, so that no pixel is inverted twice. An old place apart from the new
// one is put back whole from the saved background, so under a copy mode that replaces what
// lies beneath nothing lifted there would remain, and it is not lifted. A handler that draws
// the thumb may move the canvas's origin or clip, so after one the outline goes back through
// the canvas attached anew.
TVexoTrackBar::LiftedOutline::LiftedOutline(TVexoTrackBar& bar, TCanvas& canvas, const TRect& from,
                                            const TRect& to)
    : FBar(bar), FCanvas(canvas), FShown(bar.FOutlineShown) {
    if (from.IsEmpty() || !from.Intersect(to).IsEmpty())
        FAreas[0] = from.IsEmpty() ? to : from.Union(to);
    else
        FAreas = {from, to};
    const bool putBackReplaces = !FAreas[1].IsEmpty() && CopyModeReplaces(canvas.CopyMode());
    Invert(canvas, putBackReplaces ? 1 : 0);
}

TVexoTrackBar::LiftedOutline::~LiftedOutline() {
    Invert(FBar.FThumbStyle == tsUserDrawn ? FBar.Canvas() : FCanvas);
}

void TVexoTrackBar::LiftedOutline::Invert(TCanvas& canvas, std::size_t first) const {
    if (!FShown) return;
    for (std::size_t i = first; i < FAreas.size(); ++i)
        if (!FAreas[i].IsEmpty()) canvas.DrawFocusRect(FBar.ClientRect(), FAreas[i]);
}

// Whether the thumb's face is the checkered one of a disabled thumb.
bool TVexoTrackBar::Patterned() const {
    return !Enabled() && FDitherThumb;
}

// The picture that a move draws straight on the canvas, plainly or through the mask, over the
// background just saved there; null when the thumb is drawn otherwise: by the application, or
// composed off the canvas because a pointer is copied by another mode than a plain copy (the
// composed thumb and the picture laid through its mask differ then), its pictures are not of
// one size after a failed rebuild, or its patterned face needs the fill on every thumb.
const TBitmap* TVexoTrackBar::PictureOnCanvas(const TCanvas& canvas) {
    if (FThumbStyle == tsUserDrawn) return nullptr;
    const bool pointer = IsPointerThumb(FThumbStyle);
    if (pointer && !(canvas.CopyMode() == cmSrcCopy && SameSize(*FBackBitmap, *FThumbBitmap) &&
                     SameSize(*FMaskBitmap, *FThumbBitmap)))
        return nullptr;
    return Picture(KeepsWork(PlaceOf(*FThumbBitmap, {})));
}

// The thumb's picture with a patterned face filled in once when it does not depend on the
// background; null when each composed thumb must be filled. A face is filled once for a pointer
// only when its work image is kept (`keep`); a rectangle's never meets the background.
const TBitmap* TVexoTrackBar::Picture(bool keep) {
    const bool pointer = IsPointerThumb(FThumbStyle);
    if (!Patterned()) return FThumbBitmap.get();
    if (pointer && !keep) return nullptr;
    if (!FDisabledFace) FDisabledFace = std::make_unique<vexotrack::DisabledThumbFace>();
    return FDisabledFace->Picture(*FThumbBitmap, pointer ? FMaskBitmap.get() : nullptr,
                                  *FDitherBitmap);
}

// Whether a thumb composed over `part` is composed in the work image kept from move to move.
bool TVexoTrackBar::KeepsWork(const TRect& part) {
    return std::int64_t{part.Width()} * part.Height() <= KeptWorkPixels;
}

// The thumb composed off the canvas where it shows, from the background just saved, and drawn.
// Composing works pixel by pixel, so only the part the canvas can show is composed, and a
// thumb far larger than the control costs no more than its pixels in sight; a patterned
// pointer, small by nature, is composed whole for its fill.
void TVexoTrackBar::DrawComposedThumb(TCanvas& canvas, TPoint corner) {
    const bool whole = Patterned() && IsPointerThumb(FThumbStyle);
    const TRect part = whole ? FThumbRect : FThumbRect.Intersect(canvas.ClipRect());
    if (part.IsEmpty()) return;
    const bool keep = KeepsWork(part);
    const TBitmap* faced = Picture(keep);
    // A thumb of ordinary size is composed in an image kept from move to move (every pixel is
    // composed anew: it is resized, never cleared); a huge one is not kept.
    TBitmap once;
    TBitmap& work = keep ? FWorkBitmap : once;
    if (work.Width() != part.Width() || work.Height() != part.Height())
        work.SetSize(part.Width(), part.Height());
    ComposeThumb(work, {part.Left - corner.X, part.Top - corner.Y}, faced ? *faced : *FThumbBitmap);
    if (!faced) vexotrack::DisabledThumbFace::FloodFace(work, *FDitherBitmap);
    canvas.Draw(part.Left, part.Top, work);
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
