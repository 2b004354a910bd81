// The 24 pointer thumb pictures and masks as the program carries them: stored format, every
// pixel by the shape rules with the drawn exceptions, and the small ones in full.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/Resources.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The side the point faces. Up and Down pictures are S wide and L high, the sideways ones L wide
// and S high.
enum class Direction { Up, Down, Left, Right };

// One thumb picture; its mask has the same name with MASK appended and must have the same stored
// size and dimensions. Everything but the byte size follows from S and the direction.
struct Pointer {
    std::string Name;
    ::Direction Direction;
    int S; // extent along the track
    std::size_t ResourceSize;
    // S is 8, 12 or 16, so the division is exact and gives 12, 18 or 24.
    int L() const { return 3 * S / 2; }
    // Rows (or columns) over which the point narrows: 3, 5 or 7. At the very tip the mask leaves S
    // - 2K = 2 pixels open.
    int K() const { return S / 2 - 1; }
    // The member hides the enum of the same name here, yet Direction::Up still resolves, because a
    // name before :: is looked up only among types and namespaces.
    bool Vertical() const { return Direction == Direction::Up || Direction == Direction::Down; }
    int Width() const { return Vertical() ? S : L(); }
    int Height() const { return Vertical() ? L() : S; }
};

// Three sizes times four directions give twelve entries, each standing for a picture and its mask.
std::vector<Pointer> AllPointers() {
    std::vector<Pointer> all;
    struct SizeRow {
        const char* Prefix;
        int S;
        // Whole stored size: 40 header bytes, 64 palette bytes, then rows padded to four bytes. SM
        // upright is 104 + 12 rows of 4 = 152; SM sideways needs 6 bytes a row, padded to 8, so
        // 104 + 8 * 8 = 168.
        std::size_t UpSize, SideSize;
    };
    for (const SizeRow& z :
         {SizeRow{"SM", 8, 152, 168}, SizeRow{"MED", 12, 248, 248}, SizeRow{"LG", 16, 296, 296}}) {
        all.push_back({std::string(z.Prefix) + "UPTHUMB", Direction::Up, z.S, z.UpSize});
        all.push_back({std::string(z.Prefix) + "DOWNTHUMB", Direction::Down, z.S, z.UpSize});
        all.push_back({std::string(z.Prefix) + "LEFTTHUMB", Direction::Left, z.S, z.SideSize});
        all.push_back({std::string(z.Prefix) + "RIGHTTHUMB", Direction::Right, z.S, z.SideSize});
    }
    return all;
}

// The shape rules, pixel by pixel, as hexadecimal palette digits: 0 black, 7 silver, 8 gray,
// F white.
char MaskRule(const Pointer& p, int x, int y) {
    const int s = p.S, l = p.L(), k = p.K();
    switch (p.Direction) {
    case Direction::Down:
        // The Down mask is the Up mask turned upside down, so flipping y is enough. The picture
        // cannot be had this way, because its shading does not flip with the shape.
        y = l - 1 - y;
        [[fallthrough]];
    case Direction::Up:
        // For S = 8 and K = 3, row 0 is white for x < 3 and x > 4, giving FFF00FFF; from row K on
        // nothing is cut away.
        return y < k && (x < k - y || x > s - 1 - k + y) ? 'F' : '0';
    case Direction::Left:
    case Direction::Right: {
        // Columns cut off at the pointed end, counted from the nearer of the top and bottom edges:
        // for S = 8 the rows give 3, 2, 1, 0, 0, 1, 2, 3.
        const int c = std::max(0, k - std::min(y, s - 1 - y));
        if (p.Direction == Direction::Right) x = l - 1 - x;
        return x < c ? 'F' : '0';
    }
    }
    return '?';
}

// One row of the pointed part: `first` at a, gray at b - 1 when there is room, black at b.
char PointRow(int x, int a, int b, char first) {
    // The range is half open. When b is a + 1 the single pixel takes `first`, since that test
    // comes before the gray one; this is how the tip of SMUPTHUMB becomes one white pixel.
    if (x < a || x >= b) return '0';
    if (x == a) return first;
    return x == b - 1 ? '8' : '7';
}

// Each direction has its own rules because white stays towards the top and left, and gray and
// black towards the right and bottom, whichever way the point faces. The order of the tests
// matters: earlier rows and columns win at the corners.
char PictureRule(const Pointer& p, int x, int y) {
    const int s = p.S, l = p.L(), k = p.K();
    switch (p.Direction) {
    case Direction::Up:
        // Covers both point and body: once y reaches K the inset is 0 and the row runs from 0 to S
        // - 1. For S = 8, row 1 has inset 2, so a = 2 and b = 5, giving 00F78000.
        if (y <= l - 3) return PointRow(x, std::max(0, k - y), s - 1 - std::max(0, k - y), 'F');
        if (y == l - 2) return x == 0 ? 'F' : x == 1 ? '7' : x == s - 1 ? '0' : '8';
        return x == 0 ? 'F' : '0';
    case Direction::Down:
        if (y == 0) return x == s - 1 ? '0' : 'F';
        if (y <= l - 1 - k) return x == 0 ? 'F' : x == s - 1 ? '0' : x == s - 2 ? '8' : '7';
        // The inset grows towards the bottom tip. For S = 8, row 10 gives a = 2 and b = 5, so
        // 00878000 by rule; the left slope is gray here, not white as in Up.
        return PointRow(x, k - (l - 1 - y), s - 1 - (k - (l - 1 - y)), '8');
    case Direction::Left: {
        const int c = std::max(0, k - std::min(y, s - 1 - y));
        if (y == 0) return x < c ? '0' : 'F';
        if (y == s - 1 || x < c || x == l - 1) return '0';
        if (y == 1) return x == c ? 'F' : '7';
        if (y <= k) return x == c ? 'F' : x == l - 2 ? '8' : '7';
        // Below the middle the slope faces down, so its edge pixel is black and the gray moves one
        // column inward. Row 4 of SMLEFTTHUMB thus starts 087.
        if (x == c) return '0';
        if (y <= s - 3) return x == c + 1 || x == l - 2 ? '8' : '7';
        return '8'; // row s - 2
    }
    case Direction::Right: {
        // The last column inside the shape, where Left uses the first. For S = 8, row 1 cuts 2
        // columns, so e = 11 - 2 = 9.
        const int e = l - 1 - std::max(0, k - std::min(y, s - 1 - y));
        if (y == 0) return x <= e ? 'F' : '0';
        if (x == 0) return 'F';
        if (y == s - 1) return '0';
        if (y <= k) return x < e ? '7' : x == e ? '8' : '0';
        // On the lower slope column e itself is black and gray sits at e - 1, while the rows above
        // put gray at e.
        if (y <= s - 3) return x <= e - 2 ? '7' : x == e - 1 ? '8' : '0';
        return x == 1 ? '7' : x <= e - 1 ? '8' : '0'; // row s - 2
    }
    }
    return '?';
}

// A pixel that differs from PictureRule. RuleColour records what the rule gives there, so a
// changed rule is noticed even where the exception replaces its answer.
struct DrawnException {
    const char* Name;
    int X, Y;
    char Colour;
    char RuleColour;
};
// clang-format off
const DrawnException Exceptions[] = {
    {"SMDOWNTHUMB", 6, 0, '8', 'F'},   {"SMDOWNTHUMB", 1, 9, '7', '8'},   {"SMDOWNTHUMB", 2, 10, '7', '8'},
    {"MEDDOWNTHUMB", 11, 0, 'F', '0'}, {"MEDDOWNTHUMB", 0, 13, 'F', '0'}, {"MEDDOWNTHUMB", 1, 14, 'F', '0'},
    {"MEDDOWNTHUMB", 2, 15, 'F', '0'}, {"MEDDOWNTHUMB", 3, 16, 'F', '0'}, {"MEDDOWNTHUMB", 4, 17, 'F', '0'},
    {"LGDOWNTHUMB", 14, 1, '7', '8'},  {"LGRIGHTTHUMB", 22, 7, '8', '7'}, {"LGRIGHTTHUMB", 23, 7, '0', '8'},
};
// clang-format on

// The resource decoded into rows of palette digits; '?' for a colour outside the palette.
std::vector<std::string> LoadDigits(const std::string& name) {
    TBitmap bitmap;
    bitmap.LoadFromResourceName(name);
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.Width(); ++x) {
            // The position in the palette is the digit. A colour not found becomes '?', which
            // equals no digit that the rules or tables expect, so it fails the comparison.
            const Pixel* p =
                std::find(std::begin(platform::StandardPalette16),
                          std::end(platform::StandardPalette16), bitmap.Surface().At(x, y));
            row += p == std::end(platform::StandardPalette16)
                       ? '?'
                       : "0123456789ABCDEF"[p - platform::StandardPalette16];
        }
        rows.push_back(row);
    }
    return rows;
}

class PointerPictureTest : public ::testing::TestWithParam<Pointer> {};

TEST_P(PointerPictureTest, ResourcesAreFourBitStandardPaletteBottomUpOfTheListedSize) {
    const Pointer& p = GetParam();
    for (const std::string& name : {p.Name, p.Name + "MASK"}) {
        const platform::ResourceEntry* e =
            platform::FindResource(name, platform::ResourceKind::Bitmap);
        // Assertions rather than expectations: the reads below index into the data, and need the
        // entry to exist and to hold at least the 104 bytes of header and palette.
        ASSERT_NE(e, nullptr) << name;
        ASSERT_EQ(e->Size, p.ResourceSize) << name;
        // Reads four bytes, lowest first, as a signed number, so a height stored top-down would
        // show as negative. The top byte is widened to unsigned before the shift because a value
        // of 128 or more would not fit an int.
        auto u32 = [&](std::size_t at) {
            return static_cast<std::int32_t>(e->Data[at] | e->Data[at + 1] << 8 |
                                             e->Data[at + 2] << 16 |
                                             static_cast<std::uint32_t>(e->Data[at + 3]) << 24);
        };
        // The data begins directly with the 40-byte bitmap info header, with no file header before
        // it; the offsets below are that header's fields.
        EXPECT_EQ(u32(0), 40) << name;
        EXPECT_EQ(u32(4), p.Width()) << name;
        EXPECT_EQ(u32(8), p.Height()) << name << ": positive, bottom row first";
        EXPECT_EQ(e->Data[12] | e->Data[13] << 8, 1) << name;
        EXPECT_EQ(e->Data[14] | e->Data[15] << 8, 4) << name;
        EXPECT_EQ(u32(16), 0) << name << ": no compression";
        for (int i = 0; i < 16; ++i) {
            const Pixel c = platform::StandardPalette16[i];
            // Palette entries take four bytes from offset 40, stored blue, green, red, which
            // matches a Pixel read from its low byte up.
            EXPECT_EQ(e->Data[40 + 4 * i], c & 0xFF) << name << " palette " << i;
            EXPECT_EQ(e->Data[41 + 4 * i], (c >> 8) & 0xFF) << name << " palette " << i;
            // Not masked, so this also requires that the palette constant has nothing set above
            // its red byte.
            EXPECT_EQ(e->Data[42 + 4 * i], c >> 16) << name << " palette " << i;
        }
    }
}

TEST_P(PointerPictureTest, EveryPixelFollowsTheRulesExceptTheDrawnExceptions) {
    const Pointer& p = GetParam();
    const auto picture = LoadDigits(p.Name);
    const auto mask = LoadDigits(p.Name + "MASK");
    // The sizes must hold before the loops index by the expected width and height; the row count
    // comes first so that row 0 exists.
    ASSERT_EQ(static_cast<int>(picture.size()), p.Height());
    ASSERT_EQ(static_cast<int>(picture[0].size()), p.Width());
    ASSERT_EQ(static_cast<int>(mask.size()), p.Height());
    ASSERT_EQ(static_cast<int>(mask[0].size()), p.Width());
    int exceptionsSeen = 0;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            EXPECT_EQ(mask[y][x], MaskRule(p, x, y)) << p.Name << "MASK (" << x << ", " << y << ")";
            char expected = PictureRule(p, x, y);
            for (const DrawnException& e : Exceptions)
                if (p.Name == e.Name && e.X == x && e.Y == y) {
                    // Checks the rule's own answer before the exception replaces it.
                    EXPECT_EQ(expected, e.RuleColour) << p.Name << " (" << x << ", " << y << ")";
                    expected = e.Colour;
                    ++exceptionsSeen;
                }
            EXPECT_EQ(picture[y][x], expected) << p.Name << " (" << x << ", " << y << ")";
        }
    // An exception whose coordinates lie outside the picture would never be met in the loop;
    // comparing the counts reveals it.
    EXPECT_EQ(exceptionsSeen,
              std::count_if(std::begin(Exceptions), std::end(Exceptions),
                            [&](const DrawnException& e) { return p.Name == e.Name; }));
}

TEST_P(PointerPictureTest, PictureIsBlackWhereverTheMaskIsWhiteSaveFiveDrawnPixels) {
    const Pointer& p = GetParam();
    const auto picture = LoadDigits(p.Name);
    const auto mask = LoadDigits(p.Name + "MASK");
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            EXPECT_TRUE(mask[y][x] == '0' || mask[y][x] == 'F');
            // The five pixels run diagonally from (0, 13) to (4, 17), just outside the left slope
            // of the point; they are also listed in Exceptions.
            const bool stray = p.Name == "MEDDOWNTHUMB" && y >= 13 && x == y - 13;
            if (mask[y][x] == 'F') {
                EXPECT_EQ(picture[y][x], stray ? 'F' : '0')
                    << p.Name << " (" << x << ", " << y << ")";
            }
        }
}

// The resource name becomes the test's suffix, which must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(All, PointerPictureTest, ::testing::ValuesIn(AllPointers()),
                         [](const auto& info) { return info.param.Name; });

// Written out by hand, independently of the rule functions, so an error shared by a rule and its
// exceptions would still show. The drawn exceptions are already included, such as the 8 at (6, 0)
// of SMDOWNTHUMB.
TEST(PointerPictures, TheSmallOnesRowByRow) {
    struct Table {
        const char* Name;
        std::vector<std::string> Rows;
    };
    // clang-format off
    const Table tables[] = {
        {"SMUPTHUMB", {"000F0000", "00F78000", "0F777800", "F7777780", "F7777780", "F7777780",
                       "F7777780", "F7777780", "F7777780", "F7777780", "F7888880", "F0000000"}},
        {"SMUPTHUMBMASK", {"FFF00FFF", "FF0000FF", "F000000F", "00000000", "00000000", "00000000",
                           "00000000", "00000000", "00000000", "00000000", "00000000", "00000000"}},
        {"SMDOWNTHUMB", {"FFFFFF80", "F7777780", "F7777780", "F7777780", "F7777780", "F7777780",
                         "F7777780", "F7777780", "F7777780", "07777800", "00778000", "00080000"}},
        {"SMDOWNTHUMBMASK", {"00000000", "00000000", "00000000", "00000000", "00000000", "00000000",
                             "00000000", "00000000", "00000000", "F000000F", "FF0000FF", "FFF00FFF"}},
        {"SMLEFTTHUMB", {"000FFFFFFFFF", "00F777777770", "0F7777777780", "F77777777780",
                         "087777777780", "008777777780", "000888888880", "000000000000"}},
        {"SMLEFTTHUMBMASK", {"FFF000000000", "FF0000000000", "F00000000000", "000000000000",
                             "000000000000", "F00000000000", "FF0000000000", "FFF000000000"}},
        {"SMRIGHTTHUMB", {"FFFFFFFFF000", "F77777777800", "F77777777780", "F77777777778",
                          "F77777777780", "F77777777800", "F78888888000", "F00000000000"}},
        {"SMRIGHTTHUMBMASK", {"000000000FFF", "0000000000FF", "00000000000F", "000000000000",
                              "000000000000", "00000000000F", "0000000000FF", "000000000FFF"}},
    };
    // clang-format on
    for (const Table& t : tables)
        EXPECT_EQ(LoadDigits(t.Name), t.Rows) << t.Name;
}

TEST(PointerPictures, BottomRowOfSmallUpThumbIsStoredFirst) {
    const platform::ResourceEntry& e =
        platform::RequireResource("SMUPTHUMB", platform::ResourceKind::Bitmap);
    // Pixels start at 40 + 16 * 4 = 104, and eight 4-bit pixels fill four bytes. The bottom row
    // F0000000 reads F0 00 00 00, while the top row 000F0000 would read 00 0F 00 00.
    const std::vector<std::uint8_t> firstRow(e.Data + 104, e.Data + 108);
    EXPECT_EQ(firstRow, (std::vector<std::uint8_t>{0xF0, 0x00, 0x00, 0x00}));
}

} // namespace
