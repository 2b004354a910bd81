/*
 * Edits and shows multi-line text with selection, wrapping and scroll bars drawn inside the
 * control. FText holds the text, caret and selection; Rows derives the screen rows from it on
 * demand and keeps them until InvalidateLayout. Keys and mouse change FText and then call
 * CaretMoved, or TextEdited when the user changed the text, which lays out anew, scrolls to the
 * caret and reports the change. Painting and hit testing share TextOrigin and the same rows, so
 * what is clicked is what is drawn.
 */
#include "platform/stdctrls/Memo.h"
#include "platform/controls/Desktop.h"
#include "platform/stdctrls/Bevel.h"
#include <algorithm>
#include <cstdlib>

using platform::MemoRow;

namespace {

constexpr int BorderWidth = 2;
constexpr int MarginX = 2; // between the border and the text, left and right
constexpr int MarginY = 1; // above the first row

// Rounds toward minus infinity for a positive `b`, where plain division rounds toward zero. With b
// = 16, -1 gives -1 and -17 gives -2, so a point just above the first visible row counts as the
// row before it.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

TMemo::TMemo(TComponent* owner) : TCustomControl(owner) {
    // StaticClassInfo names the same Defaults as property defaults. The two must agree, or a value
    // left out of a description as the default would load as something else.
    SetBounds(0, 0, Defaults::Width, Defaults::Height);
    SetTabStop(Defaults::TabStop);
    SetColor(Defaults::Color);
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
    // Replacing the text from code ends in TextChanged and not in TextEdited, so OnChange does not
    // fire.
    FText.SetLines(lines);
    FTopRow = 0;
    FScrollX = 0;
    TextChanged();
}

void TMemo::SetText(const std::string& text) {
    FText.SetText(text);
    FTopRow = 0;
    FScrollX = 0;
    TextChanged();
}

platform::AccessibleStates TMemo::GetAccessibleStates() const {
    platform::AccessibleStates states = TCustomControl::GetAccessibleStates();
    states.Set(platform::AccessibleState::MultiLine)
        .Set(platform::AccessibleState::ReadOnly, FReadOnly);
    return states;
}

void TMemo::SetWordWrap(bool value) {
    if (FWordWrap == value) return;
    FWordWrap = value;
    // The rows break elsewhere now, so the caret may sit in another row and column; CaretMoved
    // works out both from the new layout.
    InvalidateLayout();
    CaretMoved();
}

void TMemo::SetHideSelection(bool value) {
    if (FHideSelection == value) return;
    FHideSelection = value;
    Invalidate();
}

void TMemo::Select(std::size_t start, std::size_t length) {
    FText.MoveCaret(start, false);
    // The length is cut to the text's size before it is added, since a huge one would wrap the
    // sum: 3 plus the largest size_t is 2. The caret ends up at the far end of the selection.
    FText.MoveCaret(start + std::min(length, FText.Text().size()), true);
    CaretMoved();
}

void TMemo::SelectAll() {
    FText.SelectAll();
    CaretMoved();
}

void TMemo::CopyToClipboard() const {
    if (!FText.HasSelection()) return;
    platform::Desktop::Instance().GetScreen().SetClipboardText(FText.SelectedText());
}

void TMemo::CutToClipboard() {
    if (FReadOnly || !FText.HasSelection()) return;
    // The copy has to come first, as the deletion takes the selected text away.
    CopyToClipboard();
    FText.DeleteForward();
    TextEdited();
}

void TMemo::PasteFromClipboard() {
    if (FReadOnly) return;
    if (InsertTyped(platform::Desktop::Instance().GetScreen().ClipboardText())) TextEdited();
}

namespace {
// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: the two
// bytes C3 A9 count as one.
std::size_t CharacterCount(std::string_view s) {
    return static_cast<std::size_t>(std::ranges::count_if(
        s, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
} // namespace

// Puts `s` in place of the selection, cut to what FMaxLength allows; 0 or less means no limit. The
// result tells the caller whether to report an edit.
bool TMemo::InsertTyped(std::string_view s) {
    if (FMaxLength > 0) {
        // Selected characters do not count, as they are about to be replaced. With a limit of 10,
        // nine characters and two of them selected, 7 are kept and there is room for 3.
        const std::size_t kept =
            CharacterCount(FText.Text()) - CharacterCount(FText.SelectedText());
        // The text may already be over the limit, since SetText and SetLines do not check it; the
        // comparison keeps the unsigned subtraction from wrapping.
        std::size_t room = kept >= static_cast<std::size_t>(FMaxLength) ? 0 : FMaxLength - kept;
        std::size_t end = 0;
        // Stops at the first byte of the character that no longer fits, so none is cut in half.
        // With room for 1, the bytes C3 A9 61 stop at 61 and leave both bytes of the first
        // character.
        for (; end < s.size(); ++end)
            if ((static_cast<unsigned char>(s[end]) & 0xC0) != 0x80 && room-- == 0) break;
        s = s.substr(0, end);
    }
    if (s.empty() && !FText.HasSelection()) return false;
    FText.Insert(s);
    return true;
}

// --- Layout ---

TRect TMemo::InsideBorder() const {
    const TRect c = ClientRect();
    // Flat (without Ctl3D) the border is a single line.
    const int border = Ctl3D() ? BorderWidth : 1;
    // In a control smaller than its borders the right and bottom edges are held at the left and
    // top ones, so width and height never go negative.
    return {c.Left + border, c.Top + border, std::max(c.Left + border, c.Right - border),
            std::max(c.Top + border, c.Bottom - border)};
}

// The bars stand along the right and bottom edges inside the border.
TRect TMemo::InnerRect() const {
    TRect r = InsideBorder();
    constexpr int bar = platform::ControlScrollBar::Thickness;
    if (HasScrollBar(platform::ScrollAxis::Vertical)) r.Right = std::max(r.Left, r.Right - bar);
    if (HasScrollBar(platform::ScrollAxis::Horizontal)) r.Bottom = std::max(r.Top, r.Bottom - bar);
    return r;
}

int TMemo::TextAreaWidth() const {
    return std::max(0, InnerRect().Width() - 2 * MarginX);
}

void TMemo::CMCtl3DNotify(TMessage& message) {
    TCustomControl::CMCtl3DNotify(message);
    // The border is 2 pixels wide with Ctl3D and 1 without, so the width left for wrapping changes
    // too.
    InvalidateLayout();
    Invalidate();
}

TPoint TMemo::TextOrigin() const {
    const TRect inner = InnerRect();
    // This is where the first visible row starts, not the first row of the text: the sideways
    // scroll is counted in, while callers subtract FTopRow themselves.
    return {inner.Left + MarginX - FScrollX, inner.Top + MarginY};
}

void TMemo::InvalidateLayout() {
    FLayoutValid = false;
    Invalidate();
}

// The layout is rebuilt here and nowhere else, with the font, FLineHeight and FWidestRow. Code
// that reads those must call Rows first. The reference stays the same object, but its contents are
// replaced by the next rebuild.
const std::vector<MemoRow>& TMemo::Rows() {
    if (FLayoutValid) return FRows;
    FMeasure.Font.Assign(Font());
    // At least 1, because VisibleRows and PositionAt divide by it.
    FLineHeight = std::max(1, FMeasure.TextHeight("Wg"));
    const int width = InnerRect().Width() - 2 * MarginX;
    const std::string_view text = FText.Text();
    FRows = platform::WrapText(
        FText.Text(), width, [this](std::string_view s) { return FMeasure.TextWidth(s); }, Wraps());
    FWidestRow = 0;
    if (!Wraps())
        for (const MemoRow& row : FRows)
            FWidestRow = std::max(FWidestRow,
                                  FMeasure.TextWidth(text.substr(row.Start, row.End - row.Start)));
    // A shorter text may have left FTopRow past the end. WrapText has to give at least one row
    // even for an empty text, as size() - 1 counts on it.
    FTopRow = std::min(FTopRow, FRows.size() - 1);
    FLayoutValid = true;
    return FRows;
}

int TMemo::LineHeight() {
    Rows();
    return FLineHeight;
}

int TMemo::TextWidthOf(std::size_t from, std::size_t to) {
    // Called for its effect: it puts the current font into FMeasure before the text is measured.
    Rows();
    if (to <= from) return 0;
    return FMeasure.TextWidth(std::string_view(FText.Text()).substr(from, to - from));
}

int TMemo::VisibleRows() {
    // At least one row, so Page Up and Page Down still move in a very low memo. An inner height of
    // 85 with rows of 16 gives 84 / 16 = 5.
    return std::max(1, (InnerRect().Height() - MarginY) / LineHeight());
}

std::size_t TMemo::RowHome(std::size_t row) {
    return Rows()[row].Start;
}

std::size_t TMemo::RowEndFor(std::size_t row) {
    // The end of a broken row is the start of the next: the caret there shows on the next row,
    // so End stops one character short (before the space the row was broken after).
    const MemoRow& r = Rows()[row];
    // For a soft row from 0 to 4 holding "abc ", End goes to 3; position 4 would show at the start
    // of the next row.
    return r.Soft ? std::max(r.Start, FText.PrevBoundary(r.End)) : r.End;
}

std::size_t TMemo::PositionAt(int x, int y) {
    const auto& rows = Rows();
    const TPoint origin = TextOrigin();
    // A point above or below the text is clamped to the first or last row. With FTopRow 3 and rows
    // of 16, 20 pixels below the origin is row 4 and 5 above it is row 2.
    const long long wanted = static_cast<long long>(FTopRow) + FloorDiv(y - origin.Y, FLineHeight);
    const auto row = static_cast<std::size_t>(
        std::clamp<long long>(wanted, 0, static_cast<long long>(rows.size()) - 1));
    const std::size_t last = RowEndFor(row);
    const int dx = x - origin.X;
    // Walks the character boundaries and keeps the one nearest to the point. With boundaries at 0,
    // 7 and 14 and dx = 10 the distances are 10, 3 and 4, so the second is taken; on a tie the
    // earlier one stays.
    std::size_t best = rows[row].Start;
    int bestDistance = std::abs(dx);
    for (std::size_t p = rows[row].Start; p < last;) {
        p = FText.NextBoundary(p);
        const int distance = std::abs(TextWidthOf(rows[row].Start, p) - dx);
        if (distance >= bestDistance) break; // widths only grow from here
        best = p;
        bestDistance = distance;
    }
    return best;
}

TRect TMemo::CaretRect(std::size_t pos) {
    const auto& rows = Rows();
    const std::size_t row = platform::RowOf(rows, pos);
    const TPoint origin = TextOrigin();
    const int x = origin.X + TextWidthOf(rows[row].Start, pos);
    const long long rowOffset = static_cast<long long>(row) - static_cast<long long>(FTopRow);
    // The row offset is held within 100000 either way before the multiplication, so that a caret
    // far outside the view does not overflow an int.
    const int y = origin.Y +
                  static_cast<int>(std::clamp<long long>(rowOffset, -100000, 100000)) * FLineHeight;
    return {x, y, x + 1, y + FLineHeight};
}

// --- Caret and editing ---

void TMemo::CaretMoved(bool keepColumn) {
    const auto& rows = Rows();
    const std::size_t row = platform::RowOf(rows, FText.Caret());
    // FDesiredX is the column that Up and Down aim for. Moves within a row set it anew; vertical
    // ones keep it, so passing through a short row does not lose it.
    if (!keepColumn) FDesiredX = TextWidthOf(rows[row].Start, FText.Caret());
    ScrollCaretIntoView();
    Invalidate();
}

// The layout must be dropped before CaretMoved asks for the rows, or the caret would be placed in
// the rows of the old text.
void TMemo::TextChanged() {
    InvalidateLayout();
    CaretMoved();
    platform::NotifyAccessible(*this, platform::AccessibleEvent::TextChanged);
}

// For changes made by the user; this is the one place that fires OnChange.
void TMemo::TextEdited() {
    TextChanged();
    if (FOnChange) FOnChange(this);
}

void TMemo::MoveVertically(int rows, bool extend) {
    const auto& all = Rows();
    const long long current = static_cast<long long>(platform::RowOf(all, FText.Caret()));
    // Moves past either end stop at the first or last row, so a page up from row 2 lands on row 0.
    const auto target = static_cast<std::size_t>(
        std::clamp<long long>(current + rows, 0, static_cast<long long>(all.size()) - 1));
    const TPoint origin = TextOrigin();
    // The point may lie outside the view; PositionAt adds FTopRow back and so arrives at exactly
    // the target row, then picks the boundary nearest to FDesiredX.
    const int y = origin.Y + (static_cast<int>(target) - static_cast<int>(FTopRow)) * FLineHeight;
    FText.MoveCaret(PositionAt(origin.X + FDesiredX, y), extend);
    CaretMoved(true);
}

void TMemo::KeyDown(std::uint16_t& key, TShiftState shiftState) {
    // The inherited call takes the key by reference and may change it, so the switch looks at it
    // only afterwards.
    TCustomControl::KeyDown(key, shiftState);
    const bool shift = shiftState.Contains(ssShift);
    const bool ctrl = shiftState.Contains(ssCtrl);
    const std::size_t caret = FText.Caret();
    auto moveTo = [&](std::size_t pos) {
        FText.MoveCaret(pos, shift);
        CaretMoved();
    };
    switch (key) {
    case VK_LEFT:
        // Without Shift an arrow first collapses the selection to its edge instead of moving from
        // the caret: with 2 to 5 selected, Left goes to 2 and Right to 5.
        if (FText.HasSelection() && !shift)
            moveTo(FText.SelStart());
        else
            moveTo(ctrl ? FText.WordLeft(caret) : FText.PrevBoundary(caret));
        break;
    case VK_RIGHT:
        if (FText.HasSelection() && !shift)
            moveTo(FText.SelEnd());
        else
            moveTo(ctrl ? FText.WordRight(caret) : FText.NextBoundary(caret));
        break;
    case VK_UP:
        MoveVertically(-1, shift);
        break;
    case VK_DOWN:
        MoveVertically(1, shift);
        break;
    case VK_PRIOR:
        MoveVertically(-VisibleRows(), shift);
        break;
    case VK_NEXT:
        MoveVertically(VisibleRows(), shift);
        break;
    case VK_HOME:
        moveTo(ctrl ? 0 : RowHome(platform::RowOf(Rows(), caret)));
        break;
    case VK_END:
        moveTo(ctrl ? FText.Text().size() : RowEndFor(platform::RowOf(Rows(), caret)));
        break;
    case VK_DELETE:
        if (shift) {
            CutToClipboard();
        } else if (!FReadOnly) {
            FText.DeleteForward();
            TextEdited();
        }
        break;
    case VK_INSERT:
        if (ctrl)
            CopyToClipboard();
        else if (shift)
            PasteFromClipboard();
        break;
    case 'A':
        if (ctrl) SelectAll();
        break;
    case 'C':
        if (ctrl) CopyToClipboard();
        break;
    case 'X':
        if (ctrl) CutToClipboard();
        break;
    case 'V':
        if (ctrl) PasteFromClipboard();
        break;
    default:
        break;
    }
}

void TMemo::KeyPress(char32_t& key) {
    TCustomControl::KeyPress(key);
    if (FReadOnly || key == 0) return;
    // Backspace (8) arrives here as a character, while Delete has none and is handled in KeyDown.
    if (key == 8) {
        FText.DeleteBackward();
    } else if (key == U'\r' || key == U'\n') {
        if (!InsertTyped("\n")) return;
    } else if (key >= 32 && key != 127) {
        const std::string s = platform::EncodeUtf8(key);
        if (s.empty() || !InsertTyped(s)) return;
    } else {
        return; // Tab, Escape and other control characters change nothing
    }
    TextEdited();
}

void TMemo::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    // The scroll bars get the press first, so a click on one neither takes the focus nor moves the
    // caret.
    if (button != mbLeft || ScrollBarMouseDown(x, y)) return;
    if (CanFocus() && TopLevel()->ActiveControl() != this) SetFocus();
    FText.MoveCaret(PositionAt(x, y), shift.Contains(ssShift));
    FSelecting = true;
    CaretMoved();
}

void TMemo::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    // A pressed bar keeps getting the moves wherever the pointer goes, so dragging its thumb does
    // not select text.
    if (platform::ControlScrollBar* bar = PressedScrollBar()) {
        bar->MouseMove({x, y});
        return;
    }
    if (!FSelecting) return;
    // Outside the text PositionAt clamps to the nearest row, and CaretMoved then scrolls to the
    // caret, so dragging past an edge scrolls the text.
    FText.MoveCaret(PositionAt(x, y), true);
    CaretMoved();
}

void TMemo::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseUp(button, shift, x, y);
    if (button != mbLeft) return;
    FSelecting = false;
    if (platform::ControlScrollBar* bar = PressedScrollBar()) bar->MouseUp();
}

void TMemo::DoEnter() {
    TCustomControl::DoEnter();
    Invalidate();
}

void TMemo::DoExit() {
    TCustomControl::DoExit();
    // Losing the focus ends a drag, so later mouse moves do not go on selecting. The repaint
    // removes the caret and, with HideSelection, the highlight.
    FSelecting = false;
    Invalidate();
}

void TMemo::WMGetDlgCode(TMessage& message) {
    TCustomControl::WMGetDlgCode(message);
    // Keeps the dialog from using arrows and Enter for its own navigation; the bits are added to
    // those the inherited handler set.
    message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
}

void TMemo::WMSize(TMessage& message) {
    TCustomControl::WMSize(message);
    // The wrapping width and the number of visible rows follow the size, so the rows are rebuilt
    // on next use.
    InvalidateLayout();
}

void TMemo::CMFontChanged(TMessage& message) {
    TCustomControl::CMFontChanged(message);
    InvalidateLayout();
}

// --- Painting ---

void TMemo::Paint() {
    TCanvas& canvas = Canvas();
    const CanvasStateGuard keep(canvas);
    TRect inner = ClientRect();
    if (Ctl3D())
        Frame3D(canvas, inner,
                FrameColors{{clBtnShadow, clBtnHighlight}, {cl3DDkShadow, cl3DLight}});
    else
        Frame3D(canvas, inner, {clWindowFrame, clWindowFrame}, 1);
    canvas.Brush.SetStyle(bsSolid);
    canvas.Brush.SetColor(Color());
    canvas.FillRect(inner);
    // The bars are painted before the clip is narrowed to the text area, which leaves them out.
    PaintScrollBars(canvas);

    // Text scrolled out on the left does not show in the margin.
    const auto& rows = Rows();
    inner = InnerRect();
    inner.Left = std::min(inner.Right, inner.Left + MarginX);
    // Intersecting keeps the clip already in force, so the text is never drawn outside the part
    // being painted.
    canvas.SetClipRect(canvas.ClipRect().Intersect(inner));
    const bool focused = Focused();
    const bool showSelection = focused || !FHideSelection;
    const TPoint origin = TextOrigin();
    for (std::size_t i = FTopRow; i < rows.size(); ++i) {
        const int y = origin.Y + static_cast<int>(i - FTopRow) * FLineHeight;
        // A row that starts above the bottom edge is still drawn, and the clip cuts its lower
        // part.
        if (y >= inner.Bottom) break;
        PaintRow(canvas, rows[i], y, showSelection);
    }
    if (focused) {
        // PaintRow may have left the brush clear, so the style is set again before the caret is
        // filled in.
        canvas.Brush.SetStyle(bsSolid);
        canvas.Brush.SetColor(Font().Color());
        canvas.FillRect(CaretRect(FText.Caret()));
    }
}

void TMemo::PaintRow(TCanvas& canvas, const MemoRow& row, int y, bool showSelection) {
    const std::string_view text = FText.Text();
    const TColor textColor = EnabledWithParents() ? Font().Color() : clGrayText;
    auto draw = [&](std::size_t from, std::size_t to, bool selected) {
        if (from >= to) return;
        canvas.Font.Assign(Font());
        if (selected) {
            canvas.Brush.SetStyle(bsSolid);
            canvas.Brush.SetColor(clHighlight);
            canvas.Font.SetColor(clHighlightText);
        } else {
            canvas.Brush.SetStyle(bsClear);
            canvas.Font.SetColor(textColor);
        }
        // Each piece is placed by the width of the row up to it, so it starts where PositionAt and
        // CaretRect expect it.
        canvas.TextOut(TextOrigin().X + TextWidthOf(row.Start, from), y,
                       text.substr(from, to - from));
    };
    // The selection is cut to the row: for a row from 10 to 20 and a selection from 15 to 30 this
    // gives 15 and 20, so 10 to 15 is plain and the rest highlighted. A row outside the selection
    // gets two equal ends and is drawn in one piece.
    const std::size_t selStart = std::clamp(FText.SelStart(), row.Start, row.End);
    const std::size_t selEnd = std::clamp(FText.SelEnd(), row.Start, row.End);
    if (!showSelection || selStart == selEnd) {
        draw(row.Start, row.End, false);
        return;
    }
    draw(row.Start, selStart, false);
    draw(selStart, selEnd, true);
    draw(selEnd, row.End, false);
}

namespace {

const platform::EnumNames<TScrollStyle> ScrollStyleNames{
    {ssNone, "ssNone"},
    {ssHorizontal, "ssHorizontal"},
    {ssVertical, "ssVertical"},
    {ssBoth, "ssBoth"},
};

// The text, one stored string per line, under `name`.
platform::PropertyInfo LinesProperty(const std::string& name) {
    using namespace platform;
    PropertyInfo lines;
    lines.Name = name;
    lines.Type = PropertyType::Strings;
    // The name is captured by value, because the lambda lives on in the property table after this
    // function returns.
    lines.Read = [name](const TComponent& c) -> PropertyValue {
        return detail::Target<TMemo>(c, name).Lines();
    };
    lines.Write = [name](TComponent& c, const PropertyValue& value, const ReadContext&) {
        detail::Target<TMemo>(c, name).SetLines(
            detail::ValueAs<std::vector<std::string>>(value, name, "a list of strings"));
    };
    lines.DefaultValue = PropertyValue(std::vector<std::string>{});
    return lines;
}

// The classic description format's spelling of the lines, read so that such a description
// loads; they are written as Lines alone.
platform::PropertyInfo ClassicLinesProperty() {
    platform::PropertyInfo lines = LinesProperty("Lines.Strings");
    // Both names write to the same lines, so storing this one too would put the text into a
    // description twice.
    lines.IsStored = [](const TComponent&) { return false; };
    return lines;
}

} // namespace

const platform::ClassInfo& TMemo::StaticClassInfo() {
    using namespace platform;
    // The static makes registration happen once, on the first call; the parent's StaticClassInfo
    // runs while the argument is built, so the parent is registered before it.
    static const ClassInfo& info = RegisterClass({
        .Name = "TMemo",
        .Parent = &TCustomControl::StaticClassInfo(),
        .Create = [](TComponent* owner) -> TComponent* { return Create<TMemo>(owner); },
        .Properties =
            {
                ColorProperty<TMemo>("Color", &TControl::Color, &TControl::SetColor,
                                     Defaults::Color),
                BooleanProperty<TMemo>("ParentColor", &TControl::ParentColor,
                                       &TControl::SetParentColor, false),
                BooleanProperty<TMemo>("HideSelection", &TMemo::HideSelection,
                                       &TMemo::SetHideSelection, Defaults::HideSelection),
                LinesProperty("Lines"),
                ClassicLinesProperty(),
                BooleanProperty<TMemo>("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly,
                                       Defaults::ReadOnly),
                BooleanProperty<TMemo>("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop,
                                       Defaults::TabStop),
                IntegerProperty<TMemo>("MaxLength", &TMemo::MaxLength, &TMemo::SetMaxLength, 0),
                BooleanProperty<TMemo>("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap,
                                       Defaults::WordWrap),
                EnumProperty<TMemo>("ScrollBars", ScrollStyleNames, &TMemo::ScrollBars,
                                    &TMemo::SetScrollBars, Defaults::ScrollBars),
                EventProperty<TMemo>("OnChange", &TMemo::OnChange, &TMemo::SetOnChange),
            },
    });
    return info;
}
