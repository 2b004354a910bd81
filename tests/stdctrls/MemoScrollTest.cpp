// The memo's scrolling: rows that do not wrap scroll sideways with the caret, the scroll bars'
// looks and mouse, and the wheel.
#include "StdFixture.h"
#include "platform/controls/Timers.h"

using namespace stdtest;
using platform::ScrollAxis;
using platform::ScrollPart;

namespace {

class MemoScrollTest : public StdControlsTest {
  protected:
    void SetUp() override {
        StdControlsTest::SetUp();
        Desktop().SetClock(&FClock);
        FHost->SetBounds(0, 0, 300, 200);
    }
    void TearDown() override {
        Desktop().SetClock(nullptr);
        StdControlsTest::TearDown();
    }
    // A memo at (10, 10) with `count` lines "l0", "l1", ...
    TMemo* AddMemo(int width, int height, TScrollStyle bars, int count) {
        TMemo* memo = Add<TMemo>(10, 10, width, height);
        memo->SetScrollBars(bars);
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back("l" + std::to_string(i));
        memo->SetLines(lines);
        return memo;
    }
    // Mouse input at a point of the memo's client area.
    void Press(const TMemo* memo, TPoint at) {
        const TPoint w = memo->ClientToWindow(at);
        Screen().MouseDown(Window(), platform::MouseButtonId::Left, w.X, w.Y);
        Run();
    }
    void MoveTo(const TMemo* memo, TPoint at) {
        const TPoint w = memo->ClientToWindow(at);
        Screen().MouseMove(Window(), w.X, w.Y);
        Run();
    }
    void Release(const TMemo* memo, TPoint at) {
        const TPoint w = memo->ClientToWindow(at);
        Screen().MouseUp(Window(), platform::MouseButtonId::Left, w.X, w.Y);
        Run();
    }
    void Wait(int ms) {
        FClock.Advance(ms);
        Run();
    }
    static int TextWidth(const TMemo* memo, const std::string& s) {
        TCanvas measure;
        measure.Font.Assign(memo->Font());
        return measure.TextWidth(s);
    }
    // Whether the pixel at a point of the memo's client area has `color`.
    bool Is(const TMemo* memo, int x, int y, TColor color) const {
        const TPoint w = memo->ClientToWindow({x, y});
        return Pixels().At(w.X, w.Y) == ColorToPixel(color);
    }
    // Whether a black pixel (a thumb's shadow edge; the checker has none) shows on the track of
    // the memo's bar.
    bool ThumbShown(TMemo* memo, ScrollAxis axis) {
        const TRect bar = memo->ScrollBarRect(axis);
        const int arrow = platform::ControlScrollBar::Thickness;
        const TRect track = axis == ScrollAxis::Vertical
                                ? Rect(bar.Left, bar.Top + arrow, bar.Right, bar.Bottom - arrow)
                                : Rect(bar.Left + arrow, bar.Top, bar.Right - arrow, bar.Bottom);
        for (int y = track.Top; y < track.Bottom; ++y)
            for (int x = track.Left; x < track.Right; ++x)
                if (Is(memo, x, y, clBlack)) return true;
        return false;
    }
    platform::ManualClock FClock;
};

// Without wrapping the rows scroll sideways to keep the caret in view: when it leaves the text
// area (x 4 to 103 of a memo 108 wide) the view moves so that the caret stands a quarter of the
// width (25 pixels) in from the edge it left by, or at the row's start.
TEST_F(MemoScrollTest, RowsThatDoNotWrapScrollSidewaysAQuarterOfTheWidthAtATime) {
    TMemo* memo = Add<TMemo>(10, 10, 108, 40);
    memo->SetWordWrap(false);
    memo->SetLines({std::string(40, '0'), "00"});
    Show();
    memo->SetFocus();
    ASSERT_EQ(TextWidth(memo, "0"), 6) << "the numbers below are for digits 6 pixels wide";
    ASSERT_EQ(memo->InnerRect(), Rect(2, 2, 106, 38));
    struct Step {
        int Key; // 0: type a '0'
        int Times;
        std::size_t Caret;
        int ScrollX;
        int CaretX; // the caret's left in client pixels
    };
    const Step steps[] = {
        {VK_RIGHT, 16, 16, 0, 100}, // 96 pixels in: still in view
        {VK_RIGHT, 1, 17, 28, 78},  // 102 is past the edge: 102 - 99 + 25
        {VK_END, 1, 40, 166, 78},   // 240 - 99 + 25
        {VK_LEFT, 12, 28, 166, 6},  // 168: still in view
        {VK_LEFT, 1, 27, 137, 29},  // 162 is past the left edge: 162 - 25
        {VK_HOME, 1, 0, 0, 4},      {VK_END, 1, 40, 166, 78},
        {0, 4, 44, 166, 102}, // typing at the end: 264 is in view
        {0, 1, 45, 196, 78},  // 270 is not
        {VK_DOWN, 1, 48, 0, 16},
    };
    for (const Step& s : steps) {
        for (int i = 0; i < s.Times; ++i)
            s.Key ? PressKey(s.Key) : TypeChar(U'0');
        SCOPED_TRACE("after key " + std::to_string(s.Key) + " x" + std::to_string(s.Times));
        EXPECT_EQ(memo->CaretPos(), s.Caret);
        EXPECT_EQ(memo->ScrollX(), s.ScrollX);
        EXPECT_EQ(memo->CaretRect(memo->CaretPos()).Left, s.CaretX);
        EXPECT_EQ(memo->TopRow(), 0u);
    }
    EXPECT_EQ(memo->Lines()[0], std::string(45, '0')) << "the text itself is in characters";
}

// After scrolling, the mouse, the selection's highlight and the caret all use the scrolled
// origin, and the text scrolled out does not show in the margin left of the text area.
TEST_F(MemoScrollTest, AClickAfterScrollingPutsTheCaretUnderThePointer) {
    TMemo* memo = Add<TMemo>(10, 10, 108, 40);
    memo->SetWordWrap(false);
    memo->SetText(std::string(45, '0'));
    Show();
    memo->SetFocus();
    PressKey(VK_END);
    ASSERT_EQ(memo->ScrollX(), 196); // 270 - 99 + 25
    const int y = 8;
    Click(10 + 12, 10 + y); // 196 + 8 = 204 pixels into the row: after the 34th digit
    EXPECT_EQ(memo->CaretPos(), 34u);
    EXPECT_EQ(memo->CaretRect(34).Left, 12);
    EXPECT_EQ(memo->ScrollX(), 196);
    PressKey(VK_RIGHT, platform::sbShiftKey);
    PressKey(VK_RIGHT, platform::sbShiftKey);
    EXPECT_EQ(memo->SelText(), "00");
    const TRect row = memo->CaretRect(34);
    auto column = [&](int x, TColor color) {
        std::string letters;
        for (int y = row.Top; y < row.Bottom; ++y)
            letters += Is(memo, x, y, color) ? '1' : '0';
        return letters;
    };
    const std::string none(row.Height(), '0'), all(row.Height(), '1');
    for (int x = 2; x < 40; ++x)
        EXPECT_EQ(column(x, clHighlight) != none, x >= 12 && x < 24) << "column " << x;
    for (int x = 2; x < 4; ++x)
        EXPECT_EQ(column(x, clWindow), all) << "the margin's column " << x;
    PressKey(VK_LEFT); // collapses the selection at its start, where the caret shows
    EXPECT_EQ(column(12, clBlack), all);
}

// --- The look of the bars ---

// Pictures by the rule: arrow buttons 16 x 16 with a triangle of rows 1, 3, 5 and 7 pixels wide
// from the tip, the track a checker of white (x + y even) and silver, the thumb a raised face.
// clang-format off
const pixelart::Picture UpArrow = {
    "WWWWWWWWWWWWWWWK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSKSSSSSSGK",
    "WSSSSSKKKSSSSSGK",
    "WSSSSKKKKKSSSSGK",
    "WSSSKKKKKKKSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WGGGGGGGGGGGGGGK",
    "KKKKKKKKKKKKKKKK",
};
const pixelart::Picture DownArrow = {
    "WWWWWWWWWWWWWWWK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSKKKKKKKSSSGK",
    "WSSSSKKKKKSSSSGK",
    "WSSSSSKKKSSSSSGK",
    "WSSSSSSKSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WGGGGGGGGGGGGGGK",
    "KKKKKKKKKKKKKKKK",
};
const pixelart::Picture LeftArrow = {
    "WWWWWWWWWWWWWWWK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSKSSSSGK",
    "WSSSSSSSKKSSSSGK",
    "WSSSSSSKKKSSSSGK",
    "WSSSSSKKKKSSSSGK",
    "WSSSSSSKKKSSSSGK",
    "WSSSSSSSKKSSSSGK",
    "WSSSSSSSSKSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WGGGGGGGGGGGGGGK",
    "KKKKKKKKKKKKKKKK",
};
const pixelart::Picture RightArrow = {
    "WWWWWWWWWWWWWWWK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSKSSSSSSSGK",
    "WSSSSSKKSSSSSSGK",
    "WSSSSSKKKSSSSSGK",
    "WSSSSSKKKKSSSSGK",
    "WSSSSSKKKSSSSSGK",
    "WSSSSSKKSSSSSSGK",
    "WSSSSSKSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WGGGGGGGGGGGGGGK",
    "KKKKKKKKKKKKKKKK",
};
// Pressed: the pushed face of a push button, the triangle a pixel down and to the right.
const pixelart::Picture DownArrowPressed = {
    "KKKKKKKKKKKKKKKK",
    "KGGGGGGGGGGGGGGK",
    "KGSSSSSSSSSSSSGK",
    "KGSSSSSSSSSSSSGK",
    "KGSSSSSSSSSSSSGK",
    "KGSSSSSSSSSSSSGK",
    "KGSSSSSSSSSSSSGK",
    "KGSSSKKKKKKKSSGK",
    "KGSSSSKKKKKSSSGK",
    "KGSSSSSKKKSSSSGK",
    "KGSSSSSSKSSSSSGK",
    "KGSSSSSSSSSSSSGK",
    "KGSSSSSSSSSSSSGK",
    "KGSSSSSSSSSSSSGK",
    "KGGGGGGGGGGGGGGK",
    "KKKKKKKKKKKKKKKK",
};
// Disabled: embossed, white a pixel down and to the right under gray.
const pixelart::Picture UpArrowDisabled = {
    "WWWWWWWWWWWWWWWK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSGSSSSSSGK",
    "WSSSSSGGGSSSSSGK",
    "WSSSSGGGGGSSSSGK",
    "WSSSGGGGGGGSSSGK",
    "WSSSSWWWWWWWSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WGGGGGGGGGGGGGGK",
    "KKKKKKKKKKKKKKKK",
};
const pixelart::Picture DownArrowDisabled = {
    "WWWWWWWWWWWWWWWK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSGGGGGGGSSSGK",
    "WSSSSGGGGGWWSSGK",
    "WSSSSSGGGWWSSSGK",
    "WSSSSSSGWWSSSSGK",
    "WSSSSSSSWSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WSSSSSSSSSSSSSGK",
    "WGGGGGGGGGGGGGGK",
    "KKKKKKKKKKKKKKKK",
};
// clang-format on

pixelart::Picture Transposed(const pixelart::Picture& p) {
    pixelart::Picture t(p[0].size(), std::string(p.size(), '?'));
    for (std::size_t y = 0; y < p.size(); ++y)
        for (std::size_t x = 0; x < p[y].size(); ++x)
            t[x][y] = p[y][x];
    return t;
}

// A raised face (a thumb) `length` long: white above and left, black below and right, gray
// inside those; drawn as a vertical thumb, transposed for a horizontal one.
pixelart::Picture RaisedFace(int length) {
    pixelart::Picture face(length, "WSSSSSSSSSSSSSGK");
    face[0] = "WWWWWWWWWWWWWWWK";
    face[length - 2] = "WGGGGGGGGGGGGGGK";
    face[length - 1] = "KKKKKKKKKKKKKKKK";
    return face;
}

// A bar as the rule draws it, its length `length` along and 16 across, drawn vertical; `start`
// its place along the memo's client area (for the checker's phase) and `across` its place
// across. `thumb` is the thumb's first and last pixel along the bar (none: {0, 0}).
pixelart::Picture VerticalBar(int length, int start, int across, const pixelart::Picture& back,
                              const pixelart::Picture& forward, std::pair<int, int> thumb) {
    pixelart::Picture bar;
    bar.insert(bar.end(), back.begin(), back.end());
    for (int along = 16; along < length - 16; ++along) {
        std::string row;
        for (int x = 0; x < 16; ++x)
            row += (start + along + across + x) % 2 == 0 ? 'W' : 'S';
        bar.push_back(row);
    }
    bar.insert(bar.end(), forward.begin(), forward.end());
    if (thumb.second > thumb.first) {
        const pixelart::Picture face = RaisedFace(thumb.second - thumb.first);
        std::copy(face.begin(), face.end(), bar.begin() + thumb.first);
    }
    return bar;
}

TEST_F(MemoScrollTest, EachBarConfigurationLooksAsTheRuleDrawsIt) {
    const std::string longLine(40, '0'); // 240 pixels
    const std::vector<std::string> longLines(9, longLine);
    struct Case {
        const char* Name;
        TScrollStyle Bars;
        int Width, Height;
        std::vector<std::string> Lines;
        std::size_t Caret; // where the caret goes first, to scroll
        bool Enabled;
        // Where each bar stands in the client area (empty: none), and its thumb from the bar's
        // start ({0, 0}: none, the arrows disabled).
        TRect Vertical;
        std::pair<int, int> VerticalThumb;
        TRect Horizontal;
        std::pair<int, int> HorizontalThumb;
    };
    const std::vector<std::string> nine{"l0", "l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8"};
    // Vertical 60 x 80: 5 of 9 rows in view; a track of 44 and a thumb 44 * 5 / 9 = 24 long,
    // 20 pixels to travel over 4 positions. Horizontal 100 x 40: 92 of 241 pixels in view; a
    // track of 64. Both 100 x 80: 4 of 9 rows and 76 of 241 pixels.
    const Case cases[] = {
        {"vertical at the start",
         ssVertical,
         60,
         80,
         nine,
         0,
         true,
         Rect(42, 2, 58, 78),
         {16, 40},
         {},
         {}},
        {"vertical in the middle",
         ssVertical,
         60,
         80,
         nine,
         18,
         true,
         Rect(42, 2, 58, 78),
         {26, 50},
         {},
         {}}, // the caret on row 6: rows 2 to 6 in view, thumb 16 + 20 * 2 / 4
        {"vertical at the end",
         ssVertical,
         60,
         80,
         nine,
         26,
         true,
         Rect(42, 2, 58, 78),
         {36, 60},
         {},
         {}},
        {"horizontal at the start",
         ssHorizontal,
         100,
         40,
         {longLine},
         0,
         true,
         {},
         {},
         Rect(2, 22, 98, 38),
         {16, 40}}, // 64 * 92 / 241 = 24
        // End: 240 - 91 + 23 = 172 scrolled, 264 in all, a thumb 64 * 92 / 264 = 22 at the end.
        {"horizontal at the end",
         ssHorizontal,
         100,
         40,
         {longLine},
         40,
         true,
         {},
         {},
         Rect(2, 22, 98, 38),
         {58, 80}},
        {"vertical with a thumb of the least length",
         ssVertical,
         60,
         80,
         std::vector<std::string>(100, "a"),
         0,
         true,
         Rect(42, 2, 58, 78),
         {16, 24},
         {},
         {}},
        {"both",
         ssBoth,
         100,
         80,
         longLines,
         0,
         true,
         Rect(82, 2, 98, 62),
         {16, 28},
         Rect(2, 62, 82, 78),
         {16, 31}}, // 28 * 4 / 9 = 12, 48 * 76 / 241 = 15
        {"both with all in view",
         ssBoth,
         100,
         80,
         {"short"},
         0,
         true,
         Rect(82, 2, 98, 62),
         {},
         Rect(2, 62, 82, 78),
         {}},
        {"vertical of a disabled memo",
         ssVertical,
         60,
         80,
         nine,
         0,
         false,
         Rect(42, 2, 58, 78),
         {},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemo* memo = Add<TMemo>(10, 10, c.Width, c.Height);
        memo->SetScrollBars(c.Bars);
        memo->SetLines(c.Lines);
        memo->Select(c.Caret, 0);
        memo->SetEnabled(c.Enabled);
        Show();
        EXPECT_EQ(memo->ScrollBarRect(ScrollAxis::Vertical), c.Vertical);
        EXPECT_EQ(memo->ScrollBarRect(ScrollAxis::Horizontal), c.Horizontal);
        const bool vThumb = c.VerticalThumb.second > 0, hThumb = c.HorizontalThumb.second > 0;
        if (!c.Vertical.IsEmpty()) {
            const TRect& r = c.Vertical;
            EXPECT_TRUE(pixelart::Matches(
                Pixels(), memo->ClientToWindow({r.Left, r.Top}),
                VerticalBar(r.Height(), r.Top, r.Left, vThumb ? UpArrow : UpArrowDisabled,
                            vThumb ? DownArrow : DownArrowDisabled, c.VerticalThumb)));
        }
        if (!c.Horizontal.IsEmpty()) {
            const TRect& r = c.Horizontal;
            // Drawn vertical and transposed: the disabled left arrow is the disabled up arrow
            // transposed, light and shadow too.
            const pixelart::Picture back = hThumb ? Transposed(LeftArrow) : UpArrowDisabled;
            const pixelart::Picture forward = hThumb ? Transposed(RightArrow) : DownArrowDisabled;
            EXPECT_TRUE(pixelart::Matches(Pixels(), memo->ClientToWindow({r.Left, r.Top}),
                                          Transposed(VerticalBar(r.Width(), r.Left, r.Top, back,
                                                                 forward, c.HorizontalThumb))));
        }
        if (c.Bars == ssBoth) {
            EXPECT_TRUE(pixelart::Matches(Pixels(), memo->ClientToWindow({82, 62}),
                                          pixelart::Picture(16, std::string(16, 'S'))))
                << "the corner";
        }
        Free(memo);
    }
}

// A memo too small for two whole arrows halves them and keeps every part inside the border; one
// with no room at all for the bars shows none of the text area.
TEST_F(MemoScrollTest, SmallMemosShortenTheArrowsAndKeepThePartsInside) {
    for (int size : {0, 3, 10, 20, 40}) {
        SCOPED_TRACE(size);
        TMemo* memo = AddMemo(size, size, ssBoth, 20);
        Show();
        const TRect client = memo->ClientRect();
        for (const TRect& part : {memo->InnerRect(), memo->ScrollBarRect(ScrollAxis::Vertical),
                                  memo->ScrollBarRect(ScrollAxis::Horizontal)}) {
            EXPECT_LE(part.Left, part.Right);
            EXPECT_LE(part.Top, part.Bottom);
            EXPECT_TRUE(part.IsEmpty() || client.Intersect(part) == part);
        }
        memo->SetFocus();
        PressKey(VK_END, platform::sbCtrlKey);
        Screen().Wheel(Window(), 10 + size / 2, 10 + size / 2, -120);
        Press(memo, {size - 3, size / 2 - 3});
        Wait(1000);
        Release(memo, {size - 3, size / 2 - 3});
        Free(memo);
    }
    // 40 x 40: a vertical bar 20 long, two arrows of 10 and no track; one row in view.
    TMemo* memo = AddMemo(40, 40, ssBoth, 20);
    Show();
    EXPECT_EQ(memo->ScrollBarRect(ScrollAxis::Vertical), Rect(22, 2, 38, 22));
    EXPECT_TRUE(memo->ScrollBar(ScrollAxis::Vertical).PartRect(ScrollPart::Thumb).IsEmpty());
    EXPECT_EQ(memo->ScrollBar(ScrollAxis::Vertical).PartRect(ScrollPart::LineForward),
              Rect(22, 12, 38, 22));
    Press(memo, {30, 20});
    Release(memo, {30, 20});
    EXPECT_EQ(memo->TopRow(), 1u);
}

// --- The mouse on the bars ---

enum class Act { Press, Move, Release, Wait };
struct MouseStep {
    Act What;
    TPoint At; // client coordinates of the memo; Wait: {ms, 0}
    int Position;
};

class MemoScrollBarMouseTest : public MemoScrollTest {
  protected:
    // Plays `steps` on the focused `memo`, checking after each the bar's position (TopRow or
    // ScrollX) and that neither the caret nor the focus has moved.
    void Play(TMemo* memo, ScrollAxis axis, const std::vector<MouseStep>& steps) {
        memo->SetFocus();
        Run();
        const std::size_t caret = memo->CaretPos();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const MouseStep& s = steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            switch (s.What) {
            case Act::Press:
                Press(memo, s.At);
                break;
            case Act::Move:
                MoveTo(memo, s.At);
                break;
            case Act::Release:
                Release(memo, s.At);
                break;
            case Act::Wait:
                Wait(s.At.X);
                break;
            }
            const int position =
                axis == ScrollAxis::Vertical ? static_cast<int>(memo->TopRow()) : memo->ScrollX();
            EXPECT_EQ(position, s.Position);
            EXPECT_EQ(memo->CaretPos(), caret) << "the bar does not move the caret";
            EXPECT_TRUE(memo->Focused());
        }
    }
};

// A vertical bar 76 long of a memo showing 5 of 20 rows: arrows at y 2 to 17 and 62 to 77, a
// track from 18 to 61 and a thumb 11 long starting at 18 + 33 * top / 15 (rounded).
TEST_F(MemoScrollBarMouseTest, ArrowsAndTrackRepeatWhileHeldAndTheThumbDrags) {
    TMemo* memo = AddMemo(60, 80, ssVertical, 20);
    Show();
    const TPoint down{50, 70}, up{50, 10};
    Play(memo, ScrollAxis::Vertical,
         {
             {Act::Press, down, 1},
             {Act::Wait, {399, 0}, 1},
             {Act::Wait, {1, 0}, 2}, // the first repeat after 400 ms
             {Act::Wait, {49, 0}, 2},
             {Act::Wait, {1, 0}, 3}, // then every 50 ms
             {Act::Move, {20, 70}, 3},
             {Act::Wait, {100, 0}, 3}, // not while the pointer is off the arrow
             {Act::Move, down, 3},
             {Act::Wait, {50, 0}, 4},
             {Act::Release, down, 4},
             {Act::Wait, {1000, 0}, 4}, // the release stops the repeat
             {Act::Press, up, 3},
             {Act::Release, up, 3},
             {Act::Wait, {1000, 0}, 3},
             // The thumb at 25 to 35: a press below it pages by 5 rows toward the press until
             // the thumb reaches the pointer (top 13: 47 to 57).
             {Act::Press, {50, 56}, 8},
             {Act::Wait, {400, 0}, 13},
             {Act::Wait, {500, 0}, 13},
             {Act::Release, {50, 56}, 13},
             {Act::Press, {50, 20}, 8},
             {Act::Wait, {400, 0}, 3},
             {Act::Wait, {50, 0}, 0},
             {Act::Wait, {50, 0}, 0},
             {Act::Release, {50, 20}, 0},
             // The thumb at 18 to 28, taken 2 pixels below its top: its start follows the
             // pointer, the position nearest to it (33 pixels for 15 rows).
             {Act::Press, {50, 20}, 0},
             {Act::Move, {50, 31}, 5}, // 11 pixels: 5.0 rows
             {Act::Move, {50, 100}, 15},
             {Act::Move, {50, -50}, 0},
             {Act::Move, {50, 36}, 7}, // 16 pixels: 7.3 rows
             {Act::Release, {50, 36}, 7},
             {Act::Move, {50, 60}, 7},
         });
    TypeChar(U'x'); // typing brings the caret back into view
    EXPECT_EQ(memo->TopRow(), 0u);
    EXPECT_EQ(memo->Lines()[0], "xl0");
}

// Sideways an arrow scrolls by a digit's width (6 pixels), the track by the text area's width
// (92 pixels), up to the 241 pixels of the line and its caret.
TEST_F(MemoScrollBarMouseTest, TheHorizontalBarScrollsByACharacterAndByTheWidth) {
    TMemo* memo = Add<TMemo>(10, 10, 100, 40);
    memo->SetScrollBars(ssHorizontal);
    memo->SetText(std::string(40, '0'));
    Show();
    const TPoint right{90, 30};
    Play(memo, ScrollAxis::Horizontal,
         {
             {Act::Press, right, 6},
             {Act::Wait, {400, 0}, 12},
             {Act::Release, right, 12},
             {Act::Press, {70, 30}, 104}, // the thumb at 21 to 44
             {Act::Wait, {400, 0}, 149},  // the end: the thumb at 58 to 81
             {Act::Release, {70, 30}, 149},
             {Act::Press, {10, 30}, 143},
             {Act::Release, {10, 30}, 143},
         });
    PressKey(VK_HOME);
    EXPECT_EQ(memo->ScrollX(), 0);
}

// Pressing a bar changes neither the focus nor the caret, and a bar with nothing to scroll
// takes the press and does nothing.
TEST_F(MemoScrollBarMouseTest, ABarTakesThePressWithoutTheFocus) {
    TMemo* memo = AddMemo(60, 80, ssVertical, 20);
    TMemo* fits = Add<TMemo>(100, 10, 60, 80);
    fits->SetScrollBars(ssVertical);
    fits->SetText("all of it");
    Show();
    Press(memo, {50, 70});
    Release(memo, {50, 70});
    EXPECT_EQ(memo->TopRow(), 1u);
    EXPECT_FALSE(memo->Focused());
    Press(fits, {50, 70});
    Wait(1000);
    Release(fits, {50, 70});
    EXPECT_EQ(fits->TopRow(), 0u);
    EXPECT_EQ(fits->CaretPos(), 0u);
    EXPECT_FALSE(fits->Focused());
}

// The pressed arrow looks pushed while the pointer is on it.
TEST_F(MemoScrollTest, APressedArrowLooksPushedWhileThePointerIsOnIt) {
    TMemo* memo = AddMemo(60, 80, ssVertical, 20);
    Show();
    const TPoint arrow = memo->ClientToWindow({42, 62});
    Press(memo, {50, 70});
    EXPECT_TRUE(pixelart::Matches(Pixels(), arrow, DownArrowPressed));
    MoveTo(memo, {20, 70});
    EXPECT_TRUE(pixelart::Matches(Pixels(), arrow, DownArrow));
    MoveTo(memo, {50, 70});
    EXPECT_TRUE(pixelart::Matches(Pixels(), arrow, DownArrowPressed));
    Release(memo, {50, 70});
    EXPECT_TRUE(pixelart::Matches(Pixels(), arrow, DownArrow));
}

// --- The wheel ---

// Three rows a notch, with or without a bar; fractions of a notch add up; the caret stays.
TEST_F(MemoScrollTest, TheWheelScrollsThreeRowsANotch) {
    for (TScrollStyle bars : {ssNone, ssVertical}) {
        SCOPED_TRACE(static_cast<int>(bars));
        TMemo* memo = AddMemo(60, 80, bars, 20); // 5 of 20 rows in view
        Show();
        const TPoint over = memo->ClientToWindow({20, 20});
        const std::pair<int, std::size_t> turns[] = {
            {-120, 3}, {-60, 3}, {-60, 6}, {120, 3}, {-600, 15}, {1200, 0},
        };
        for (const auto& [delta, top] : turns) {
            Screen().Wheel(Window(), over.X, over.Y, delta);
            Run();
            EXPECT_EQ(memo->TopRow(), top) << "after " << delta;
        }
        EXPECT_EQ(memo->CaretPos(), 0u);
        Free(memo);
    }
}

// The wheel scrolls the memo under the pointer, though another has the focus, and not the
// focused one when the pointer is elsewhere.
TEST_F(MemoScrollTest, TheWheelScrollsTheMemoUnderThePointer) {
    TMemo* focused = AddMemo(60, 80, ssNone, 20);
    TMemo* other = Add<TMemo>(100, 10, 60, 80);
    other->SetLines(std::vector<std::string>(20, "a"));
    Show();
    focused->SetFocus();
    const TPoint over = other->ClientToWindow({20, 20});
    Screen().Wheel(Window(), over.X, over.Y, -120);
    Run();
    EXPECT_EQ(other->TopRow(), 3u);
    EXPECT_EQ(focused->TopRow(), 0u);
    Screen().Wheel(Window(), 250, 150, -120);
    Run();
    EXPECT_EQ(focused->TopRow(), 0u);
    EXPECT_EQ(other->TopRow(), 3u);
}

// --- What updates the bars ---

TEST_F(MemoScrollTest, TextSizeWrappingAndScrollBarsUpdateTheBars) {
    TMemo* memo = AddMemo(60, 80, ssVertical, 3);
    Show();
    EXPECT_FALSE(ThumbShown(memo, ScrollAxis::Vertical)) << "3 rows fit";
    memo->SetLines(std::vector<std::string>(12, "a"));
    Run();
    EXPECT_TRUE(ThumbShown(memo, ScrollAxis::Vertical)) << "5 of 12 rows in view";
    memo->SetHeight(180);
    Run();
    EXPECT_FALSE(ThumbShown(memo, ScrollAxis::Vertical)) << "13 rows in view";
    memo->SetHeight(80);
    memo->SetText("one two three four five six seven eight nine ten");
    Run();
    EXPECT_TRUE(ThumbShown(memo, ScrollAxis::Vertical)) << "wrapped into many rows";
    memo->SetWordWrap(false);
    Run();
    EXPECT_FALSE(ThumbShown(memo, ScrollAxis::Vertical)) << "one row";
    memo->SetWordWrap(true);
    memo->SetScrollBars(ssBoth);
    Run();
    EXPECT_TRUE(memo->WordWrap());
    EXPECT_FALSE(ThumbShown(memo, ScrollAxis::Vertical)) << "a horizontal bar: one row";
    EXPECT_TRUE(ThumbShown(memo, ScrollAxis::Horizontal));
    memo->SetScrollBars(ssNone);
    Run();
    EXPECT_EQ(memo->InnerRect(), Rect(2, 2, 58, 78));
    EXPECT_TRUE(memo->ScrollBarRect(ScrollAxis::Vertical).IsEmpty());
    EXPECT_TRUE(memo->ScrollBarRect(ScrollAxis::Horizontal).IsEmpty());
    for (int y = 2; y < 78; ++y)
        EXPECT_TRUE(Is(memo, 57, y, clWindow)) << "where the bar stood, row " << y;
}

} // namespace
