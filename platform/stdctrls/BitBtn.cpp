#include "platform/stdctrls/BitBtn.h"
#include "platform/stdctrls/detail/BitmapProperty.h"

namespace {

// The dark parts of a glyph are what a disabled button shows, embossed.
bool IsDark(Pixel p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r + g + b < 3 * 0xC0;
}

} // namespace

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

void TBitBtn::SetKind(TBitBtnKind v) {
    if (kind_ == v) return;
    kind_ = v;
    if (v != bkCustom) {
        LoadKindGlyph(v, glyph_);
        SetCaption(KindCaption(v));
        SetModalResult(KindModalResult(v));
        if (v == bkOK || v == bkYes) SetDefault(true);
        if (v == bkCancel || v == bkNo) SetCancel(true);
    }
    Invalidate();
}

void TBitBtn::SetGlyph(const TBitmap& glyph) {
    glyph_.Assign(glyph);
    Invalidate();
}

void TBitBtn::SetSpacing(int v) {
    if (spacing_ == v) return;
    spacing_ = v;
    Invalidate();
}

void TBitBtn::SetMargin(int v) {
    if (margin_ == v) return;
    margin_ = v;
    Invalidate();
}

void TBitBtn::Click() {
    if (kind_ == bkClose) {
        if (IModalHost* host = Host()) host->Close();
        return;
    }
    TButton::Click();
}

void TBitBtn::PaintContent(const TRect& face, int offset) {
    if (glyph_.Empty()) {
        TButton::PaintContent(face, offset);
        return;
    }
    TCanvas& canvas = Canvas();
    canvas.Font.Assign(Font());
    const bool hasCaption = !Caption().empty();
    const int captionWidth = hasCaption ? canvas.CaptionWidth(Caption()) : 0;
    const int gap = hasCaption ? spacing_ : 0;
    const int total = glyph_.Width() + gap + captionWidth;
    const int left = (margin_ >= 0 ? margin_ : (Width() - total) / 2) + offset;
    DrawGlyph(left, (Height() - glyph_.Height()) / 2 + offset);
    if (hasCaption)
        DrawCaption(left + glyph_.Width() + gap,
                    (Height() - canvas.TextHeight(Caption())) / 2 + offset);
}

void TBitBtn::DrawGlyph(int x, int y) {
    TCanvas& canvas = Canvas();
    const platform::Surface& s = glyph_.Surface();
    const Pixel transparent = s.At(0, s.Height() - 1);
    const bool enabled = EnabledWithParents();
    auto put = [&](int dx, TColor fixed, bool darkOnly) {
        for (int gy = 0; gy < s.Height(); ++gy)
            for (int gx = 0; gx < s.Width(); ++gx) {
                const Pixel p = s.At(gx, gy);
                if (p == transparent || (darkOnly && !IsDark(p))) continue;
                canvas.SetPixel(x + gx + dx, y + gy + dx, fixed == clNone ? PixelToRGB(p) : fixed);
            }
    };
    if (enabled) {
        put(0, clNone, false);
    } else {
        put(1, ColorToRGB(clBtnHighlight), true);
        put(0, ColorToRGB(clBtnShadow), true);
    }
}

const platform::ClassInfo& TBitBtn::StaticClassInfo() {
    using namespace platform;
    static const ClassInfo& info = RegisterClass({
        .name = "TBitBtn",
        .parent = &TButton::StaticClassInfo(),
        .create = [](TComponent* owner) -> TComponent* { return Create<TBitBtn>(owner); },
        .properties =
            {
                BitmapDataProperty<TBitBtn>(
                    "Glyph.Data", &TBitBtn::Glyph, &TBitBtn::SetGlyph,
                    [](const TBitBtn& b) { return b.Kind() == bkCustom && !b.Glyph().Empty(); }),
                EnumProperty<TBitBtn>("Kind",
                                      {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo",
                                       "bkClose", "bkAbort", "bkRetry", "bkIgnore", "bkAll"},
                                      &TBitBtn::Kind, &TBitBtn::SetKind, bkCustom),
                IntegerProperty<TBitBtn>("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin, -1),
                IntegerProperty<TBitBtn>("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing, 4),
            },
    });
    return info;
}
