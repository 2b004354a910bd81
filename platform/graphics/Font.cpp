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
    return product >= 0 ? (product + half) / c : -((-product + half) / c);
}

std::string HeightRange() {
    return "-" + std::to_string(TFont::MaxFontHeight) + ".." + std::to_string(TFont::MaxFontHeight);
}

} // namespace

void TFont::Changed() {
    if (OnChange) OnChange();
}

void TFont::SetName(const std::string& v) {
    if (v == name_) return;
    name_ = v;
    Changed();
}

void TFont::SetHeight(int v) {
    if (std::llabs(v) > MaxFontHeight)
        throw Exception("Font height " + std::to_string(v) + " is outside " + HeightRange());
    if (v == height_) return;
    height_ = v;
    Changed();
}

int TFont::Size() const {
    return static_cast<int>(MulDivRounded(-height_, 72, pixelsPerInch_));
}

void TFont::SetSize(int points) {
    const std::int64_t height = -MulDivRounded(points, pixelsPerInch_, 72);
    if (std::llabs(height) > MaxFontHeight)
        throw Exception("Font size " + std::to_string(points) + " gives the height " +
                        std::to_string(height) + ", outside " + HeightRange());
    SetHeight(static_cast<int>(height));
}

void TFont::SetColor(TColor v) {
    if (v == color_) return;
    color_ = v;
    Changed();
}

void TFont::SetStyle(TFontStyles v) {
    if (v == style_) return;
    style_ = v;
    Changed();
}

void TFont::SetPixelsPerInch(int v) {
    if (v < 1 || v > MaxPixelsPerInch)
        throw Exception("PixelsPerInch " + std::to_string(v) + " is outside 1.." +
                        std::to_string(MaxPixelsPerInch));
    pixelsPerInch_ = v;
}

void TFont::Assign(const TFont& other) {
    if (SameAs(other)) return;
    name_ = other.name_;
    height_ = other.height_;
    color_ = other.color_;
    style_ = other.style_;
    pixelsPerInch_ = other.pixelsPerInch_;
    Changed();
}

bool TFont::SameAs(const TFont& other) const {
    return name_ == other.name_ && height_ == other.height_ && color_ == other.color_ &&
           style_ == other.style_ && pixelsPerInch_ == other.pixelsPerInch_;
}
