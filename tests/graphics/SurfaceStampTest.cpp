// A surface's stamp tells whether its pixels may have changed: every way of writing them gives
// it a new stamp, reading keeps it, and no two contents share one.
#include "platform/graphics/Bitmap.h"
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

TEST(SurfaceStamp, EveryWayOfWritingGivesANewStamp) {
    struct Case {
        const char* Name;
        std::function<void(TBitmap&)> Write;
    };
    const Case cases[] = {
        {"Row", [](TBitmap& b) { b.Surface().Row(1)[2] = 0x123456; }},
        {"At", [](TBitmap& b) { b.Surface().At(2, 1) = 0x123456; }},
        {"Fill", [](TBitmap& b) { b.Surface().Fill(0); }},
        {"FillRect",
         [](TBitmap& b) {
             b.Surface().FillRect({0, 0, 2, 2}, 0);
         }},
        {"Resize", [](TBitmap& b) { b.Surface().Resize(4, 3); }},
        {"SetSize", [](TBitmap& b) { b.SetSize(4, 3); }},
        {"canvas line", [](TBitmap& b) { b.Canvas().MoveTo(0, 0), b.Canvas().LineTo(3, 0); }},
        {"canvas pixel", [](TBitmap& b) { b.Canvas().SetPixel(1, 1, clRed); }},
        {"canvas fill",
         [](TBitmap& b) {
             b.Canvas().Brush.SetColor(clNavy);
             b.Canvas().FillRect({0, 0, 4, 3});
         }},
        {"canvas copy",
         [](TBitmap& b) {
             TBitmap source;
             source.SetSize(2, 2);
             b.Canvas().Draw(1, 1, source);
         }},
        {"Assign",
         [](TBitmap& b) {
             TBitmap other;
             other.SetSize(4, 3);
             other.Canvas().SetPixel(0, 0, clRed);
             b.Assign(other);
         }},
    };
    std::set<std::uint64_t> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap bitmap;
        bitmap.SetSize(4, 3);
        const std::uint64_t before = bitmap.Surface().Stamp();
        EXPECT_EQ(bitmap.Surface().Stamp(), before) << "read twice without a write";
        c.Write(bitmap);
        const std::uint64_t after = bitmap.Surface().Stamp();
        EXPECT_NE(after, before);
        EXPECT_TRUE(seen.insert(before).second) << "a stamp given to two contents";
        EXPECT_TRUE(seen.insert(after).second) << "a stamp given to two contents";
    }
}

// A write is counted when its row is taken: a row taken anew after a stamp was read gives a
// new stamp, each time; a row pointer kept from before the stamp writes unseen, which is why
// the interface asks for the row anew.
TEST(SurfaceStamp, AWriteCountsWhenItsRowIsTaken) {
    platform::Surface surface(4, 3);
    Pixel* kept = surface.Row(1);
    const std::uint64_t before = surface.Stamp();
    kept[0] = 0x010203;
    EXPECT_EQ(surface.Stamp(), before);
    surface.Row(1)[0] = 0x040506;
    const std::uint64_t after = surface.Stamp();
    EXPECT_NE(after, before);
    surface.Row(1)[1] = 0x070809;
    EXPECT_NE(surface.Stamp(), after);
}

// Reading pixels, as a source of copies, a brush pattern or through const access, keeps the
// stamp; a copy of a surface holds its pixels and so its stamp, until either is written.
TEST(SurfaceStamp, ReadingKeepsTheStampAndACopySharesItUntilWritten) {
    TBitmap source, pattern, target;
    source.SetSize(8, 8);
    pattern.SetSize(8, 8);
    target.SetSize(8, 8);
    const std::uint64_t sourceStamp = source.Surface().Stamp(),
                        patternStamp = pattern.Surface().Stamp();
    target.Canvas().Draw(0, 0, source);
    target.Canvas().CopyRect({0, 0, 4, 4}, source.Canvas(), {2, 2, 6, 6});
    target.Canvas().Brush.SetBitmap(&pattern);
    target.Canvas().FillRect({0, 0, 8, 8});
    target.Canvas().FloodFill(1, 1, target.Canvas().Pixel(1, 1), fsSurface);
    const platform::Surface& reader = source.Surface();
    EXPECT_EQ(reader.At(3, 3), 0xFFFFFFu);
    EXPECT_EQ(source.Surface().Stamp(), sourceStamp);
    EXPECT_EQ(pattern.Surface().Stamp(), patternStamp);

    platform::Surface copy = source.Surface();
    EXPECT_EQ(copy.Stamp(), sourceStamp);
    copy.At(0, 0) = 0;
    EXPECT_NE(copy.Stamp(), sourceStamp);
    EXPECT_EQ(source.Surface().Stamp(), sourceStamp);
}

} // namespace
