/*
 * Decodes the first image of an icon file in two passes over a private copy of its bytes. The
 * header is checked and its height halved so that DecodeDib can read the colour rows; the mask
 * rows behind them are then located from the same header fields and turned into one byte a pixel.
 */
#include "platform/graphics/Icon.h"

#include "platform/graphics/Dib.h"
#include "platform/graphics/Exceptions.h"
#include <cstring>

namespace platform {
namespace {

// Little-endian read without a bounds check, so callers must have checked the length; the top byte
// is widened before the shift to keep it out of the sign bit of an int.
std::uint32_t ReadU32(std::span<const std::uint8_t> d, std::size_t at) {
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}
std::uint16_t ReadU16(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8);
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw EInvalidGraphic("icon '" + where + "': " + what);
}

} // namespace

IconImage DecodeIcon(std::span<const std::uint8_t> data, const std::string& where) {
    constexpr std::size_t directorySize = 6, entrySize = 16, infoSize = 40;
    if (data.size() < directorySize + entrySize) Fail(where, "truncated icon directory");
    if (ReadU16(data, 0) != 0 || ReadU16(data, 2) != 1) Fail(where, "not an icon file");
    if (ReadU16(data, 4) == 0) Fail(where, "the icon holds no image");
    std::uint32_t size = ReadU32(data, directorySize + 8);
    std::uint32_t offset = ReadU32(data, directorySize + 12);
    // The offset is tested first so that the subtraction cannot wrap; the minimum size makes the
    // later reads of header fields valid.
    if (offset > data.size() || size > data.size() - offset || size < infoSize)
        Fail(where, "image at offset " + std::to_string(offset) + " of " + std::to_string(size) +
                        " bytes lies outside the " + std::to_string(data.size()) + "-byte file");
    std::vector<std::uint8_t> image(data.begin() + offset, data.begin() + offset + size);
    if (ReadU32(image, 0) != infoSize) Fail(where, "unsupported image header");
    auto width = static_cast<std::int32_t>(ReadU32(image, 4));
    auto doubled = static_cast<std::int32_t>(ReadU32(image, 8));
    // The stored height must be even because it counts two sets of rows: a 32 x 32 icon stores 64.
    if (width <= 0 || width > 256 || doubled <= 0 || doubled % 2 != 0 || doubled / 2 > 256)
        Fail(where, "bad image size " + std::to_string(width) + " x " + std::to_string(doubled));
    const int height = doubled / 2;
    // The colour rows decode as an ordinary DIB of half the stored height.
    std::uint32_t half = static_cast<std::uint32_t>(height);
    std::memcpy(image.data() + 8, &half, 4);
    IconImage icon;
    icon.Pixels = DecodeDib(image, where);

    const std::uint16_t bits = ReadU16(image, 14);
    std::uint32_t colours = ReadU32(image, 32);
    // A count of zero stands for the full palette, so 4 bits give 16 entries.
    if (colours == 0 && bits <= 8) colours = 1u << bits;
    // Rows are padded to 32 bits: 17 pixels at 4 bits take 12 bytes, and their mask row takes 4.
    const std::size_t colourRow = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    const std::size_t maskRow = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    // For a 32 x 32 icon with 16 colours the mask starts at 40 + 64 + 512 = 616.
    const std::size_t maskStart = infoSize + colours * 4 + colourRow * height;
    icon.Mask.assign(static_cast<std::size_t>(width) * height, 1);
    if (maskStart + maskRow * height > image.size()) return icon; // no mask: all opaque
    for (int y = 0; y < height; ++y) {
        // Mask rows are stored bottom-up, while icon.Mask runs from the top. Within a row the
        // highest bit is the leftmost pixel, so x = 10 tests 0x20 of byte 1.
        const std::uint8_t* row = image.data() + maskStart + maskRow * (height - 1 - y);
        for (int x = 0; x < width; ++x)
            if (row[x / 8] & (0x80 >> (x % 8)))
                icon.Mask[static_cast<std::size_t>(y) * width + x] = 0;
    }
    return icon;
}

} // namespace platform
