// The 3-D frame painter: which colour takes each corner, rings that stop when nothing is left
// inside, each pixel painted once under an inverting pen, and the pen left as it was.
#include "platform/graphics/Frame3D.h"
#include "common/PixelArt.h"
#include "platform/graphics/Bitmap.h"

using pixelart::Picture;

namespace {

TEST(Frame3DTest, Frame3DGivesTheCornersAwayFromTheLightToTheShadowColour) {
    TBitmap b;
    b.SetSize(5, 4);
    TRect r{0, 0, 5, 4};
    Frame3D(b.Canvas(), r, FrameRing{clWhite, clGray});
    EXPECT_EQ(r, (TRect{1, 1, 4, 3}));
    // clang-format off
    EXPECT_TRUE(pixelart::Matches(b, {
        "WWWWG",
        "W...G",
        "W...G",
        "GGGGG",
    }));
    // clang-format on
}

TEST(Frame3DTest, FramesOfAnyWidthStopWhenNothingIsLeftInside) {
    for (int width : {0, 1, 2, 3, 50}) {
        TBitmap b;
        b.SetSize(4, 3);
        b.Canvas().Brush.SetColor(clYellow);
        b.Canvas().FillRect({0, 0, 4, 3});
        TRect r{0, 0, 4, 3};
        Frame3D(b.Canvas(), r, FrameRing{clWhite, clGray}, width);
        const Picture expected = width == 0   ? Picture{"YYYY", "YYYY", "YYYY"}
                                 : width == 1 ? Picture{"WWWG", "WYYG", "GGGG"}
                                              : Picture{"WWWG", "WGGG", "GGGG"};
        EXPECT_TRUE(pixelart::Matches(b, expected)) << "width " << width;
    }
}

// The trackbar's rings give the bottom-left corner to the top-left colour; both corner rules
// leave the top-right corner to the bottom-right colour.
TEST(Frame3DTest, TheBottomLeftCornerFollowsTheChosenRule) {
    struct Case {
        BottomLeftCorner Corner;
        Picture Expected;
    };
    for (const Case& c : {Case{BottomLeftCorner::OfBottomRight, {"WWWG", "W..G", "GGGG"}},
                          Case{BottomLeftCorner::OfTopLeft, {"WWWG", "W..G", "WGGG"}}}) {
        TBitmap b;
        b.SetSize(4, 3);
        DrawFrameRing(b.Canvas(), 0, 0, 3, 2, FrameRing{clWhite, clGray}, c.Corner);
        EXPECT_TRUE(pixelart::Matches(b, c.Expected));
    }
}

// Under pmNot a pixel painted twice would come back: every ring pixel is inverted once, the
// inside and the outside not at all, and the pen keeps its colour and position.
TEST(Frame3DTest, TwoRingsPaintEachPixelOnceAndKeepThePen) {
    for (BottomLeftCorner corner : {BottomLeftCorner::OfBottomRight, BottomLeftCorner::OfTopLeft}) {
        TBitmap b;
        b.SetSize(7, 6);
        b.Canvas().Brush.SetColor(clWhite);
        b.Canvas().FillRect({0, 0, 7, 6});
        b.Canvas().Pen.SetMode(pmNot);
        b.Canvas().Pen.SetColor(clRed);
        b.Canvas().MoveTo(5, 1);
        DrawFrameRings(b.Canvas(), 0, 0, 5, 4, FrameColors{{clLime, clBlue}, {clAqua, clYellow}},
                       corner);
        // clang-format off
        EXPECT_TRUE(pixelart::Matches(b, {
            "KKKKKKW",
            "KKKKKKW",
            "KKWWKKW",
            "KKKKKKW",
            "KKKKKKW",
            "WWWWWWW",
        }));
        // clang-format on
        EXPECT_EQ(b.Canvas().Pen.Color(), clRed);
        EXPECT_EQ(b.Canvas().PenPos(), (TPoint{5, 1}));
    }
}

} // namespace
