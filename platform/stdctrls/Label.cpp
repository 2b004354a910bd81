/*
 * Draws a caption in one or more rows and, under AutoSize, fits the label to it. Changes that
 * affect the text's extent go through AdjustBounds, which measures on a canvas of its own; Paint
 * breaks and measures the caption again through the same Rows and CaptionWidthIn, so size and
 * drawing follow one rule. CMDialogChar hands a matching mnemonic to the FocusControl, which is
 * held with a shared flag telling whether it still exists.
 */
#include "platform/stdctrls/Label.h"
#include "platform/controls/Mnemonic.h"
#include "platform/graphics/Frame3D.h"
#include "platform/stdctrls/MemoText.h"

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetAutoSize(bool value) {
    if (FAutoSize == value) return;
    FAutoSize = value;
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment value) {
    if (FAlignment == value) return;
    FAlignment = value;
    Invalidate();
}

void TLabel::SetShowAccelChar(bool value) {
    if (FShowAccelChar == value) return;
    FShowAccelChar = value;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetWordWrap(bool value) {
    if (FWordWrap == value) return;
    FWordWrap = value;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetLayout(TTextLayout value) {
    if (FLayout == value) return;
    FLayout = value;
    Invalidate();
}

void TLabel::SetTransparent(bool value) {
    if (FTransparent == value) return;
    FTransparent = value;
    Invalidate();
}

TWinControl* TLabel::FocusControl() const {
    // The flag is read before the pointer is handed out, as the control may have been freed since;
    // being shared, the flag outlives it. With no control set there is no flag either, and the
    // result is null.
    return FFocusControlAlive && *FFocusControlAlive ? FFocusControl : nullptr;
}

void TLabel::SetFocusControl(TWinControl* control) {
    FFocusControl = control;
    FFocusControlAlive = control ? control->AliveFlag() : nullptr;
}

void TLabel::CMDialogChar(TMessage& message) {
    TWinControl* target = FocusControl();
    // All conditions must hold before the letter is taken; otherwise the message goes on to the
    // inherited handler.
    if (FShowAccelChar && target && target->CanFocus() &&
        IsAccel(static_cast<char32_t>(message.WParam), Caption())) {
        target->SetFocus();
        message.Result = 1;
        return;
    }
    TGraphicControl::CMDialogChar(message);
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    const int oldWidth = Width();
    TGraphicControl::SetBounds(left, top, width, height);
    // A wrapped caption's height depends on the width, so a mere move needs no new layout.
    // AdjustBounds calls back into SetBounds, but when wrapping it passes the width unchanged,
    // which ends the recursion after one round.
    if (FWordWrap && Width() != oldWidth) AdjustBounds();
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    // AdjustBounds does nothing while csLoading is set, so the size for all the properties read is
    // worked out here, after the inherited call.
    AdjustBounds();
}

void TLabel::CMTextChanged(TMessage& message) {
    TGraphicControl::CMTextChanged(message);
    AdjustBounds();
}

void TLabel::CMFontChanged(TMessage& message) {
    TGraphicControl::CMFontChanged(message);
    AdjustBounds();
}

int TLabel::CaptionWidthIn(const TCanvas& canvas, std::string_view text) const {
    return FShowAccelChar ? canvas.CaptionWidth(text) : canvas.TextWidth(text);
}

std::vector<std::string_view> TLabel::Rows(const TCanvas& canvas) const {
    const std::string& caption = Caption();
    if (!FWordWrap) return {caption};
    std::vector<std::string_view> rows;
    const auto measure = [&](std::string_view text) { return CaptionWidthIn(canvas, text); };
    for (const platform::MemoRow& row : platform::WrapText(caption, Width(), measure, true)) {
        // The rows are views into the caption, not copies, so they must not be kept past a change
        // of it.
        std::string_view text = std::string_view(caption).substr(row.Start, row.End - row.Start);
        while (!text.empty() && text.back() == ' ') // a wrapped row's trailing spaces
            text.remove_suffix(1);
        rows.push_back(text);
    }
    return rows;
}

void TLabel::AdjustBounds() {
    if (!FAutoSize || ComponentState().Contains(csLoading)) return;
    TCanvas measure;
    measure.Font.Assign(Font());
    // An empty caption is measured as "0", so the label keeps the height of one row.
    const int rowHeight = measure.TextHeight(Caption().empty() ? std::string_view("0") : Caption());
    const int width = FWordWrap ? Width() : CaptionWidthIn(measure, Caption());
    const int height = FWordWrap ? SaturateToInt(std::int64_t{rowHeight} *
                                                 static_cast<std::int64_t>(Rows(measure).size()))
                                 : rowHeight;
    if (width == Width() && height == Height()) return;
    // The right edge stays put: Left 100 and Width 65 end at 165, so a new width of 40 moves Left
    // to 125.
    const int left = FAlignment == taRightJustify
                         ? SaturateToInt(std::int64_t{Left()} + Width() - width)
                         : Left();
    SetBounds(left, Top(), width, height);
}

void TLabel::Paint() {
    TCanvas& canvas = Canvas();
    const CanvasStateGuard keep(canvas);
    canvas.Font.Assign(Font());
    canvas.Brush.SetStyle(bsClear);
    const std::vector<std::string_view> rows = Rows(canvas);
    const int rowHeight = canvas.TextHeight(Caption().empty() ? std::string_view("0") : Caption());
    const std::int64_t block = std::int64_t{rowHeight} * static_cast<std::int64_t>(rows.size());
    // A block taller than the label gets a negative top unless it is placed at the top. With
    // height 50 and two rows of 13 the block is 26, so the centre starts at 12 and the bottom at
    // 24.
    const int top = FLayout == tlTop      ? 0
                    : FLayout == tlBottom ? SaturateToInt(Height() - block)
                                          : SaturateToInt((Height() - block) / 2);
    // `dx` shifts the text right and down alike. An enabled label is drawn once without a shift;
    // for a disabled one DrawEmbossed gets this lambda and picks shifts and colours.
    auto draw = [&](int dx, TColor color) {
        canvas.Font.SetColor(color);
        int y = top;
        for (std::string_view row : rows) {
            const int x = AlignedLeft(FAlignment, 0, Width(), CaptionWidthIn(canvas, row));
            if (FShowAccelChar)
                canvas.CaptionOut(x + dx, y + dx, row);
            else
                canvas.TextOut(x + dx, y + dx, row);
            y = SaturateToInt(std::int64_t{y} + rowHeight);
        }
    };
    if (EnabledWithParents())
        draw(0, Font().Color());
    else
        DrawEmbossed(draw);
}

namespace {

const platform::EnumNames<TTextLayout> LayoutNames{
    {tlTop, "tlTop"}, {tlCenter, "tlCenter"}, {tlBottom, "tlBottom"}};

} // namespace

const platform::ClassInfo& TLabel::StaticClassInfo() {
    using namespace platform;
    static const ClassInfo& info = RegisterClass({
        .Name = "TLabel",
        .Parent = &TGraphicControl::StaticClassInfo(),
        .Create = [](TComponent* owner) -> TComponent* { return Create<TLabel>(owner); },
        .Properties =
            {
                EnumProperty<TLabel>("Alignment", AlignmentNames, &TLabel::Alignment,
                                     &TLabel::SetAlignment, taLeftJustify),
                BooleanProperty<TLabel>("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true),
                StringProperty<TLabel>("Caption", &TControl::Caption, &TControl::SetCaption, ""),
                BooleanProperty<TLabel>("ShowAccelChar", &TLabel::ShowAccelChar,
                                        &TLabel::SetShowAccelChar, true),
                BooleanProperty<TLabel>("IsControl", &TLabel::IsControl, &TLabel::SetIsControl,
                                        false),
                ComponentProperty<TLabel, TWinControl>("FocusControl", &TLabel::FocusControl,
                                                       &TLabel::SetFocusControl),
                BooleanProperty<TLabel>("Transparent", &TLabel::Transparent,
                                        &TLabel::SetTransparent, false),
                BooleanProperty<TLabel>("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false),
                EnumProperty<TLabel>("Layout", LayoutNames, &TLabel::Layout, &TLabel::SetLayout,
                                     tlTop),
            },
    });
    return info;
}
