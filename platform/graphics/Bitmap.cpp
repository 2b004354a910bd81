// TBitmap: a surface with a canvas attached to it for as long as the bitmap lives.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/Exceptions.h"
#include "platform/graphics/Resources.h"
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace {

// The decoder's limit: anything larger is a mistake, not a picture.
constexpr std::int64_t MaxPixels = 64 * 1024 * 1024;

// Negative sides count as zero, and the product is taken in 64 bits so that two large ints cannot
// overflow; 8192 x 8192 is exactly the limit and passes, 8193 x 8192 throws.
void CheckSize(int w, int h) {
    if (std::int64_t{std::max(w, 0)} * std::max(h, 0) > MaxPixels)
        throw EInvalidGraphic("bitmap size " + std::to_string(w) + " x " + std::to_string(h) +
                              " is more than " + std::to_string(MaxPixels) + " pixels");
}

} // namespace

TBitmap::TBitmap() {
    Reattach();
}

// The surface's address never changes; attaching again replaces the canvas's origin and clip with
// Attach's defaults, so none set for the previous picture stays in force.
void TBitmap::Reattach() {
    FCanvas.Attach(&FSurface);
}

void TBitmap::SetWidth(int width) {
    SetSize(width, Height());
}

void TBitmap::SetHeight(int height) {
    SetSize(Width(), height);
}

void TBitmap::SetSize(int width, int height) {
    // Checked before the surface is touched, so a refused size leaves the old picture in place.
    CheckSize(width, height);
    FSurface.Resize(width, height, 0xFFFFFF);
    Reattach();
}

void TBitmap::LoadFromResourceName(const std::string& name) {
    const platform::ResourceEntry& entry =
        platform::RequireResource(name, platform::ResourceKind::Bitmap);
    LoadFromDib({entry.Data, entry.Size}, "bitmap '" + name + "'");
}

void TBitmap::LoadFromDib(std::span<const std::uint8_t> data, const std::string& where) {
    // Decoded into a local first: if this throws, the surface and canvas keep their state.
    platform::Surface decoded = platform::DecodeDib(data, where);
    FSurface = std::move(decoded);
    Reattach();
}

std::vector<std::uint8_t> TBitmap::SaveToDib() const {
    const auto& palette = platform::StandardPalette16;
    // One pixel outside the palette forces 24 bits; an empty bitmap has none, so it gets 4.
    const bool standardColours =
        std::all_of(FSurface.Pixels().begin(), FSurface.Pixels().end(), [&](Pixel p) {
            return std::find(std::begin(palette), std::end(palette), p) != std::end(palette);
        });
    return platform::EncodeDib(FSurface, standardColours ? 4 : 24, true);
}

void TBitmap::Assign(const TBitmap& other) {
    if (&other == this) return;
    FSurface = other.FSurface;
    Reattach();
}
