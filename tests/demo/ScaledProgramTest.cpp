// The program on a screen of factor 2: the forms draw and think in logical pixels, the screen
// shows each as a 2 x 2 block, and input in device pixels lands on the logical pixel under it.
#include "DemoFixture.h"

#include <string>
#include <vector>

using namespace demotest;
using platform::MouseButtonId;

namespace {

class ScaledProgram : public DemoProgram {
  protected:
    ScaledProgram() { FScale = 2; }

    // Whether the window shows `logical` with every pixel a 2 x 2 block; names the first device
    // pixel that differs.
    ::testing::AssertionResult ShowsEnlarged(platform::WindowId id,
                                             const platform::Surface& logical) {
        const auto& w = Screen().Window(id);
        if (w.ClientWidth != logical.Width() * 2 || w.ClientHeight != logical.Height() * 2)
            return ::testing::AssertionFailure()
                   << "the window is " << w.ClientWidth << " x " << w.ClientHeight;
        for (int y = 0; y < w.ClientHeight; ++y)
            for (int x = 0; x < w.ClientWidth; ++x)
                if (Screen().PixelAt(id, x, y) != logical.At(x / 2, y / 2))
                    return ::testing::AssertionFailure()
                           << "device pixel (" << x << ", " << y << ") is "
                           << pixelart::Hex(Screen().PixelAt(id, x, y)) << ", not "
                           << pixelart::Hex(logical.At(x / 2, y / 2));
        return ::testing::AssertionSuccess();
    }

    static std::vector<TRect> Doubled(std::vector<TRect> rects) {
        for (TRect& r : rects)
            r = {r.Left * 2, r.Top * 2, r.Right * 2, r.Bottom * 2};
        return rects;
    }

    std::vector<TRect> Presented(platform::WindowId id) {
        std::vector<TRect> rects;
        for (const auto& r : Screen().PresentedRects(id))
            rects.push_back({r.Left, r.Top, r.Right, r.Bottom});
        return rects;
    }
};

TEST_F(ScaledProgram, TheMainWindowIsTheLogicalPictureWithEveryPixelDoubled) {
    ShowMainForm();
    // The form keeps its logical place and size; the screen doubles them.
    EXPECT_EQ(Form1->Left(), 244);
    EXPECT_EQ(Form1->ClientWidth(), 427);
    const auto& w = Screen().Window(MainWindow());
    EXPECT_EQ((std::vector<int>{w.Left, w.Top, w.ClientWidth, w.ClientHeight}),
              (std::vector<int>{488, 380, 854, 434}));
    EXPECT_EQ(MainPixels().Width(), 427);
    EXPECT_TRUE(ShowsEnlarged(MainWindow(), MainPixels()));
}

TEST_F(ScaledProgram, AThumbMovePresentsItsTwoRectanglesAtFourTimesThePixels) {
    ShowMainForm();
    Screen().ClearPresentedRects(MainWindow());
    Keystroke(MainWindow(), VK_UP);
    Settle();
    ASSERT_EQ(Form1->VexoTrackBar1->Position(), 1);
    EXPECT_THAT(Presented(MainWindow()), ::testing::UnorderedElementsAreArray(
                                             Doubled({{15, 201, 39, 217}, {15, 180, 39, 196}})));
    EXPECT_TRUE(ShowsEnlarged(MainWindow(), MainPixels()));
}

TEST_F(ScaledProgram, PointerInputInDevicePixelsLandsOnTheLogicalPixelUnderIt) {
    ShowMainForm();
    TVexoTrackBar* bar = Form1->VexoTrackBar3; // at form x 120; Position = (x + 6) * 10 div 287
    // Odd device pixels: the second column and row of a logical pixel's block.
    Screen().MouseDown(MainWindow(), MouseButtonId::Left, 2 * 126 + 1, 2 * 25 + 1);
    Settle();
    ASSERT_TRUE(bar->Tracking()) << "the press missed the thumb at form x 120..131";
    struct Move {
        int DeviceX;
        int Position;
    };
    const Move moves[] = {
        {515, 4},  // logical 257: (137 + 6) * 10 div 287 = 4, where rounding to the nearest gives 5
        {516, 5},  // logical 258
        {-1, 0},   // left of the window, under the capture
        {855, 10}, // the window's last device column
    };
    for (const Move& m : moves) {
        Screen().MouseMove(MainWindow(), m.DeviceX, 51);
        Settle();
        EXPECT_EQ(bar->Position(), m.Position) << "pointer at device x " << m.DeviceX;
    }
    Screen().MouseUp(MainWindow(), MouseButtonId::Left, 855, 51);
    Settle();
    EXPECT_FALSE(bar->Tracking());

    // A click beside VexoTrackBar4's thumb (form 128..138, 66..137) pages it; one a device
    // pixel left of the trackbar misses it.
    Screen().Click(MainWindow(), MouseButtonId::Left, 2 * 128 - 1, 2 * 100);
    Settle();
    EXPECT_EQ(Form1->VexoTrackBar4->Position(), 0);
    Screen().Click(MainWindow(), MouseButtonId::Left, 2 * 200 + 1, 2 * 100 + 1);
    Settle();
    EXPECT_EQ(Form1->VexoTrackBar4->Position(), 2);
    EXPECT_TRUE(ShowsEnlarged(MainWindow(), MainPixels()));
}

TEST_F(ScaledProgram, TheAboutBoxIsCentredOnTheScreenToTheDevicePixel) {
    ShowMainForm();
    Drive({
        [&] { ClickAbout(); },
        [&] {
            ASSERT_TRUE(AboutBox->Visible());
            // Outer 304 x 271 logical, 608 x 542 device, on a desktop of 2048 x 1536: the top
            // lies at device 497, between logical 248 and 249.
            const auto& box = Screen().Window(AboutWindow());
            EXPECT_EQ(box.Left, (2048 - 608) / 2);
            EXPECT_EQ(box.Top, (1536 - 542) / 2);
            EXPECT_EQ(AboutBox->Left(), 360);
            EXPECT_EQ(AboutBox->Top(), 248);
            EXPECT_TRUE(ShowsEnlarged(AboutWindow(), AboutPixels()));
            ClickOn(*AboutBox->OKButton);
        },
        [&] { EXPECT_FALSE(AboutBox->Visible()); },
    });
}

} // namespace
