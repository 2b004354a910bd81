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

int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

TMemo::TMemo(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 185, 89);
    SetTabStop(true);
    SetColor(clWindow);
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
    text_.SetLines(lines);
    topRow_ = 0;
    TextChanged();
}

void TMemo::SetText(const std::string& text) {
    text_.SetText(text);
    topRow_ = 0;
    TextChanged();
}

platform::AccessibleStates TMemo::GetAccessibleStates() const {
    platform::AccessibleStates states = TCustomControl::GetAccessibleStates();
    states.Set(platform::AccessibleState::MultiLine)
        .Set(platform::AccessibleState::ReadOnly, readOnly_);
    return states;
}

void TMemo::SetWordWrap(bool v) {
    if (wordWrap_ == v) return;
    wordWrap_ = v;
    InvalidateLayout();
    CaretMoved();
}

void TMemo::SetHideSelection(bool v) {
    if (hideSelection_ == v) return;
    hideSelection_ = v;
    Invalidate();
}

void TMemo::Select(std::size_t start, std::size_t length) {
    text_.MoveCaret(start, false);
    text_.MoveCaret(start + std::min(length, text_.Text().size()), true);
    CaretMoved();
}

void TMemo::SelectAll() {
    text_.SelectAll();
    CaretMoved();
}

void TMemo::CopyToClipboard() const {
    if (!text_.HasSelection()) return;
    platform::Desktop::Instance().GetScreen().SetClipboardText(text_.SelectedText());
}

void TMemo::CutToClipboard() {
    if (readOnly_ || !text_.HasSelection()) return;
    CopyToClipboard();
    text_.DeleteForward();
    TextEdited();
}

void TMemo::PasteFromClipboard() {
    if (readOnly_) return;
    const std::string clip = platform::Desktop::Instance().GetScreen().ClipboardText();
    if (clip.empty() && !text_.HasSelection()) return;
    text_.Insert(clip);
    TextEdited();
}

// --- Layout ---

TRect TMemo::InnerRect() const {
    const TRect c = ClientRect();
    return {c.Left + BorderWidth, c.Top + BorderWidth,
            std::max(c.Left + BorderWidth, c.Right - BorderWidth),
            std::max(c.Top + BorderWidth, c.Bottom - BorderWidth)};
}

TPoint TMemo::TextOrigin() const {
    const TRect inner = InnerRect();
    return {inner.Left + MarginX, inner.Top + MarginY};
}

void TMemo::InvalidateLayout() {
    layoutValid_ = false;
    Invalidate();
}

const std::vector<MemoRow>& TMemo::Rows() {
    if (layoutValid_) return rows_;
    measure_.Font.Assign(Font());
    lineHeight_ = std::max(1, measure_.TextHeight("Wg"));
    const int width = InnerRect().Width() - 2 * MarginX;
    rows_ = platform::WrapText(
        text_.Text(), width, [this](std::string_view s) { return measure_.TextWidth(s); },
        wordWrap_);
    topRow_ = std::min(topRow_, rows_.size() - 1);
    layoutValid_ = true;
    return rows_;
}

int TMemo::LineHeight() {
    Rows();
    return lineHeight_;
}

int TMemo::TextWidthOf(std::size_t from, std::size_t to) {
    Rows();
    if (to <= from) return 0;
    return measure_.TextWidth(std::string_view(text_.Text()).substr(from, to - from));
}

int TMemo::VisibleRows() {
    return std::max(1, (InnerRect().Height() - MarginY) / LineHeight());
}

std::size_t TMemo::RowHome(std::size_t row) {
    return Rows()[row].start;
}

std::size_t TMemo::RowEndFor(std::size_t row) {
    // The end of a broken row is the start of the next: the caret there shows on the next row,
    // so End stops one character short (before the space the row was broken after).
    const MemoRow& r = Rows()[row];
    return r.soft ? std::max(r.start, text_.PrevBoundary(r.end)) : r.end;
}

std::size_t TMemo::PositionAt(int x, int y) {
    const auto& rows = Rows();
    const TPoint origin = TextOrigin();
    const long long wanted = static_cast<long long>(topRow_) + FloorDiv(y - origin.Y, lineHeight_);
    const auto row = static_cast<std::size_t>(
        std::clamp<long long>(wanted, 0, static_cast<long long>(rows.size()) - 1));
    const std::size_t last = RowEndFor(row);
    const int dx = x - origin.X;
    std::size_t best = rows[row].start;
    int bestDistance = std::abs(dx);
    for (std::size_t p = rows[row].start; p < last;) {
        p = text_.NextBoundary(p);
        const int distance = std::abs(TextWidthOf(rows[row].start, p) - dx);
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
    const int x = origin.X + TextWidthOf(rows[row].start, pos);
    const long long rowOffset = static_cast<long long>(row) - static_cast<long long>(topRow_);
    const int y = origin.Y +
                  static_cast<int>(std::clamp<long long>(rowOffset, -100000, 100000)) * lineHeight_;
    return {x, y, x + 1, y + lineHeight_};
}

// --- Caret and editing ---

void TMemo::CaretMoved(bool keepColumn) {
    const auto& rows = Rows();
    const std::size_t row = platform::RowOf(rows, text_.Caret());
    if (!keepColumn) desiredX_ = TextWidthOf(rows[row].start, text_.Caret());
    const auto visible = static_cast<std::size_t>(VisibleRows());
    if (row < topRow_)
        topRow_ = row;
    else if (row >= topRow_ + visible)
        topRow_ = row - visible + 1;
    Invalidate();
}

void TMemo::TextChanged() {
    InvalidateLayout();
    CaretMoved();
    platform::NotifyAccessible(*this, platform::AccessibleEvent::TextChanged);
}

void TMemo::TextEdited() {
    TextChanged();
    if (FOnChange) FOnChange(this);
}

void TMemo::MoveVertically(int rows, bool extend) {
    const auto& all = Rows();
    const long long current = static_cast<long long>(platform::RowOf(all, text_.Caret()));
    const auto target = static_cast<std::size_t>(
        std::clamp<long long>(current + rows, 0, static_cast<long long>(all.size()) - 1));
    const TPoint origin = TextOrigin();
    const int y = origin.Y + (static_cast<int>(target) - static_cast<int>(topRow_)) * lineHeight_;
    text_.MoveCaret(PositionAt(origin.X + desiredX_, y), extend);
    CaretMoved(true);
}

void TMemo::KeyDown(std::uint16_t& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    const bool shift = Shift.Contains(ssShift);
    const bool ctrl = Shift.Contains(ssCtrl);
    const std::size_t caret = text_.Caret();
    auto moveTo = [&](std::size_t pos) {
        text_.MoveCaret(pos, shift);
        CaretMoved();
    };
    switch (Key) {
    case VK_LEFT:
        if (text_.HasSelection() && !shift)
            moveTo(text_.SelStart());
        else
            moveTo(ctrl ? text_.WordLeft(caret) : text_.PrevBoundary(caret));
        break;
    case VK_RIGHT:
        if (text_.HasSelection() && !shift)
            moveTo(text_.SelEnd());
        else
            moveTo(ctrl ? text_.WordRight(caret) : text_.NextBoundary(caret));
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
        moveTo(ctrl ? text_.Text().size() : RowEndFor(platform::RowOf(Rows(), caret)));
        break;
    case VK_DELETE:
        if (shift) {
            CutToClipboard();
        } else if (!readOnly_) {
            text_.DeleteForward();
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

void TMemo::KeyPress(char32_t& Key) {
    TCustomControl::KeyPress(Key);
    if (readOnly_ || Key == 0) return;
    if (Key == 8) {
        text_.DeleteBackward();
    } else if (Key == U'\r' || Key == U'\n') {
        text_.Insert("\n");
    } else if (Key >= 32 && Key != 127) {
        const std::string s = platform::EncodeUtf8(Key);
        if (s.empty()) return;
        text_.Insert(s);
    } else {
        return; // Tab, Escape and other control characters change nothing
    }
    TextEdited();
}

void TMemo::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    if (CanFocus() && TopLevel()->ActiveControl() != this) SetFocus();
    text_.MoveCaret(PositionAt(X, Y), Shift.Contains(ssShift));
    selecting_ = true;
    CaretMoved();
}

void TMemo::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    if (!selecting_) return;
    text_.MoveCaret(PositionAt(X, Y), true);
    CaretMoved();
}

void TMemo::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button == mbLeft) selecting_ = false;
}

void TMemo::DoEnter() {
    TCustomControl::DoEnter();
    Invalidate();
}

void TMemo::DoExit() {
    TCustomControl::DoExit();
    selecting_ = false;
    Invalidate();
}

void TMemo::WMGetDlgCode(TMessage& message) {
    TCustomControl::WMGetDlgCode(message);
    message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
}

void TMemo::WMSize(TMessage& message) {
    TCustomControl::WMSize(message);
    InvalidateLayout();
}

void TMemo::CMFontChanged(TMessage& message) {
    TCustomControl::CMFontChanged(message);
    InvalidateLayout();
}

// --- Painting ---

void TMemo::Paint() {
    TCanvas& canvas = Canvas();
    TRect inner = ClientRect();
    Frame3D(canvas, inner, FrameColors{{clBtnShadow, clBtnHighlight}, {cl3DDkShadow, cl3DLight}});
    canvas.Brush.SetStyle(bsSolid);
    canvas.Brush.SetColor(Color());
    canvas.FillRect(inner);

    const auto& rows = Rows();
    const TRect oldClip = canvas.ClipRect();
    canvas.SetClipRect(oldClip.Intersect(inner));
    const bool focused = Focused();
    const bool showSelection = focused || !hideSelection_;
    const TPoint origin = TextOrigin();
    for (std::size_t i = topRow_; i < rows.size(); ++i) {
        const int y = origin.Y + static_cast<int>(i - topRow_) * lineHeight_;
        if (y >= inner.Bottom) break;
        PaintRow(canvas, rows[i], y, showSelection);
    }
    if (focused) {
        canvas.Brush.SetStyle(bsSolid);
        canvas.Brush.SetColor(Font().Color());
        canvas.FillRect(CaretRect(text_.Caret()));
    }
    canvas.SetClipRect(oldClip);
    canvas.Brush.SetStyle(bsSolid);
}

void TMemo::PaintRow(TCanvas& canvas, const MemoRow& row, int y, bool showSelection) {
    const std::string_view text = text_.Text();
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
        canvas.TextOut(TextOrigin().X + TextWidthOf(row.start, from), y,
                       text.substr(from, to - from));
    };
    const std::size_t selStart = std::clamp(text_.SelStart(), row.start, row.end);
    const std::size_t selEnd = std::clamp(text_.SelEnd(), row.start, row.end);
    if (!showSelection || selStart == selEnd) {
        draw(row.start, row.end, false);
        return;
    }
    draw(row.start, selStart, false);
    draw(selStart, selEnd, true);
    draw(selEnd, row.end, false);
}

namespace {

// The text, one stored string per line.
platform::PropertyInfo LinesProperty() {
    using namespace platform;
    PropertyInfo lines;
    lines.name = "Lines";
    lines.type = PropertyType::Strings;
    lines.read = [](const TComponent& c) -> PropertyValue {
        return detail::Target<TMemo>(c, "Lines").Lines();
    };
    lines.write = [](TComponent& c, const PropertyValue& value, const ReadContext&) {
        detail::Target<TMemo>(c, "Lines")
            .SetLines(
                detail::ValueAs<std::vector<std::string>>(value, "Lines", "a list of strings"));
    };
    lines.defaultValue = PropertyValue(std::vector<std::string>{});
    return lines;
}

} // namespace

const platform::ClassInfo& TMemo::StaticClassInfo() {
    using namespace platform;
    static const ClassInfo& info = RegisterClass({
        .name = "TMemo",
        .parent = &TCustomControl::StaticClassInfo(),
        .create = [](TComponent* owner) -> TComponent* { return Create<TMemo>(owner); },
        .properties =
            {
                ColorProperty<TMemo>("Color", &TControl::Color, &TControl::SetColor, clWindow),
                BooleanProperty<TMemo>("ParentColor", &TControl::ParentColor,
                                       &TControl::SetParentColor, false),
                BooleanProperty<TMemo>("HideSelection", &TMemo::HideSelection,
                                       &TMemo::SetHideSelection, true),
                LinesProperty(),
                BooleanProperty<TMemo>("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly, false),
                BooleanProperty<TMemo>("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop,
                                       true),
                BooleanProperty<TMemo>("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap, true),
                EventProperty<TMemo>("OnChange", &TMemo::OnChange, &TMemo::SetOnChange),
            },
    });
    return info;
}
