#pragma once
// TFont: the description of a typeface. Text.h renders it.
#include "platform/graphics/Color.h"
#include <cstdint>
#include <functional>
#include <string>

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A set of TFontStyle members.
struct TFontStyles {
    std::uint8_t Bits = 0;
    bool Contains(TFontStyle s) const { return Bits & (1u << s); }
    TFontStyles& Include(TFontStyle s) {
        Bits |= static_cast<std::uint8_t>(1u << s);
        return *this;
    }
    TFontStyles& Exclude(TFontStyle s) {
        Bits &= static_cast<std::uint8_t>(~(1u << s));
        return *this;
    }
    friend bool operator==(const TFontStyles&, const TFontStyles&) = default;
};

class TFont {
  public:
    const std::string& Name() const { return FName; }
    void SetName(const std::string& value);
    // Negative: the character height in pixels; positive: the cell height; 0: the default
    // height. Default -11 (8 pt). Heights beyond MaxFontHeight raise Exception.
    int Height() const { return FHeight; }
    void SetHeight(int value);
    // Points: -Height * 72 / PixelsPerInch, rounded; setting it sets Height.
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);
    // 1..MaxPixelsPerInch; other values raise Exception.
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value);

    static constexpr int MaxFontHeight = 1000;
    static constexpr int MaxPixelsPerInch = 10000;

    void Assign(const TFont& other);
    bool SameAs(const TFont& other) const;

    // Raised after every actual change.
    std::function<void()> OnChange;

  private:
    void Changed();
    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    int FPixelsPerInch = 96;
};
