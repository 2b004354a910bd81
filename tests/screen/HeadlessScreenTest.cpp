/*
 * Plays both sides of a screen kept in memory: the program that creates, changes and paints
 * windows, and the user who types, clicks, moves and closes them. Windows are addressed by id and
 * read back through Window, PixelAt and PresentedRects. Simulated input passes the checks for a
 * disabled window and for the mouse capture before it is queued, and Drain or NextEvent takes it
 * out again in order. Setters such as SetWindowBounds change the record and queue nothing, while
 * user counterparts such as UserResize do both. Tests build their own screens, so ids, queue,
 * capture and focus do not carry over.
 */
#include "platform/screen/HeadlessScreen.h"
#include "ScreenTestHelpers.h"
#include "common/PixelArt.h"
#include "common/ScopedEnv.h"
#include "platform/screen/Keys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

using namespace platform;
using screentest::Drain;
using screentest::MakeWindow;

namespace {

Pixel P(TColor c) {
    return RGBToPixel(c);
}

// The presented client area of a window as a surface, to compare with a picture.
Surface ClientPixels(const HeadlessScreen& screen, WindowId id) {
    const auto& w = screen.Window(id);
    // The size comes from the window record, so after a resize the picture has the new extent. The
    // loops must stay inside it, because PixelAt throws for a point outside the client area.
    Surface s(w.ClientWidth, w.ClientHeight);
    for (int y = 0; y < w.ClientHeight; ++y)
        for (int x = 0; x < w.ClientWidth; ++x)
            s.At(x, y) = screen.PixelAt(id, x, y);
    return s;
}

} // namespace

TEST(HeadlessScreen, FrameMetricsAreTheClassicOnes) {
    HeadlessScreen screen;
    struct Case {
        WindowFrame Frame;
        FrameMetrics Expected;
    };
    for (const Case& c :
         {Case{WindowFrame::Sizeable, {4, 27, 4, 4}}, Case{WindowFrame::Dialog, {3, 22, 3, 3}},
          Case{WindowFrame::Single, {3, 22, 3, 3}}, Case{WindowFrame::None, {0, 0, 0, 0}}}) {
        const FrameMetrics m = screen.Frame(c.Frame);
        EXPECT_EQ(m.Left, c.Expected.Left) << static_cast<int>(c.Frame);
        EXPECT_EQ(m.Top, c.Expected.Top) << static_cast<int>(c.Frame);
        EXPECT_EQ(m.Right, c.Expected.Right) << static_cast<int>(c.Frame);
        EXPECT_EQ(m.Bottom, c.Expected.Bottom) << static_cast<int>(c.Frame);
    }
    // The main form's stored outer size leaves the client area its trackbars are laid out in.
    const FrameMetrics s = screen.Frame(WindowFrame::Sizeable);
    // With the sizeable frame this is 435 - 4 - 4 = 427, and below it 248 - 27 - 4 = 217.
    EXPECT_EQ(435 - s.Left - s.Right, 427);
    EXPECT_EQ(248 - s.Top - s.Bottom, 217);
}

TEST(HeadlessScreen, WindowsRecordWhatTheProgramSets) {
    HeadlessScreen screen;
    // Left and top place the outer frame, while width and height measure the client area;
    // SetWindowBounds below takes its numbers in the same sense.
    const WindowId main = MakeWindow(screen, 244, 190, 427, 217);
    const WindowId box = screen.CreateWindow({.Caption = "About",
                                              .Left = 10,
                                              .Top = 20,
                                              .ClientWidth = 298,
                                              .ClientHeight = 246,
                                              .Frame = WindowFrame::Dialog,
                                              .Owner = main});
    EXPECT_NE(main, box);
    EXPECT_EQ(screen.Windows(), (std::vector<WindowId>{main, box}));

    const auto& w = screen.Window(box);
    EXPECT_FALSE(w.Visible);
    EXPECT_TRUE(w.Enabled);
    EXPECT_EQ(w.Caption, "About");
    EXPECT_EQ(w.Options.Owner, main);
    EXPECT_EQ(w.Options.Frame, WindowFrame::Dialog);
    // One value is kept per client pixel; the frame has none.
    EXPECT_EQ(w.Pixels.size(), 298u * 246u);

    screen.ShowWindow(box, true);
    screen.SetCaption(box, "Other");
    screen.SetWindowBounds(box, 363, 245, 300, 200);
    screen.SetEnabled(main, false);
    EXPECT_TRUE(screen.Window(box).Visible);
    EXPECT_EQ(screen.Window(box).Caption, "Other");
    EXPECT_EQ(screen.Window(box).Left, 363);
    EXPECT_EQ(screen.Window(box).Top, 245);
    EXPECT_EQ(screen.Window(box).ClientWidth, 300);
    EXPECT_EQ(screen.Window(box).ClientHeight, 200);
    EXPECT_FALSE(screen.Window(main).Enabled);
    // Program-made changes are no user events.
    EXPECT_EQ(screen.PendingEvents(), 0u);
}

// Positions are limited on both sides, while an extent runs from 0 to MaxClientExtent, so the
// width of -5 becomes 0. With no columns the pixel store is empty however tall the window is.
TEST(HeadlessScreen, SizesAndPositionsOutsideTheLimitsAreTakenAtTheLimit) {
    HeadlessScreen screen;
    const WindowId id = MakeWindow(screen, -2000000000, 2000000000, -5, 1 << 30);
    EXPECT_EQ(screen.Window(id).Left, -MaxWindowCoordinate);
    EXPECT_EQ(screen.Window(id).Top, MaxWindowCoordinate);
    EXPECT_EQ(screen.Window(id).ClientWidth, 0);
    EXPECT_EQ(screen.Window(id).ClientHeight, MaxClientExtent);
    EXPECT_TRUE(screen.Window(id).Pixels.empty());
}

TEST(HeadlessScreen, UnknownWindowsAndBadArgumentsAreNamedInTheError) {
    HeadlessScreen screen;
    const WindowId id = MakeWindow(screen, 0, 0, 4, 4);
    screen.DestroyWindow(id);
    try {
        // The window is looked up before the other arguments matter, so the null pixels and empty
        // rectangle do not change the error, which names the method and the id.
        screen.Present(id, nullptr, 0, 0, {});
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     ("HeadlessScreen::Present: no window " + std::to_string(id)).c_str());
    }
    EXPECT_THROW(screen.DestroyWindow(id), std::invalid_argument);
    EXPECT_THROW(screen.KeyDown(id, 'A'), std::invalid_argument);
    EXPECT_THROW(screen.CreateWindow({.Caption = "", .Owner = 99}), std::invalid_argument);

    // In a window 2 pixels wide the columns are 0 and 1, so (2, 0) is the first point past the
    // right edge.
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
    // A negative buffer extent is refused here, and below it null pixels with a valid extent. Both
    // use an existing window, so the error cannot come from the lookup.
    EXPECT_THROW(screen.Present(other, nullptr, -1, 2, {0, 0, 1, 1}), std::invalid_argument);
    EXPECT_THROW(screen.Present(other, nullptr, 2, 2, {0, 0, 1, 1}), std::invalid_argument);
    EXPECT_THROW(HeadlessScreen(0, 768), std::invalid_argument);
}

TEST(HeadlessScreen, PresentCopiesOnlyTheRectangleAndLogsIt) {
    HeadlessScreen screen;
    // The client area starts out black, so K in the pictures marks what no Present has reached.
    // The rectangle's right and bottom are exclusive: {1, 1, 3, 4} copies columns 1 and 2 of rows
    // 1 to 3.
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
    EXPECT_EQ((std::vector<int>{log[0].Left, log[0].Top, log[0].Right, log[0].Bottom}),
              (std::vector<int>{1, 1, 3, 4}));
    // The request {3, -7, 99, 2} is logged as cut to the client area, not as it was passed.
    EXPECT_EQ((std::vector<int>{log[1].Left, log[1].Top, log[1].Right, log[1].Bottom}),
              (std::vector<int>{3, 0, 5, 2}));
    // An area that covers nothing is not logged; a smaller buffer limits the copy.
    screen.ClearPresentedRects(id);
    // Row 4 is the first below a client area 4 pixels high, so nothing is left after the cut.
    screen.Present(id, buffer.Pixels().data(), 5, 4, {4, 4, 9, 9});
    EXPECT_TRUE(screen.PresentedRects(id).empty());
    const Surface small = pixelart::MakeSurface({"BB", "BB"});
    screen.Present(id, small.Pixels().data(), 2, 2, {0, 0, 5, 4});
    EXPECT_EQ(screen.PixelAt(id, 1, 1), P(clBlue));
    // This column lies beyond the 2 x 2 buffer and keeps the white of the first Present.
    EXPECT_EQ(screen.PixelAt(id, 2, 1), P(clWhite));
    ASSERT_EQ(screen.PresentedRects(id).size(), 1u);
    EXPECT_EQ(screen.PresentedRects(id)[0].Right, 2);
}

// A long run presents without end; the record keeps the latest areas and stays that size.
TEST(HeadlessScreen, ThePresentedRecordKeepsOnlyTheLatestAreas) {
    HeadlessScreen screen;
    const WindowId id = MakeWindow(screen, 0, 0, 4, 1);
    const Surface buffer(4, 1);
    const int extra = 3;
    const int total = static_cast<int>(HeadlessScreen::MaxPresentedRects) + extra;
    // The left edge cycles through 0 to 3, so an entry tells which call made it. With 3 calls
    // beyond the limit the oldest entry left is call 3, at left 3; had nothing been dropped, it
    // would be call 0, at left 0. An `extra` that is a multiple of 4 could not tell the two apart.
    for (int i = 0; i < total; ++i)
        screen.Present(id, buffer.Pixels().data(), 4, 1, {i % 4, 0, i % 4 + 1, 1});
    const auto& log = screen.PresentedRects(id);
    ASSERT_EQ(log.size(), HeadlessScreen::MaxPresentedRects);
    EXPECT_EQ(log.front().Left, extra % 4); // the first `extra` presents were dropped
    EXPECT_EQ(log.back().Left, (total - 1) % 4);
    screen.ClearPresentedRects(id);
    screen.Present(id, buffer.Pixels().data(), 4, 1, {1, 0, 3, 1});
    ASSERT_EQ(screen.PresentedRects(id).size(), 1u);
    EXPECT_EQ(screen.PresentedRects(id)[0].Right, 3);
}

// Pixels keep their column and row although the row length changes. Going from 3 x 2 to 2 x 3
// loses the third column and adds a black row; going on to 4 x 1 keeps "RL" and adds black, since
// the lost B does not come back. Of the two resizes just the user's queues an event, with the new
// client size in X and Y.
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
    EXPECT_EQ(events[0].Type, EventType::Resized);
    EXPECT_EQ(events[0].Window, id);
    EXPECT_EQ(events[0].X, 4);
    EXPECT_EQ(events[0].Y, 1);
}

TEST(HeadlessScreen, KeysAndCharactersArriveInOrderWithTheirBits) {
    HeadlessScreen screen;
    const WindowId id = MakeWindow(screen, 0, 0, 10, 10);
    screen.KeyDown(id, VK_PRIOR, sbShiftKey | sbLeftButton);
    screen.KeyDown(id, VK_PRIOR, sbShiftKey, true);
    screen.KeyUp(id, VK_PRIOR, sbShiftKey);
    screen.TypeChar(id, U'c', sbAltKey);
    // PressKey queues a KeyDown and a KeyUp but no Char, so five calls make six events. A
    // character comes from TypeChar alone, with Key left at 0.
    screen.PressKey(id, 'C', sbAltKey);
    const auto events = Drain(screen);
    // Must stop the test on a wrong count, because the loop below indexes `expected` by the number
    // of events.
    ASSERT_EQ(events.size(), 6u);
    struct Expect {
        EventType Type;
        int Key;
        char32_t Ch;
        std::uint32_t Shift;
        bool Repeat;
    };
    const Expect expected[] = {
        {EventType::KeyDown, VK_PRIOR, 0, sbShiftKey, false}, // button bits are no key bits
        {EventType::KeyDown, VK_PRIOR, 0, sbShiftKey, true},
        {EventType::KeyUp, VK_PRIOR, 0, sbShiftKey, false},
        {EventType::Char, 0, U'c', sbAltKey, false},
        {EventType::KeyDown, 'C', 0, sbAltKey, false},
        {EventType::KeyUp, 'C', 0, sbAltKey, false},
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].Type, expected[i].Type);
        EXPECT_EQ(events[i].Window, id);
        EXPECT_EQ(events[i].Key, expected[i].Key);
        EXPECT_EQ(events[i].Ch, expected[i].Ch);
        EXPECT_EQ(events[i].Shift, expected[i].Shift);
        EXPECT_EQ(events[i].Repeat, expected[i].Repeat);
    }
}

// Shift joins the modifiers passed with a call to the buttons held once the event has taken
// effect. Left down, right down and left up therefore give left, both and then right alone.
// Modifiers do not stick: the move after the shifted press carries just the left button. The
// double-click bit belongs to the press and is gone at the release.
TEST(HeadlessScreen, MouseEventsCarryTheButtonsHeldAfterThem) {
    HeadlessScreen screen;
    const WindowId id = MakeWindow(screen, 0, 0, 50, 50);
    screen.MouseDown(id, MouseButtonId::Left, 5, 6, sbShiftKey);
    screen.MouseMove(id, 7, 8);
    screen.MouseDown(id, MouseButtonId::Right, 7, 8);
    screen.MouseUp(id, MouseButtonId::Left, 9, 10);
    screen.MouseUp(id, MouseButtonId::Right, 9, 10);
    screen.Click(id, MouseButtonId::Middle, 1, 2);
    screen.DoubleClickPress(id, MouseButtonId::Left, 3, 4, sbCtrlKey);
    screen.MouseUp(id, MouseButtonId::Left, 3, 4);
    struct Expect {
        EventType Type;
        MouseButtonId Button;
        int X, Y;
        std::uint32_t Shift;
    };
    const Expect expected[] = {
        {EventType::MouseDown, MouseButtonId::Left, 5, 6, sbShiftKey | sbLeftButton},
        {EventType::MouseMove, MouseButtonId::Left, 7, 8, sbLeftButton},
        {EventType::MouseDown, MouseButtonId::Right, 7, 8, sbLeftButton | sbRightButton},
        {EventType::MouseUp, MouseButtonId::Left, 9, 10, sbRightButton},
        {EventType::MouseUp, MouseButtonId::Right, 9, 10, 0},
        {EventType::MouseDown, MouseButtonId::Middle, 1, 2, sbMiddleButton},
        {EventType::MouseUp, MouseButtonId::Middle, 1, 2, 0},
        {EventType::MouseDown, MouseButtonId::Left, 3, 4, sbCtrlKey | sbLeftButton | sbDoubleClick},
        {EventType::MouseUp, MouseButtonId::Left, 3, 4, 0},
    };
    const auto events = Drain(screen);
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].Type, expected[i].Type);
        // A move is caused by no button, so its Button field is left out of the comparison.
        if (events[i].Type != EventType::MouseMove) {
            EXPECT_EQ(events[i].Button, expected[i].Button);
        }
        EXPECT_EQ(events[i].X, expected[i].X);
        EXPECT_EQ(events[i].Y, expected[i].Y);
        EXPECT_EQ(events[i].Shift, expected[i].Shift);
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
    // The point goes through the desktop: box client (1, 5) is (53 + 1, 82 + 5) = (54, 87), which
    // seen from the main window's client origin is (-50, -140).
    screen.MouseMove(box, 1, 5); // desktop (54, 87)
    // Points outside the capturing window pass unchanged and are not limited to its client area.
    screen.MouseUp(main, MouseButtonId::Left, -3, 400);
    screen.ReleaseCapture();
    screen.MouseMove(box, 1, 5);
    const auto events = Drain(screen);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Window, main);
    EXPECT_EQ(events[0].X, 54 - 104);
    EXPECT_EQ(events[0].Y, 87 - 227);
    EXPECT_EQ(events[1].Window, main);
    EXPECT_EQ(events[1].X, -3);
    EXPECT_EQ(events[1].Y, 400);
    EXPECT_EQ(events[2].Window, box);
    EXPECT_EQ(events[2].X, 1);
    // A destroyed window loses the capture.
    screen.SetCapture(box);
    screen.DestroyWindow(box);
    EXPECT_EQ(screen.Capture(), 0u);
}

// Dropped input must leave no trace beyond the queue either: the size, the position and the active
// window stay as they were, so the record cannot drift from what the program was told.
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
    EXPECT_EQ(screen.Window(main).ClientWidth, 50);
    EXPECT_EQ(screen.Window(main).Left, 0);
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
    EXPECT_EQ(events[0].Type, EventType::CloseRequest);
    EXPECT_EQ(events[0].Window, main);
}

// Activating the window that is already active queues nothing, so three calls make three events: a
// gains, a loses, b gains. The loss comes before the gain.
TEST(HeadlessScreen, ActivationTellsTheWindowThatLosesAndTheOneThatGains) {
    HeadlessScreen screen;
    const WindowId a = MakeWindow(screen, 0, 0, 5, 5);
    const WindowId b = MakeWindow(screen, 0, 0, 5, 5);
    screen.Activate(a);
    screen.Activate(a);
    screen.UserActivate(b);
    const auto events = Drain(screen);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Type, EventType::FocusGained);
    EXPECT_EQ(events[0].Window, a);
    EXPECT_EQ(events[1].Type, EventType::FocusLost);
    EXPECT_EQ(events[1].Window, a);
    EXPECT_EQ(events[2].Type, EventType::FocusGained);
    EXPECT_EQ(events[2].Window, b);
    EXPECT_EQ(screen.ActiveWindow(), b);
}

// UserMove both updates the stored position and queues the new one in X and Y. Quit concerns the
// whole program and carries window 0, the id that stands for no window.
TEST(HeadlessScreen, UserMovesExposesAndQuitBecomeEvents) {
    HeadlessScreen screen;
    const WindowId id = MakeWindow(screen, 0, 0, 5, 5);
    screen.UserMove(id, 30, 40);
    screen.RequestExpose(id);
    screen.RequestQuit();
    const auto events = Drain(screen);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Type, EventType::Moved);
    EXPECT_EQ(events[0].X, 30);
    EXPECT_EQ(events[0].Y, 40);
    EXPECT_EQ(screen.Window(id).Left, 30);
    EXPECT_EQ(events[1].Type, EventType::Expose);
    EXPECT_EQ(events[2].Type, EventType::Quit);
    EXPECT_EQ(events[2].Window, 0u);
}

// Destroying a removes its focus and key events from the queue and clears the active window
// without queuing a FocusLost. The key sent to b stays, which also shows that a window need not be
// active to receive keys.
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
    EXPECT_EQ(events[0].Key, 'B');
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
        // The pause makes it likely that the main thread is already waiting. The result does not
        // depend on it, since an early Wake is remembered.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        screen.Wake();
    });
    EXPECT_FALSE(screen.NextEvent(e, 30000));
    // The thread refers to `screen`, so it must end before the test does; destroying a thread that
    // was not joined would also terminate the program.
    waker.join();
    // Queued events come before the wake is noticed.
    const WindowId id = MakeWindow(screen, 0, 0, 5, 5);
    screen.KeyDown(id, 'A');
    screen.Wake();
    // The event is handed out first and the Wake is still pending, so the second call returns
    // false at once. The third, with a wait of 0, merely looks and finds nothing.
    EXPECT_TRUE(screen.NextEvent(e, 30000));
    EXPECT_FALSE(screen.NextEvent(e, 30000));
    EXPECT_FALSE(screen.NextEvent(e, 0));
    // A negative wait has no limit: only the next Wake (or event) ends it.
    std::thread laterWaker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        screen.Wake();
    });
    EXPECT_FALSE(screen.NextEvent(e, -5));
    laterWaker.join();
}

TEST(HeadlessScreen, IconsClipboardAndDesktop) {
    HeadlessScreen screen(800, 600);
    EXPECT_EQ(screen.DesktopWidth(), 800);
    EXPECT_EQ(screen.DesktopHeight(), 600);
    EXPECT_EQ(HeadlessScreen().DesktopWidth(), 1024);
    EXPECT_EQ(HeadlessScreen().DesktopHeight(), 768);

    const WindowId id = MakeWindow(screen, 0, 0, 5, 5);
    const std::uint32_t pixels[] = {0x112233, 0x445566, 0x778899, 0xAABBCC};
    // Pixels with a mask of 0 are stored as 0, so the second and third colours do not appear in
    // the record.
    const std::uint8_t mask[] = {1, 0, 0, 1};
    screen.SetIcon(id, pixels, mask, 2, 2);
    EXPECT_EQ(screen.Window(id).IconWidth, 2);
    EXPECT_EQ(screen.Window(id).IconPixels, (std::vector<std::uint32_t>{0x112233, 0, 0, 0xAABBCC}));
    EXPECT_THROW(screen.SetIcon(id, pixels, mask, 0, 2), std::invalid_argument);
    EXPECT_THROW(screen.SetIcon(id, nullptr, mask, 2, 2), std::invalid_argument);

    EXPECT_EQ(screen.ClipboardText(), "");
    screen.SetClipboardText("Version 1.0");
    EXPECT_EQ(screen.ClipboardText(), "Version 1.0");
}

// The blocks keep the settings apart: each ScopedEnv ends with its block, before the next case
// sets its own.
TEST(ScreenFactory, TheEnvironmentChoosesTheScreen) {
    {
        ScopedEnv choice("VEXO_SCREEN", "headless");
        auto screen = CreateDefaultScreen();
        // The factory returns the general screen type, so the cast is what shows which kind was
        // made.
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
        // An unknown name is an error and does not fall back to headless, so a misspelt choice is
        // noticed.
        ScopedEnv choice("VEXO_SCREEN", "x12");
        try {
            CreateDefaultScreen();
            FAIL() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "VEXO_SCREEN is \"x12\"; it must be \"headless\", \"sdl\", "
                                   "\"x11\" or \"wayland\"");
        }
    }
    auto custom = CreateHeadlessScreen(640, 480);
    EXPECT_EQ(custom->DesktopWidth(), 640);
}
