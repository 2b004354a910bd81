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

// Entries are surface pixels, $00RRGGBB. Their order matters: EncodeDib writes this table as the
// palette and stores each pixel as its position here.
const Pixel StandardPalette16[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t CoreHeaderSize = 12;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::int64_t MaxSide = 32768;
// A separate limit is needed because two permitted sides can still multiply to 2^30 pixels. 8192 x
// 8192 is exactly this limit and passes.
constexpr std::int64_t MaxPixels = 64 * 1024 * 1024;

// The decoder accepts biRgb, and biBitfields at 32 bits; the other values serve to name the format
// in an error message.
enum Compression : std::uint32_t {
    biRgb = 0,
    biRle8 = 1,
    biRle4 = 2,
    biBitfields = 3,
    biJpeg = 4,
    biPng = 5
};

// Bounds-checked little-endian reads; every failure names the part being read.
class Reader {
  public:
    Reader(std::span<const std::uint8_t> data, const std::string& where)
        : FData(data), FWhere(where) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw EInvalidGraphic(FWhere + ": " + what);
    }
    // Compares by subtraction, because offset + length could wrap around. The first test ensures
    // that the subtraction cannot go below zero.
    void Require(const char* part, std::uint64_t offset, std::uint64_t length) const {
        if (offset > FData.size() || length > FData.size() - offset)
            Fail(std::string(part) + " truncated (needs " + std::to_string(length) +
                 " bytes from offset " + std::to_string(offset) + ", has " +
                 std::to_string(FData.size()) + ")");
    }
    // The reads below do no checking of their own, so a Require covering the bytes must come
    // first.
    std::uint8_t U8(std::size_t at) const { return FData[at]; }
    std::uint16_t U16(std::size_t at) const {
        return static_cast<std::uint16_t>(FData[at] | (FData[at + 1] << 8));
    }
    std::uint32_t U32(std::size_t at) const {
        return std::uint32_t{FData[at]} | (std::uint32_t{FData[at + 1]} << 8) |
               (std::uint32_t{FData[at + 2]} << 16) | (std::uint32_t{FData[at + 3]} << 24);
    }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    std::size_t Size() const { return FData.size(); }

  private:
    std::span<const std::uint8_t> FData;
    // Held by reference: the string given to the constructor must outlive the Reader.
    const std::string& FWhere;
};

struct Header {
    std::int64_t Width = 0;
    std::int64_t Height = 0; // positive; `topDown` tells the row order
    bool TopDown = false;
    int BitCount = 0;
    std::uint32_t Compression = biRgb;
    std::uint32_t ColorsUsed = 0;
    std::size_t PaletteOffset = 0;
    // Core headers use 3-byte palette entries; the larger headers add a fourth byte, which
    // ReadPalette ignores.
    std::size_t PaletteEntrySize = 4;
    // Red, green and blue masks. The defaults also serve 32-bit biRgb data, so both 32-bit forms
    // share one decoding path.
    std::uint32_t Masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
};

std::string CompressionName(std::uint32_t c) {
    switch (c) {
    case biRle8:
        return "BI_RLE8 (1)";
    case biRle4:
        return "BI_RLE4 (2)";
    case biBitfields:
        return "BI_BITFIELDS (3)";
    case biJpeg:
        return "BI_JPEG (4)";
    case biPng:
        return "BI_PNG (5)";
    default:
        return std::to_string(c);
    }
}

// The size in the first four bytes selects the layout. After the fields are read, the common
// checks at the end limit the sides, the pixel count and the format, and the later decoding steps
// rely on those limits.
Header ReadHeader(const Reader& in, std::size_t base) {
    in.Require("header size", base, 4);
    const std::uint32_t size = in.U32(base);
    Header h;
    if (size == CoreHeaderSize) {
        in.Require("core header", base, CoreHeaderSize);
        // Core headers hold unsigned 16-bit sides and no compression field, so these images keep
        // the defaults: bottom-up and biRgb.
        h.Width = in.U16(base + 4);
        h.Height = in.U16(base + 6);
        if (in.U16(base + 8) != 1)
            in.Fail("plane count " + std::to_string(in.U16(base + 8)) + " at offset " +
                    std::to_string(base + 8) + " is not 1");
        h.BitCount = in.U16(base + 10);
        h.PaletteOffset = base + CoreHeaderSize;
        h.PaletteEntrySize = 3;
    } else if (size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124) {
        in.Require("info header", base, size);
        h.Width = in.I32(base + 4);
        // Widened to 64 bits before the sign is changed, since -2147483648 has no positive
        // counterpart in 32 bits.
        const std::int64_t height = in.I32(base + 8);
        h.TopDown = height < 0;
        h.Height = height < 0 ? -height : height;
        if (in.U16(base + 12) != 1)
            in.Fail("plane count " + std::to_string(in.U16(base + 12)) + " at offset " +
                    std::to_string(base + 12) + " is not 1");
        h.BitCount = in.U16(base + 14);
        h.Compression = in.U32(base + 16);
        h.ColorsUsed = in.U32(base + 32);
        h.PaletteOffset = base + size;
        if (h.Compression == biBitfields) {
            // The masks follow a plain info header and lie inside the larger ones.
            const std::size_t at = base + InfoHeaderSize;
            in.Require("colour masks", at, 12);
            for (int i = 0; i < 3; ++i)
                h.Masks[i] = in.U32(at + 4 * static_cast<std::size_t>(i));
            // With a plain header at offset 0 the masks fill bytes 40 to 51, so the palette
            // position moves to 52.
            if (size == InfoHeaderSize) h.PaletteOffset += 12;
        }
    } else {
        in.Fail("unsupported header size " + std::to_string(size) + " at offset " +
                std::to_string(base));
    }

    if (h.Width <= 0 || h.Width > MaxSide)
        in.Fail("width " + std::to_string(h.Width) + " is outside 1 to " + std::to_string(MaxSide));
    if (h.Height <= 0 || h.Height > MaxSide)
        in.Fail("height " + std::to_string(h.TopDown ? -h.Height : h.Height) + " is outside 1 to " +
                std::to_string(MaxSide) + " (negative for top-down)");
    // Both sides are at most 32768 by now, so the 64-bit product cannot overflow.
    if (h.Width * h.Height > MaxPixels)
        in.Fail(std::to_string(h.Width) + " x " + std::to_string(h.Height) +
                " pixels are more than " + std::to_string(MaxPixels));
    const int bc = h.BitCount;
    if (bc != 1 && bc != 4 && bc != 8 && bc != 24 && bc != 32)
        in.Fail("unsupported bit count " + std::to_string(bc) + " (1, 4, 8, 24 or 32)");
    if (h.Compression != biRgb && !(h.Compression == biBitfields && bc == 32))
        in.Fail("unsupported compression " + CompressionName(h.Compression) + " with " +
                std::to_string(bc) + " bits per pixel");
    return h;
}

// Returns an empty palette above 8 bits per pixel. Otherwise a stored count of zero means the full
// table, such as 16 entries for 4 bits.
std::vector<Pixel> ReadPalette(const Reader& in, const Header& h) {
    if (h.BitCount > 8) return {};
    const std::uint32_t max = 1u << h.BitCount;
    const std::uint32_t count = h.ColorsUsed == 0 ? max : h.ColorsUsed;
    // Besides rejecting bad headers, this caps the allocation below at 256 entries.
    if (count > max)
        in.Fail("colour count " + std::to_string(count) + " is more than " +
                std::to_string(h.BitCount) + " bits per pixel can use (" + std::to_string(max) +
                ")");
    in.Require("colour table", h.PaletteOffset, std::uint64_t{count} * h.PaletteEntrySize);
    std::vector<Pixel> palette(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = h.PaletteOffset + i * h.PaletteEntrySize;
        // Entries are stored as blue, green, red, so the third byte becomes the high part of the
        // pixel.
        palette[i] = (Pixel{in.U8(at + 2)} << 16) | (Pixel{in.U8(at + 1)} << 8) | in.U8(at);
    }
    return palette;
}

// Extracts one 8-bit channel described by a bit mask.
std::uint8_t Channel(std::uint32_t value, std::uint32_t mask) {
    // A zero mask must leave here: countr_zero would give 32, and shifting a 32-bit value by 32 is
    // undefined.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint32_t field = mask >> shift;
    const int bits = std::bit_width(field);
    const std::uint32_t v = (value >> shift) & field;
    // Wide fields keep their top 8 bits: a 10-bit 1023 is shifted by 2 and gives 255.
    if (bits >= 8) return static_cast<std::uint8_t>(v >> (bits - 8));
    // Narrow fields are scaled so that their maximum reaches 255: with 5 bits, 31 gives 255 and 16
    // gives 4080 / 31 = 131.
    return static_cast<std::uint8_t>(v * 255 / field);
}

} // namespace

// Accepts a bitmap with or without the file header. Header, palette and pixel range are checked in
// that order, each step using values the one before has validated; a failure throws
// EInvalidGraphic with `where` in front.
Surface DecodeDib(std::span<const std::uint8_t> data, const std::string& where) {
    const Reader in(data, where);
    // The signature cannot be mistaken for a bare header: read as the low bytes of a header size,
    // "BM" means at least 19778, which ReadHeader does not accept.
    const bool fileHeader = data.size() >= 2 && data[0] == 'B' && data[1] == 'M';
    if (fileHeader) in.Require("file header", 0, FileHeaderSize);
    const Header h = ReadHeader(in, fileHeader ? FileHeaderSize : 0);
    const std::vector<Pixel> palette = ReadPalette(in, h);

    // Without a file header the pixels start right after the palette; with one, its own offset
    // replaces this value, so a gap between the two is allowed.
    std::size_t pixelOffset = h.PaletteOffset + palette.size() * h.PaletteEntrySize;
    if (fileHeader) {
        const std::uint32_t offset = in.U32(10);
        if (offset >= data.size())
            in.Fail("pixel data offset " + std::to_string(offset) + " is past the end (" +
                    std::to_string(data.size()) + " bytes)");
        pixelOffset = offset;
    }
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits take 72 bits, (72 + 31) / 32 =
    // 3 words, so 12 bytes.
    const std::uint64_t stride = ((static_cast<std::uint64_t>(h.Width) * h.BitCount + 31) / 32) * 4;
    // This one check covers all the unchecked pixel reads in the loops below, and it comes before
    // the surface is allocated.
    in.Require("pixel data", pixelOffset, stride * static_cast<std::uint64_t>(h.Height));

    const int width = static_cast<int>(h.Width), height = static_cast<int>(h.Height);
    Surface surface(width, height, 0);
    for (int row = 0; row < height; ++row) {
        const std::size_t at =
            pixelOffset + static_cast<std::size_t>(stride) * static_cast<std::size_t>(row);
        // Bottom-up data starts with the lowest row, so file row 0 goes to surface row height - 1.
        Pixel* out = surface.Row(h.TopDown ? row : height - 1 - row);
        for (int x = 0; x < width; ++x) {
            if (h.BitCount <= 8) {
                const std::size_t bit =
                    static_cast<std::size_t>(x) * static_cast<std::size_t>(h.BitCount);
                // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 0 gives
                // shift 4 and x = 1 gives shift 0; at 1 bit, x = 10 reads byte 1 with shift 5.
                const int shift = 8 - h.BitCount - static_cast<int>(bit % 8);
                const std::uint32_t index =
                    (in.U8(at + bit / 8) >> shift) & ((1u << h.BitCount) - 1);
                // The palette may be shorter than the bit count allows, so an index has to be
                // checked for each pixel.
                if (index >= palette.size())
                    in.Fail("pixel (" + std::to_string(x) + ", " +
                            std::to_string(h.TopDown ? row : height - 1 - row) + ") uses colour " +
                            std::to_string(index) + "; the colour table has " +
                            std::to_string(palette.size()) + " entries");
                out[x] = palette[index];
            } else if (h.BitCount == 24) {
                const std::size_t p = at + static_cast<std::size_t>(x) * 3;
                out[x] = (Pixel{in.U8(p + 2)} << 16) | (Pixel{in.U8(p + 1)} << 8) | in.U8(p);
            } else {
                const std::uint32_t v = in.U32(at + static_cast<std::size_t>(x) * 4);
                out[x] = (Pixel{Channel(v, h.Masks[0])} << 16) |
                         (Pixel{Channel(v, h.Masks[1])} << 8) | Channel(v, h.Masks[2]);
            }
        }
    }
    return surface;
}

// Writes an uncompressed, bottom-up bitmap with a plain info header. An unsupported depth throws
// invalid_argument; an empty surface, or a 4-bit pixel outside the standard palette, throws
// EInvalidGraphic.
std::vector<std::uint8_t> EncodeDib(const Surface& surface, int bitsPerPixel, bool withFileHeader) {
    if (bitsPerPixel != 4 && bitsPerPixel != 24 && bitsPerPixel != 32)
        throw std::invalid_argument("EncodeDib: " + std::to_string(bitsPerPixel) +
                                    " bits per pixel is not supported (4, 24 or 32)");
    if (surface.Empty()) throw EInvalidGraphic("EncodeDib: an empty bitmap cannot be stored");

    const std::size_t w = static_cast<std::size_t>(surface.Width());
    const std::size_t h = static_cast<std::size_t>(surface.Height());
    const std::size_t stride = (w * static_cast<std::size_t>(bitsPerPixel) + 31) / 32 * 4;
    const std::size_t paletteSize = bitsPerPixel == 4 ? 16 * 4 : 0;
    // Also the offset of the pixel data: with a file header it is 14 + 40 + 64 = 118 at 4 bits and
    // 54 at 24 or 32.
    const std::size_t headers =
        (withFileHeader ? FileHeaderSize : 0) + InfoHeaderSize + paletteSize;
    // The zero fill matters: header fields not written below, such as the compression (biRgb) and
    // the colour count (full palette), rely on it, as do the row padding and the 4-bit packing.
    std::vector<std::uint8_t> out(headers + stride * h, 0);

    auto put16 = [&](std::size_t at, std::uint32_t value) {
        out[at] = static_cast<std::uint8_t>(value);
        out[at + 1] = static_cast<std::uint8_t>(value >> 8);
    };
    auto put32 = [&](std::size_t at, std::uint32_t value) {
        put16(at, value & 0xFFFF);
        put16(at + 2, value >> 16);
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
    // Stored as a positive number, which marks the rows as bottom-up and must agree with the row
    // order of the loop below.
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
            // Drops the unused top byte, which would otherwise keep a standard colour from
            // matching the palette.
            const Pixel p = in[x] & 0xFFFFFF;
            if (bitsPerPixel == 4) {
                // Only an exact match is accepted; colours are not rounded to the nearest entry.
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
                // Two pixels share a byte, the even x in the high half: indexes 9 and 12 give 0x90
                // | 0x0C = 0x9C. The OR keeps the half already written.
                line[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
            } else {
                // At 32 bits the step is 4 bytes and the fourth stays zero from the initial fill.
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
