/*
 * Runs one scroll bar, horizontal or vertical, on behalf of a host that owns the range and the
 * position. Nothing about the layout is stored: painting, hit testing and dragging each ask the
 * host for the bar's rectangle and range and compute the parts again, so they agree with its
 * current state. A press on an arrow or the track steps at once and then repeats by timer, while a
 * press on the thumb drags it. MouseDown must come first, as MouseMove and MouseUp ignore calls
 * without a pressed part.
 */
#include "platform/stdctrls/ControlScrollBar.h"
#include "platform/controls/Desktop.h"
#include "platform/graphics/CheckerPattern.h"
#include "platform/stdctrls/Bevel.h"
#include <utility>

namespace platform {

namespace {

// The arrow's triangle: ArrowRows rows across the bar, one pixel wider on each side per row
// from the tip, standing in the middle of its button.
constexpr int ArrowRows = 4;

} // namespace

ControlScrollBar::ControlScrollBar(ScrollHost& host, ScrollAxis axis) : FHost(host), FAxis(axis) {
    FTrackPattern.SetSize(8, 8);
}

ControlScrollBar::~ControlScrollBar() {
    // The timer's callback holds this object's address, so a timer outliving the bar would call
    // into freed memory.
    Desktop::Instance().StopTimer(FRepeat);
}

int ControlScrollBar::Along(TPoint p) const {
    return FAxis == ScrollAxis::Horizontal ? p.X : p.Y;
}

int ControlScrollBar::StartAlong(const TRect& r) const {
    return Along({r.Left, r.Top});
}

int ControlScrollBar::EndAlong(const TRect& r) const {
    return Along({r.Right, r.Bottom});
}

// Swaps the axes for a vertical bar: from and to run along the bar, and the full thickness is kept
// across it.
TRect ControlScrollBar::Span(const TRect& bar, int from, int to) const {
    if (FAxis == ScrollAxis::Horizontal) return {from, bar.Top, to, bar.Bottom};
    return {bar.Left, from, bar.Right, to};
}

// Arrow buttons of Thickness, each shortened to half the bar when it is shorter than two. The
// thumb's length is the track's share of what is in view, its place the position's share of the
// positions, rounded to the nearest pixel.
ControlScrollBar::Layout ControlScrollBar::LayOut(const TRect& bar,
                                                  const ScrollRange& range) const {
    const int start = StartAlong(bar);
    const int end = EndAlong(bar);
    // A bar 20 long gets arrows of at most 10, which may leave no track at all. The max keeps an
    // inverted rectangle from giving a negative length.
    const int arrow = std::min(Thickness, std::max(0, end - start) / 2);
    Layout l;
    l.TrackStart = start + arrow;
    l.TrackEnd = std::max(l.TrackStart, end - arrow);
    l.ThumbStart = l.ThumbEnd = l.TrackStart;
    const std::int64_t track = l.TrackEnd - l.TrackStart;
    // Without a thumb, both of its ends stay at the track's start. The length test also keeps the
    // clamp below valid, whose lower bound must not exceed its upper one. Scrollable() has to
    // imply a positive Total and MaxPosition, since both are divisors here.
    if (!range.Scrollable() || track < MinThumb) return l;
    const std::int64_t length =
        std::clamp<std::int64_t>(track * std::max(0, range.Page) / range.Total, MinThumb, track);
    const std::int64_t free = track - length;
    const std::int64_t maxPosition = range.MaxPosition();
    const std::int64_t position = std::clamp<std::int64_t>(range.Position, 0, maxPosition);
    // Adding half the divisor rounds to the nearest pixel: with free 75 and maxPosition 150,
    // position 51 gives (3825 + 75) / 150 = 26, where the exact place is 25.5. The 64-bit product
    // keeps long ranges from overflowing.
    l.ThumbStart =
        l.TrackStart + static_cast<int>((free * position + maxPosition / 2) / maxPosition);
    l.ThumbEnd = l.ThumbStart + static_cast<int>(length);
    return l;
}

TRect ControlScrollBar::PartRect(ScrollPart part) {
    const TRect bar = FHost.ScrollBarRect(FAxis);
    const Layout l = LayOut(bar, FHost.ScrollRangeOf(FAxis));
    switch (part) {
    case ScrollPart::LineBack:
        return Span(bar, StartAlong(bar), l.TrackStart);
    case ScrollPart::LineForward:
        return Span(bar, l.TrackEnd, EndAlong(bar));
    case ScrollPart::PageBack:
        return l.HasThumb() ? Span(bar, l.TrackStart, l.ThumbStart) : TRect{};
    case ScrollPart::PageForward:
        return l.HasThumb() ? Span(bar, l.ThumbEnd, l.TrackEnd) : TRect{};
    case ScrollPart::Thumb:
        return l.HasThumb() ? Span(bar, l.ThumbStart, l.ThumbEnd) : TRect{};
    case ScrollPart::None:
        break;
    }
    return {};
}

ScrollPart ControlScrollBar::PartAt(TPoint p) {
    // The parts do not overlap, so the order of the tests does not affect the answer. A track
    // without a thumb belongs to no part and gives None.
    for (ScrollPart part : {ScrollPart::LineBack, ScrollPart::LineForward, ScrollPart::PageBack,
                            ScrollPart::PageForward, ScrollPart::Thumb})
        if (PartRect(part).Contains(p.X, p.Y)) return part;
    return ScrollPart::None;
}

// --- Painting ---

void ControlScrollBar::Paint(TCanvas& canvas, bool enabled) {
    const TRect bar = FHost.ScrollBarRect(FAxis);
    if (bar.IsEmpty()) return;
    const CanvasStateGuard keep(canvas);
    const ScrollRange range = FHost.ScrollRangeOf(FAxis);
    const bool active = enabled && range.Scrollable();
    PaintCheckerPattern(FTrackPattern, clBtnHighlight, clBtnFace);
    canvas.Brush.SetBitmap(&FTrackPattern);
    const Layout l = LayOut(bar, range);
    canvas.FillRect(Span(bar, l.TrackStart, l.TrackEnd));
    PaintArrow(canvas, ScrollPart::LineBack, active);
    PaintArrow(canvas, ScrollPart::LineForward, active);
    if (active && l.HasThumb()) DrawButtonFace(canvas, Span(bar, l.ThumbStart, l.ThumbEnd), {});
}

void ControlScrollBar::PaintArrow(TCanvas& canvas, ScrollPart arrow, bool active) {
    const TRect button = PartRect(arrow);
    const ButtonLook look{.Pushed = active && FPressed == arrow && PointerOnPressedPart()};
    DrawButtonFace(canvas, button, look);
    // The tip is toward the arrow's end of the bar; rows run across, centred on the button.
    const bool back = arrow == ScrollPart::LineBack;
    // In a button 16 long starting at 0, the four rows take 6 to 9.
    const int firstRow =
        StartAlong(button) + (EndAlong(button) - StartAlong(button) - ArrowRows) / 2;
    const int middle = FAxis == ScrollAxis::Horizontal ? button.Top + (button.Height() - 1) / 2
                                                       : button.Left + (button.Width() - 1) / 2;
    auto triangle = [&](int offset, TColor color) {
        canvas.Brush.SetStyle(bsSolid);
        canvas.Brush.SetColor(color);
        for (int row = 0; row < ArrowRows; ++row) {
            // Rows are 2 * half + 1 pixels wide: 1, 3, 5, 7 for the back arrow and 7, 5, 3, 1 for
            // the forward one, so each tip points outward.
            const int half = back ? row : ArrowRows - 1 - row;
            const int along = firstRow + row + offset;
            const int from = middle - half + offset, to = middle + half + 1 + offset;
            canvas.FillRect(FAxis == ScrollAxis::Horizontal ? TRect{along, from, along + 1, to}
                                                            : TRect{from, along, to, along + 1});
        }
    };
    const CanvasStateGuard keep(canvas);
    // In a button shortened by a small bar the triangle can be larger than its room; clipping
    // keeps it off the neighbouring parts.
    canvas.SetClipRect(canvas.ClipRect().Intersect(button));
    if (active)
        triangle(ButtonCaptionOffset(look), clBlack);
    else
        DrawEmbossed(triangle);
}

// --- The mouse ---

bool ControlScrollBar::MouseDown(TPoint p, bool enabled) {
    // The result tells whether the press fell on the bar, not whether it did anything: a disabled
    // or unscrollable bar still claims it, so the host does not treat it as a click on its
    // content.
    if (!FHost.ScrollBarRect(FAxis).Contains(p.X, p.Y)) return false;
    if (!enabled || !FHost.ScrollRangeOf(FAxis).Scrollable()) return true;
    FPointer = p;
    FPressed = PartAt(p);
    switch (FPressed) {
    case ScrollPart::None:
        return true;
    case ScrollPart::Thumb:
        // Remembers where in the thumb it was caught. A press at 40 on a thumb starting at 33
        // stores 7, and DragThumb subtracts it so the thumb does not jump to the pointer.
        FGrab = Along(p) - StartAlong(PartRect(ScrollPart::Thumb));
        return true;
    default:
        FHost.ScrollBarChanged(FAxis);
        Step();
        FRepeat = Desktop::Instance().StartTimer(FirstRepeatMs, [this] { Repeat(); });
        return true;
    }
}

void ControlScrollBar::MouseMove(TPoint p) {
    if (!Pressed()) return;
    // Has to be asked before FPointer is overwritten, or the comparison below would see the new
    // position twice and miss the crossing.
    const bool wasOn = PointerOnPressedPart();
    FPointer = p;
    if (FPressed == ScrollPart::Thumb)
        DragThumb();
    else if (PointerOnPressedPart() != wasOn)
        FHost.ScrollBarChanged(FAxis);
}

void ControlScrollBar::MouseUp() {
    if (!Pressed()) return;
    Desktop::Instance().StopTimer(std::exchange(FRepeat, 0));
    FPressed = ScrollPart::None;
    FHost.ScrollBarChanged(FAxis);
}

void ControlScrollBar::Step() {
    const ScrollRange range = FHost.ScrollRangeOf(FAxis);
    // A host reporting a page of zero still moves by one position.
    const std::int64_t page = std::max(1, range.Page);
    std::int64_t delta = 0;
    switch (FPressed) {
    case ScrollPart::LineBack:
        delta = -std::int64_t{range.Line};
        break;
    case ScrollPart::LineForward:
        delta = range.Line;
        break;
    case ScrollPart::PageBack:
        delta = -page;
        break;
    case ScrollPart::PageForward:
        delta = page;
        break;
    default:
        return;
    }
    // Stops at the ends: from 95 with a page of 10 and a maximum of 100 the target is 100. At the
    // end already, the target equals the position and the host is not called.
    const auto target = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{range.Position} + delta, 0, range.MaxPosition()));
    if (target != range.Position) FHost.ScrollTo(FAxis, target);
}

void ControlScrollBar::Repeat() {
    FRepeat = 0;
    if (!Pressed()) return;
    // With the pointer off the pressed part the step is skipped but the timer is started again, so
    // scrolling resumes when the pointer returns.
    if (PointerOnPressedPart()) Step();
    FRepeat = Desktop::Instance().StartTimer(RepeatMs, [this] { Repeat(); });
}

// The thumb's start follows the pointer, held to the track; the position is the one whose
// thumb stands nearest to it.
void ControlScrollBar::DragThumb() {
    const ScrollRange range = FHost.ScrollRangeOf(FAxis);
    const Layout l = LayOut(FHost.ScrollBarRect(FAxis), range);
    const std::int64_t free = (l.TrackEnd - l.TrackStart) - (l.ThumbEnd - l.ThumbStart);
    // A thumb that fills the track has nowhere to go, and free is the divisor below.
    if (!l.HasThumb() || free <= 0) return;
    const std::int64_t offset =
        std::clamp<std::int64_t>(std::int64_t{Along(FPointer)} - FGrab - l.TrackStart, 0, free);
    const std::int64_t maxPosition = range.MaxPosition();
    // The inverse of the rounding in LayOut: with free 75 and maxPosition 150, an offset of 26
    // gives (3900 + 37) / 75 = 52.
    const auto target = static_cast<int>((offset * maxPosition + free / 2) / free);
    if (target != range.Position) FHost.ScrollTo(FAxis, target);
}

} // namespace platform
