// The thumb, tick and pattern images, pixel for pixel.
#include "TrackbarProbe.h"
#include "platform/graphics/Exceptions.h"
#include "platform/graphics/Resources.h"
#include <string>

namespace {

using pixelart::Matches;
using pixelart::Picture;

// The button face gets a colour of its own, so that a face in clBtnFace cannot pass for silver.
constexpr TColor DistinctFace = 0x00D8E9EC;

class TrackbarImages : public ::testing::Test {
  protected:
    void SetUp() override {
        SetSysColor(15, DistinctFace);
        bar = Create<ProbeTrackBar>(nullptr);
    }
    void TearDown() override {
        Free(bar);
        ResetSysColors();
    }
    ProbeTrackBar* bar = nullptr;
};

// W white, K black, S silver, G gray, F the button face.
// clang-format off
const Picture RaisedThumb{
    "WWWWWWWWWK",
    "WSSSSSSSGK",
    "WSFFFFFFGK", "WSFFFFFFGK", "WSFFFFFFGK", "WSFFFFFFGK", "WSFFFFFFGK", "WSFFFFFFGK",
    "WSFFFFFFGK", "WSFFFFFFGK", "WSFFFFFFGK", "WSFFFFFFGK", "WSFFFFFFGK", "WSFFFFFFGK",
    "WSFFFFFFGK", "WSFFFFFFGK", "WSFFFFFFGK", "WSFFFFFFGK",
    "WSGGGGGGGK",
    "WKKKKKKKKK",
};
// clang-format on

// The same letters with white and black, silver and gray swapped.
Picture Swapped(Picture picture) {
    for (auto& row : picture)
        for (char& c : row)
            c = c == 'W' ? 'K' : c == 'K' ? 'W' : c == 'S' ? 'G' : c == 'G' ? 'S' : c;
    return picture;
}

TEST_F(TrackbarImages, DefaultThumbIsARaisedBevelAroundTheButtonFace) {
    EXPECT_TRUE(Matches(*bar->FThumbBitmap, RaisedThumb));
    EXPECT_EQ(bar->FThumbOffset, 5);
    EXPECT_EQ(bar->FBackBitmap->Width(), 10);
    EXPECT_EQ(bar->FBackBitmap->Height(), 20);
}

TEST_F(TrackbarImages, LoweredThumbSwapsTheBevelColours) {
    bar->SetThumbStyle(tsLoweredRectangle);
    EXPECT_TRUE(Matches(*bar->FThumbBitmap, Swapped(RaisedThumb)));
}

TEST_F(TrackbarImages, VerticalThumbLiesAcrossTheTrack) {
    bar->SetOrientation(toVertical);
    // clang-format off
    EXPECT_TRUE(Matches(*bar->FThumbBitmap, {
                                                "WWWWWWWWWWWWWWWWWWWK",
                                                "WSSSSSSSSSSSSSSSSSGK",
                                                "WSFFFFFFFFFFFFFFFFGK",
                                                "WSFFFFFFFFFFFFFFFFGK",
                                                "WSFFFFFFFFFFFFFFFFGK",
                                                "WSFFFFFFFFFFFFFFFFGK",
                                                "WSFFFFFFFFFFFFFFFFGK",
                                                "WSFFFFFFFFFFFFFFFFGK",
                                                "WSGGGGGGGGGGGGGGGGGK",
                                                "WKKKKKKKKKKKKKKKKKKK",
                                            }));
    // clang-format on
    EXPECT_EQ(bar->FThumbOffset, 5);
}

TEST_F(TrackbarImages, PlainRectangleThumbIsABlackFrameInTheThumbColour) {
    bar->SetThumbColor(clRed);
    bar->SetThumbSize(8);
    bar->SetThumbStyle(tsRectangle);
    EXPECT_TRUE(Matches(*bar->FThumbBitmap,
                        {"KKKK", "KRRK", "KRRK", "KRRK", "KRRK", "KRRK", "KRRK", "KKKK"}));
}

struct SizeCase {
    TThumbStyle style;
    TOrientation orientation;
    int thumbSize;
    int width, height, offset;
};

class TrackbarThumbSize : public TrackbarImages, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TrackbarThumbSize, SizesTheThumbAndItsBackgroundImage) {
    const SizeCase& c = GetParam();
    bar->SetOrientation(c.orientation);
    bar->SetThumbStyle(c.style);
    bar->SetThumbSize(c.thumbSize);
    EXPECT_EQ(bar->FThumbBitmap->Width(), c.width);
    EXPECT_EQ(bar->FThumbBitmap->Height(), c.height);
    EXPECT_EQ(bar->FBackBitmap->Width(), c.width);
    EXPECT_EQ(bar->FBackBitmap->Height(), c.height);
    EXPECT_EQ(bar->FThumbOffset, c.offset);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrackbarThumbSize,
                         ::testing::Values(SizeCase{tsRaisedRectangle, toHorizontal, 21, 10, 21, 5},
                                           SizeCase{tsRaisedRectangle, toVertical, 21, 21, 10, 5},
                                           SizeCase{tsRectangle, toHorizontal, 1, 0, 1, 0},
                                           SizeCase{tsUserDrawn, toHorizontal, 20, 20, 20, 10},
                                           SizeCase{tsUserDrawn, toVertical, 7, 7, 7, 3},
                                           SizeCase{tsUserDrawn, toHorizontal, -4, 0, 0, -2}));

TEST_F(TrackbarImages, UserDrawnThumbImageIsBlank) {
    bar->SetThumbStyle(tsUserDrawn);
    Picture blank(20, std::string(20, 'W'));
    EXPECT_TRUE(Matches(*bar->FThumbBitmap, blank));
}

// The picture faces the ticks; with ticks on both sides it points up or left.
struct PointerCase {
    TThumbStyle style;
    TOrientation orientation;
    TTickOrientation ticks;
    const char* picture;
    int thumbSize;
};

class TrackbarPointer : public TrackbarImages, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(TrackbarPointer, LoadsThePictureFacingTheTicksWithItsMask) {
    const PointerCase& c = GetParam();
    bar->SetOrientation(c.orientation);
    bar->SetTickOrientation(c.ticks);
    bar->SetThumbStyle(c.style);

    TBitmap picture, mask;
    picture.LoadFromResourceName(c.picture);
    mask.LoadFromResourceName(std::string(c.picture) + "MASK");
    EXPECT_TRUE(Matches(*bar->FThumbBitmap, pixelart::Render(picture)));
    EXPECT_TRUE(Matches(*bar->FMaskBitmap, pixelart::Render(mask)));
    EXPECT_EQ(bar->ThumbSize(), c.thumbSize);
    EXPECT_EQ(bar->FThumbOffset, c.thumbSize / 2);
    EXPECT_EQ(bar->FBackBitmap->Width(), picture.Width());
    EXPECT_EQ(bar->FBackBitmap->Height(), picture.Height());
}

INSTANTIATE_TEST_SUITE_P(
    EveryDirection, TrackbarPointer,
    ::testing::Values(PointerCase{tsSmallPointer, toHorizontal, toTopLeft, "SMUPTHUMB", 8},
                      PointerCase{tsSmallPointer, toHorizontal, toBoth, "SMUPTHUMB", 8},
                      PointerCase{tsSmallPointer, toHorizontal, toBottomRight, "SMDOWNTHUMB", 8},
                      PointerCase{tsMediumPointer, toHorizontal, toBoth, "MEDUPTHUMB", 12},
                      PointerCase{tsMediumPointer, toHorizontal, toBottomRight, "MEDDOWNTHUMB", 12},
                      PointerCase{tsMediumPointer, toVertical, toTopLeft, "MEDLEFTTHUMB", 12},
                      PointerCase{tsLargePointer, toHorizontal, toTopLeft, "LGUPTHUMB", 16},
                      PointerCase{tsLargePointer, toVertical, toBoth, "LGLEFTTHUMB", 16},
                      PointerCase{tsLargePointer, toVertical, toBottomRight, "LGRIGHTTHUMB", 16},
                      PointerCase{tsSmallPointer, toVertical, toBottomRight, "SMRIGHTTHUMB", 8}));

TEST_F(TrackbarImages, TickOrientationLoadsThePictureAgainAndRecomputesTheGeometry) {
    bar->SetTickOrientation(toTopLeft);
    bar->SetThumbStyle(tsSmallPointer);
    const Picture loaded = pixelart::Render(*bar->FThumbBitmap);
    bar->FThumbBitmap->Canvas().SetPixel(3, 5, clRed); // spoil it: a reload puts it right
    bar->ClearCalls();
    bar->SetTickOrientation(toBoth);
    EXPECT_EQ(bar->Calls,
              (std::vector<std::string>{"MakeThumbBitmap", "CalcTrackRect", "Invalidate"}));
    EXPECT_TRUE(Matches(*bar->FThumbBitmap, loaded));
}

TEST_F(TrackbarImages, PointerHoldsThumbSizeToThePicture) {
    bar->SetThumbStyle(tsMediumPointer);
    bar->SetThumbSize(30);
    EXPECT_EQ(bar->ThumbSize(), 12);
    bar->SetThumbStyle(tsLargePointer);
    EXPECT_EQ(bar->ThumbSize(), 16);
    bar->SetThumbSize(30);
    EXPECT_EQ(bar->ThumbSize(), 16);
}

TEST_F(TrackbarImages, RectangleAfterAPointerKeepsThePicturesExtent) {
    bar->SetThumbStyle(tsLargePointer);
    bar->SetThumbStyle(tsRaisedRectangle);
    EXPECT_EQ(bar->ThumbSize(), 16);
    EXPECT_EQ(bar->FThumbBitmap->Width(), 8);
    EXPECT_EQ(bar->FThumbBitmap->Height(), 16);
}

// Replaces a picture by data that cannot be loaded, and puts the real one back afterwards.
class BrokenResource {
  public:
    explicit BrokenResource(const char* name)
        : original_(platform::FindResource(name, platform::ResourceKind::Bitmap)),
          broken_{name, platform::ResourceKind::Bitmap, garbage_, sizeof garbage_} {
        platform::RegisterResources({&broken_, 1});
    }
    ~BrokenResource() {
        if (original_) platform::RegisterResources({original_, 1});
    }

  private:
    const platform::ResourceEntry* original_;
    static constexpr unsigned char garbage_[4] = {1, 2, 3, 4};
    platform::ResourceEntry broken_;
};

TEST_F(TrackbarImages, APictureThatCannotBeLoadedLeavesTheThumbAsItWas) {
    {
        BrokenResource broken("LGUPTHUMB");
        EXPECT_THROW(bar->SetThumbStyle(tsLargePointer), Exception);
    }
    EXPECT_EQ(bar->ThumbStyle(), tsLargePointer);
    EXPECT_EQ(bar->ThumbSize(), 20);
    EXPECT_EQ(bar->FThumbOffset, 5);
    EXPECT_TRUE(Matches(*bar->FThumbBitmap, RaisedThumb));
    EXPECT_EQ(bar->FBackBitmap->Width(), 10);
    EXPECT_TRUE(bar->FMaskBitmap->Empty());
}

TEST_F(TrackbarImages, AMaskThatCannotBeLoadedLeavesTheNewPictureAndTheOldBackground) {
    {
        BrokenResource broken("LGUPTHUMBMASK");
        EXPECT_THROW(bar->SetThumbStyle(tsLargePointer), Exception);
    }
    EXPECT_EQ(bar->ThumbSize(), 16);
    EXPECT_EQ(bar->FThumbOffset, 8);
    EXPECT_EQ(bar->FThumbBitmap->Width(), 16);
    EXPECT_EQ(bar->FThumbBitmap->Height(), 24);
    EXPECT_EQ(bar->FBackBitmap->Width(), 10);
    EXPECT_EQ(bar->FBackBitmap->Height(), 20);
    EXPECT_TRUE(bar->FMaskBitmap->Empty());
}

// --- Square ticks ---

struct TickCase {
    const char* name;
    TTickStyle style;
    Picture expected;
};

class TrackbarTick : public TrackbarImages, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TrackbarTick, BuildsTheSquareInTheTickColour) {
    bar->SetTickStyle(GetParam().style);
    EXPECT_TRUE(Matches(*bar->FTickBitmap, GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    EverySquare, TrackbarTick,
    ::testing::Values(
        TickCase{
            "Raised", tiRaisedSquare, {"WWWWWK", "WFFFFK", "WFFFFK", "WFFFFK", "WFFFFK", "WKKKKK"}},
        TickCase{"Lowered",
                 tiLoweredSquare,
                 {"KKKKKW", "KFFFFW", "KFFFFW", "KFFFFW", "KFFFFW", "KWWWWW"}},
        TickCase{"Plain", tiSquare, {"KKKKKK", "KFFFFK", "KFFFFK", "KFFFFK", "KFFFFK", "KKKKKK"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackbarImages, TickImageFollowsSizeAndColour) {
    bar->SetTickColor(clRed);
    bar->SetTickSize(3);
    EXPECT_TRUE(Matches(*bar->FTickBitmap, {"WWK", "WRK", "WKK"}));
}

TEST_F(TrackbarImages, LineTicksKeepTheLastSquare) {
    bar->SetTickStyle(tiLoweredSquare);
    const Picture square = pixelart::Render(*bar->FTickBitmap);
    bar->SetTickStyle(tiLine);
    bar->SetTickSize(9);
    EXPECT_TRUE(Matches(*bar->FTickBitmap, square));
}

// --- The disabled pattern ---

Picture Checker(char even, char odd) {
    Picture rows;
    for (int y = 0; y < 8; ++y) {
        std::string row;
        for (int x = 0; x < 8; ++x)
            row += (x + y) % 2 ? odd : even;
        rows.push_back(row);
    }
    return rows;
}

struct PatternCase {
    const char* name;
    TColor trackColor;
    TColor buttonFace;
    char even, odd;
};

class TrackbarPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(TrackbarPattern, ChecksTheTrackColourWithSilverOrOnSilverWithGray) {
    const PatternCase& c = GetParam();
    SetSysColor(15, c.buttonFace);
    ProbeTrackBar* bar = Create<ProbeTrackBar>(nullptr);
    bar->SetTrackColor(c.trackColor);
    const auto legend = pixelart::Legend().With('T', c.trackColor);
    EXPECT_TRUE(Matches(*bar->FDitherBitmap, Checker(c.even, c.odd), legend));
    Free(bar);
    ResetSysColors();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrackbarPattern,
    ::testing::Values(PatternCase{"White", clWhite, 0xC0C0C0, 'W', 'S'},
                      PatternCase{"Silver", clSilver, 0xC0C0C0, 'S', 'G'},
                      PatternCase{"ButtonFaceSilver", clBtnFace, 0xC0C0C0, 'T', 'G'},
                      PatternCase{"ButtonFaceOther", clBtnFace, DistinctFace, 'T', 'S'},
                      PatternCase{"Red", clRed, 0xC0C0C0, 'R', 'S'},
                      PatternCase{"Gray", clGray, 0xC0C0C0, 'G', 'S'}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
