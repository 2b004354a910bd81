// trackdemo at factor 2: the real window under Xvfb is the 1x picture with every pixel a 2 x 2
// block, pointer input in device pixels acts on the logical pixel under it, a resize in device
// pixels lays the form out at the logical size, and the About box is centred to the device
// pixel; the factor from the command line, VEXO_SCALE or the display's dots per inch; the
// scaled pictures of --screenshot and a bad factor.
#include "e2e/TrackdemoFixture.h"

#include <sys/wait.h>
#include <thread>

namespace e2e {
namespace {

// `logical` with every pixel a k x k block.
platform::Surface Enlarged(const platform::Surface& logical, int k) {
    platform::Surface device(logical.Width() * k, logical.Height() * k);
    for (int y = 0; y < device.Height(); ++y)
        for (int x = 0; x < device.Width(); ++x)
            device.At(x, y) = logical.At(x / k, y / k);
    return device;
}

// The logical picture of a shot that shows every pixel as a k x k block; fails at the first
// block that is not one colour.
::testing::AssertionResult Reduced(const platform::Surface& shot, int k,
                                   platform::Surface& logical) {
    if (shot.Empty() || shot.Width() % k || shot.Height() % k)
        return ::testing::AssertionFailure()
               << "a shot of " << shot.Width() << " x " << shot.Height();
    logical = platform::Surface(shot.Width() / k, shot.Height() / k);
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x) {
            if (shot.At(x, y) != shot.At(x / k * k, y / k * k))
                return ::testing::AssertionFailure() << "the block at device (" << x / k * k << ", "
                                                     << y / k * k << ") is not one colour";
            logical.At(x / k, y / k) = shot.At(x, y);
        }
    return ::testing::AssertionSuccess();
}

// The device picture `check` expects of the logical picture behind it.
::testing::AssertionResult
Logically(const platform::Surface& shot,
          const std::function<::testing::AssertionResult(const platform::Surface&)>& check) {
    platform::Surface logical;
    if (auto blocks = Reduced(shot, 2, logical); !blocks) return blocks;
    return check(logical);
}

// A session whose main window opens at factor 2.
class DoubledTrackdemoTest : public TrackdemoTest {
  protected:
    // By default at the stored 244, 190 with the sizeable frame 4/27 and client 427 x 217, all
    // doubled; the 1x picture with every pixel a 2 x 2 block.
    void ExpectTheMainWindowDoubled(WindowGeometry where = {2 * 248, 2 * 217, 854, 434}) {
        WindowGeometry geometry;
        ASSERT_TRUE(FSession->Geometry(Main(), geometry));
        EXPECT_EQ(geometry, where);
        const ReferencePictures& reference = HeadlessPictures();
        ASSERT_TRUE(reference.Error.empty()) << reference.Error;
        const platform::Surface expected = Enlarged(reference.Main, 2);
        EXPECT_TRUE(Eventually(
            Main(), [&](const platform::Surface& s) { return SamePicture(expected, s); }));
    }
};

class ScaledTrackdemoTest : public DoubledTrackdemoTest {
  protected:
    // --scale 2 wins over VEXO_SCALE=1; the screen holds the doubled main window and centres
    // the About box's 608 x 542 device pixels between two logical pixels (1536 - 542 is odd
    // when halved).
    SessionSettings Settings() const override {
        SessionSettings settings;
        settings.Screen = "2048x1536x24";
        settings.Arguments = {"--scale", "2"};
        settings.Scale = 2;
        return settings;
    }
};

TEST_F(ScaledTrackdemoTest, TheWindowIsTheOneTimesScreenshotWithEveryPixelDoubled) {
    ExpectTheMainWindowDoubled();
}

TEST_F(ScaledTrackdemoTest, AClickAndADragAtDevicePixelsMoveTheThumbAsTheLogicalPixelsSay) {
    platform::Surface start;
    ASSERT_TRUE(Reduced(FSession->Shot(Main()), 2, start));
    platform::Surface focused = start;
    ToggleFocusOutline(focused, Bar1.Bounds);
    ToggleFocusOutline(focused, Bar3.Bounds);

    // Device (401, 51) is logical (200, 25), right of VexoTrackBar3's thumb: a page to 2, thumb
    // X 120 + 57.
    ASSERT_TRUE(FSession->Click(Main(), 401, 51));
    platform::Surface shot, before;
    EXPECT_TRUE(Eventually(
        Main(),
        [&](const platform::Surface& s) {
            return Logically(s, [&](const platform::Surface& l) {
                return ThumbMoved(focused, l, Bar3.Bounds, Bar3.ThumbOnForm(),
                                  Rect(177, 16, 189, 34));
            });
        },
        &shot));
    ASSERT_TRUE(Reduced(shot, 2, before));

    // Grabbed at device (367, 51), logical 183 on the thumb; Position = (X - 120 + 6) * 10 div
    // 287. Device 515 is logical 257, Position 4 (rounding 257.5 up would give 5); 516 is 258.
    ASSERT_TRUE(FSession->Press(Main(), 367, 51));
    struct Step {
        int DeviceX;
        int ThumbX; // 120 + Position * 287 div 10
    };
    TRect thumb = Rect(177, 16, 189, 34);
    for (const Step& step : {Step{515, 234}, Step{516, 263}}) {
        SCOPED_TRACE("pointer at device x " + std::to_string(step.DeviceX));
        const TRect moved = Rect(step.ThumbX, 16, step.ThumbX + 12, 34);
        ASSERT_TRUE(FSession->MoveTo(Main(), step.DeviceX, 51));
        EXPECT_TRUE(Eventually(
            Main(),
            [&](const platform::Surface& s) {
                return Logically(s, [&](const platform::Surface& l) {
                    return ThumbMoved(before, l, Bar3.Bounds, thumb, moved);
                });
            },
            &shot));
        ASSERT_TRUE(Reduced(shot, 2, before));
        thumb = moved;
    }
    ASSERT_TRUE(FSession->Release());
}

TEST_F(ScaledTrackdemoTest, ResizingTheWindowInDevicePixelsLaysTheFormOutAtTheLogicalSize) {
    // 100 device pixels high: a client area of 50, lower than the left trackbars are wide, so
    // they turn horizontal (tracks and thumbs by the geometry formulas).
    ASSERT_TRUE(FSession->Xdotool("windowsize --sync " + std::to_string(Main()) + " 854 100"));
    TrackbarLayout bar1 = Bar1, bar2 = Bar2;
    bar1.Bounds.Bottom = bar2.Bounds.Bottom = 50;
    bar1.Track = Rect(8, 20, 47, 30);
    bar1.Thumb = Rect(0, 13, 16, 37);
    bar2.Track = Rect(10, 20, 45, 30);
    bar2.Thumb = Rect(22, 15, 32, 35);
    EXPECT_TRUE(Eventually(Main(), [&](const platform::Surface& s) {
        return Logically(s, [&](const platform::Surface& l) {
            if (l.Height() != 50)
                return ::testing::AssertionFailure() << "client area " << l.Height() << " high";
            if (auto first = TrackIsDrawn(l, bar1); !first) return first;
            if (auto second = TrackIsDrawn(l, bar2); !second) return second;
            return TrackIsDrawn(l, Bar3);
        });
    }));
}

TEST_F(ScaledTrackdemoTest, TheAboutBoxIsCentredOnTheScreenInDevicePixels) {
    ASSERT_TRUE(FSession->Click(Main(), 2 * AboutButtonX + 1, 2 * AboutButtonY + 1));
    const XWindow about = FSession->FindVisibleWindow("About", 10);
    ASSERT_NE(about, 0u) << "no About box appeared";
    // Outer 608 x 542 device pixels centred on 2048 x 1536, client inside the doubled dialog
    // frame 3/22/3/3.
    WindowGeometry geometry;
    ASSERT_TRUE(FSession->Geometry(about, geometry));
    EXPECT_EQ(geometry, (WindowGeometry{(2048 - 608) / 2 + 6, (1536 - 542) / 2 + 44, 596, 492}));
    const ReferencePictures& reference = HeadlessPictures();
    ASSERT_TRUE(reference.Error.empty()) << reference.Error;
    const platform::Surface expected = Enlarged(reference.About, 2);
    EXPECT_TRUE(
        Eventually(about, [&](const platform::Surface& s) { return SamePicture(expected, s); }));
    ASSERT_TRUE(FSession->Click(about, 2 * OkButtonX, 2 * OkButtonY));
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (FSession->FindVisibleWindow("About", 0) != 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(FSession->FindVisibleWindow("About", 0), 0u) << "OK did not close the About box";
}

// Without VEXO_SCALE or --scale the factor comes from the display: Xvfb's RandR output has
// no physical size, so the core protocol's, which -dpi sets, decides.
class HighDensityTrackdemoTest : public DoubledTrackdemoTest {
  protected:
    SessionSettings Settings() const override {
        SessionSettings settings;
        settings.Screen = "2048x1536x24";
        settings.Dpi = 192;
        settings.Environment = {"VEXO_SCALE="};
        settings.Scale = 2;
        return settings;
    }
};

TEST_F(HighDensityTrackdemoTest, ADisplayOf192DotsPerInchDoublesTheWindow) {
    ExpectTheMainWindowDoubled();
}

// The desktop's own setting, Xft.dpi in the resource database, wins over the display's size
// (Xvfb's own, of ordinary density). On a 1024 x 768 screen, 512 x 384 logical pixels, the main
// window's stored place would leave most of it off the screen: its 435 x 248, frame included,
// are moved in to 512 - 435, 384 - 248.
class XftDpiTrackdemoTest : public DoubledTrackdemoTest {
  protected:
    SessionSettings Settings() const override {
        SessionSettings settings;
        settings.Resources = "Xft.dpi: 192\n";
        settings.Environment = {"VEXO_SCALE="};
        settings.Scale = 2;
        return settings;
    }
};

TEST_F(XftDpiTrackdemoTest, XftDpi192DoublesTheWindowWhichIsMovedOntoTheScreen) {
    ExpectTheMainWindowDoubled({2 * (77 + 4), 2 * (136 + 27), 854, 434});
}

struct RunResult {
    int Status = -1; // exit status, -1 when the program did not end by itself
    std::string Output;
};

RunResult RunTrackdemo(const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment, const std::string& folder) {
    std::vector<std::string> argv{TRACKDEMO_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env{"VEXO_SCREEN=headless"};
    env.insert(env.end(), environment.begin(), environment.end());
    const std::string log = folder + "/log";
    ChildProcess program(argv, env, log);
    RunResult result;
    if (const auto status = program.WaitForExit(30s); status && WIFEXITED(*status))
        result.Status = WEXITSTATUS(*status);
    result.Output = ReadFile(log);
    return result;
}

TEST(ScaledScreenshots, AreTheLogicalPicturesWithEveryPixelABlock) {
    const ReferencePictures& reference = HeadlessPictures();
    ASSERT_TRUE(reference.Error.empty()) << reference.Error;
    struct Case {
        std::vector<std::string> Arguments;
        std::vector<std::string> Environment;
        int Scale;
    };
    const Case cases[] = {
        {{"--scale", "2"}, {"VEXO_SCALE="}, 2},
        {{}, {"VEXO_SCALE=3"}, 3},
        {{"--scale", "1"}, {"VEXO_SCALE=3"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("factor " + std::to_string(c.Scale));
        TemporaryDirectory folder;
        std::vector<std::string> arguments{"--screenshot", folder.Path()};
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        const RunResult run = RunTrackdemo(arguments, c.Environment, folder.Path());
        ASSERT_EQ(run.Status, 0) << run.Output;
        EXPECT_TRUE(
            SamePicture(Enlarged(reference.Main, c.Scale), ReadPng(folder.Path() + "/main.png")));
        EXPECT_TRUE(
            SamePicture(Enlarged(reference.About, c.Scale), ReadPng(folder.Path() + "/about.png")));
    }
}

TEST(ScaledScreenshots, AFactorOutsideOneToFourIsOneLineAndNothingIsWritten) {
    struct Case {
        std::vector<std::string> Arguments;
        std::vector<std::string> Environment;
        int Status;
        std::string Line;
    };
    const Case cases[] = {
        {{}, {"VEXO_SCALE=5"}, 1, "trackdemo: VEXO_SCALE is \"5\"; it must be 1, 2, 3 or 4\n"},
        {{"--scale", "0"}, {}, 2, "trackdemo: --scale is \"0\"; it must be 1, 2, 3 or 4\n"},
        {{"--scale", "2x"},
         {"VEXO_SCALE=2"},
         2,
         "trackdemo: --scale is \"2x\"; it must be 1, 2, 3 or 4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        TemporaryDirectory folder;
        const std::string pictures = folder.Path() + "/pictures";
        std::vector<std::string> arguments{"--screenshot", pictures};
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        const RunResult run = RunTrackdemo(arguments, c.Environment, folder.Path());
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Output, c.Line);
        EXPECT_TRUE(ReadPng(pictures + "/main.png").Empty());
    }
}

} // namespace
} // namespace e2e
