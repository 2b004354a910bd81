// Device-independent bitmaps: every supported layout decodes to the right pixels, malformed
// data is refused with a message naming the fault, and encoding round-trips.
#include "platform/graphics/Dib.h"
#include "common/PixelArt.h"
#include "platform/graphics/Exceptions.h"
#include "platform/graphics/Resources.h"
#include <random>

using pixelart::Matches;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Little-endian byte writer for hand-made bitmaps.
struct Builder {
    ::Bytes Bytes;
    // The cast keeps just the low byte, so U16 and U32 can hand over values without masking them:
    // U16(0x1234) writes 0x34, then 0x12.
    Builder& U8(std::uint32_t value) {
        Bytes.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    Builder& U16(std::uint32_t value) { return U8(value).U8(value >> 8); }
    Builder& U32(std::uint32_t value) { return U16(value & 0xFFFF).U16(value >> 16); }
    Builder& Raw(std::initializer_list<std::uint8_t> b) {
        Bytes.insert(Bytes.end(), b);
        return *this;
    }
    Builder& Zeros(std::size_t n) {
        Bytes.insert(Bytes.end(), n, 0);
        return *this;
    }
    // A BITMAPINFOHEADER, or one of its larger successors when `size` says so (extra bytes zero).
    Builder& Info(std::int32_t w, std::int32_t h, int bpp, std::uint32_t compression = 0,
                  std::uint32_t colours = 0, std::uint32_t size = 40) {
        // The fields land at fixed offsets that the malformed cases overwrite: width at 4, height
        // at 8, planes at 12, bit count at 14, compression at 16, colour count at 32. A negative
        // height becomes its two's complement bits, which marks a top-down bitmap.
        U32(size)
            .U32(static_cast<std::uint32_t>(w))
            .U32(static_cast<std::uint32_t>(h))
            .U16(1)
            .U16(static_cast<std::uint32_t>(bpp));
        U32(compression).U32(0).U32(0).U32(0).U32(colours).U32(0);
        // The subtraction is unsigned, so `size` must be at least 40; a smaller value would wrap
        // to a huge count. A size of 124 adds 84 zero bytes.
        return Zeros(size - 40);
    }
    // A palette entry from $00RRGGBB, stored blue, green, red, reserved.
    Builder& Rgb(Pixel p) { return U8(p).U8(p >> 8).U8(p >> 16).U8(0); }
};

platform::Surface Decode(const Bytes& b) {
    return platform::DecodeDib(b, "test");
}

TEST(DibDecode, OneBitBottomUp) {
    Builder b;
    b.Info(3, 2, 1).Rgb(0x000000).Rgb(0xFFFFFF);
    b.Raw({0xC0, 0, 0, 0}); // bottom row W W K
    b.Raw({0x40, 0, 0, 0}); // top row K W K
    EXPECT_TRUE(Matches(Decode(b.Bytes), {0, 0}, {"KWK", "WWK"}));
}

TEST(DibDecode, FourBitTopDownWithTheStandardPalette) {
    Builder b;
    // The negative height means the first stored row is the top one. Pixels sit high nibble first,
    // so 0x9A 0xC0 reads as entries 9, 10 and 12, and two more bytes pad the row to four.
    b.Info(3, -2, 4);
    for (Pixel p : platform::StandardPalette16)
        b.Rgb(p);
    b.Raw({0x9A, 0xC0, 0, 0}); // red lime blue
    b.Raw({0x0F, 0x70, 0, 0}); // black white silver
    EXPECT_TRUE(Matches(Decode(b.Bytes), {0, 0}, {"RLB", "KWS"}));
}

TEST(DibDecode, EightBitWithAShortColourTable) {
    Builder b;
    // The colour count of 3 shortens the table from 256 entries to 3, so the pixels start at 40 +
    // 12 = 52. A decoder that assumed a full table would look far past the data.
    b.Info(2, 2, 8, 0, 3).Rgb(0x000080).Rgb(0xFFFF00).Rgb(0x808080);
    b.Raw({2, 0, 0, 0}); // bottom
    b.Raw({0, 1, 0, 0}); // top
    EXPECT_TRUE(Matches(Decode(b.Bytes), {0, 0}, {"NY", "GN"}));
}

TEST(DibDecode, TwentyFourBitRowsArePaddedToFourBytes) {
    Builder b;
    b.Info(3, 2, 24);
    b.Raw({0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0});          // bottom: red lime blue, pad
    b.Raw({0xC0, 0xC0, 0xC0, 0x80, 0x80, 0x80, 0, 0, 0, 0, 0, 0}); // top: silver gray black, pad
    EXPECT_TRUE(Matches(Decode(b.Bytes), {0, 0}, {"SGK", "RLB"}));
}

TEST(DibDecode, ThirtyTwoBitPlainAndWithBitFields) {
    Builder plain;
    // The fourth byte of a plain 32-bit pixel is ignored: 0x77 must not disturb the yellow.
    plain.Info(2, 1, 32).Raw({0x00, 0xFF, 0xFF, 0x77, 0xFF, 0x00, 0xFF, 0x00});
    EXPECT_TRUE(Matches(Decode(plain.Bytes), {0, 0}, {"YU"}));

    Builder fields; // red in the low byte, blue in the third
    // Compression 3 puts three channel masks, red, green and blue, between the header and the
    // pixels. Here they reverse the usual order: the bytes 00 80 80 00 form 0x00808000, with green
    // and blue at 0x80, which is teal.
    fields.Info(2, 1, 32, 3).U32(0x000000FF).U32(0x0000FF00).U32(0x00FF0000);
    fields.Raw({0xFF, 0x00, 0x00, 0x00, 0x00, 0x80, 0x80, 0x00});
    EXPECT_TRUE(Matches(Decode(fields.Bytes), {0, 0}, {"RT"}));
}

TEST(DibDecode, CoreAndVersionFiveHeaders) {
    Builder core;
    // The 12-byte header has 16-bit width and height, and its palette entries have no reserved
    // byte. Reading four bytes an entry would shift the second colour and the pixels.
    core.U32(12).U16(2).U16(1).U16(1).U16(1);
    core.Raw({0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}); // red, blue as 3-byte entries
    core.Raw({0x40, 0, 0, 0});
    EXPECT_TRUE(Matches(Decode(core.Bytes), {0, 0}, {"RB"}));

    Builder v5;
    // The pixels begin after all 124 header bytes; starting at 40 would read the zero filling as
    // black.
    v5.Info(1, 1, 24, 0, 0, 124).Raw({0x00, 0xFF, 0x00, 0});
    EXPECT_TRUE(Matches(Decode(v5.Bytes), {0, 0}, {"L"}));
}

TEST(DibDecode, FileHeaderOffsetLocatesThePixels) {
    Builder b;
    // The pixel offset is 60, six bytes beyond the end of the headers. Those six bytes are zero,
    // so a decoder that ignored the offset would return black instead of blue.
    b.Raw({'B', 'M'}).U32(0).U32(0).U32(14 + 40 + 6);
    b.Info(1, 1, 24).Zeros(6).Raw({0xFF, 0x00, 0x00, 0});
    EXPECT_TRUE(Matches(Decode(b.Bytes), {0, 0}, {"B"}));
}

// A small valid bitmap of each kind, for the malformed-data cases to spoil.
Bytes Valid24() {
    // Each row takes 6 bytes padded to 8, so the bitmap is 40 + 16 = 56 bytes long with nothing to
    // spare.
    Builder b;
    b.Info(2, 2, 24).Zeros(16);
    return b.Bytes;
}
Bytes Valid4WithFileHeader() {
    Builder b;
    // The pixels start at 14 + 40 + 64 = 118, and three rows of 4 bytes end the data at 130. The
    // expected messages quote these numbers, so a change to this layout changes them too.
    b.Raw({'B', 'M'}).U32(0).U32(0).U32(14 + 40 + 64);
    b.Info(3, 3, 4);
    for (Pixel p : platform::StandardPalette16)
        b.Rgb(p);
    // The rows hold indexes 1 2 3, 4 5 6 and 7 8 9, bottom row first. With the table cut to 8
    // entries, the top row's 8 is out of range as well, so a message naming the spoilt pixel (1,
    // 2) also shows that rows are checked in stored order.
    b.Raw({0x12, 0x30, 0, 0, 0x45, 0x60, 0, 0, 0x78, 0x90, 0, 0});
    return b.Bytes;
}

struct Malformed {
    const char* Name;
    Bytes Data;
    const char* Message; // the whole message after "test: "
};

// Overwrites bytes in its own copy and never lengthens it, so `at` plus the number of bytes must
// stay within the data. For a bitmap with a file header, the info header's offsets are 14 higher.
Bytes With(Bytes b, std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
}

// `n` must not exceed the size of `b`.
Bytes Prefix(const Bytes& b, std::size_t n) {
    return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
}

class MalformedDibTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedDibTest, IsRefusedWithAMessageNamingTheFault) {
    const Malformed& c = GetParam();
    try {
        Decode(c.Data);
        FAIL() << "decoded without error";
    } catch (const EInvalidGraphic& e) {
        // The prefix is the name that Decode passes on. The whole text is compared, so the offsets
        // and sizes in it count too; an exception of another type is not caught here and fails the
        // test.
        EXPECT_EQ(e.Message(), std::string("test: ") + c.Message);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedDibTest,
    ::testing::Values(
        Malformed{"Empty", {}, "header size truncated (needs 4 bytes from offset 0, has 0)"},
        Malformed{"HeaderCut", Prefix(Valid24(), 30),
                  "info header truncated (needs 40 bytes from offset 0, has 30)"},
        Malformed{"FileHeaderCut", {'B', 'M', 1, 2}, "file header truncated (needs 14 bytes from offset 0, has 4)"},
        Malformed{"UnknownHeaderSize", With(Valid24(), 0, {20}), "unsupported header size 20 at offset 0"},
        Malformed{"ZeroWidth", With(Valid24(), 4, {0, 0, 0, 0}), "width 0 is outside 1 to 32768"},
        Malformed{"NegativeWidth", With(Valid24(), 4, {0xFF, 0xFF, 0xFF, 0xFF}), "width -1 is outside 1 to 32768"},
        Malformed{"HugeWidth", With(Valid24(), 4, {0x41, 0x80, 0, 0}), "width 32833 is outside 1 to 32768"},
        Malformed{"ZeroHeight", With(Valid24(), 8, {0, 0, 0, 0}),
                  "height 0 is outside 1 to 32768 (negative for top-down)"},
        Malformed{"MostNegativeHeight", With(Valid24(), 8, {0, 0, 0, 0x80}),
                  "height -2147483648 is outside 1 to 32768 (negative for top-down)"},
        Malformed{"TooManyPixels", With(With(Valid24(), 4, {0, 0x80, 0, 0}), 8, {0, 0x80, 0, 0}),
                  "32768 x 32768 pixels are more than 67108864"},
        Malformed{"TwoPlanes", With(Valid24(), 12, {2}), "plane count 2 at offset 12 is not 1"},
        Malformed{"SixteenBits", With(Valid24(), 14, {16}), "unsupported bit count 16 (1, 4, 8, 24 or 32)"},
        Malformed{"RunLength", With(With(Valid24(), 14, {8}), 16, {1}),
                  "unsupported compression BI_RLE8 (1) with 8 bits per pixel"},
        Malformed{"Jpeg", With(Valid24(), 16, {4}), "unsupported compression BI_JPEG (4) with 24 bits per pixel"},
        Malformed{"BitFieldsOn24", With(Valid24(), 16, {3}),
                  "unsupported compression BI_BITFIELDS (3) with 24 bits per pixel"},
        Malformed{"TooManyColours", With(Valid4WithFileHeader(), 14 + 32, {17}),
                  "colour count 17 is more than 4 bits per pixel can use (16)"},
        Malformed{"ColourTableCut", Prefix(Valid4WithFileHeader(), 80),
                  "colour table truncated (needs 64 bytes from offset 54, has 80)"},
        Malformed{"OffsetPastTheEnd", With(Valid4WithFileHeader(), 10, {0xE8, 0x03}),
                  "pixel data offset 1000 is past the end (130 bytes)"},
        Malformed{"PixelsCut", Prefix(Valid4WithFileHeader(), 127),
                  "pixel data truncated (needs 12 bytes from offset 118, has 127)"},
        Malformed{"IndexBeyondColourTable", With(With(Valid4WithFileHeader(), 14 + 32, {8}), 118, {0x19}),
                  "pixel (1, 2) uses colour 9; the colour table has 8 entries"}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

TEST(DibDecode, ATruncatedResourceNamesItselfAndTheMissingBytes) {
    const platform::ResourceEntry& e =
        platform::RequireResource("SMUPTHUMB", platform::ResourceKind::Bitmap);
    try {
        // The resource has no file header, so its pixels start at 40 + 64 = 104 and end at 152.
        // Passing 140 bytes leaves 36 of the 48 needed.
        platform::DecodeDib({e.Data, 140}, "bitmap 'SMUPTHUMB'");
        FAIL() << "decoded without error";
    } catch (const EInvalidGraphic& ex) {
        EXPECT_EQ(
            ex.Message(),
            "bitmap 'SMUPTHUMB': pixel data truncated (needs 48 bytes from offset 104, has 140)");
    }
}

TEST(DibDecode, EveryPrefixAndEveryCorruptionEitherDecodesOrIsRefused) {
    // Run under the sanitizers, this shows that no malformed input reads out of bounds.
    std::mt19937 random(1);
    for (const Bytes& valid : {Valid24(), Valid4WithFileHeader()}) {
        // The full length is included as the one prefix allowed to decode. The check after Decode
        // is reached only when nothing was thrown, so any shorter prefix that decodes fails it.
        for (std::size_t n = 0; n <= valid.size(); ++n) {
            const Bytes prefix(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(n));
            try {
                Decode(prefix);
                EXPECT_EQ(n, valid.size()) << "a cut bitmap decoded";
            } catch (const EInvalidGraphic&) {
            }
        }
        for (int round = 0; round < 3000; ++round) {
            Bytes spoilt = valid;
            // The first modulo aims the damage at the first 60 bytes, where the headers are; the
            // second keeps the index inside the 56-byte bitmap, turning 56 to 59 into 0 to 3. The
            // fixed seed makes a failing round repeatable.
            for (int k = 0; k < 3; ++k)
                spoilt[random() % 60 % spoilt.size()] = static_cast<std::uint8_t>(random());
            try {
                const platform::Surface s = Decode(spoilt);
                // Damage to pixel values or to a field that isn't checked can still leave a bitmap
                // that decodes, so all that is asked of the result is that it has pixels.
                EXPECT_FALSE(s.Empty());
            } catch (const EInvalidGraphic&) {
            }
        }
    }
}

TEST(DibEncode, RoundTripsThroughEachDepthWithAndWithoutFileHeader) {
    // Twelve different colours make any swapped row or column visible, and all belong to the
    // standard palette, without which the 4-bit round trip would be refused.
    const platform::Surface picture = pixelart::MakeSurface({"RLBY", "KWSG", "NMEO"});
    for (int bpp : {4, 24, 32})
        for (bool fileHeader : {false, true}) {
            const Bytes data = platform::EncodeDib(picture, bpp, fileHeader);
            const platform::Surface back = platform::DecodeDib(data, "round trip");
            // Equal pixel lists don't prove an equal shape, since 3 x 4 holds as many pixels as 4
            // x 3, so the width is checked as well.
            EXPECT_EQ(back.Width(), 4);
            EXPECT_EQ(back.Pixels(), picture.Pixels())
                << bpp << " bits, file header " << fileHeader;
        }
}

TEST(DibEncode, FourBitsStoreTheStandardPaletteAndBottomRowFirst) {
    const Bytes data = platform::EncodeDib(pixelart::MakeSurface({"WK", "RK"}), 4, false);
    // The size is the header, 16 palette entries of 4 bytes, and two rows whose single byte of
    // pixels is padded to 4.
    ASSERT_EQ(data.size(), 40u + 64u + 2 * 4u);
    EXPECT_EQ(data[14], 4); // bits per pixel
    for (int i = 0; i < 16; ++i) {
        const Pixel p = platform::StandardPalette16[i];
        // Palette entries are stored blue first, so the low byte of the pixel comes at offset 0
        // and red at offset 2.
        EXPECT_EQ(data[40 + 4 * i], p & 0xFF);
        EXPECT_EQ(data[40 + 4 * i + 2], p >> 16);
    }
    // Red is entry 9 and black entry 0, the left pixel in the high nibble.
    EXPECT_EQ(data[104], 0x90); // bottom row first: red, black
    EXPECT_EQ(data[108], 0xF0); // then the top row: white, black
}

TEST(DibEncode, RefusesWhatItCannotStore) {
    // Eight bits can be decoded but not encoded. A bad depth is the caller's mistake and gives
    // std::invalid_argument, while a picture that can't be stored gives EInvalidGraphic.
    EXPECT_THROW(platform::EncodeDib(pixelart::MakeSurface({"W"}), 8, false),
                 std::invalid_argument);
    EXPECT_THROW(platform::EncodeDib(platform::Surface(), 24, false), EInvalidGraphic);
    platform::Surface odd(2, 1);
    // Only the second pixel is off the palette, so the message must give its position as well as
    // its colour.
    odd.At(1, 0) = 0x123456;
    try {
        platform::EncodeDib(odd, 4, true);
        FAIL() << "encoded a colour outside the palette";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(
            e.Message(),
            "EncodeDib: pixel (1, 0) is $123456 (RRGGBB), not one of the 16 standard colours");
    }
}

} // namespace
