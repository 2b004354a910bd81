#pragma once
// TBitBtn: a push button with a small picture left of its caption. Its Kind sets the caption,
// the picture and the modal result of the common dialog buttons; bkClose closes its form on a
// click instead of raising OnClick.
#include "platform/graphics/Bitmap.h"
#include "platform/stdctrls/Button.h"
#include <cstdint>

enum TBitBtnKind : std::uint8_t {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};

class TBitBtn : public TButton {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TBitBtn(TComponent* owner);

  public:
    // The published defaults, written once: the fields and the constructor start from them and
    // the registry publishes them, so a form description leaves out what still has them.
    struct Defaults {
        static constexpr TBitBtnKind Kind = bkCustom;
        static constexpr int Spacing = 4;
        static constexpr int Margin = -1;
    };

    const char* ClassName() const override { return "TBitBtn"; }
    static const platform::ClassInfo& StaticClassInfo();

    TBitBtnKind Kind() const { return FKind; }
    // Any kind but bkCustom gives its caption, glyph and modal result (and makes an OK or Yes
    // button Default, a Cancel or No button Cancel). bkCustom keeps what is there.
    void SetKind(TBitBtnKind value);

    // The picture; the colour of its bottom-left pixel is transparent.
    const TBitmap& Glyph() const { return FGlyph; }
    void SetGlyph(const TBitmap& glyph);
    // Pixels between the glyph and the caption.
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    // Pixels from the left edge to the glyph; -1 centres glyph and caption together.
    int Margin() const { return FMargin; }
    void SetMargin(int value);

    // bkClose closes the form and raises no OnClick; every other kind clicks as a TButton.
    void Click() override;

  protected:
    void PaintContent(const TRect& face, int offset) override;
    // A bitmap button draws its caption itself, in its Font.Color.
    TColor CaptionColor() const override { return Font().Color(); }

  private:
    void DrawGlyph(int x, int y);
    TBitBtnKind FKind = Defaults::Kind;
    TBitmap FGlyph;
    int FSpacing = Defaults::Spacing;
    int FMargin = Defaults::Margin;
};

// The picture our bitmap buttons show for a kind (empty for bkCustom).
void LoadKindGlyph(TBitBtnKind kind, TBitmap& glyph);
// The caption a kind gives ("&Close" for bkClose; empty for bkCustom).
const char* KindCaption(TBitBtnKind kind);
TModalResult KindModalResult(TBitBtnKind kind);
