// Colours: the system colour table, conversion to surface pixels, and colour names.
#include "platform/graphics/Color.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

// The system colour table is shared by the whole process, so each test puts it back afterwards.
// TearDown runs even when an assertion ends the test early, so a changed entry can't leak into the
// next test.
class SysColorTest : public ::testing::Test {
  protected:
    void TearDown() override { ResetSysColors(); }
};

TEST_F(SysColorTest, ClassicThreeDDefaults) {
    struct Case {
        TColor System;
        TColor Rgb;
    };
    // The values on the right hold red in the low byte, so 0x800000 for clHighlight is a dark
    // blue, not a dark red.
    for (const Case& c :
         {Case{clBtnFace, 0xC0C0C0}, Case{clBtnShadow, 0x808080}, Case{clBtnHighlight, 0xFFFFFF},
          Case{clWindow, 0xFFFFFF}, Case{clWindowText, 0x000000}, Case{clHighlight, 0x800000},
          Case{clHighlightText, 0xFFFFFF}, Case{cl3DDkShadow, 0x000000}, Case{cl3DLight, 0xC0C0C0},
          Case{clBtnText, 0x000000}})
        EXPECT_EQ(ColorToRGB(c.System), c.Rgb) << ColorName(c.System);
}

TEST_F(SysColorTest, ChangesTakeEffectWhenTheColourIsNextUsedAndResetRestoresThem) {
    const Pixel before = ColorToPixel(clBtnFace);
    // Index 15 is the entry behind clBtnFace. The constant carries only the index, so its colour
    // is looked up again at each use: 0x112233 has red 0x33 and blue 0x11, which gives the pixel
    // 0x332211.
    SetSysColor(15, 0x112233);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0x112233u);
    EXPECT_EQ(ColorToPixel(clBtnFace), 0x332211u);
    EXPECT_EQ(GetSysColor(15), 0x112233u);
    ResetSysColors();
    EXPECT_EQ(ColorToPixel(clBtnFace), before);
}

TEST_F(SysColorTest, IndexesOutsideTheTableReadAsBlackAndCannotBeWritten) {
    EXPECT_EQ(GetSysColor(-1), clBlack);
    EXPECT_EQ(GetSysColor(SystemColorCount), clBlack);
    // A system colour whose index lies past the table must read as black like the direct lookups
    // above, not reach beyond the entries.
    EXPECT_EQ(ColorToRGB(clSystemColor | 0xFF), clBlack);
    try {
        SetSysColor(25, clRed);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("index 25"), std::string::npos) << e.what();
    }
}

TEST(ColorConversion, SurfacePixelsSwapTheRedAndBlueBytes) {
    EXPECT_EQ(RGBToPixel(0x00112233), 0x00332211u);
    EXPECT_EQ(PixelToRGB(0x00332211), 0x00112233u);
    EXPECT_EQ(ColorToPixel(clRed), 0xFF0000u);
    EXPECT_EQ(ColorToPixel(clNavy), 0x000080u);
    EXPECT_EQ(ColorToRGB(0x00ABCDEF), 0x00ABCDEFu);
}

TEST(ColorConversion, RGBPutsRedInTheLowByteAsTheNamedColoursHaveIt) {
    EXPECT_EQ(RGB(255, 0, 0), clRed);
    EXPECT_EQ(RGB(0, 0, 128), clNavy);
    EXPECT_EQ(RGB(0xFF, 0x80, 0x00), 0x0080FFu);
    EXPECT_EQ(ColorToPixel(RGB(0x12, 0x34, 0x56)), 0x123456u);
}

TEST(ColorNames, EveryNamedConstantRoundTripsThroughItsName) {
    const TColor all[] = {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                          clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                          clBlue,  clFuchsia, clAqua,   clWhite, clNone};
    for (TColor c : all) {
        const char* name = ColorName(c);
        ASSERT_NE(name, nullptr) << std::hex << c;
        // The starting value is none of the named constants, so a lookup that returned true
        // without writing its result would show.
        TColor back = 0x12345;
        EXPECT_TRUE(ColorFromName(name, back)) << name;
        EXPECT_EQ(back, c) << name;
    }
    // Running up to SystemColorCount makes an entry added to the table without a name fail here.
    for (int i = 0; i < SystemColorCount; ++i) {
        const TColor c = clSystemColor | static_cast<TColor>(i);
        const char* name = ColorName(c);
        ASSERT_NE(name, nullptr) << "system colour " << i;
        TColor back = 0;
        EXPECT_TRUE(ColorFromName(name, back));
        EXPECT_EQ(back, c) << name;
    }
    EXPECT_STREQ(ColorName(clBtnFace), "clBtnFace");
    EXPECT_STREQ(ColorName(cl3DDkShadow), "cl3DDkShadow");
}

TEST(ColorNames, UnknownNamesAndColoursAreReportedAsSuch) {
    // A failed lookup must leave the output as it was, so clRed has to survive all three calls,
    // the null name included.
    TColor c = clRed;
    EXPECT_FALSE(ColorFromName("clNoSuchColour", c));
    EXPECT_FALSE(ColorFromName("", c));
    EXPECT_FALSE(ColorFromName(nullptr, c));
    EXPECT_EQ(c, clRed);
    EXPECT_EQ(ColorName(0x123456), nullptr);
    // Names are matched without regard to case.
    EXPECT_TRUE(ColorFromName("CLBTNFACE", c));
    EXPECT_EQ(c, clBtnFace);
}

} // namespace
