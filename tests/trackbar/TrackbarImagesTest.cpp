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

// Each test gets a fresh bar that the fixture must free itself. System colour 15 is replaced
// before the bar is created, because the default thumb is compared without a call to any setter
// that could rebuild it, and the colours are reset after the bar is gone. The parameterised
// fixtures derived from this class share the set-up.
class TrackbarImages : public ::testing::Test {
  protected:
    void SetUp() override {
        SetSysColor(15, DistinctFace);
        FBar = Create<ProbeTrackBar>(nullptr);
    }
    void TearDown() override {
        Free(FBar);
        ResetSysColors();
    }
    ProbeTrackBar* FBar = nullptr;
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
    // The parameter is a copy, so RaisedThumb stays intact for the other tests. Each letter is
    // looked at once, so a W turned into K is not turned back, and F passes through. The row
    // WSFFFFFFGK becomes KGFFFFFFSW.
    for (auto& row : picture)
        for (char& c : row)
            c = c == 'W' ? 'K' : c == 'K' ? 'W' : c == 'S' ? 'G' : c == 'G' ? 'S' : c;
    return picture;
}

TEST_F(TrackbarImages, DefaultThumbIsARaisedBevelAroundTheButtonFace) {
    EXPECT_TRUE(Matches(*FBar->ThumbBitmap(), RaisedThumb));
    EXPECT_EQ(FBar->ThumbOffset(), 5);
    EXPECT_EQ(FBar->BackBitmap()->Width(), 10);
    EXPECT_EQ(FBar->BackBitmap()->Height(), 20);
}

TEST_F(TrackbarImages, LoweredThumbSwapsTheBevelColours) {
    FBar->SetThumbStyle(tsLoweredRectangle);
    EXPECT_TRUE(Matches(*FBar->ThumbBitmap(), Swapped(RaisedThumb)));
}

// Turning the bar exchanges the sides, giving 20 x 10 with the light edges still at the top and
// left. The offset stays 5 because it is half the extent along the track, which now runs down the
// 10-pixel side.
TEST_F(TrackbarImages, VerticalThumbLiesAcrossTheTrack) {
    FBar->SetOrientation(toVertical);
    // clang-format off
    EXPECT_TRUE(Matches(*FBar->ThumbBitmap(), {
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
    EXPECT_EQ(FBar->ThumbOffset(), 5);
}

// The image is half as wide as ThumbSize, here 8 / 2 = 4 by 8, so the one-pixel frame leaves 2 x 6
// pixels for the thumb colour.
TEST_F(TrackbarImages, PlainRectangleThumbIsABlackFrameInTheThumbColour) {
    FBar->SetThumbColor(clRed);
    FBar->SetThumbSize(8);
    FBar->SetThumbStyle(tsRectangle);
    EXPECT_TRUE(Matches(*FBar->ThumbBitmap(),
                        {"KKKK", "KRRK", "KRRK", "KRRK", "KRRK", "KRRK", "KRRK", "KKKK"}));
}

struct SizeCase {
    TThumbStyle Style;
    TOrientation Orientation;
    int ThumbSize;
    int Width, Height, Offset;
};

class TrackbarThumbSize : public TrackbarImages, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TrackbarThumbSize, SizesTheThumbAndItsBackgroundImage) {
    const SizeCase& c = GetParam();
    FBar->SetOrientation(c.Orientation);
    FBar->SetThumbStyle(c.Style);
    FBar->SetThumbSize(c.ThumbSize);
    EXPECT_EQ(FBar->ThumbBitmap()->Width(), c.Width);
    EXPECT_EQ(FBar->ThumbBitmap()->Height(), c.Height);
    EXPECT_EQ(FBar->BackBitmap()->Width(), c.Width);
    EXPECT_EQ(FBar->BackBitmap()->Height(), c.Height);
    EXPECT_EQ(FBar->ThumbOffset(), c.Offset);
}

// Halving drops the fraction: a rectangle of size 21 is 21 / 2 = 10 along the track with offset 10
// / 2 = 5, and size 1 gives a width of 0. A user-drawn thumb is square, so 7 gives 7 x 7 and
// offset 3. A negative size gives 0 x 0 images, but the offset is not clamped: -4 / 2 = -2.
INSTANTIATE_TEST_SUITE_P(Cases, TrackbarThumbSize,
                         ::testing::Values(SizeCase{tsRaisedRectangle, toHorizontal, 21, 10, 21, 5},
                                           SizeCase{tsRaisedRectangle, toVertical, 21, 21, 10, 5},
                                           SizeCase{tsRectangle, toHorizontal, 1, 0, 1, 0},
                                           SizeCase{tsUserDrawn, toHorizontal, 20, 20, 20, 10},
                                           SizeCase{tsUserDrawn, toVertical, 7, 7, 7, 3},
                                           SizeCase{tsUserDrawn, toHorizontal, -4, 0, 0, -2}));

TEST_F(TrackbarImages, UserDrawnThumbImageIsBlank) {
    FBar->SetThumbStyle(tsUserDrawn);
    Picture blank(20, std::string(20, 'W'));
    EXPECT_TRUE(Matches(*FBar->ThumbBitmap(), blank));
}

// The picture faces the ticks; with ticks on both sides it points up or left.
struct PointerCase {
    // Picture is the resource name of the expected image; its mask has the same name with MASK
    // added. ThumbSize is the picture's extent along the track, which replaces the size the bar
    // had before.
    TThumbStyle Style;
    TOrientation Orientation;
    TTickOrientation Ticks;
    const char* Picture;
    int ThumbSize;
};

class TrackbarPointer : public TrackbarImages, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(TrackbarPointer, LoadsThePictureFacingTheTicksWithItsMask) {
    const PointerCase& c = GetParam();
    FBar->SetOrientation(c.Orientation);
    FBar->SetTickOrientation(c.Ticks);
    // The style comes after the orientation and the ticks, so this call loads the picture for the
    // final direction.
    FBar->SetThumbStyle(c.Style);

    TBitmap picture, mask;
    picture.LoadFromResourceName(c.Picture);
    mask.LoadFromResourceName(std::string(c.Picture) + "MASK");
    EXPECT_TRUE(Matches(*FBar->ThumbBitmap(), pixelart::Render(picture)));
    EXPECT_TRUE(Matches(*FBar->MaskBitmap(), pixelart::Render(mask)));
    EXPECT_EQ(FBar->ThumbSize(), c.ThumbSize);
    EXPECT_EQ(FBar->ThumbOffset(), c.ThumbSize / 2);
    EXPECT_EQ(FBar->BackBitmap()->Width(), picture.Width());
    EXPECT_EQ(FBar->BackBitmap()->Height(), picture.Height());
}

// Up, down, left and right all occur, but not for each size: the small pointer has no left case,
// the medium no right case and the large no down case.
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

// toTopLeft and toBoth pick the same upward picture, so an unspoiled image could not tell a reload
// from a skipped one. The call list also fixes the order: the thumb image, then the track
// rectangle, then the repaint request.
TEST_F(TrackbarImages, TickOrientationLoadsThePictureAgainAndRecomputesTheGeometry) {
    FBar->SetTickOrientation(toTopLeft);
    FBar->SetThumbStyle(tsSmallPointer);
    const Picture loaded = pixelart::Render(*FBar->ThumbBitmap());
    FBar->ThumbBitmap()->Canvas().SetPixel(3, 5, clRed); // spoil it: a reload puts it right
    FBar->ClearCalls();
    FBar->SetTickOrientation(toBoth);
    EXPECT_EQ(FBar->Calls,
              (std::vector<std::string>{"MakeThumbBitmap", "CalcTrackRect", "Invalidate"}));
    EXPECT_TRUE(Matches(*FBar->ThumbBitmap(), loaded));
}

// With a pointer style the picture dictates the size: 30 is written, but 12 is read back for the
// medium one and 16 for the large one.
TEST_F(TrackbarImages, PointerHoldsThumbSizeToThePicture) {
    FBar->SetThumbStyle(tsMediumPointer);
    FBar->SetThumbSize(30);
    EXPECT_EQ(FBar->ThumbSize(), 12);
    FBar->SetThumbStyle(tsLargePointer);
    EXPECT_EQ(FBar->ThumbSize(), 16);
    FBar->SetThumbSize(30);
    EXPECT_EQ(FBar->ThumbSize(), 16);
}

// ThumbSize does not return to the 20 the bar started with. The rectangle is built from the large
// pointer's 16, so it is 16 / 2 = 8 wide and 16 high.
TEST_F(TrackbarImages, RectangleAfterAPointerKeepsThePicturesExtent) {
    FBar->SetThumbStyle(tsLargePointer);
    FBar->SetThumbStyle(tsRaisedRectangle);
    EXPECT_EQ(FBar->ThumbSize(), 16);
    EXPECT_EQ(FBar->ThumbBitmap()->Width(), 8);
    EXPECT_EQ(FBar->ThumbBitmap()->Height(), 16);
}

// Replaces a picture by data that cannot be loaded, and puts the real one back afterwards.
class BrokenResource {
  public:
    // The real entry has to be looked up before the broken one is registered under the same name.
    // The member initialisers do the lookup, and the registration waits for the constructor's
    // body.
    explicit BrokenResource(const char* name)
        : FOriginal(platform::FindResource(name, platform::ResourceKind::Bitmap)),
          FBroken{name, platform::ResourceKind::Bitmap, garbage_, sizeof garbage_} {
        platform::RegisterResources({&FBroken, 1});
    }
    ~BrokenResource() {
        // FOriginal is null when no bitmap had this name, and then there is nothing to put back.
        if (FOriginal) platform::RegisterResources({FOriginal, 1});
    }

  private:
    const platform::ResourceEntry* FOriginal;
    static constexpr unsigned char garbage_[4] = {1, 2, 3, 4};
    platform::ResourceEntry FBroken;
};

TEST_F(TrackbarImages, APictureThatCannotBeLoadedLeavesTheThumbAsItWas) {
    {
        BrokenResource broken("LGUPTHUMB");
        EXPECT_THROW(FBar->SetThumbStyle(tsLargePointer), Exception);
    }
    // The style is stored before the picture is loaded, so it keeps the new value after the
    // exception. Size, offset, thumb and background still belong to the 10 x 20 raised rectangle.
    EXPECT_EQ(FBar->ThumbStyle(), tsLargePointer);
    EXPECT_EQ(FBar->ThumbSize(), 20);
    EXPECT_EQ(FBar->ThumbOffset(), 5);
    EXPECT_TRUE(Matches(*FBar->ThumbBitmap(), RaisedThumb));
    EXPECT_EQ(FBar->BackBitmap()->Width(), 10);
    EXPECT_TRUE(FBar->MaskBitmap()->Empty());
}

// The picture is taken over before its mask is loaded. When the mask fails, ThumbSize is already
// 16, the offset 16 / 2 = 8 and the thumb 16 x 24, while the background still has the old
// rectangle's 10 x 20.
TEST_F(TrackbarImages, AMaskThatCannotBeLoadedLeavesTheNewPictureAndTheOldBackground) {
    {
        BrokenResource broken("LGUPTHUMBMASK");
        EXPECT_THROW(FBar->SetThumbStyle(tsLargePointer), Exception);
    }
    EXPECT_EQ(FBar->ThumbSize(), 16);
    EXPECT_EQ(FBar->ThumbOffset(), 8);
    EXPECT_EQ(FBar->ThumbBitmap()->Width(), 16);
    EXPECT_EQ(FBar->ThumbBitmap()->Height(), 24);
    EXPECT_EQ(FBar->BackBitmap()->Width(), 10);
    EXPECT_EQ(FBar->BackBitmap()->Height(), 20);
    EXPECT_TRUE(FBar->MaskBitmap()->Empty());
}

// --- Square ticks ---

struct TickCase {
    const char* Name;
    TTickStyle Style;
    Picture Expected;
};

class TrackbarTick : public TrackbarImages, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TrackbarTick, BuildsTheSquareInTheTickColour) {
    FBar->SetTickStyle(GetParam().Style);
    EXPECT_TRUE(Matches(*FBar->TickBitmap(), GetParam().Expected));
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
    [](const auto& info) { return std::string(info.param.Name); });

// At size 3 the one-pixel edges leave 3 - 2 = 1 pixel for the tick colour.
TEST_F(TrackbarImages, TickImageFollowsSizeAndColour) {
    FBar->SetTickColor(clRed);
    FBar->SetTickSize(3);
    EXPECT_TRUE(Matches(*FBar->TickBitmap(), {"WWK", "WRK", "WKK"}));
}

// Neither the change to tiLine nor the new size of 9 rebuilds the image, which stays the 6 x 6
// lowered square.
TEST_F(TrackbarImages, LineTicksKeepTheLastSquare) {
    FBar->SetTickStyle(tiLoweredSquare);
    const Picture square = pixelart::Render(*FBar->TickBitmap());
    FBar->SetTickStyle(tiLine);
    FBar->SetTickSize(9);
    EXPECT_TRUE(Matches(*FBar->TickBitmap(), square));
}

// --- The disabled pattern ---

Picture Checker(char even, char odd) {
    Picture rows;
    // The letter depends on whether x + y is even. With W and S, row 0 is WSWSWSWS and row 1 is
    // SWSWSWSW.
    for (int y = 0; y < 8; ++y) {
        std::string row;
        for (int x = 0; x < 8; ++x)
            row += (x + y) % 2 ? odd : even;
        rows.push_back(row);
    }
    return rows;
}

struct PatternCase {
    const char* Name;
    TColor TrackColor;
    TColor ButtonFace;
    char Even, Odd;
};

// Not derived from TrackbarImages, whose SetUp would build a bar with DistinctFace before the case
// could choose its own button face.
class TrackbarPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(TrackbarPattern, ChecksTheTrackColourWithSilverOrOnSilverWithGray) {
    const PatternCase& c = GetParam();
    SetSysColor(15, c.ButtonFace);
    ProbeTrackBar* bar = Create<ProbeTrackBar>(nullptr);
    bar->SetTrackColor(c.TrackColor);
    const auto legend = pixelart::Legend().With('T', c.TrackColor);
    EXPECT_TRUE(Matches(*bar->DitherBitmap(), Checker(c.Even, c.Odd), legend));
    Free(bar);
    ResetSysColors();
}

// The track colour is mixed with silver, or with gray when it is silver itself. clBtnFace is
// judged by the colour it currently has: a face of 0xC0C0C0 gets gray, DistinctFace gets silver.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackbarPattern,
    ::testing::Values(PatternCase{"White", clWhite, 0xC0C0C0, 'W', 'S'},
                      PatternCase{"Silver", clSilver, 0xC0C0C0, 'S', 'G'},
                      PatternCase{"ButtonFaceSilver", clBtnFace, 0xC0C0C0, 'T', 'G'},
                      PatternCase{"ButtonFaceOther", clBtnFace, DistinctFace, 'T', 'S'},
                      PatternCase{"Red", clRed, 0xC0C0C0, 'R', 'S'},
                      PatternCase{"Gray", clGray, 0xC0C0C0, 'G', 'S'}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
