// TBitmap sizing, its canvas, loading from named resources and from DIB data, and the
// resource table itself.
#include "common/PixelArt.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/Exceptions.h"
#include "platform/graphics/Resources.h"
#include <cstdio>
#include <filesystem>
#include <png.h>
#include <unistd.h>

using pixelart::Matches;

namespace {

// Drives a TBitmap through resizing, loading, saving and copying, then looks up entries in the
// resource table and writes a PNG that libpng reads back. Expected pictures are rows of letters,
// one letter per pixel; pixelart::Load puts them into a bitmap and Matches compares them with it.
// Where a bitmap call must fail, the bitmap first gets a known size or picture, so that a change
// would show.
TEST(BitmapSize, NewAndResizedBitmapsAreWhiteAndForgetWhatTheyHeld) {
    TBitmap b;
    EXPECT_TRUE(b.Empty());
    b.SetWidth(3);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_TRUE(b.Empty()); // no height yet
    b.SetHeight(2);
    EXPECT_TRUE(Matches(b, {"WWW", "WWW"}));
    b.Canvas().Brush.SetColor(clBlack);
    b.Canvas().FillRect({0, 0, 3, 2});
    b.SetHeight(2); // same size: still resized, still white
    EXPECT_TRUE(Matches(b, {"WWW", "WWW"}));
    // A negative width counts as 0 and leaves the height at 2; one zero side is enough to make the
    // bitmap empty.
    b.SetWidth(-4);
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 2);
    EXPECT_TRUE(b.Empty());
}

TEST(BitmapSize, TheCanvasStaysAttachedAcrossResizes) {
    TBitmap b;
    b.SetSize(2, 2);
    TCanvas* canvas = &b.Canvas();
    b.SetSize(4, 3);
    EXPECT_EQ(&b.Canvas(), canvas);
    EXPECT_EQ(canvas->Target(), &b.Surface());
    canvas->Brush.SetColor(clRed);
    // The rectangle reaches past the bitmap, so the fill must be clipped to the new 4 x 3, not to
    // the old 2 x 2.
    canvas->FillRect({0, 0, 10, 10});
    EXPECT_TRUE(Matches(b, {"RRRR", "RRRR", "RRRR"}));
}

TEST(BitmapSize, AbsurdSizesAreRefusedAndLeaveTheBitmapAsItWas) {
    TBitmap b;
    b.SetSize(2, 1);
    try {
        // The product, 10,000,000,000, does not fit in 32 bits; the limit in the message is 8192 x
        // 8192.
        b.SetSize(100000, 100000);
        FAIL() << "no error";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), "bitmap size 100000 x 100000 is more than 67108864 pixels");
    }
    EXPECT_EQ(b.Width(), 2);
    EXPECT_EQ(b.Height(), 1);
}

TEST(BitmapLoad, TakesTheSizeAndPixelsOfTheNamedResourceWhateverTheCase) {
    TBitmap b;
    b.LoadFromResourceName("smUpThumb");
    EXPECT_EQ(b.Width(), 8);
    EXPECT_EQ(b.Height(), 12);
    EXPECT_TRUE(Matches(b.Surface(), {0, 0}, {"KKKWKKKK", "KKWSGKKK", "KWSSSGKK"}));
    b.Canvas().Pen.SetColor(clRed);
    // The line starts at the pen's initial place (0, 0) and covers x = 0 to 7, the whole top row;
    // the second row stays as loaded.
    b.Canvas().LineTo(8, 0); // the canvas draws on the loaded picture
    EXPECT_TRUE(Matches(b.Surface(), {0, 0}, {"RRRRRRRR", "KKWSGKKK"}));
}

TEST(BitmapLoad, AMissingNameRaisesTheResourceErrorAndChangesNothing) {
    TBitmap b;
    pixelart::Load(b, {"RG"});
    try {
        b.LoadFromResourceName("NOPE");
        FAIL() << "no error";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), "Resource NOPE not found");
    }
    EXPECT_TRUE(Matches(b, {"RG"}));
}

TEST(BitmapLoad, BadDataRaisesAnErrorAndChangesNothing) {
    TBitmap b;
    pixelart::Load(b, {"RG"});
    // Five bytes are fewer than any DIB header takes, so the load must fail.
    const std::vector<std::uint8_t> junk = {40, 0, 0, 0, 1};
    EXPECT_THROW(b.LoadFromDib(junk, "junk"), EInvalidGraphic);
    EXPECT_TRUE(Matches(b, {"RG"}));
}

TEST(BitmapSave, StoresFourBitsForStandardColoursAndTwentyFourOtherwise) {
    TBitmap b, back;
    pixelart::Load(b, {"RGB", "KWS"});
    std::vector<std::uint8_t> data = b.SaveToDib();
    EXPECT_EQ(data[0], 'B');
    // The info header follows the 14-byte file header and holds the bit count 14 bytes in, so its
    // low byte is at 28.
    EXPECT_EQ(data[14 + 14], 4);
    back.LoadFromDib(data);
    EXPECT_TRUE(Matches(back, {"RGB", "KWS"}));

    // One pixel outside the standard colours moves the whole picture to 24 bits, which must keep
    // the value exactly.
    b.Surface().At(0, 0) = 0x123456;
    data = b.SaveToDib();
    EXPECT_EQ(data[14 + 14], 24);
    back.LoadFromDib(data);
    EXPECT_EQ(back.Surface().Pixels(), b.Surface().Pixels());
}

TEST(BitmapAssign, CopiesSizeAndPixels) {
    TBitmap a, b;
    pixelart::Load(a, {"RG", "BY"});
    b.Assign(a);
    // Painting the source after the copy shows that the two share no pixels.
    a.Canvas().SetPixel(0, 0, clBlack);
    EXPECT_TRUE(Matches(b, {"RG", "BY"}));
    b.Assign(b);
    EXPECT_TRUE(Matches(b, {"RG", "BY"}));
}

TEST(Resources, LookupIgnoresCaseAndKeepsKindsApart) {
    const platform::ResourceEntry* upper =
        platform::FindResource("SMUPTHUMB", platform::ResourceKind::Bitmap);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(platform::FindResource("SmUpThumb", platform::ResourceKind::Bitmap), upper);
    EXPECT_EQ(platform::FindResource("SMUPTHUMB", platform::ResourceKind::RawData), nullptr);
    EXPECT_EQ(platform::FindResource("", platform::ResourceKind::Bitmap), nullptr);

    static const unsigned char text[] = "hello";
    // Size 5 leaves out the literal's closing zero. Both arrays are static, so the registered
    // pointers outlive this test.
    static const platform::ResourceEntry mine[] = {
        {"TESTNOTE", platform::ResourceKind::RawData, text, 5}};
    platform::RegisterResources(mine);
    const platform::ResourceEntry& found =
        platform::RequireResource("testNote", platform::ResourceKind::RawData);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(found.Data), found.Size), "hello");
}

TEST(Resources, AMissingNameGivesTheResourceErrorWithTheNameAsAsked) {
    try {
        platform::RequireResource("NOPE", platform::ResourceKind::Bitmap);
        FAIL() << "no error";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), "Resource NOPE not found");
    }
}

TEST(Png, WritesPixelsThatReadBackTheSame) {
    const platform::Surface picture = pixelart::MakeSurface({"RGBY", "KWSN"});
    const auto path = std::filesystem::temp_directory_path() /
                      ("vexo_png_test_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(platform::WritePng(picture, path.string()));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.string().c_str()));
    // PNG_IMAGE_SIZE depends on the format, so the format is set first: 4 x 2 pixels of 3 bytes
    // make 24.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    std::filesystem::remove(path);
    ASSERT_EQ(image.width, 4u);
    ASSERT_EQ(image.height, 2u);
    for (int i = 0; i < 8; ++i) {
        const Pixel p = picture.Pixels()[static_cast<std::size_t>(i)];
        // Red goes in the high byte, as in a Pixel: for i = 5 the bytes 15, 16 and 17 make one
        // value.
        EXPECT_EQ((Pixel{rgb[3 * i]} << 16) | (Pixel{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2], p)
            << i;
    }
    EXPECT_FALSE(platform::WritePng(platform::Surface(), path.string()));
    EXPECT_FALSE(platform::WritePng(picture, "/nonexistent-dir/x.png"));
}

} // namespace
