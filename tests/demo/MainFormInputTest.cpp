// The main form driven as a user drives it: keys on VexoTrackBar1, Tab and Shift+Tab, dragging
// the thumb of VexoTrackBar3, the disabled VexoTrackBar2, the Close button's mnemonic and a
// window made too low for the left trackbars.
#include "DemoFixture.h"

#include <cctype>
#include <string>
#include <vector>

using namespace demotest;
using platform::MouseButtonId;

namespace {

// FocusedControl's result passes through here, so a null gives "(nothing)" instead of a crash, and
// a failed focus check prints control names rather than pointers.
std::string NameOf(const TComponent* c) {
    return c ? c->Name() : std::string("(nothing)");
}

// Shifts a rectangle from the trackbar's own coordinates to the window's, which the snapshots and
// MainPixels use. VexoTrackBar3 sits at x 120, so its thumb at 0..12 becomes 120..132.
TRect InWindow(const TVexoTrackBar& bar, const TRect& r) {
    const TPoint origin = bar.ClientToWindow({0, 0});
    return r.Offset(origin.X, origin.Y);
}

} // namespace

TEST_F(DemoProgram, TheArrowAndPageKeysStepVexoTrackBar1AndMoveOnlyItsThumb) {
    ShowMainForm();
    TVexoTrackBar* bar = Form1->VexoTrackBar1;
    // Position and ThumbTop are the state after the key. The steps build on each other: each
    // starts from the position the row before left, so a row cannot be moved or dropped alone. At
    // position 4 the thumb's top is 6 * 201 = 1206, div 10 = 120. End at position 2 expects 2
    // again: that key moves nothing.
    struct Step {
        int Key;
        const char* Name;
        int Position;
        int ThumbTop; // (10 - position) * 201 div 10: Max is at the top
    };
    // clang-format off
    const Step steps[] = {
        {VK_UP, "Up", 1, 180},          {VK_RIGHT, "Right", 2, 160},   {VK_PRIOR, "Page Up", 4, 120},
        {VK_DOWN, "Down", 3, 140},      {VK_LEFT, "Left", 2, 160},     {VK_NEXT, "Page Down", 0, 201},
        {VK_DOWN, "Down at Min", 0, 201}, {VK_HOME, "Home", 0, 201},   {VK_PRIOR, "Page Up", 2, 160},
        {VK_END, "End", 2, 160},        {VK_PRIOR, "Page Up", 4, 120},
    };
    // clang-format on
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        Keystroke(MainWindow(), s.Key);
        Settle();
        EXPECT_EQ(bar->Position(), s.Position);
        // Only the top varies: the large pointer is 24 wide and 16 high here, so 15 and 39 hold at
        // every position.
        EXPECT_EQ(TrackBarFields::ThumbRectOf(*bar), (TRect{15, s.ThumbTop, 39, s.ThumbTop + 16}));
        EXPECT_EQ(NameOf(FocusedControl(Form1)), "VexoTrackBar1");
    }
    // The moves left no trace: a full repaint draws the same picture, focus outline and all.
    const Snapshot moved(MainPixels());
    // The snapshot has to be taken before this call; it keeps the picture left by the partial
    // repaints for comparison with the full one.
    bar->Invalidate();
    Settle();
    EXPECT_TRUE(SameOutside(moved, MainPixels(), {}));
    EXPECT_EQ(Form1->VexoTrackBar2->Position(), 5) << "keys reach the focused trackbar only";
}

TEST_F(DemoProgram, TabAndShiftTabWalkTheControlsInTabOrderPassingOverVexoTrackBar2) {
    ShowMainForm();
    ASSERT_EQ(NameOf(FocusedControl(Form1)), "VexoTrackBar1");
    // Six controls take the focus, so the sixth Tab wraps round to VexoTrackBar1 and the seventh
    // leaves VexoTrackBar3 focused, where the backward walk begins.
    const std::vector<std::string> forward = {"VexoTrackBar3", "VexoTrackBar4", "Button1",
                                              "BitBtn1",       "VexoTrackBar5", "VexoTrackBar1",
                                              "VexoTrackBar3"};
    for (const std::string& expected : forward) {
        PressTab(MainWindow());
        Settle();
        EXPECT_EQ(NameOf(FocusedControl(Form1)), expected) << "Tab";
    }
    // The second press already crosses the wrap, from the first control in tab order back to the
    // last.
    const std::vector<std::string> backward = {"VexoTrackBar1", "VexoTrackBar5", "BitBtn1",
                                               "Button1",       "VexoTrackBar4", "VexoTrackBar3",
                                               "VexoTrackBar1"};
    for (const std::string& expected : backward) {
        PressTab(MainWindow(), platform::sbShiftKey);
        Settle();
        EXPECT_EQ(NameOf(FocusedControl(Form1)), expected) << "Shift+Tab";
    }
    // Both walks pass over the two buttons; focus alone must not click them, or Close would have
    // ended the program and About shown its box.
    EXPECT_FALSE(Application->Terminated());
    EXPECT_FALSE(AboutBox->Visible());
}

TEST_F(DemoProgram, DraggingTheThumbOfVexoTrackBar3ChangesNoPixelButTheThumbs) {
    ShowMainForm();
    TVexoTrackBar* bar = Form1->VexoTrackBar3;
    PressTab(MainWindow()); // the focus outline moves there first; the drag itself repaints nothing
    Settle();
    ASSERT_EQ(NameOf(FocusedControl(Form1)), "VexoTrackBar3");
    const Snapshot before(MainPixels());
    const TRect start = InWindow(*bar, TrackBarFields::ThumbRectOf(*bar));
    ASSERT_EQ(start, (TRect{120, 16, 132, 34}));
    // Height 25 lies inside the thumb's rows 16..34, so only x matters to the drag.
    auto at = [&](int x) { return bar->ClientToWindow({x, 25}); };

    Screen().MouseDown(MainWindow(), MouseButtonId::Left, at(6).X, at(6).Y);
    Settle();
    EXPECT_TRUE(bar->Tracking());
    // The press is at the thumb's middle, where (6 + 6) * 10 div 287 is still 0, so grabbing does
    // not move it.
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_TRUE(SameOutside(before, MainPixels(), {})) << "grabbing the thumb draws nothing";

    struct Move {
        int X;        // pointer, in the trackbar
        int Position; // Min + (x + 6) * 10 div 287, clamped
        int ThumbLeft;
    };
    // 60 gives 660 div 287 = 2, and the thumb goes to 2 * 287 div 10 = 57. 400 gives 14, clamped
    // to 10. 138 is the first x to give 5, as 1440 div 287 = 5 while 137 gives 1430 div 287 = 4.
    const Move moves[] = {{60, 2, 57}, {400, 10, 287}, {-50, 0, 0}, {138, 5, 143}};
    for (const Move& m : moves) {
        SCOPED_TRACE("pointer at x " + std::to_string(m.X));
        // 400 and -50 lie outside the 299 pixel wide trackbar, the latter over VexoTrackBar2, yet
        // the moves must still reach the bar being dragged.
        Screen().MouseMove(MainWindow(), at(m.X).X, at(m.X).Y);
        Settle();
        EXPECT_EQ(bar->Position(), m.Position);
        const TRect thumb = InWindow(*bar, TrackBarFields::ThumbRectOf(*bar));
        EXPECT_EQ(thumb, (TRect{120 + m.ThumbLeft, 16, 132 + m.ThumbLeft, 34}));
        // Only the starting place and the present one may differ. Places visited in between are
        // not excepted, so each must have been restored when the thumb left it.
        EXPECT_TRUE(SameOutside(before, MainPixels(), {start, thumb}));
    }
    Screen().MouseUp(MainWindow(), MouseButtonId::Left, at(138).X, at(138).Y);
    Settle();
    EXPECT_FALSE(bar->Tracking());
    EXPECT_EQ(bar->Position(), 5);

    // No trace: a full repaint gives the same picture, focus outline and all.
    const Snapshot dragged(MainPixels());
    bar->Invalidate();
    Settle();
    EXPECT_TRUE(SameOutside(dragged, MainPixels(), {}));
}

TEST_F(DemoProgram, VexoTrackBar2TakesNeitherTheMouseNorTheKeyboard) {
    ShowMainForm();
    TVexoTrackBar* bar = Form1->VexoTrackBar2;
    const Snapshot before(MainPixels());
    // The thumb is at (17, 103, 37, 113), so (27, 108) is its middle; (27, 40) and (27, 180) hit
    // the track above and below it.
    auto at = [&](int x, int y) { return bar->ClientToWindow({x, y}); };
    // A press on its thumb and a drag, then presses above and below the thumb.
    Screen().MouseDown(MainWindow(), MouseButtonId::Left, at(27, 108).X, at(27, 108).Y);
    Screen().MouseMove(MainWindow(), at(27, 30).X, at(27, 30).Y);
    Screen().MouseUp(MainWindow(), MouseButtonId::Left, at(27, 30).X, at(27, 30).Y);
    Screen().Click(MainWindow(), MouseButtonId::Left, at(27, 40).X, at(27, 40).Y);
    Screen().Click(MainWindow(), MouseButtonId::Left, at(27, 180).X, at(27, 180).Y);
    Settle();
    EXPECT_EQ(bar->Position(), 5);
    EXPECT_FALSE(bar->Tracking());
    EXPECT_EQ(NameOf(FocusedControl(Form1)), "VexoTrackBar1");
    EXPECT_TRUE(SameOutside(before, MainPixels(), {}));
}

TEST_F(DemoProgram, TheAboutButtonHasNoMnemonic) {
    int showings = 0;
    AboutBox->SetOnShow([&](TObject*) { ++showings; });
    ShowMainForm();
    // The character is a plain 'a' both times; only the Alt state differs.
    for (std::uint32_t shift : {0u, static_cast<std::uint32_t>(platform::sbAltKey)}) {
        Keystroke(MainWindow(), 'A', U'a', shift);
        Settle();
    }
    EXPECT_EQ(showings, 0);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(Form1->Visible());
}

// "&Close" has the mnemonic C: the trackbars want arrows only and the buttons no characters, so
// the form offers the character to its buttons, with or without Alt.
struct CloseKey {
    // Used in the failure message and, stripped to letters and digits, as the test's name, so
    // labels must still differ after stripping.
    const char* Label;
    // 3 lands on the About button, 4 on Close and 5 on VexoTrackBar5, since VexoTrackBar2 is
    // passed over.
    int Tabs; // from VexoTrackBar1
    std::uint32_t Shift;
    char32_t Typed;
};

class CloseMnemonic : public DemoProgram, public ::testing::WithParamInterface<CloseKey> {};

TEST_P(CloseMnemonic, TheCKeyClicksCloseAndEndsTheProgram) {
    const CloseKey& key = GetParam();
    int showings = 0;
    AboutBox->SetOnShow([&](TObject*) { ++showings; });
    // The Tabs and the key are separate steps, so the focus is moved before the C is sent.
    const bool endedByItself = RunProgram({
        [&] {
            for (int i = 0; i < key.Tabs; ++i)
                PressTab(MainWindow());
        },
        [&] { Keystroke(MainWindow(), 'C', key.Typed, key.Shift); },
    });
    EXPECT_TRUE(endedByItself) << "the program went on running after " << key.Label;
    EXPECT_TRUE(Application->Terminated());
    // Matters most with three Tabs, when the About button has the focus and must not take the key
    // as its own click.
    EXPECT_EQ(showings, 0);
}

INSTANTIATE_TEST_SUITE_P(
    DemoProgram, CloseMnemonic,
    ::testing::Values(CloseKey{"c on VexoTrackBar1", 0, 0, U'c'},
                      CloseKey{"Alt+C on VexoTrackBar1", 0, platform::sbAltKey, U'c'},
                      CloseKey{"Shift+C on VexoTrackBar3", 1, platform::sbShiftKey, U'C'},
                      CloseKey{"c on VexoTrackBar4", 2, 0, U'c'},
                      CloseKey{"c on the About button", 3, 0, U'c'},
                      CloseKey{"Alt+C on the Close button", 4, platform::sbAltKey, U'c'},
                      CloseKey{"c on VexoTrackBar5", 5, 0, U'c'}),
    [](const ::testing::TestParamInfo<CloseKey>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "Alt+C on
        // VexoTrackBar1" becomes "AltConVexoTrackBar1".
        std::string name;
        for (const char* p = info.param.Label; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST_F(DemoProgram, ClickingCloseEndsTheProgram) {
    const bool endedByItself = RunProgram({[&] { ClickOn(*Form1->BitBtn1); }});
    EXPECT_TRUE(endedByItself);
    EXPECT_TRUE(Application->Terminated());
}

// The left-aligned trackbars take the client area's height; their orientation follows their
// shape: lower than wide turns them horizontal, square leaves them, higher turns them back.
TEST_F(DemoProgram, AClientAreaLowerThan55PixelsTurnsTheLeftTrackBarsHorizontal) {
    ShowMainForm();
    struct Case {
        int Height;
        TOrientation Orientation;
    };
    // The order counts: 55 comes once after vertical and once after horizontal, showing that a
    // square keeps whichever orientation it had. The last row returns to the starting height.
    const Case cases[] = {{55, toVertical},
                          {54, toHorizontal},
                          {55, toHorizontal},
                          {56, toVertical},
                          {217, toVertical}};
    for (const Case& c : cases) {
        SCOPED_TRACE("client height " + std::to_string(c.Height));
        // The width stays at 427, so nothing but the height can cause a change.
        Screen().UserResize(MainWindow(), 427, c.Height);
        Settle();
        EXPECT_EQ(Form1->ClientHeight(), c.Height);
        for (TVexoTrackBar* bar : {Form1->VexoTrackBar1, Form1->VexoTrackBar2}) {
            SCOPED_TRACE(bar->Name());
            EXPECT_EQ(bar->Height(), c.Height);
            EXPECT_EQ(bar->Width(), 55);
            EXPECT_EQ(bar->Orientation(), c.Orientation);
        }
        // The remaining controls are not aligned and keep their bounds, even where the client area
        // no longer reaches them.
        EXPECT_EQ(Form1->VexoTrackBar3->BoundsRect(), (TRect{120, 0, 419, 50}));
        EXPECT_EQ(Form1->VexoTrackBar4->BoundsRect(), (TRect{128, 66, 411, 137}));
        EXPECT_EQ(Form1->VexoTrackBar5->BoundsRect(), (TRect{122, 155, 329, 205}));
        EXPECT_EQ(Form1->Button1->BoundsRect(), (TRect{344, 154, 419, 179}));
        EXPECT_EQ(Form1->BitBtn1->BoundsRect(), (TRect{344, 186, 419, 211}));
        if (c.Height == 54) {
            // 55 x 54: the large pointer for ticks above, 16 x 24; the raised rectangle 10 x 20.
            TVexoTrackBar* first = Form1->VexoTrackBar1;
            TVexoTrackBar* second = Form1->VexoTrackBar2;
            // Half the 16 pixel thumb is kept free at each end, giving 8 and 55 - 8 = 47; across,
            // (54 - 10) div 2 = 22.
            EXPECT_EQ(TrackBarFields::TrackRectOf(*first), (TRect{8, 22, 47, 32}));
            EXPECT_EQ(TrackBarFields::ThumbRectOf(*first), (TRect{0, 15, 16, 39}));
            EXPECT_EQ(TrackBarFields::TrackRectOf(*second), (TRect{10, 22, 45, 32}));
            // Position 5 is kept through the turn: travel is 55 - 2 * 5 - 10 = 35, so the left is
            // 5 + 5 * 35 div 10 = 22.
            EXPECT_EQ(TrackBarFields::ThumbRectOf(*second), (TRect{22, 17, 32, 37}));
            // The track is drawn across: the black top of its lowered bevel right of the thumb.
            for (int x = 16; x < 47; ++x) {
                // The scan starts at 16, just past the thumb at 0..16, and runs along the track's
                // top row, 22.
                const TPoint p = first->ClientToWindow({x, 22});
                EXPECT_EQ(MainPixels().At(p.X, p.Y), ColorToPixel(clBlack)) << "x " << x;
            }
        }
        // Back at full height, track and thumb must match the geometry the form starts with, so
        // turning there and back leaves nothing behind.
        if (c.Height == 217) {
            EXPECT_EQ(TrackBarFields::TrackRectOf(*Form1->VexoTrackBar1), (TRect{22, 8, 32, 209}));
            EXPECT_EQ(TrackBarFields::ThumbRectOf(*Form1->VexoTrackBar1),
                      (TRect{15, 201, 39, 217}));
            EXPECT_EQ(TrackBarFields::TrackRectOf(*Form1->VexoTrackBar2), (TRect{22, 10, 32, 207}));
            EXPECT_EQ(TrackBarFields::ThumbRectOf(*Form1->VexoTrackBar2),
                      (TRect{17, 103, 37, 113}));
        }
    }
}
