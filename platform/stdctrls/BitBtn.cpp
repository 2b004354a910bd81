/*
 * Paints and clicks a push button that carries a picture. Choosing a kind overwrites glyph,
 * caption and modal result together, and TButton::Click later hands that result on; bkClose leaves
 * this path and closes the host directly. Painting starts in TButton::Paint, which calls
 * PaintContent here: an empty glyph falls back to the plain caption, otherwise glyph and caption
 * are laid out as one row.
 */
#include "platform/stdctrls/BitBtn.h"
#include "platform/graphics/Frame3D.h"
#include "platform/stdctrls/detail/BitmapProperty.h"

namespace {

// The dark parts of a glyph are what a disabled button shows, embossed.
bool IsDark(Pixel p) {
    // The test is on the channel sum against 3 * 192 = 576: a gray of 128 per channel sums to 384
    // and is dark, while one of 192 per channel reaches exactly 576 and is not.
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r + g + b < 3 * 0xC0;
}

} // namespace

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

void TBitBtn::SetKind(TBitBtnKind value) {
    // Setting the current kind again changes nothing, so a caption or glyph edited after the kind
    // was chosen survives.
    if (FKind == value) return;
    FKind = value;
    if (value != bkCustom) {
        LoadKindGlyph(value, FGlyph);
        SetCaption(KindCaption(value));
        SetModalResult(KindModalResult(value));
        if (value == bkOK || value == bkYes) SetDefault(true);
        if (value == bkCancel || value == bkNo) SetCancel(true);
    }
    Invalidate();
}

void TBitBtn::SetGlyph(const TBitmap& glyph) {
    FGlyph.Assign(glyph);
    Invalidate();
}

void TBitBtn::SetSpacing(int value) {
    if (FSpacing == value) return;
    FSpacing = value;
    Invalidate();
}

void TBitBtn::SetMargin(int value) {
    if (FMargin == value) return;
    FMargin = value;
    Invalidate();
}

void TBitBtn::Click() {
    if (FKind == bkClose) {
        if (IModalHost* host = Host()) host->Close();
        return;
    }
    TButton::Click();
}

void TBitBtn::PaintContent(const TRect& face, int offset) {
    if (FGlyph.Empty()) {
        TButton::PaintContent(face, offset);
        return;
    }
    TCanvas& canvas = Canvas();
    canvas.Font.Assign(Font());
    const bool hasCaption = !Caption().empty();
    const int captionWidth = hasCaption ? canvas.CaptionWidth(Caption()) : 0;
    const int gap = hasCaption ? FSpacing : 0;
    const int total = FGlyph.Width() + gap + captionWidth;
    // On a button 75 wide, a glyph of 16, a gap of 4 and a caption of 30 total 50, so left is 12
    // when Margin is negative; offset adds one while pushed.
    const int left = (FMargin >= 0 ? FMargin : (Width() - total) / 2) + offset;
    DrawGlyph(left, (Height() - FGlyph.Height()) / 2 + offset);
    if (hasCaption)
        DrawCaption(left + FGlyph.Width() + gap,
                    (Height() - canvas.TextHeight(Caption())) / 2 + offset);
}

void TBitBtn::DrawGlyph(int x, int y) {
    TCanvas& canvas = Canvas();
    const platform::Surface& s = FGlyph.Surface();
    // Reading this pixel needs at least one row, which holds because PaintContent returns earlier
    // for an empty glyph.
    const Pixel transparent = s.At(0, s.Height() - 1);
    const bool enabled = EnabledWithParents();
    // dx moves the copy both across and down, as the embossed look needs; fixed replaces the
    // pixel's own colour unless it is clNone.
    auto put = [&](int dx, TColor fixed, bool darkOnly) {
        for (int gy = 0; gy < s.Height(); ++gy)
            for (int gx = 0; gx < s.Width(); ++gx) {
                const Pixel p = s.At(gx, gy);
                if (p == transparent || (darkOnly && !IsDark(p))) continue;
                canvas.SetPixel(x + gx + dx, y + gy + dx, fixed == clNone ? PixelToRGB(p) : fixed);
            }
    };
    if (enabled)
        put(0, clNone, false);
    else
        DrawEmbossed([&](int offset, TColor color) { put(offset, ColorToRGB(color), true); });
}

namespace {

const platform::EnumNames<TBitBtnKind> KindNames{
    {bkCustom, "bkCustom"}, {bkOK, "bkOK"},         {bkCancel, "bkCancel"}, {bkHelp, "bkHelp"},
    {bkYes, "bkYes"},       {bkNo, "bkNo"},         {bkClose, "bkClose"},   {bkAbort, "bkAbort"},
    {bkRetry, "bkRetry"},   {bkIgnore, "bkIgnore"}, {bkAll, "bkAll"}};

} // namespace

const platform::ClassInfo& TBitBtn::StaticClassInfo() {
    using namespace platform;
    // Asking TButton for its class info inside the initialiser makes sure the parent is registered
    // before this class.
    static const ClassInfo& info = RegisterClass({
        .Name = "TBitBtn",
        .Parent = &TButton::StaticClassInfo(),
        .Create = [](TComponent* owner) -> TComponent* { return Create<TBitBtn>(owner); },
        .Properties =
            {
                BitmapDataProperty<TBitBtn>(
                    "Glyph.Data", &TBitBtn::Glyph, &TBitBtn::SetGlyph,
                    [](const TBitBtn& b) { return b.Kind() == bkCustom && !b.Glyph().Empty(); }),
                EnumProperty<TBitBtn>("Kind", KindNames, &TBitBtn::Kind, &TBitBtn::SetKind,
                                      Defaults::Kind),
                IntegerProperty<TBitBtn>("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin,
                                         Defaults::Margin),
                IntegerProperty<TBitBtn>("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing,
                                         Defaults::Spacing),
            },
    });
    return info;
}
