/*
 * Keeps a font's description and raises OnChange from Assign and from the setters of name, height,
 * colour and style, only when a value really differs. Height is the stored measure; the point size
 * is worked out from it and the pixels per inch, so SetSize goes through SetHeight.
 */
#include "platform/graphics/Font.h"

#include "platform/graphics/Exceptions.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// a * b / c rounded half away from zero, as the platform's MulDiv does.
std::int64_t MulDivRounded(std::int64_t a, std::int64_t b, std::int64_t c) {
    const std::int64_t product = a * b;
    const std::int64_t half = c / 2;
    // Division truncates towards zero, so a negative product is rounded as its positive mirror
    // image: 8 * 96 / 72 gives 804 / 72 = 11, and -8 gives -11.
    return product >= 0 ? (product + half) / c : -((-product + half) / c);
}

std::string HeightRange() {
    return "-" + std::to_string(TFont::MaxFontHeight) + ".." + std::to_string(TFont::MaxFontHeight);
}

} // namespace

void TFont::Changed() {
    if (OnChange) OnChange();
}

void TFont::SetName(const std::string& value) {
    if (value == FName) return;
    FName = value;
    Changed();
}

void TFont::SetHeight(int value) {
    if (std::llabs(value) > MaxFontHeight)
        throw Exception("Font height " + std::to_string(value) + " is outside " + HeightRange());
    if (value == FHeight) return;
    FHeight = value;
    Changed();
}

int TFont::Size() const {
    // At 96 pixels per inch a height of -11 gives (792 + 48) / 96, which truncates to 8 points.
    return static_cast<int>(MulDivRounded(-FHeight, 72, FPixelsPerInch));
}

void TFont::SetSize(int points) {
    const std::int64_t height = -MulDivRounded(points, FPixelsPerInch, 72);
    // Checked before the narrowing cast below, which could otherwise turn an absurd size into an
    // acceptable height.
    if (std::llabs(height) > MaxFontHeight)
        throw Exception("Font size " + std::to_string(points) + " gives the height " +
                        std::to_string(height) + ", outside " + HeightRange());
    SetHeight(static_cast<int>(height));
}

void TFont::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Changed();
}

void TFont::SetStyle(TFontStyles value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

void TFont::SetPixelsPerInch(int value) {
    if (value < 1 || value > MaxPixelsPerInch)
        throw Exception("PixelsPerInch " + std::to_string(value) + " is outside 1.." +
                        std::to_string(MaxPixelsPerInch));
    FPixelsPerInch = value;
}

void TFont::Assign(const TFont& other) {
    // The fields are copied before the single notification, so a listener sees the finished font;
    // OnChange itself is not copied.
    if (SameAs(other)) return;
    FName = other.FName;
    FHeight = other.FHeight;
    FColor = other.FColor;
    FStyle = other.FStyle;
    FPixelsPerInch = other.FPixelsPerInch;
    Changed();
}

bool TFont::SameAs(const TFont& other) const {
    return FName == other.FName && FHeight == other.FHeight && FColor == other.FColor &&
           FStyle == other.FStyle && FPixelsPerInch == other.FPixelsPerInch;
}
