// Device-independent bitmaps: a decoder that checks every offset and length before it reads,
// and an encoder for 4 (standard palette), 24 and 32 bits per pixel.
#include "platform/graphics/Dib.h"
#include "platform/graphics/Exceptions.h"
#include <algorithm>
#include <bit>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace platform {

const Pixel StandardPalette16[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t CoreHeaderSize = 12;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::int64_t MaxSide = 32768;
constexpr std::int64_t MaxPixels = 64 * 1024 * 1024;

enum Compression : std::uint32_t {
    BiRgb = 0,
    BiRle8 = 1,
    BiRle4 = 2,
    BiBitfields = 3,
    BiJpeg = 4,
    BiPng = 5
};

// Bounds-checked little-endian reads; every failure names the part being read.
class Reader {
  public:
    Reader(std::span<const std::uint8_t> data, const std::string& where)
        : data_(data), where_(where) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw EInvalidGraphic(where_ + ": " + what);
    }
    void Require(const char* part, std::uint64_t offset, std::uint64_t length) const {
        if (offset > data_.size() || length > data_.size() - offset)
            Fail(std::string(part) + " truncated (needs " + std::to_string(length) +
                 " bytes from offset " + std::to_string(offset) + ", has " +
                 std::to_string(data_.size()) + ")");
    }
    std::uint8_t U8(std::size_t at) const { return data_[at]; }
    std::uint16_t U16(std::size_t at) const {
        return static_cast<std::uint16_t>(data_[at] | (data_[at + 1] << 8));
    }
    std::uint32_t U32(std::size_t at) const {
        return std::uint32_t{data_[at]} | (std::uint32_t{data_[at + 1]} << 8) |
               (std::uint32_t{data_[at + 2]} << 16) | (std::uint32_t{data_[at + 3]} << 24);
    }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    std::size_t Size() const { return data_.size(); }

  private:
    std::span<const std::uint8_t> data_;
    const std::string& where_;
};

struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0; // positive; `topDown` tells the row order
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = BiRgb;
    std::uint32_t colorsUsed = 0;
    std::size_t paletteOffset = 0;
    std::size_t paletteEntrySize = 4;
    std::uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
};

std::string CompressionName(std::uint32_t c) {
    switch (c) {
    case BiRle8:
        return "BI_RLE8 (1)";
    case BiRle4:
        return "BI_RLE4 (2)";
    case BiBitfields:
        return "BI_BITFIELDS (3)";
    case BiJpeg:
        return "BI_JPEG (4)";
    case BiPng:
        return "BI_PNG (5)";
    default:
        return std::to_string(c);
    }
}

Header ReadHeader(const Reader& in, std::size_t base) {
    in.Require("header size", base, 4);
    const std::uint32_t size = in.U32(base);
    Header h;
    if (size == CoreHeaderSize) {
        in.Require("core header", base, CoreHeaderSize);
        h.width = in.U16(base + 4);
        h.height = in.U16(base + 6);
        if (in.U16(base + 8) != 1)
            in.Fail("plane count " + std::to_string(in.U16(base + 8)) + " at offset " +
                    std::to_string(base + 8) + " is not 1");
        h.bitCount = in.U16(base + 10);
        h.paletteOffset = base + CoreHeaderSize;
        h.paletteEntrySize = 3;
    } else if (size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124) {
        in.Require("info header", base, size);
        h.width = in.I32(base + 4);
        const std::int64_t height = in.I32(base + 8);
        h.topDown = height < 0;
        h.height = height < 0 ? -height : height;
        if (in.U16(base + 12) != 1)
            in.Fail("plane count " + std::to_string(in.U16(base + 12)) + " at offset " +
                    std::to_string(base + 12) + " is not 1");
        h.bitCount = in.U16(base + 14);
        h.compression = in.U32(base + 16);
        h.colorsUsed = in.U32(base + 32);
        h.paletteOffset = base + size;
        if (h.compression == BiBitfields) {
            // The masks follow a plain info header and lie inside the larger ones.
            const std::size_t at = base + InfoHeaderSize;
            in.Require("colour masks", at, 12);
            for (int i = 0; i < 3; ++i)
                h.masks[i] = in.U32(at + 4 * static_cast<std::size_t>(i));
            if (size == InfoHeaderSize) h.paletteOffset += 12;
        }
    } else {
        in.Fail("unsupported header size " + std::to_string(size) + " at offset " +
                std::to_string(base));
    }

    if (h.width <= 0 || h.width > MaxSide)
        in.Fail("width " + std::to_string(h.width) + " is outside 1 to " + std::to_string(MaxSide));
    if (h.height <= 0 || h.height > MaxSide)
        in.Fail("height " + std::to_string(h.topDown ? -h.height : h.height) + " is outside 1 to " +
                std::to_string(MaxSide) + " (negative for top-down)");
    if (h.width * h.height > MaxPixels)
        in.Fail(std::to_string(h.width) + " x " + std::to_string(h.height) +
                " pixels are more than " + std::to_string(MaxPixels));
    const int bc = h.bitCount;
    if (bc != 1 && bc != 4 && bc != 8 && bc != 24 && bc != 32)
        in.Fail("unsupported bit count " + std::to_string(bc) + " (1, 4, 8, 24 or 32)");
    if (h.compression != BiRgb && !(h.compression == BiBitfields && bc == 32))
        in.Fail("unsupported compression " + CompressionName(h.compression) + " with " +
                std::to_string(bc) + " bits per pixel");
    return h;
}

std::vector<Pixel> ReadPalette(const Reader& in, const Header& h) {
    if (h.bitCount > 8) return {};
    const std::uint32_t max = 1u << h.bitCount;
    const std::uint32_t count = h.colorsUsed == 0 ? max : h.colorsUsed;
    if (count > max)
        in.Fail("colour count " + std::to_string(count) + " is more than " +
                std::to_string(h.bitCount) + " bits per pixel can use (" + std::to_string(max) +
                ")");
    in.Require("colour table", h.paletteOffset, std::uint64_t{count} * h.paletteEntrySize);
    std::vector<Pixel> palette(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = h.paletteOffset + i * h.paletteEntrySize;
        palette[i] = (Pixel{in.U8(at + 2)} << 16) | (Pixel{in.U8(at + 1)} << 8) | in.U8(at);
    }
    return palette;
}

// Extracts one 8-bit channel described by a bit mask.
std::uint8_t Channel(std::uint32_t value, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint32_t field = mask >> shift;
    const int bits = std::bit_width(field);
    const std::uint32_t v = (value >> shift) & field;
    if (bits >= 8) return static_cast<std::uint8_t>(v >> (bits - 8));
    return static_cast<std::uint8_t>(v * 255 / field);
}

} // namespace

Surface DecodeDib(std::span<const std::uint8_t> data, const std::string& where) {
    const Reader in(data, where);
    const bool fileHeader = data.size() >= 2 && data[0] == 'B' && data[1] == 'M';
    if (fileHeader) in.Require("file header", 0, FileHeaderSize);
    const Header h = ReadHeader(in, fileHeader ? FileHeaderSize : 0);
    const std::vector<Pixel> palette = ReadPalette(in, h);

    std::size_t pixelOffset = h.paletteOffset + palette.size() * h.paletteEntrySize;
    if (fileHeader) {
        const std::uint32_t offset = in.U32(10);
        if (offset >= data.size())
            in.Fail("pixel data offset " + std::to_string(offset) + " is past the end (" +
                    std::to_string(data.size()) + " bytes)");
        pixelOffset = offset;
    }
    const std::uint64_t stride = ((static_cast<std::uint64_t>(h.width) * h.bitCount + 31) / 32) * 4;
    in.Require("pixel data", pixelOffset, stride * static_cast<std::uint64_t>(h.height));

    const int width = static_cast<int>(h.width), height = static_cast<int>(h.height);
    Surface surface(width, height, 0);
    for (int row = 0; row < height; ++row) {
        const std::size_t at =
            pixelOffset + static_cast<std::size_t>(stride) * static_cast<std::size_t>(row);
        Pixel* out = surface.Row(h.topDown ? row : height - 1 - row);
        for (int x = 0; x < width; ++x) {
            if (h.bitCount <= 8) {
                const std::size_t bit =
                    static_cast<std::size_t>(x) * static_cast<std::size_t>(h.bitCount);
                const int shift = 8 - h.bitCount - static_cast<int>(bit % 8);
                const std::uint32_t index =
                    (in.U8(at + bit / 8) >> shift) & ((1u << h.bitCount) - 1);
                if (index >= palette.size())
                    in.Fail("pixel (" + std::to_string(x) + ", " +
                            std::to_string(h.topDown ? row : height - 1 - row) + ") uses colour " +
                            std::to_string(index) + "; the colour table has " +
                            std::to_string(palette.size()) + " entries");
                out[x] = palette[index];
            } else if (h.bitCount == 24) {
                const std::size_t p = at + static_cast<std::size_t>(x) * 3;
                out[x] = (Pixel{in.U8(p + 2)} << 16) | (Pixel{in.U8(p + 1)} << 8) | in.U8(p);
            } else {
                const std::uint32_t v = in.U32(at + static_cast<std::size_t>(x) * 4);
                out[x] = (Pixel{Channel(v, h.masks[0])} << 16) |
                         (Pixel{Channel(v, h.masks[1])} << 8) | Channel(v, h.masks[2]);
            }
        }
    }
    return surface;
}

std::vector<std::uint8_t> EncodeDib(const Surface& surface, int bitsPerPixel, bool withFileHeader) {
    if (bitsPerPixel != 4 && bitsPerPixel != 24 && bitsPerPixel != 32)
        throw std::invalid_argument("EncodeDib: " + std::to_string(bitsPerPixel) +
                                    " bits per pixel is not supported (4, 24 or 32)");
    if (surface.Empty()) throw EInvalidGraphic("EncodeDib: an empty bitmap cannot be stored");

    const std::size_t w = static_cast<std::size_t>(surface.Width());
    const std::size_t h = static_cast<std::size_t>(surface.Height());
    const std::size_t stride = (w * static_cast<std::size_t>(bitsPerPixel) + 31) / 32 * 4;
    const std::size_t paletteSize = bitsPerPixel == 4 ? 16 * 4 : 0;
    const std::size_t headers =
        (withFileHeader ? FileHeaderSize : 0) + InfoHeaderSize + paletteSize;
    std::vector<std::uint8_t> out(headers + stride * h, 0);

    auto put16 = [&](std::size_t at, std::uint32_t v) {
        out[at] = static_cast<std::uint8_t>(v);
        out[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    std::size_t at = 0;
    if (withFileHeader) {
        out[0] = 'B';
        out[1] = 'M';
        put32(2, static_cast<std::uint32_t>(out.size()));
        put32(10, static_cast<std::uint32_t>(headers));
        at = FileHeaderSize;
    }
    put32(at, InfoHeaderSize);
    put32(at + 4, static_cast<std::uint32_t>(w));
    put32(at + 8, static_cast<std::uint32_t>(h));
    put16(at + 12, 1);
    put16(at + 14, static_cast<std::uint32_t>(bitsPerPixel));
    put32(at + 20, static_cast<std::uint32_t>(stride * h));
    at += InfoHeaderSize;
    if (bitsPerPixel == 4) {
        for (Pixel p : StandardPalette16) {
            out[at++] = static_cast<std::uint8_t>(p);
            out[at++] = static_cast<std::uint8_t>(p >> 8);
            out[at++] = static_cast<std::uint8_t>(p >> 16);
            out[at++] = 0;
        }
    }

    for (std::size_t row = 0; row < h; ++row) {
        const int y = static_cast<int>(h - 1 - row); // bottom row first
        std::uint8_t* line = out.data() + headers + row * stride;
        const Pixel* in = surface.Row(y);
        for (std::size_t x = 0; x < w; ++x) {
            const Pixel p = in[x] & 0xFFFFFF;
            if (bitsPerPixel == 4) {
                const auto* found =
                    std::find(std::begin(StandardPalette16), std::end(StandardPalette16), p);
                if (found == std::end(StandardPalette16)) {
                    char colour[8];
                    std::snprintf(colour, sizeof colour, "%06X", static_cast<unsigned>(p));
                    throw EInvalidGraphic("EncodeDib: pixel (" + std::to_string(x) + ", " +
                                          std::to_string(y) + ") is $" + colour +
                                          " (RRGGBB), not one of the 16 standard colours");
                }
                const auto index = static_cast<std::uint8_t>(found - std::begin(StandardPalette16));
                line[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
            } else {
                std::uint8_t* q = line + x * static_cast<std::size_t>(bitsPerPixel / 8);
                q[0] = static_cast<std::uint8_t>(p);
                q[1] = static_cast<std::uint8_t>(p >> 8);
                q[2] = static_cast<std::uint8_t>(p >> 16);
            }
        }
    }
    return out;
}

} // namespace platform
