// The headless screen at factors above 1: what it shows is the logical picture with every
// pixel a k x k block, however it was presented, and input in device pixels reaches the
// logical pixel under it.
#include "ScreenTestHelpers.h"
#include "common/ScopedEnv.h"
#include "platform/graphics/Surface.h"
#include "platform/screen/HeadlessScreen.h"
#include "platform/screen/Scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace platform;
using screentest::Drain;
using screentest::MakeWindow;

namespace {

// Every pixel of `logical` as a k x k block, cut to `width` x `height`: how the enlarged
// picture must look, worked out without the screen's own code.
std::vector<std::uint32_t> Enlarged(const Surface& logical, int k, int width, int height) {
    std::vector<std::uint32_t> device(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            device[static_cast<std::size_t>(y) * width + x] = logical.At(x / k, y / k);
    return device;
}

// The first device pixel where the window differs from `expected`, for the failure message.
::testing::AssertionResult ShowsExactly(const HeadlessScreen& screen, WindowId id,
                                        const std::vector<std::uint32_t>& expected) {
    const auto& w = screen.Window(id);
    if (w.Pixels.size() != expected.size())
        return ::testing::AssertionFailure()
               << w.Pixels.size() << " device pixels, expected " << expected.size();
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (w.Pixels[i] != expected[i])
            return ::testing::AssertionFailure()
                   << "device pixel (" << i % w.ClientWidth << ", " << i / w.ClientWidth << ") is "
                   << std::hex << w.Pixels[i] << ", expected " << expected[i];
    return ::testing::AssertionSuccess();
}

TEST(Scaling, TheDisplaysDotsPerInchGiveTheFactor) {
    struct Case {
        double Dpi;
        int Scale;
    };
    const Case cases[] = {
        {0, 1},
        {-96, 1},
        {std::nan(""), 1},
        {72, 1},
        {96, 1},
        {144, 1},
        {189.9, 1},
        // Xvfb -dpi 192 reports 191.95 across: sizes in whole millimetres.
        {191.95, 2},
        {192, 2},
        {285, 2},
        {287, 3},
        {288, 3},
        {384, 4},
        {1000, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleForDpi(c.Dpi), c.Scale) << c.Dpi << " dpi";
}

TEST(Scaling, AFactorIsOneToFourAndAnythingElseIsOneLineNamingTheSource) {
    for (int k = 1; k <= MaxScale; ++k)
        EXPECT_EQ(ParseScale(std::to_string(k), "--scale"), k);
    for (const char* bad : {"0", "5", "", "2x", " 2", "+2", "-1", "22", "2.0"}) {
        try {
            ParseScale(bad, "VEXO_SCALE");
            ADD_FAILURE() << "\"" << bad << "\" was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "VEXO_SCALE is \"" + std::string(bad) + "\"; it must be 1, 2, 3 or 4");
        }
    }
}

TEST(Scaling, VexoScaleChoosesTheFactorOfTheHeadlessScreen) {
    {
        ScopedEnv unset("VEXO_SCALE", nullptr);
        EXPECT_EQ(ScaleFromEnvironment(), 0);
        EXPECT_EQ(CreateScaledHeadlessScreen()->Scale(), 1);
    }
    {
        ScopedEnv empty("VEXO_SCALE", "");
        EXPECT_EQ(ScaleFromEnvironment(), 0);
    }
    {
        ScopedEnv three("VEXO_SCALE", "3");
        const auto screen = CreateScaledHeadlessScreen();
        EXPECT_EQ(screen->Scale(), 3);
        // The desktop keeps its logical size.
        EXPECT_EQ(screen->DesktopWidth(), 1024);
        EXPECT_EQ(screen->DesktopHeight(), 768);
        EXPECT_EQ(CreateScaledHeadlessScreen(2)->Scale(), 2) << "a factor given outright wins";
    }
    {
        ScopedEnv bad("VEXO_SCALE", "x2");
        EXPECT_THROW(CreateScaledHeadlessScreen(), std::runtime_error);
        EXPECT_THROW(CreateDefaultScreen(), std::runtime_error);
    }
    EXPECT_THROW(HeadlessScreen(1024, 768, 5), std::invalid_argument);
    EXPECT_THROW(HeadlessScreen(1024, 768, 0), std::invalid_argument);
}

TEST(Scaling, DivisionRoundsDownForPositionsAndUpForSizes) {
    struct Case {
        int Value, K, Floor, Ceil;
    };
    const Case cases[] = {
        {0, 2, 0, 0},   {1, 2, 0, 1},   {2, 2, 1, 1}, {3, 2, 1, 2}, {-1, 2, -1, 0}, {-2, 2, -1, 0},
        {-3, 2, -2, 0}, {-4, 3, -2, 0}, {7, 4, 1, 2}, {8, 4, 2, 2}, {-3, 1, -3, 0}, {5, 1, 5, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloorDiv(c.Value, c.K), c.Floor) << c.Value << " / " << c.K;
        EXPECT_EQ(CeilDiv(c.Value, c.K), c.Ceil) << c.Value << " / " << c.K;
    }
}

// Every row width, short ones too (a thumb's rows are a few pixels) and at any column, lands
// exactly on the rectangle: the right pixels inside, nothing written beside it.
TEST(Scaling, EveryRowWidthIsCopiedExactlyAndNothingBesideIt) {
    constexpr int logicalWidth = 24, logicalHeight = 3, guard = 0xDEAD00;
    std::vector<std::uint32_t> src(logicalWidth * logicalHeight);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
    for (int k = 1; k <= MaxScale; ++k) {
        const int stride = logicalWidth * k, rows = logicalHeight * k;
        for (int left = 0; left < 4 * k; ++left)
            for (int right = left; right <= stride; ++right) {
                const DeviceRect rect{left, k - 1, right, rows};
                std::vector<std::uint32_t> dst(static_cast<std::size_t>(stride) * rows, guard);
                CopyScaled(src.data(), logicalWidth, k, rect,
                           dst.data() + static_cast<std::ptrdiff_t>(rect.Top) * stride + left,
                           stride);
                for (int y = 0; y < rows; ++y)
                    for (int x = 0; x < stride; ++x) {
                        const bool inside = x >= left && x < right && y >= rect.Top;
                        const std::uint32_t want =
                            inside ? src[static_cast<std::size_t>(y / k) * logicalWidth + x / k]
                                   : guard;
                        ASSERT_EQ(dst[static_cast<std::size_t>(y) * stride + x], want)
                            << "k = " << k << ", columns " << left << " to " << right
                            << ", device pixel (" << x << ", " << y << ")";
                    }
            }
    }
}

// Presenting only what changed, also rectangles that reach beyond the buffer, leaves after every
// change what presenting the whole picture leaves: the picture enlarged, cut to the device size.
TEST(ScaledHeadlessScreen, PresentingTheChangedRectanglesShowsTheWholePictureEnlarged) {
    constexpr int w = 13, h = 9;
    for (int k = 1; k <= MaxScale; ++k) {
        // Device sizes that cut the last logical pixel as well as whole ones.
        for (const int cut : {0, k - 1}) {
            SCOPED_TRACE("k = " + std::to_string(k) + ", device size cut by " +
                         std::to_string(cut));
            HeadlessScreen screen(1024 * k, 768 * k, k);
            const WindowId id = MakeWindow(screen, 0, 0, w, h);
            screen.UserResize(id, w * k - cut, h * k - cut);
            Surface picture(w, h, 0x808080);
            screen.Present(id, picture.Pixels().data(), w, h, {0, 0, w, h});
            std::mt19937 random(7 + k);
            std::uniform_int_distribution<int> coord(-3, w + 3), colour(0, 0xFFFFFF);
            for (int step = 0; step < 40; ++step) {
                int l = coord(random), r = coord(random), t = coord(random), b = coord(random);
                if (l > r) std::swap(l, r);
                if (t > b) std::swap(t, b);
                const std::uint32_t fill = colour(random);
                for (int y = std::max(t, 0); y < std::min(b, h); ++y)
                    for (int x = std::max(l, 0); x < std::min(r, w); ++x)
                        picture.At(x, y) = fill ^ (x * 31 + y);
                screen.Present(id, picture.Pixels().data(), w, h, {l, t, r, b});
                ASSERT_TRUE(
                    ShowsExactly(screen, id, Enlarged(picture, k, w * k - cut, h * k - cut)))
                    << "after presenting (" << l << ", " << t << ", " << r << ", " << b << ")";
            }
        }
    }
}

TEST(ScaledHeadlessScreen, APresentedRectangleIsLoggedInDevicePixelsAndCutAtTheClientArea) {
    HeadlessScreen screen(2048, 1536, 2);
    const WindowId id = MakeWindow(screen, 0, 0, 10, 6);
    screen.UserResize(id, 19, 11); // the last logical column and row half shown
    const Surface buffer(10, 6, 0x123456);
    screen.Present(id, buffer.Pixels().data(), 10, 6, {3, 2, 5, 3});
    screen.Present(id, buffer.Pixels().data(), 10, 6, {8, 4, 12, 9});
    screen.Present(id, buffer.Pixels().data(), 10, 6, {-5, -5, 0, 9}); // nothing to show
    const auto& log = screen.PresentedRects(id);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ((std::vector<int>{log[0].Left, log[0].Top, log[0].Right, log[0].Bottom}),
              (std::vector<int>{6, 4, 10, 6}));
    EXPECT_EQ((std::vector<int>{log[1].Left, log[1].Top, log[1].Right, log[1].Bottom}),
              (std::vector<int>{16, 8, 19, 11}));
}

// Device pointer positions, the window's own and (under capture) those left of and above it,
// reach the logical pixel they lie in: rounded down, never toward zero.
TEST(ScaledHeadlessScreen, APointerReachesTheLogicalPixelItLiesIn) {
    struct Case {
        int K, DeviceX, DeviceY, X, Y;
    };
    const Case cases[] = {
        {2, 0, 0, 0, 0},     {2, 1, 1, 0, 0},     {2, 5, 7, 2, 3},   {2, 2, 3, 1, 1},
        {2, 19, 11, 9, 5},  // the last device pixel of a 10 x 6 window
        {2, 20, 12, 10, 6}, // just beyond it
        {2, -1, -1, -1, -1}, {2, -2, -3, -1, -2}, {3, -4, 8, -2, 2}, {4, 39, -5, 9, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("k = " + std::to_string(c.K) + " at (" + std::to_string(c.DeviceX) + ", " +
                     std::to_string(c.DeviceY) + ")");
        HeadlessScreen screen(1024 * c.K, 768 * c.K, c.K);
        const WindowId id = MakeWindow(screen, 0, 0, 10, 6);
        screen.SetCapture(id);
        screen.MouseDown(id, MouseButtonId::Left, c.DeviceX, c.DeviceY);
        screen.MouseMove(id, c.DeviceX, c.DeviceY);
        const auto events = Drain(screen);
        ASSERT_EQ(events.size(), 2u);
        for (const Event& e : events) {
            EXPECT_EQ(e.X, c.X);
            EXPECT_EQ(e.Y, c.Y);
        }
    }
}

TEST(ScaledHeadlessScreen, CapturedInputFromAnotherWindowIsTranslatedInDevicePixelsFirst) {
    HeadlessScreen screen(2048, 1536, 2);
    // Client areas at device (208, 454) and (106, 164).
    const WindowId main = MakeWindow(screen, 100, 200, 200, 100);
    const WindowId box = MakeWindow(screen, 50, 60, 100, 100, WindowFrame::Dialog);
    screen.SetCapture(main);
    screen.MouseMove(box, 1, 5); // device (107, 169): (-101, -285) from the main client area
    const auto events = Drain(screen);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Window, main);
    EXPECT_EQ(events[0].X, -51);
    EXPECT_EQ(events[0].Y, -143);
}

TEST(ScaledHeadlessScreen, WindowsAreKTimesLargerAndUserChangesComeBackLogical) {
    HeadlessScreen screen(2048, 1536, 2);
    EXPECT_EQ(screen.DesktopWidth(), 1024);
    EXPECT_EQ(screen.DesktopHeight(), 768);
    const WindowId id = MakeWindow(screen, 244, 190, 427, 217);
    const auto& w = screen.Window(id);
    EXPECT_EQ((std::vector<int>{w.Left, w.Top, w.ClientWidth, w.ClientHeight}),
              (std::vector<int>{488, 380, 854, 434}));

    // A user may size and place a window to any device pixel: a size is reported as the
    // logical one covering it, a position as the logical one it lies in.
    screen.UserResize(id, 855, 433);
    screen.UserMove(id, 301, -3);
    const auto events = Drain(screen);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Type, EventType::Resized);
    EXPECT_EQ(events[0].X, 428);
    EXPECT_EQ(events[0].Y, 217);
    EXPECT_EQ(events[1].Type, EventType::Moved);
    EXPECT_EQ(events[1].X, 150);
    EXPECT_EQ(events[1].Y, -2);

    // Following that logical position leaves the window where the user put it; another one
    // moves it.
    screen.SetWindowBounds(id, 150, -2, 428, 217);
    const auto& followed = screen.Window(id);
    EXPECT_EQ((std::vector<int>{followed.Left, followed.Top, followed.ClientWidth,
                                followed.ClientHeight}),
              (std::vector<int>{301, -3, 856, 434}));
    screen.SetWindowBounds(id, 151, -2, 428, 217);
    EXPECT_EQ(screen.Window(id).Left, 302);
    EXPECT_EQ(screen.Window(id).Top, -3);
}

TEST(ScaledHeadlessScreen, CentringIsToTheDevicePixel) {
    struct Case {
        int K, DesktopWidth, DesktopHeight;
        int Left, Top;               // device, outer
        int LogicalLeft, LogicalTop; // rounded down
    };
    // A dialog of client 298 x 246: outer 304 x 271 logical.
    const Case cases[] = {
        {1, 1024, 768, 360, 248, 360, 248},
        {2, 2048, 1536, 720, 497, 360, 248},
        {3, 1600, 1200, 344, 193, 114, 64},
        {2, 500, 400, -54, -71, -27, -36}, // larger than the desktop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("k = " + std::to_string(c.K) + " on " + std::to_string(c.DesktopWidth) +
                     " x " + std::to_string(c.DesktopHeight));
        HeadlessScreen screen(c.DesktopWidth, c.DesktopHeight, c.K);
        const WindowId id = MakeWindow(screen, 0, 0, 298, 246, WindowFrame::Dialog);
        const ScreenPoint logical = screen.CentreWindow(id);
        EXPECT_EQ(screen.Window(id).Left, c.Left);
        EXPECT_EQ(screen.Window(id).Top, c.Top);
        EXPECT_EQ(logical.X, c.LogicalLeft);
        EXPECT_EQ(logical.Y, c.LogicalTop);
    }
}

TEST(ScaledHeadlessScreen, LimitsHoldForDevicePixels) {
    HeadlessScreen screen(4096, 3072, 4);
    // Logical values at the limits would be four times beyond them.
    const WindowId id = MakeWindow(screen, -MaxWindowCoordinate, 2000000000, -5, MaxClientExtent);
    const auto& w = screen.Window(id);
    EXPECT_EQ(w.Left, -MaxWindowCoordinate);
    EXPECT_EQ(w.Top, MaxWindowCoordinate);
    EXPECT_EQ(w.ClientWidth, 0);
    EXPECT_EQ(w.ClientHeight, MaxClientExtent);
}

TEST(ScaledHeadlessScreen, TheIconIsEnlargedWithItsMask) {
    HeadlessScreen screen(2048, 1536, 2);
    const WindowId id = MakeWindow(screen, 0, 0, 10, 10);
    const std::uint32_t pixels[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    const std::uint8_t mask[] = {1, 0, 1, 1};
    screen.SetIcon(id, pixels, mask, 2, 2);
    const auto& w = screen.Window(id);
    ASSERT_EQ(w.IconWidth, 4);
    ASSERT_EQ(w.IconHeight, 4);
    const std::vector<std::uint32_t> expected = {
        0xFF0000, 0xFF0000, 0,        0,        0xFF0000, 0xFF0000, 0,        0,
        0x0000FF, 0x0000FF, 0xFFFFFF, 0xFFFFFF, 0x0000FF, 0x0000FF, 0xFFFFFF, 0xFFFFFF,
    };
    EXPECT_EQ(w.IconPixels, expected);
}

} // namespace
