#include "platform/screen/HeadlessScreen.h"
#include "common/PixelArt.h"
#include "common/ScopedEnv.h"
#include "platform/screen/Keys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

using namespace platform;

namespace {

Pixel P(TColor c) {
    return RGBToPixel(c);
}

// The presented client area of a window as a surface, to compare with a picture.
Surface ClientPixels(const HeadlessScreen& screen, WindowId id) {
    const auto& w = screen.Window(id);
    Surface s(w.clientWidth, w.clientHeight);
    for (int y = 0; y < w.clientHeight; ++y)
        for (int x = 0; x < w.clientWidth; ++x)
            s.At(x, y) = screen.PixelAt(id, x, y);
    return s;
}

std::vector<Event> Drain(Screen& screen) {
    std::vector<Event> events;
    Event e;
    while (screen.NextEvent(e, 0))
        events.push_back(e);
    return events;
}

WindowId MakeWindow(HeadlessScreen& screen, int left, int top, int w, int h,
                    WindowFrame frame = WindowFrame::Sizeable) {
    return screen.CreateWindow({.caption = "W",
                                .left = left,
                                .top = top,
                                .clientWidth = w,
                                .clientHeight = h,
                                .frame = frame});
}

} // namespace

TEST(HeadlessScreen, FrameMetricsAreTheClassicOnes) {
    HeadlessScreen screen;
    struct Case {
        WindowFrame frame;
        FrameMetrics expected;
    };
    for (const Case& c :
         {Case{WindowFrame::Sizeable, {4, 27, 4, 4}}, Case{WindowFrame::Dialog, {3, 22, 3, 3}},
          Case{WindowFrame::Single, {3, 22, 3, 3}}, Case{WindowFrame::None, {0, 0, 0, 0}}}) {
        const FrameMetrics m = screen.Frame(c.frame);
        EXPECT_EQ(m.left, c.expected.left) << static_cast<int>(c.frame);
        EXPECT_EQ(m.top, c.expected.top) << static_cast<int>(c.frame);
        EXPECT_EQ(m.right, c.expected.right) << static_cast<int>(c.frame);
        EXPECT_EQ(m.bottom, c.expected.bottom) << static_cast<int>(c.frame);
    }
    // The main form's stored outer size leaves the client area its trackbars are laid out in.
    const FrameMetrics s = screen.Frame(WindowFrame::Sizeable);
    EXPECT_EQ(435 - s.left - s.right, 427);
    EXPECT_EQ(248 - s.top - s.bottom, 217);
}

TEST(HeadlessScreen, WindowsRecordWhatTheProgramSets) {
    HeadlessScreen screen;
    const WindowId main = MakeWindow(screen, 244, 190, 427, 217);
    const WindowId box = screen.CreateWindow({.caption = "About",
                                              .left = 10,
                                              .top = 20,
                                              .clientWidth = 298,
                                              .clientHeight = 246,
                                              .frame = WindowFrame::Dialog,
                                              .owner = main});
    EXPECT_NE(main, box);
    EXPECT_EQ(screen.Windows(), (std::vector<WindowId>{main, box}));

    const auto& w = screen.Window(box);
    EXPECT_FALSE(w.visible);
    EXPECT_TRUE(w.enabled);
    EXPECT_EQ(w.caption, "About");
    EXPECT_EQ(w.options.owner, main);
    EXPECT_EQ(w.options.frame, WindowFrame::Dialog);
    EXPECT_EQ(w.pixels.size(), 298u * 246u);

    screen.ShowWindow(box, true);
    screen.SetCaption(box, "Other");
    screen.SetWindowBounds(box, 363, 245, 300, 200);
    screen.SetEnabled(main, false);
    EXPECT_TRUE(screen.Window(box).visible);
    EXPECT_EQ(screen.Window(box).caption, "Other");
    EXPECT_EQ(screen.Window(box).left, 363);
    EXPECT_EQ(screen.Window(box).top, 245);
    EXPECT_EQ(screen.Window(box).clientWidth, 300);
    EXPECT_EQ(screen.Window(box).clientHeight, 200);
    EXPECT_FALSE(screen.Window(main).enabled);
    // Program-made changes are no user events.
    EXPECT_EQ(screen.PendingEvents(), 0u);
}

TEST(HeadlessScreen, SizesAndPositionsOutsideTheLimitsAreTakenAtTheLimit) {
    HeadlessScreen screen;
    const WindowId id = MakeWindow(screen, -2000000000, 2000000000, -5, 1 << 30);
    EXPECT_EQ(screen.Window(id).left, -MaxWindowCoordinate);
    EXPECT_EQ(screen.Window(id).top, MaxWindowCoordinate);
    EXPECT_EQ(screen.Window(id).clientWidth, 0);
    EXPECT_EQ(screen.Window(id).clientHeight, MaxClientExtent);
    EXPECT_TRUE(screen.Window(id).pixels.empty());
}

TEST(HeadlessScreen, UnknownWindowsAndBadArgumentsAreNamedInTheError) {
    HeadlessScreen screen;
    const WindowId id = MakeWindow(screen, 0, 0, 4, 4);
    screen.DestroyWindow(id);
    try {
        screen.Present(id, nullptr, 0, 0, {});
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     ("HeadlessScreen::Present: no window " + std::to_string(id)).c_str());
    }
    EXPECT_THROW(screen.DestroyWindow(id), std::invalid_argument);
    EXPECT_THROW(screen.KeyDown(id, 'A'), std::invalid_argument);
    EXPECT_THROW(screen.CreateWindow({.caption = "", .owner = 99}), std::invalid_argument);

    const WindowId other = MakeWindow(screen, 0, 0, 2, 2);
    try {
        (void)screen.PixelAt(other, 2, 0);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), ("HeadlessScreen::PixelAt: (2, 0) lies outside the 2 x 2 client "
                                "area of window " +
                                std::to_string(other))
                                   .c_str());
    }
    EXPECT_THROW(screen.Present(other, nullptr, -1, 2, {0, 0, 1, 1}), std::invalid_argument);
    EXPECT_THROW(screen.Present(other, nullptr, 2, 2, {0, 0, 1, 1}), std::invalid_argument);
    EXPECT_THROW(HeadlessScreen(0, 768), std::invalid_argument);
}

TEST(HeadlessScreen, PresentCopiesOnlyTheRectangleAndLogsIt) {
    HeadlessScreen screen;
    const WindowId id = MakeWindow(screen, 0, 0, 5, 4);
    // clang-format off
    const Surface buffer = pixelart::MakeSurface({
        "RRRRR",
        "RWWWR",
        "RWWWR",
        "RRRRR",
    });
    // clang-format on
    screen.Present(id, buffer.Pixels().data(), 5, 4, {1, 1, 3, 4});
    // clang-format off
    EXPECT_TRUE(pixelart::Matches(ClientPixels(screen, id), {0, 0}, {
        "KKKKK",
        "KWWKK",
        "KWWKK",
        "KRRKK",
    }));
    // clang-format on
    // Beyond the buffer and the client area nothing is copied, and the log says what was.
    screen.Present(id, buffer.Pixels().data(), 5, 4, {3, -7, 99, 2});
    // clang-format off
    EXPECT_TRUE(pixelart::Matches(ClientPixels(screen, id), {0, 0}, {
        "KKKRR",
        "KWWWR",
        "KWWKK",
        "KRRKK",
    }));
    // clang-format on
    const auto& log = screen.PresentedRects(id);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ((std::vector<int>{log[0].left, log[0].top, log[0].right, log[0].bottom}),
              (std::vector<int>{1, 1, 3, 4}));
    EXPECT_EQ((std::vector<int>{log[1].left, log[1].top, log[1].right, log[1].bottom}),
              (std::vector<int>{3, 0, 5, 2}));
    // An area that covers nothing is not logged; a smaller buffer limits the copy.
    screen.ClearPresentedRects(id);
    screen.Present(id, buffer.Pixels().data(), 5, 4, {4, 4, 9, 9});
    EXPECT_TRUE(screen.PresentedRects(id).empty());
    const Surface small = pixelart::MakeSurface({"BB", "BB"});
    screen.Present(id, small.Pixels().data(), 2, 2, {0, 0, 5, 4});
    EXPECT_EQ(screen.PixelAt(id, 1, 1), P(clBlue));
    EXPECT_EQ(screen.PixelAt(id, 2, 1), P(clWhite));
    ASSERT_EQ(screen.PresentedRects(id).size(), 1u);
    EXPECT_EQ(screen.PresentedRects(id)[0].right, 2);
}

// A long run presents without end; the record keeps the latest areas and stays that size.
TEST(HeadlessScreen, ThePresentedRecordKeepsOnlyTheLatestAreas) {
    HeadlessScreen screen;
    const WindowId id = MakeWindow(screen, 0, 0, 4, 1);
    const Surface buffer(4, 1);
    const int extra = 3;
    const int total = static_cast<int>(HeadlessScreen::MaxPresentedRects) + extra;
    for (int i = 0; i < total; ++i)
        screen.Present(id, buffer.Pixels().data(), 4, 1, {i % 4, 0, i % 4 + 1, 1});
    const auto& log = screen.PresentedRects(id);
    ASSERT_EQ(log.size(), HeadlessScreen::MaxPresentedRects);
    EXPECT_EQ(log.front().left, extra % 4); // the first `extra` presents were dropped
    EXPECT_EQ(log.back().left, (total - 1) % 4);
    screen.ClearPresentedRects(id);
    screen.Present(id, buffer.Pixels().data(), 4, 1, {1, 0, 3, 1});
    ASSERT_EQ(screen.PresentedRects(id).size(), 1u);
    EXPECT_EQ(screen.PresentedRects(id)[0].right, 3);
}

TEST(HeadlessScreen, ResizingKeepsThePixelsWhereOldAndNewAreasOverlap) {
    HeadlessScreen screen;
    const WindowId id = MakeWindow(screen, 0, 0, 3, 2);
    const Surface buffer = pixelart::MakeSurface({
        "RLB",
        "YAU",
    });
    screen.Present(id, buffer.Pixels().data(), 3, 2, {0, 0, 3, 2});
    screen.SetWindowBounds(id, 0, 0, 2, 3);
    // clang-format off
    EXPECT_TRUE(pixelart::Matches(ClientPixels(screen, id), {0, 0}, {
        "RL",
        "YA",
        "KK",
    }));
    // clang-format on
    screen.UserResize(id, 4, 1);
    EXPECT_TRUE(pixelart::Matches(ClientPixels(screen, id), {0, 0}, {"RLKK"}));
    const auto events = Drain(screen);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, EventType::Resized);
    EXPECT_EQ(events[0].window, id);
    EXPECT_EQ(events[0].x, 4);
    EXPECT_EQ(events[0].y, 1);
}

TEST(HeadlessScreen, KeysAndCharactersArriveInOrderWithTheirBits) {
    HeadlessScreen screen;
    const WindowId id = MakeWindow(screen, 0, 0, 10, 10);
    screen.KeyDown(id, VK_PRIOR, ShiftKey | LeftButton);
    screen.KeyDown(id, VK_PRIOR, ShiftKey, true);
    screen.KeyUp(id, VK_PRIOR, ShiftKey);
    screen.TypeChar(id, U'c', AltKey);
    screen.PressKey(id, 'C', AltKey);
    const auto events = Drain(screen);
    ASSERT_EQ(events.size(), 6u);
    struct Expect {
        EventType type;
        int key;
        char32_t ch;
        std::uint32_t shift;
        bool repeat;
    };
    const Expect expected[] = {
        {EventType::KeyDown, VK_PRIOR, 0, ShiftKey, false}, // button bits are no key bits
        {EventType::KeyDown, VK_PRIOR, 0, ShiftKey, true},
        {EventType::KeyUp, VK_PRIOR, 0, ShiftKey, false},
        {EventType::Char, 0, U'c', AltKey, false},
        {EventType::KeyDown, 'C', 0, AltKey, false},
        {EventType::KeyUp, 'C', 0, AltKey, false},
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].type, expected[i].type);
        EXPECT_EQ(events[i].window, id);
        EXPECT_EQ(events[i].key, expected[i].key);
        EXPECT_EQ(events[i].ch, expected[i].ch);
        EXPECT_EQ(events[i].shift, expected[i].shift);
        EXPECT_EQ(events[i].repeat, expected[i].repeat);
    }
}

TEST(HeadlessScreen, MouseEventsCarryTheButtonsHeldAfterThem) {
    HeadlessScreen screen;
    const WindowId id = MakeWindow(screen, 0, 0, 50, 50);
    screen.MouseDown(id, MouseButtonId::Left, 5, 6, ShiftKey);
    screen.MouseMove(id, 7, 8);
    screen.MouseDown(id, MouseButtonId::Right, 7, 8);
    screen.MouseUp(id, MouseButtonId::Left, 9, 10);
    screen.MouseUp(id, MouseButtonId::Right, 9, 10);
    screen.Click(id, MouseButtonId::Middle, 1, 2);
    screen.DoubleClickPress(id, MouseButtonId::Left, 3, 4, CtrlKey);
    screen.MouseUp(id, MouseButtonId::Left, 3, 4);
    struct Expect {
        EventType type;
        MouseButtonId button;
        int x, y;
        std::uint32_t shift;
    };
    const Expect expected[] = {
        {EventType::MouseDown, MouseButtonId::Left, 5, 6, ShiftKey | LeftButton},
        {EventType::MouseMove, MouseButtonId::Left, 7, 8, LeftButton},
        {EventType::MouseDown, MouseButtonId::Right, 7, 8, LeftButton | RightButton},
        {EventType::MouseUp, MouseButtonId::Left, 9, 10, RightButton},
        {EventType::MouseUp, MouseButtonId::Right, 9, 10, 0},
        {EventType::MouseDown, MouseButtonId::Middle, 1, 2, MiddleButton},
        {EventType::MouseUp, MouseButtonId::Middle, 1, 2, 0},
        {EventType::MouseDown, MouseButtonId::Left, 3, 4, CtrlKey | LeftButton | DoubleClick},
        {EventType::MouseUp, MouseButtonId::Left, 3, 4, 0},
    };
    const auto events = Drain(screen);
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].type, expected[i].type);
        if (events[i].type != EventType::MouseMove) {
            EXPECT_EQ(events[i].button, expected[i].button);
        }
        EXPECT_EQ(events[i].x, expected[i].x);
        EXPECT_EQ(events[i].y, expected[i].y);
        EXPECT_EQ(events[i].shift, expected[i].shift);
    }
    EXPECT_EQ(screen.ButtonsHeld(), 0u);
}

TEST(HeadlessScreen, CapturedMouseInputGoesToTheCaptureInItsCoordinates) {
    HeadlessScreen screen;
    // Client areas at desktop (104, 227) and (53, 82).
    const WindowId main = MakeWindow(screen, 100, 200, 200, 100);
    const WindowId box = MakeWindow(screen, 50, 60, 100, 100, WindowFrame::Dialog);
    screen.SetCapture(main);
    EXPECT_EQ(screen.Capture(), main);
    screen.MouseMove(box, 1, 5); // desktop (54, 87)
    screen.MouseUp(main, MouseButtonId::Left, -3, 400);
    screen.ReleaseCapture();
    screen.MouseMove(box, 1, 5);
    const auto events = Drain(screen);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].window, main);
    EXPECT_EQ(events[0].x, 54 - 104);
    EXPECT_EQ(events[0].y, 87 - 227);
    EXPECT_EQ(events[1].window, main);
    EXPECT_EQ(events[1].x, -3);
    EXPECT_EQ(events[1].y, 400);
    EXPECT_EQ(events[2].window, box);
    EXPECT_EQ(events[2].x, 1);
    // A destroyed window loses the capture.
    screen.SetCapture(box);
    screen.DestroyWindow(box);
    EXPECT_EQ(screen.Capture(), 0u);
}

TEST(HeadlessScreen, ADisabledWindowTakesNoInputAtAll) {
    HeadlessScreen screen;
    const WindowId main = MakeWindow(screen, 0, 0, 50, 50);
    const WindowId box = MakeWindow(screen, 0, 0, 50, 50);
    screen.SetEnabled(main, false);
    screen.KeyDown(main, VK_LEFT);
    screen.KeyUp(main, VK_LEFT);
    screen.TypeChar(main, U'c');
    screen.Click(main, MouseButtonId::Left, 1, 1);
    screen.DoubleClickPress(main, MouseButtonId::Left, 1, 1);
    screen.MouseMove(main, 2, 2);
    screen.RequestClose(main);
    screen.UserResize(main, 10, 10);
    screen.UserMove(main, 5, 5);
    screen.UserActivate(main);
    EXPECT_EQ(screen.PendingEvents(), 0u);
    EXPECT_EQ(screen.Window(main).clientWidth, 50);
    EXPECT_EQ(screen.Window(main).left, 0);
    EXPECT_EQ(screen.ActiveWindow(), 0u);
    // Captured input for a disabled window is dropped too.
    screen.SetCapture(main);
    screen.MouseMove(box, 3, 3);
    EXPECT_EQ(screen.PendingEvents(), 0u);
    // Enabled again, it takes input as before.
    screen.SetEnabled(main, true);
    screen.RequestClose(main);
    const auto events = Drain(screen);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, EventType::CloseRequest);
    EXPECT_EQ(events[0].window, main);
}

TEST(HeadlessScreen, ActivationTellsTheWindowThatLosesAndTheOneThatGains) {
    HeadlessScreen screen;
    const WindowId a = MakeWindow(screen, 0, 0, 5, 5);
    const WindowId b = MakeWindow(screen, 0, 0, 5, 5);
    screen.Activate(a);
    screen.Activate(a);
    screen.UserActivate(b);
    const auto events = Drain(screen);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, EventType::FocusGained);
    EXPECT_EQ(events[0].window, a);
    EXPECT_EQ(events[1].type, EventType::FocusLost);
    EXPECT_EQ(events[1].window, a);
    EXPECT_EQ(events[2].type, EventType::FocusGained);
    EXPECT_EQ(events[2].window, b);
    EXPECT_EQ(screen.ActiveWindow(), b);
}

TEST(HeadlessScreen, UserMovesExposesAndQuitBecomeEvents) {
    HeadlessScreen screen;
    const WindowId id = MakeWindow(screen, 0, 0, 5, 5);
    screen.UserMove(id, 30, 40);
    screen.RequestExpose(id);
    screen.RequestQuit();
    const auto events = Drain(screen);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, EventType::Moved);
    EXPECT_EQ(events[0].x, 30);
    EXPECT_EQ(events[0].y, 40);
    EXPECT_EQ(screen.Window(id).left, 30);
    EXPECT_EQ(events[1].type, EventType::Expose);
    EXPECT_EQ(events[2].type, EventType::Quit);
    EXPECT_EQ(events[2].window, 0u);
}

TEST(HeadlessScreen, DestroyingAWindowDropsItsQueuedEvents) {
    HeadlessScreen screen;
    const WindowId a = MakeWindow(screen, 0, 0, 5, 5);
    const WindowId b = MakeWindow(screen, 0, 0, 5, 5);
    screen.Activate(a);
    screen.KeyDown(a, 'A');
    screen.KeyDown(b, 'B');
    screen.DestroyWindow(a);
    EXPECT_EQ(screen.ActiveWindow(), 0u);
    const auto events = Drain(screen);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, 'B');
    EXPECT_FALSE(screen.HasWindow(a));
}

TEST(HeadlessScreen, WakeEndsAWaitWithoutAnEvent) {
    HeadlessScreen screen;
    Event e;
    // A Wake before the wait ends it at once; one that comes during it, from another thread,
    // ends it too. Were either lost, the wait would last its full half minute.
    screen.Wake();
    EXPECT_FALSE(screen.NextEvent(e, 30000));
    std::thread waker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        screen.Wake();
    });
    EXPECT_FALSE(screen.NextEvent(e, 30000));
    waker.join();
    // Queued events come before the wake is noticed.
    const WindowId id = MakeWindow(screen, 0, 0, 5, 5);
    screen.KeyDown(id, 'A');
    screen.Wake();
    EXPECT_TRUE(screen.NextEvent(e, 30000));
    EXPECT_FALSE(screen.NextEvent(e, 30000));
    EXPECT_FALSE(screen.NextEvent(e, 0));
    EXPECT_FALSE(screen.NextEvent(e, -5));
}

TEST(HeadlessScreen, IconsClipboardAndDesktop) {
    HeadlessScreen screen(800, 600);
    EXPECT_EQ(screen.DesktopWidth(), 800);
    EXPECT_EQ(screen.DesktopHeight(), 600);
    EXPECT_EQ(HeadlessScreen().DesktopWidth(), 1024);
    EXPECT_EQ(HeadlessScreen().DesktopHeight(), 768);

    const WindowId id = MakeWindow(screen, 0, 0, 5, 5);
    const std::uint32_t pixels[] = {0x112233, 0x445566, 0x778899, 0xAABBCC};
    const std::uint8_t mask[] = {1, 0, 0, 1};
    screen.SetIcon(id, pixels, mask, 2, 2);
    EXPECT_EQ(screen.Window(id).iconWidth, 2);
    EXPECT_EQ(screen.Window(id).iconPixels, (std::vector<std::uint32_t>{0x112233, 0, 0, 0xAABBCC}));
    EXPECT_THROW(screen.SetIcon(id, pixels, mask, 0, 2), std::invalid_argument);
    EXPECT_THROW(screen.SetIcon(id, nullptr, mask, 2, 2), std::invalid_argument);

    EXPECT_EQ(screen.ClipboardText(), "");
    screen.SetClipboardText("Version 1.0");
    EXPECT_EQ(screen.ClipboardText(), "Version 1.0");
}

TEST(ScreenFactory, TheEnvironmentChoosesTheScreen) {
    {
        ScopedEnv choice("VEXO_SCREEN", "headless");
        auto screen = CreateDefaultScreen();
        EXPECT_NE(dynamic_cast<HeadlessScreen*>(screen.get()), nullptr);
    }
    {
        ScopedEnv choice("VEXO_SCREEN", nullptr);
        ScopedEnv display("DISPLAY", nullptr);
        ScopedEnv wayland("WAYLAND_DISPLAY", "");
        auto screen = CreateDefaultScreen();
        EXPECT_NE(dynamic_cast<HeadlessScreen*>(screen.get()), nullptr);
    }
    {
        ScopedEnv choice("VEXO_SCREEN", "x11");
        try {
            CreateDefaultScreen();
            FAIL() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "VEXO_SCREEN is \"x11\"; it must be \"headless\" or \"sdl\"");
        }
    }
    auto custom = CreateHeadlessScreen(640, 480);
    EXPECT_EQ(custom->DesktopWidth(), 640);
}
