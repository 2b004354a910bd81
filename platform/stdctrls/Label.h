#pragma once
// TLabel: text drawn straight on its parent, on its own Color unless Transparent lets the parent
// show through around the letters. With AutoSize (the default) it takes the size of its text;
// "&" marks an underlined mnemonic, whose Alt+letter focuses the FocusControl.
#include "platform/controls/Control.h"
#include "platform/stdctrls/Alignment.h"
#include <memory>
#include <string_view>
#include <vector>

// Vertical placement of a label's text within its height.
enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };

class TLabel : public TGraphicControl {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TLabel(TComponent* owner);

  public:
    const char* ClassName() const override { return "TLabel"; }
    static const platform::ClassInfo& StaticClassInfo();

    // Width: the caption's width without its "&" markers; height: the font's text height. With
    // WordWrap the width stays and the height takes every row. Recomputed whenever the caption,
    // the font or the wrapping changes.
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

    // Breaks the caption into rows at spaces to fit the width (a longer word between
    // characters).
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    // Without it the label is first filled with its Color.
    bool Transparent() const override { return FTransparent; }
    void SetTransparent(bool value);
    // The control the mnemonic focuses; forgotten when it is freed.
    TWinControl* FocusControl() const;
    void SetFocusControl(TWinControl* control);

    void Loaded() override;
    // A wrapped, auto-sized label takes the height its rows need at the new width.
    void SetBounds(int left, int top, int width, int height) override;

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
    void CMDialogChar(TMessage& message) override;

  private:
    void AdjustBounds();
    int CaptionWidthIn(const TCanvas& canvas, std::string_view text) const;
    // The caption's rows as shown at the label's width.
    std::vector<std::string_view> Rows(const TCanvas& canvas) const;
    bool FAutoSize = true;
    TAlignment FAlignment = taLeftJustify;
    bool FShowAccelChar = true;
    bool FIsControl = false;
    bool FWordWrap = false;
    bool FTransparent = false;
    TTextLayout FLayout = tlTop;
    TWinControl* FFocusControl = nullptr;
    std::shared_ptr<const bool> FFocusControlAlive;
};
