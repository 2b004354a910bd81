// The memo's scroll bars: their looks by the rule in each configuration, and the mouse on them.
#include "MemoScrollFixture.h"

using namespace stdtest;
using platform::ScrollAxis;
using platform::ScrollPart;

namespace {

// --- The look of the bars ---

// Pictures by the rule: a bar's arrow buttons and its thumb are push-button faces, 16 pixels
// across; an arrow carries a triangle of rows 1, 3, 5 and 7 pixels wide from its tip, in the
// middle of the button.

pixelart::Picture Transposed(const pixelart::Picture& p) {
    pixelart::Picture t(p[0].size(), std::string(p.size(), '?'));
    for (std::size_t y = 0; y < p.size(); ++y)
        for (std::size_t x = 0; x < p[y].size(); ++x)
            t[x][y] = p[y][x];
    return t;
}

// A raised face `length` long: white above and left, black below and right, gray inside those;
// drawn vertical, transposed for a horizontal bar.
pixelart::Picture RaisedFace(int length) {
    pixelart::Picture face(length, "WSSSSSSSSSSSSSGK");
    face[0] = "WWWWWWWWWWWWWWWK";
    face[length - 2] = "WGGGGGGGGGGGGGGK";
    face[length - 1] = "KKKKKKKKKKKKKKKK";
    return face;
}

// Pushed: a black ring and a gray one inside it.
pixelart::Picture PushedFace() {
    pixelart::Picture face(16, "KGSSSSSSSSSSSSGK");
    face[0] = face[15] = "KKKKKKKKKKKKKKKK";
    face[1] = face[14] = "KGGGGGGGGGGGGGGK";
    return face;
}

// `face` with `glyph` laid on it at `at` ('.' leaves the face).
pixelart::Picture WithGlyph(pixelart::Picture face, const pixelart::Picture& glyph, TPoint at) {
    for (std::size_t y = 0; y < glyph.size(); ++y)
        for (std::size_t x = 0; x < glyph[y].size(); ++x)
            if (glyph[y][x] != '.') face[at.Y + y][at.X + x] = glyph[y][x];
    return face;
}

// clang-format off
const pixelart::Picture UpTriangle = {
    "...K...",
    "..KKK..",
    ".KKKKK.",
    "KKKKKKK",
};
const pixelart::Picture DownTriangle = {
    "KKKKKKK",
    ".KKKKK.",
    "..KKK..",
    "...K...",
};
// Disabled: embossed, white a pixel down and to the right under gray.
const pixelart::Picture UpTriangleEmbossed = {
    "...G....",
    "..GGG...",
    ".GGGGG..",
    "GGGGGGG.",
    ".WWWWWWW",
};
const pixelart::Picture DownTriangleEmbossed = {
    "GGGGGGG.",
    ".GGGGGWW",
    "..GGGWW.",
    "...GWW..",
    "....W...",
};
// clang-format on

// The triangle's tip or base row stands 6 pixels along the button, its middle 7 across.
const pixelart::Picture UpArrow = WithGlyph(RaisedFace(16), UpTriangle, {4, 6});
const pixelart::Picture DownArrow = WithGlyph(RaisedFace(16), DownTriangle, {4, 6});
const pixelart::Picture LeftArrow = WithGlyph(RaisedFace(16), Transposed(UpTriangle), {6, 4});
const pixelart::Picture RightArrow = WithGlyph(RaisedFace(16), Transposed(DownTriangle), {6, 4});
// Pressed, the triangle a pixel down and to the right.
const pixelart::Picture DownArrowPressed = WithGlyph(PushedFace(), DownTriangle, {5, 7});
const pixelart::Picture UpArrowDisabled = WithGlyph(RaisedFace(16), UpTriangleEmbossed, {4, 6});
const pixelart::Picture DownArrowDisabled = WithGlyph(RaisedFace(16), DownTriangleEmbossed, {4, 6});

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
    // clang-format off
    const Case cases[] = {
        {"none", ssNone, 60, 80, nine, 26, true, {}, {}, {}, {}},
        {"vertical at the start", ssVertical, 60, 80, nine, 0, true,
         Rect(42, 2, 58, 78), {16, 40}, {}, {}},
        // The caret on row 6: rows 2 to 6 in view, the thumb at 16 + 20 * 2 / 4.
        {"vertical in the middle", ssVertical, 60, 80, nine, 18, true,
         Rect(42, 2, 58, 78), {26, 50}, {}, {}},
        {"vertical at the end", ssVertical, 60, 80, nine, 26, true,
         Rect(42, 2, 58, 78), {36, 60}, {}, {}},
        // 44 * 5 / 100 is less than the least length of 8.
        {"vertical with a thumb of the least length", ssVertical, 60, 80,
         std::vector<std::string>(100, "a"), 0, true,
         Rect(42, 2, 58, 78), {16, 24}, {}, {}},
        // 64 * 92 / 241 = 24.
        {"horizontal at the start", ssHorizontal, 100, 40, {longLine}, 0, true,
         {}, {}, Rect(2, 22, 98, 38), {16, 40}},
        // End: 240 - 91 + 23 = 172 scrolled, 264 in all, a thumb 64 * 92 / 264 = 22 at the end.
        {"horizontal at the end", ssHorizontal, 100, 40, {longLine}, 40, true,
         {}, {}, Rect(2, 22, 98, 38), {58, 80}},
        // 28 * 4 / 9 = 12 and 48 * 76 / 241 = 15.
        {"both", ssBoth, 100, 80, longLines, 0, true,
         Rect(82, 2, 98, 62), {16, 28}, Rect(2, 62, 82, 78), {16, 31}},
        {"both with all in view", ssBoth, 100, 80, {"short"}, 0, true,
         Rect(82, 2, 98, 62), {}, Rect(2, 62, 82, 78), {}},
        {"vertical of a disabled memo", ssVertical, 60, 80, nine, 0, false,
         Rect(42, 2, 58, 78), {}, {}, {}},
    };
    // clang-format on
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
        if (c.Bars == ssNone) {
            // Where bars would stand, beside the short lines, the window colour up to the border.
            EXPECT_TRUE(pixelart::Matches(Pixels(), memo->ClientToWindow({42, 2}),
                                          pixelart::Picture(76, std::string(16, 'W'))));
            EXPECT_TRUE(pixelart::Matches(Pixels(), memo->ClientToWindow({20, 62}),
                                          pixelart::Picture(16, std::string(38, 'W'))));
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

} // namespace
