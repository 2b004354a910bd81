// Text on the canvas: metrics of the classic face, the pixels of captions, the mnemonic
// underline, clip and origin, and the fallback face.
#include "platform/graphics/Text.h"
#include "common/PixelArt.h"
#include "common/ScopedEnv.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Exceptions.h"
#include "platform/graphics/detail/FaceLookup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <unistd.h>

using namespace platform;

namespace {

// Adds the members one at a time with Include, so that a test can write a style set directly
// inside a call.
TFontStyles Styles(std::initializer_list<TFontStyle> members) {
    TFontStyles s;
    for (TFontStyle m : members)
        s.Include(m);
    return s;
}

// A surface of `w` x `h` white pixels with a canvas on it writing black on silver.
struct TextCanvas {
    // Canvas takes the address of Surface, so Surface must be declared first: members are built in
    // declaration order and destroyed in reverse, which keeps the surface alive while the canvas
    // points at it.
    TextCanvas(int w, int h) : Surface(w, h, RGBToPixel(clWhite)), Canvas(&Surface) {
        Canvas.Font.SetColor(clBlack);
        Canvas.Brush.SetColor(clSilver);
    }
    // The type is qualified because the member of the same name hides it inside the struct.
    platform::Surface Surface;
    TCanvas Canvas;
};

} // namespace

TEST(Text, TheClassicFaceHasTheStoredMetrics) {
    const FaceReport face = ReportFace("MS Sans Serif");
    ASSERT_FALSE(face.FellBack) << face.Describe();
    EXPECT_EQ(face.Family, "MS Sans Serif");

    TCanvas canvas;
    canvas.Font.SetName("MS Sans Serif");
    canvas.Font.SetHeight(-11);
    EXPECT_EQ(canvas.TextHeight("Version 1.0"), 13);
    EXPECT_EQ(canvas.TextWidth("Version 1.0"), 53);
    EXPECT_EQ(canvas.TextWidth(""), 0);
    // The cell does not depend on the text.
    EXPECT_EQ(canvas.TextHeight(""), 13);
}

// The expected cells come in three sizes, 13, 16 and 20. The sign decides what is compared: -13
// gives the cell of 16, but 13 the cell of 13. A height in between goes to the closer strike, so
// 14 gives 13, one away, and not 16, two away. Requests beyond the ends, such as -8 or 1000, stop
// at the smallest or largest.
TEST(Text, HeightsChooseTheNearestStrike) {
    // Negative heights are character heights, positive ones cell heights; 0 is the default.
    struct Case {
        int Height;
        int Cell;
    };
    for (const Case& c :
         {Case{-11, 13}, Case{-13, 16}, Case{-16, 20}, Case{-8, 13}, Case{-40, 20}, Case{13, 13},
          Case{16, 16}, Case{20, 20}, Case{14, 13}, Case{0, 13}, Case{-1000, 20}, Case{1000, 20}}) {
        TFont font;
        font.SetHeight(c.Height);
        EXPECT_EQ(MeasureFont(font).Height, c.Cell) << "Height " << c.Height;
        const FontMetrics m = MeasureFont(font);
        EXPECT_EQ(m.Ascent + m.Descent, m.Height) << "Height " << c.Height;
    }
}

// The height is minus points times pixels per inch over 72, rounded to the nearest: 8 points at 96
// is 10.67, stored as -11. Size reverses it, 11 * 72 / 96 = 8.25 giving 8, so the rounding must
// survive the round trip. A negative size turns into a positive height.
TEST(Text, PointSizesFollowPixelsPerInch) {
    struct Case {
        int Points, PixelsPerInch, Height;
    };
    for (const Case& c : {Case{8, 96, -11}, Case{10, 96, -13}, Case{12, 96, -16}, Case{8, 120, -13},
                          Case{9, 72, -9}, Case{-8, 96, 11}}) {
        TFont font;
        font.SetPixelsPerInch(c.PixelsPerInch);
        font.SetSize(c.Points);
        EXPECT_EQ(font.Height(), c.Height) << c.Points << " pt at " << c.PixelsPerInch;
        EXPECT_EQ(font.Size(), c.Points) << c.Points << " pt at " << c.PixelsPerInch;
    }
    TFont font;
    EXPECT_EQ(font.Size(), 8); // the default -11 at 96 pixels per inch
}

// The cell starts at (1, 1) and is 15 pixels wide and 13 high; the white left around it shows that
// nothing is painted outside. The pen therefore ends at 1 + 15 = 16, still at the top of the cell.
TEST(Text, TextOutDrawsOkInBlackOnSilver) {
    TextCanvas t(18, 15);
    t.Canvas.TextOut(1, 1, "OK");
    // clang-format off
    EXPECT_TRUE(pixelart::Matches(t.Surface, {0, 0}, {
        "WWWWWWWWWWWWWWWWWW",
        "WSSSSSSSSSSSSSSSWW",
        "WSSSSSSSSSSSSSSSWW",
        "WSSKKKKSSSKSSSSKWW",
        "WSKSSSSKSSKSSSKSWW",
        "WSKSSSSKSSKSSKSSWW",
        "WSKSSSSKSSKSKSSSWW",
        "WSKSSSSKSSKKSSSSWW",
        "WSKSSSSKSSKSKSSSWW",
        "WSKSSSSKSSKSSKSSWW",
        "WSKSSSSKSSKSSSKSWW",
        "WSSKKKKSSSKSSSSKWW",
        "WSSSSSSSSSSSSSSSWW",
        "WSSSSSSSSSSSSSSSWW",
        "WWWWWWWWWWWWWWWWWW",
    }));
    // clang-format on
    // The pen ends after the text, as the platform's TextOut leaves it.
    EXPECT_EQ(t.Canvas.PenPos(), (TPoint{16, 1}));
}

TEST(Text, AClearBrushLeavesTheBackgroundAndTheFontColourIsUsed) {
    TextCanvas t(10, 13);
    t.Canvas.Brush.SetStyle(bsClear);
    t.Canvas.Font.SetColor(clRed);
    t.Canvas.TextOut(0, 0, "O");
    // clang-format off
    EXPECT_TRUE(pixelart::Matches(t.Surface, {0, 0}, {
        "WWWWWWWWWW",
        "WWWWWWWWWW",
        "WWRRRRWWWW",
        "WRWWWWRWWW",
        "WRWWWWRWWW",
        "WRWWWWRWWW",
        "WRWWWWRWWW",
        "WRWWWWRWWW",
        "WRWWWWRWWW",
        "WRWWWWRWWW",
        "WWRRRRWWWW",
        "WWWWWWWWWW",
        "WWWWWWWWWW",
    }));
    // clang-format on
}

// The underline lies in the last row of the cell and is as wide as the letter's advance, not its
// ink: the C has ink in columns 1 to 6, but the line covers 0 to 6.
TEST(Text, TheMnemonicIsUnderlinedAndItsMarkerHidden) {
    TextCanvas t(30, 13);
    t.Canvas.Brush.SetStyle(bsClear);
    t.Canvas.CaptionOut(0, 0, "&Close");
    EXPECT_EQ(t.Canvas.CaptionWidth("&Close"), t.Canvas.TextWidth("Close"));
    // clang-format off
    EXPECT_TRUE(pixelart::Matches(t.Surface, {0, 0}, {
        "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
        "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
        "WWKKKKWWKWWWWWWWWWWWWWWWWWWWWW",
        "WKWWWWKWKWWWWWWWWWWWWWWWWWWWWW",
        "WKWWWWWWKWWWWWWWWWWWWWWWWWWWWW",
        "WKWWWWWWKWWKKKWWWKKWWWKKKWWWWW",
        "WKWWWWWWKWKWWWKWKWWKWKWWWKWWWW",
        "WKWWWWWWKWKWWWKWWKWWWKKKKKWWWW",
        "WKWWWWWWKWKWWWKWWWKWWKWWWWWWWW",
        "WKWWWWKWKWKWWWKWKWWKWKWWWKWWWW",
        "WWKKKKWWKWWKKKWWWKKWWWKKKWWWWW",
        "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
        "KKKKKKKWWWWWWWWWWWWWWWWWWWWWWW",
    }));
    // clang-format on
}

// A single marker underlines the next character, a doubled one shows a literal &, and one at the
// end marks nothing and vanishes. Read from the left, "&&&x" is a pair that gives & and then a
// marker on the x.
TEST(Text, CaptionMarkersInEveryPosition) {
    // What is shown equals the plain text; underlines fall under the marked characters.
    struct Case {
        const char* Caption;
        const char* Shown;
        const char* UnderlinedPrefix; // text before the underlined character, or null
        const char* Underlined;
    };
    const Case cases[] = {
        {"&Close", "Close", "", "C"},      {"Cl&ose", "Close", "Cl", "o"},
        {"A&&B", "A&B", nullptr, nullptr}, {"AB&", "AB", nullptr, nullptr},
        {"&&&x", "&x", "&", "x"},          {"", "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        TextCanvas caption(60, 13), plain(60, 13);
        caption.Canvas.CaptionOut(0, 0, c.Caption);
        plain.Canvas.TextOut(0, 0, c.Shown);
        EXPECT_EQ(caption.Canvas.CaptionWidth(c.Caption), plain.Canvas.TextWidth(c.Shown));
        if (c.Underlined) {
            // The underline starts where the text before the marked character ends: for "&&&x"
            // that is the width of "&", and it runs for the width of "x". The end is exclusive.
            const int from = plain.Canvas.TextWidth(c.UnderlinedPrefix);
            const int to = from + plain.Canvas.TextWidth(c.Underlined);
            for (int x = 0; x < 60; ++x)
                EXPECT_EQ(caption.Surface.At(x, 12),
                          x >= from && x < to ? RGBToPixel(clBlack) : plain.Surface.At(x, 12))
                    << "x " << x;
            // Above the underline the caption is the plain text.
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 60; ++x)
                    ASSERT_EQ(caption.Surface.At(x, y), plain.Surface.At(x, y));
        } else {
            EXPECT_EQ(caption.Surface.Pixels(), plain.Surface.Pixels());
        }
    }
}

TEST(Text, ClipAndOriginAreRespectedAndReported) {
    // The canvas origin lies on surface (3, 2) and the clip keeps canvas x 2..7, y 0..7: of
    // "OK" drawn at canvas (0, 0), the right part of the O and the top of the cell remain.
    Surface surface(16, 16, RGBToPixel(clWhite));
    TCanvas canvas;
    canvas.Attach(&surface, {3, 2}, {2, 0, 8, 8});
    canvas.Font.SetColor(clBlack);
    canvas.Brush.SetColor(clSilver);
    std::vector<TRect> changes;
    canvas.OnChange = [&](const TRect& r) { changes.push_back(r); };
    canvas.TextOut(0, 0, "OK");
    // clang-format off
    EXPECT_TRUE(pixelart::Matches(surface, {0, 0}, {
        "WWWWWWWWWWWWWWWW",
        "WWWWWWWWWWWWWWWW",
        "WWWWWSSSSSSWWWWW",
        "WWWWWSSSSSSWWWWW",
        "WWWWWKKKKSSWWWWW",
        "WWWWWSSSSKSWWWWW",
        "WWWWWSSSSKSWWWWW",
        "WWWWWSSSSKSWWWWW",
        "WWWWWSSSSKSWWWWW",
        "WWWWWSSSSKSWWWWW",
        "WWWWWWWWWWWWWWWW",
        "WWWWWWWWWWWWWWWW",
        "WWWWWWWWWWWWWWWW",
        "WWWWWWWWWWWWWWWW",
        "WWWWWWWWWWWWWWWW",
        "WWWWWWWWWWWWWWWW",
    }));
    // clang-format on
    ASSERT_EQ(changes.size(), 1u);
    // The report is in surface coordinates: the text cell cut to the clip, {2, 0, 8, 8}, moved by
    // the origin (3, 2). Background and glyphs arrive as one change, not two.
    EXPECT_EQ(changes[0], (TRect{5, 2, 11, 10}));
}

// Right and bottom are exclusive, so the fill covers x 1 to 5 and y 1 to 8. The text position is a
// canvas position, not an offset into the rectangle: the O at (2, 0) has its top stroke at x 4 to
// 7 in row 2, of which only 4 and 5 remain.
TEST(Text, TextRectFillsTheRectangleAndClipsTheTextToIt) {
    TextCanvas t(12, 12);
    t.Canvas.TextRect({1, 1, 6, 9}, 2, 0, "O");
    // clang-format off
    EXPECT_TRUE(pixelart::Matches(t.Surface, {0, 0}, {
        "WWWWWWWWWWWW",
        "WSSSSSWWWWWW",
        "WSSSKKWWWWWW",
        "WSSKSSWWWWWW",
        "WSSKSSWWWWWW",
        "WSSKSSWWWWWW",
        "WSSKSSWWWWWW",
        "WSSKSSWWWWWW",
        "WSSKSSWWWWWW",
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
        "WWWWWWWWWWWW",
    }));
    // clang-format on
}

TEST(Text, BoldDrawsEachGlyphAgainOnePixelToTheRight) {
    TextCanvas plain(40, 14), bold(40, 14);
    bold.Canvas.Font.SetStyle(Styles({fsBold}));
    plain.Canvas.TextOut(0, 0, "Ak");
    bold.Canvas.TextOut(0, 0, "Ak");
    EXPECT_EQ(bold.Canvas.TextWidth("Ak"), plain.Canvas.TextWidth("Ak") + 2);
    // Each glyph is its plain self ORed with itself shifted right by one, and the k starts one
    // pixel later behind the wider A.
    const int aWidth = plain.Canvas.TextWidth("A");
    const Pixel black = RGBToPixel(clBlack);
    // Left of the A's advance width a black pixel belongs to the A. The check x >= 0 comes first
    // because the shifted lookup asks for -1 in the first column, which must not reach At.
    const auto plainA = [&](int x, int y) {
        return x >= 0 && x < aWidth && plain.Surface.At(x, y) == black;
    };
    const auto plainK = [&](int x, int y) {
        return x >= aWidth && plain.Surface.At(x, y) == black;
    };
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 30; ++x) {
            // The k is looked up one column further left than the A, so a plain k pixel at x 10
            // appears in bold at 11 and 12.
            const bool expected =
                plainA(x, y) || plainA(x - 1, y) || plainK(x - 1, y) || plainK(x - 2, y);
            EXPECT_EQ(bold.Surface.At(x, y) == black, expected) << "(" << x << ", " << y << ")";
        }
}

// The letters of "ii" leave gaps, so unbroken rows show that both lines span the text's width and
// do not merely follow the strokes. Column 0 proves that neither line starts too early.
TEST(Text, UnderlineAndStrikeOutStylesRunAcrossTheText) {
    TextCanvas t(12, 13);
    t.Canvas.Brush.SetStyle(bsClear);
    t.Canvas.Font.SetStyle(Styles({fsUnderline, fsStrikeOut}));
    t.Canvas.TextOut(1, 0, "ii");
    const int width = t.Canvas.TextWidth("ii");
    for (int x = 0; x < 12; ++x) {
        const bool inside = x >= 1 && x < 1 + width;
        EXPECT_EQ(t.Surface.At(x, 12) == RGBToPixel(clBlack), inside) << "underline x " << x;
        EXPECT_EQ(t.Surface.At(x, 8) == RGBToPixel(clBlack), inside) << "strike-out x " << x;
    }
}

TEST(Text, FarAwayCoordinatesAndOddBytesAreHarmless) {
    TextCanvas t(8, 8);
    const std::vector<Pixel> before = t.Surface.Pixels();
    constexpr int big = std::numeric_limits<int>::max();
    constexpr int small = std::numeric_limits<int>::min();
    // At the ends of int, adding a text width or cell height overflows, which is undefined for
    // signed values. With big - 3 the start still fits but the end of the text does not.
    for (TPoint p : {TPoint{big, 0}, TPoint{small, 0}, TPoint{0, big}, TPoint{0, small},
                     TPoint{big - 3, big - 3}, TPoint{small, small}}) {
        t.Canvas.TextOut(p.X, p.Y, "Wide text that runs on");
        t.Canvas.CaptionOut(p.X, p.Y, "&Close");
        // The width of this rectangle, big minus small, is 4294967295 and does not fit an int
        // either; what remains of it on the surface is the full 8 x 8.
        t.Canvas.TextRect({small, small, big, big}, p.X, p.Y, "x");
    }
    // TextRect over everything painted the whole surface silver; nothing else reached it.
    for (Pixel p : t.Surface.Pixels())
        EXPECT_EQ(p, RGBToPixel(clSilver));
    EXPECT_NE(before, t.Surface.Pixels());

    // Bytes that are no UTF-8 stand for themselves; a lone lead byte at the end too.
    TCanvas canvas;
    EXPECT_GT(canvas.TextWidth("\xC0\xFF"), 0);
    // C3 A9 is the UTF-8 form of U+00E9, and a lone E9 is taken as the character of that number,
    // so both spellings measure alike.
    EXPECT_EQ(canvas.TextWidth("caf\xC3\xA9"), canvas.TextWidth("caf\xE9"));
    EXPECT_GT(canvas.TextWidth("x\xE2"), canvas.TextWidth("x"));
    // A canvas without a surface measures, and drawing on it does nothing.
    canvas.TextOut(0, 0, "OK");
    canvas.CaptionOut(0, 0, "&OK");
    EXPECT_EQ(canvas.PenPos(), (TPoint{canvas.TextWidth("OK"), 0}));
}

TEST(Text, UnknownNamesAndAMissingPrimaryFaceFallBackToTheSansSerifFace) {
    // The expected path is asked of the machine's own font setup, so the test names no particular
    // font, but it cannot go on where no sans-serif face exists.
    const std::optional<FaceFile> sansSerif = FaceLookup().SansSerif();
    ASSERT_TRUE(sansSerif) << "fontconfig finds no sans-serif face";
    const FaceReport other = ReportFace("Vexo No Such Face");
    EXPECT_TRUE(other.FellBack);
    EXPECT_EQ(other.Path, sansSerif->Path);
    EXPECT_EQ(other.Reason, "no face is installed for \"Vexo No Such Face\"");

    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vexo-fonts-" + std::to_string(getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* What;
        bool WriteBogusFile;
        const char* ReasonEnd;
    };
    // The missing case has to run first, because the file written for the second stays in the
    // directory. Both expect the same reason: a file that is no font counts as one that cannot be
    // opened.
    for (const Case& c : {Case{"missing", false, "/ms_sans_serif.ttf cannot be opened"},
                          Case{"not a font", true, "/ms_sans_serif.ttf cannot be opened"}}) {
        SCOPED_TRACE(c.What);
        // The temporary stream is destroyed at the end of this statement, which writes and closes
        // the file before the face is looked up.
        if (c.WriteBogusFile) std::ofstream(dir / "ms_sans_serif.ttf") << "not a font";
        // Stays in force to the end of the loop body, so the drawing below uses the fallback as
        // well.
        const ScopedEnv fontDir("VEXO_FONT_DIR", dir.string());
        const FaceReport report = ReportFace();
        EXPECT_TRUE(report.FellBack);
        EXPECT_EQ(report.Path, sansSerif->Path);
        EXPECT_EQ(report.Reason, (dir / "ms_sans_serif.ttf").string() + " cannot be opened");
        EXPECT_EQ(report.Describe(), "font \"MS Sans Serif\": " + report.Reason + "; using " +
                                         report.Family + " (" + report.Path + ")");
        // The fallback draws: black pixels appear in the cell.
        TextCanvas t(20, 20);
        t.Canvas.TextOut(0, 0, "OK");
        EXPECT_GT(t.Canvas.TextHeight("OK"), 0);
        int ink = 0;
        for (Pixel p : t.Surface.Pixels())
            ink += p == RGBToPixel(clBlack);
        EXPECT_GT(ink, 10);
    }
    fs::remove_all(dir);
    // Without the variable the primary face is back.
    EXPECT_FALSE(ReportFace().FellBack);
}

// The first five calls repeat the defaults of a new TFont, so nothing is announced; SetSize(8)
// also works out to the stored -11. The next four change one value each and announce once each.
TEST(Font, ChangesAreAnnouncedOnlyWhenSomethingChanges) {
    TFont font;
    int changes = 0;
    font.OnChange = [&] { ++changes; };
    font.SetHeight(-11);
    font.SetName("MS Sans Serif");
    font.SetColor(clWindowText);
    font.SetStyle({});
    font.SetSize(8);
    EXPECT_EQ(changes, 0);
    font.SetHeight(-13);
    font.SetName("Arial");
    font.SetColor(clRed);
    font.SetStyle(Styles({fsBold}));
    EXPECT_EQ(changes, 4);

    TFont copy;
    copy.Assign(font);
    EXPECT_TRUE(copy.SameAs(font));
    font.OnChange = nullptr;
    int copyChanges = 0;
    copy.OnChange = [&] { ++copyChanges; };
    copy.Assign(font);
    EXPECT_EQ(copyChanges, 0);
    // Height, name, colour and style all differ here, yet Assign announces them as a single
    // change.
    copy.Assign(TFont());
    EXPECT_EQ(copyChanges, 1);
    EXPECT_EQ(copy.Name(), "MS Sans Serif");
}

// A refused value must leave the font as it was, so the cases can share one font and the defaults
// are checked at the end. The largest size gives 2147483647 * 96 / 72 = 2863311529 after rounding,
// more than an int holds, so the message needs a wider type.
TEST(Font, ValuesBeyondTheLimitsAreRefusedWithTheirNumbers) {
    TFont font;
    struct Case {
        std::function<void()> Set;
        const char* Message;
    };
    const Case cases[] = {
        {[&] { font.SetHeight(1001); }, "Font height 1001 is outside -1000..1000"},
        {[&] { font.SetHeight(std::numeric_limits<int>::min()); },
         "Font height -2147483648 is outside -1000..1000"},
        {[&] { font.SetSize(std::numeric_limits<int>::max()); },
         "Font size 2147483647 gives the height -2863311529, outside -1000..1000"},
        {[&] { font.SetPixelsPerInch(0); }, "PixelsPerInch 0 is outside 1..10000"},
    };
    for (const Case& c : cases) {
        try {
            c.Set();
            // Records the failure and lets the remaining cases run, where FAIL would leave the
            // test.
            ADD_FAILURE() << "no error for: " << c.Message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.PixelsPerInch(), 96);
}
