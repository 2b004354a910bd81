#include "platform/stdctrls/Label.h"
#include "platform/graphics/Frame3D.h"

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

void TLabel::Loaded() {
    TGraphicControl::Loaded();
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

int TLabel::CaptionWidthIn(const TCanvas& canvas) const {
    return FShowAccelChar ? canvas.CaptionWidth(Caption()) : canvas.TextWidth(Caption());
}

void TLabel::AdjustBounds() {
    if (!FAutoSize || ComponentState().Contains(csLoading)) return;
    TCanvas measure;
    measure.Font.Assign(Font());
    const int width = CaptionWidthIn(measure);
    const int height = measure.TextHeight(Caption().empty() ? std::string_view("0") : Caption());
    if (width == Width() && height == Height()) return;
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
    const int x = AlignedLeft(FAlignment, 0, Width(), CaptionWidthIn(canvas));
    auto draw = [&](int dx, TColor color) {
        canvas.Font.SetColor(color);
        if (FShowAccelChar)
            canvas.CaptionOut(x + dx, dx, Caption());
        else
            canvas.TextOut(x + dx, dx, Caption());
    };
    if (EnabledWithParents())
        draw(0, Font().Color());
    else
        DrawEmbossed(draw);
}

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
            },
    });
    return info;
}
