#pragma once
// TLabel: a line of text drawn straight on its parent, which shows through around the letters.
// With AutoSize (the default) it takes the size of its text; "&" marks an underlined mnemonic.
#include "platform/controls/Control.h"
#include "platform/stdctrls/Alignment.h"

class TLabel : public TGraphicControl {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TLabel(TComponent* owner);

  public:
    const char* ClassName() const override { return "TLabel"; }
    static const platform::ClassInfo& StaticClassInfo();

    // Width: the caption's width without its "&" markers; height: the font's text height.
    // Recomputed whenever the caption or the font changes.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // Within the label's width; a right-justified auto-sized label keeps its right edge.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    // Whether "&" marks a mnemonic; off, the caption is shown as it is.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    // Kept for the form descriptions that store it; it changes nothing at run time.
    bool IsControl() const { return FIsControl; }
    void SetIsControl(bool value) { FIsControl = value; }

    bool Transparent() const override { return true; }
    void Loaded() override;

    // Named by its caption as shown.
    platform::AccessibleRole GetAccessibleRole() const override {
        return platform::AccessibleRole::Label;
    }
    std::string GetAccessibleName() const override {
        return FShowAccelChar ? ShownCaption(Caption()) : Caption();
    }

  protected:
    void Paint() override;
    void CMTextChanged(TMessage& message) override;
    void CMFontChanged(TMessage& message) override;

  private:
    void AdjustBounds();
    int CaptionWidthIn(const TCanvas& canvas) const;
    bool FAutoSize = true;
    TAlignment FAlignment = taLeftJustify;
    bool FShowAccelChar = true;
    bool FIsControl = false;
};
