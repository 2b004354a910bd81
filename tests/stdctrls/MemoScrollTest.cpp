// The memo's scrolling: rows that do not wrap scroll sideways with the caret, the wheel, and
// what updates the scroll bars.
#include "MemoScrollFixture.h"

using namespace stdtest;
using platform::ScrollAxis;

namespace {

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
