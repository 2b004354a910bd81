// TMemo: keeping the caret in view, the scroll bars and the wheel.
#include "platform/screen/Saturate.h"
#include "platform/stdctrls/Memo.h"
#include <algorithm>

using platform::ScrollAxis;
using platform::ScrollRange;

namespace {

// The sideways scroll that shows a caret `x` pixels from the start of its row in a text area
// `width` wide, from `offset`: none while the caret is in view; when it has left the area on
// one side, the view moves so far that the caret stands a quarter of the width in from that
// side (or at the row's start), as the classic edit control moves by about a quarter at a time.
int SidewaysScrollShowing(int x, int offset, int width) {
    const int quarter = width / 4;
    if (x < offset) return std::max(0, x - quarter);
    if (x >= offset + width) return x - width + 1 + quarter;
    return offset;
}

} // namespace

void TMemo::SetScrollBars(TScrollStyle value) {
    if (FScrollBars == value) return;
    FScrollBars = value;
    InvalidateLayout();
    CaretMoved();
}

bool TMemo::HasScrollBar(ScrollAxis axis) const {
    return FScrollBars == ssBoth ||
           FScrollBars == (axis == ScrollAxis::Vertical ? ssVertical : ssHorizontal);
}

// A horizontal bar means a row is as long as its line, as on the classic memo.
bool TMemo::Wraps() const {
    return FWordWrap && !HasScrollBar(ScrollAxis::Horizontal);
}

TRect TMemo::ScrollBarRect(ScrollAxis axis) const {
    if (!HasScrollBar(axis)) return {};
    const TRect inside = InsideBorder();
    const TRect text = InnerRect();
    if (axis == ScrollAxis::Vertical) return {text.Right, inside.Top, inside.Right, text.Bottom};
    return {inside.Left, text.Bottom, text.Right, inside.Bottom};
}

platform::ControlScrollBar& TMemo::ScrollBar(ScrollAxis axis) {
    return axis == ScrollAxis::Vertical ? FVertScrollBar : FHorzScrollBar;
}

void TMemo::ScrollCaretIntoView() {
    const auto& rows = Rows();
    const std::size_t row = platform::RowOf(rows, FText.Caret());
    const auto visible = static_cast<std::size_t>(VisibleRows());
    if (row < FTopRow)
        FTopRow = row;
    else if (row >= FTopRow + visible)
        FTopRow = row - visible + 1;
    FScrollX = Wraps() ? 0
                       : SidewaysScrollShowing(TextWidthOf(rows[row].Start, FText.Caret()),
                                               FScrollX, TextAreaWidth());
}

// Vertically in rows, sideways in pixels (an arrow scrolls by the width of a "0"). A view
// scrolled past the end, as the caret may leave it, counts as part of the whole.
ScrollRange TMemo::ScrollRangeOf(ScrollAxis axis) {
    const auto& rows = Rows();
    if (axis == ScrollAxis::Vertical) {
        const int visible = VisibleRows();
        const int top = SaturateToInt(static_cast<std::int64_t>(FTopRow));
        return {.Total = SaturateToInt(
                    std::max(static_cast<std::int64_t>(rows.size()), std::int64_t{top} + visible)),
                .Page = visible,
                .Position = top,
                .Line = 1};
    }
    const int width = TextAreaWidth();
    return {.Total = std::max(FWidestRow + 1, FScrollX + width),
            .Page = width,
            .Position = FScrollX,
            .Line = std::max(1, FMeasure.TextWidth("0"))};
}

void TMemo::ScrollTo(ScrollAxis axis, int position) {
    if (axis == ScrollAxis::Vertical)
        FTopRow = static_cast<std::size_t>(std::max(0, position));
    else
        FScrollX = std::max(0, position);
    Invalidate();
}

void TMemo::ScrollBarChanged(ScrollAxis /*axis*/) {
    Invalidate();
}

bool TMemo::ScrollBarMouseDown(int x, int y) {
    const bool enabled = EnabledWithParents();
    return FVertScrollBar.MouseDown({x, y}, enabled) || FHorzScrollBar.MouseDown({x, y}, enabled);
}

platform::ControlScrollBar* TMemo::PressedScrollBar() {
    if (FVertScrollBar.Pressed()) return &FVertScrollBar;
    if (FHorzScrollBar.Pressed()) return &FHorzScrollBar;
    return nullptr;
}

// With both bars the square between them is the button face.
void TMemo::PaintScrollBars(TCanvas& canvas) {
    const bool enabled = EnabledWithParents();
    FVertScrollBar.Paint(canvas, enabled);
    FHorzScrollBar.Paint(canvas, enabled);
    if (FScrollBars != ssBoth) return;
    const TRect vertical = ScrollBarRect(ScrollAxis::Vertical);
    const TRect horizontal = ScrollBarRect(ScrollAxis::Horizontal);
    const CanvasStateGuard keep(canvas);
    canvas.Brush.SetStyle(bsSolid);
    canvas.Brush.SetColor(clBtnFace);
    canvas.FillRect({vertical.Left, horizontal.Top, vertical.Right, horizontal.Bottom});
}

bool TMemo::MouseWheel(bool horizontal, TShiftState shift, int wheelDelta, TPoint mousePos) {
    if (TCustomControl::MouseWheel(horizontal, shift, wheelDelta, mousePos)) return true;
    const TPoint origin = ClientToScreen({0, 0});
    const bool underPointer = ClientRect().Contains(mousePos.X - origin.X, mousePos.Y - origin.Y);
    if (horizontal || !underPointer) return false;
    const std::int64_t notches = FWheelNotches.Take(wheelDelta);
    const ScrollRange range = ScrollRangeOf(ScrollAxis::Vertical);
    const auto target = static_cast<int>(
        std::clamp<std::int64_t>(range.Position - notches * WheelRows, 0, range.MaxPosition()));
    if (target != range.Position) ScrollTo(ScrollAxis::Vertical, target);
    return true;
}
