// Keys, mouse, focus and the platform's notifications, driven through the headless screen.
#include "TrackbarProbe.h"
#include "platform/graphics/Exceptions.h"

namespace {

using platform::MouseButtonId;

// Input is sent to the form's window, and the platform decides which control receives it; keys
// therefore need the bar to have the focus. Key, Press, Move and Release then call Idle, where
// pending repaints are done, so a test can read positions and count painting calls straight
// afterwards. Mouse coordinates are those of the window and equal the control's own where it
// stands in the top left corner.
class TrackbarInput : public TrackbarWindowTest {
  protected:
    platform::HeadlessScreen& Screen() {
        // The cast is unchecked, so these tests need the desktop to be running on the headless
        // screen.
        return static_cast<platform::HeadlessScreen&>(platform::Desktop::Instance().GetScreen());
    }
    platform::WindowId Window() const { return FForm->WindowHandle(); }

    void Key(int vk) {
        Screen().PressKey(Window(), vk);
        Idle();
    }
    void Press(int x, int y, MouseButtonId button = MouseButtonId::Left) {
        Screen().MouseDown(Window(), button, x, y);
        Idle();
    }
    void Move(int x, int y) {
        Screen().MouseMove(Window(), x, y);
        Idle();
    }
    void Release(int x, int y, MouseButtonId button = MouseButtonId::Left) {
        Screen().MouseUp(Window(), button, x, y);
        Idle();
    }
    // A vertical 55 x 217 control, with the other defaults, at `position`.
    ProbeTrackBar& ShowVertical(int position) {
        return Show(55, 217, clBtnFace, [position](ProbeTrackBar& b) {
            b.SetOrientation(toVertical);
            b.SetPosition(position);
        });
    }
};

// DLGC_WANTARROWS keeps the arrow keys from being used to move between controls. The comparison is
// exact, so the answer may carry no other flag.
TEST_F(TrackbarInput, WantsTheArrowKeys) {
    Show();
    EXPECT_EQ(FBar->Perform(WM_GETDLGCODE), DLGC_WANTARROWS);
}

// The positions build on each other from 0, with a small step of 1 and a large one of 2: right and
// up give 1 and 2, Page Down 4, Page Up 2, left and down 1 and 0.
TEST_F(TrackbarInput, KeysStepAHorizontalControlInTurn) {
    Show();
    FBar->SetFocus();
    std::vector<int> positions;
    for (int vk : {VK_RIGHT, VK_UP, VK_NEXT, VK_PRIOR, VK_LEFT, VK_DOWN}) {
        Key(vk);
        positions.push_back(FBar->Position());
    }
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 4, 2, 1, 0}));
}

struct KeyCase {
    const char* Name;
    TOrientation Orientation;
    int Key;
    int Expected; // from Position 5
};

class TrackbarKey : public TrackbarInput, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TrackbarKey, StepsFromTheCurrentPosition) {
    const KeyCase& c = GetParam();
    if (c.Orientation == toVertical)
        ShowVertical(5);
    else
        Show(150, 50, clBtnFace, [](ProbeTrackBar& b) { b.SetPosition(5); });
    FBar->SetFocus();
    Idle();
    // Taking the focus repaints the whole control, so that paint is finished and forgotten first;
    // a DrawTrack counted below can then only come from the key.
    FBar->ClearCalls();
    Key(c.Key);
    EXPECT_EQ(FBar->Position(), c.Expected);
    EXPECT_EQ(FBar->CountOf("DrawTrack"), 0); // the thumb alone moves
}

// Orientation turns the page keys round: Page Up gives 5 - 2 = 3 on a horizontal control and 5 + 2
// = 7 on a vertical one. The arrows keep their meaning, up and right adding 1, left and down
// taking 1 away. Home, End and the letter change nothing.
INSTANTIATE_TEST_SUITE_P(
    BothOrientations, TrackbarKey,
    ::testing::Values(
        KeyCase{"HPageUp", toHorizontal, VK_PRIOR, 3},
        KeyCase{"HPageDown", toHorizontal, VK_NEXT, 7}, KeyCase{"HLeft", toHorizontal, VK_LEFT, 4},
        KeyCase{"HUp", toHorizontal, VK_UP, 6}, KeyCase{"HRight", toHorizontal, VK_RIGHT, 6},
        KeyCase{"HDown", toHorizontal, VK_DOWN, 4}, KeyCase{"HHome", toHorizontal, VK_HOME, 5},
        KeyCase{"HEnd", toHorizontal, VK_END, 5}, KeyCase{"HLetter", toHorizontal, 'A', 5},
        KeyCase{"VPageUp", toVertical, VK_PRIOR, 7}, KeyCase{"VPageDown", toVertical, VK_NEXT, 3},
        KeyCase{"VLeft", toVertical, VK_LEFT, 4}, KeyCase{"VUp", toVertical, VK_UP, 6},
        KeyCase{"VRight", toVertical, VK_RIGHT, 6}, KeyCase{"VDown", toVertical, VK_DOWN, 4},
        KeyCase{"VHome", toVertical, VK_HOME, 5}, KeyCase{"VEnd", toVertical, VK_END, 5}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TrackbarInput, PageUpMovesAVerticalThumbUp) {
    ShowVertical(5);
    FBar->SetFocus();
    const int top = FBar->ThumbRect().Top;
    Key(VK_PRIOR);
    EXPECT_LT(FBar->ThumbRect().Top, top);
}

// The step is taken before the handler runs, so the handler reads 1 and then 2, and setting the
// key to 0 comes too late to stop it.
TEST_F(TrackbarInput, OnKeyDownSeesTheSteppedValueAndCannotUndoIt) {
    Show();
    std::vector<int> seen;
    FBar->SetOnKeyDown([&](TObject*, std::uint16_t& key, TShiftState) {
        seen.push_back(FBar->Position());
        key = 0;
    });
    FBar->SetFocus();
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(FBar->Position(), 2);
}

TEST_F(TrackbarInput, StepsSaturateAtTheEndsOfTheIntegerRange) {
    Show();
    // Max is raised before the position, which would otherwise lie beyond it. The step then asks
    // for 0x7FFFFFFE + 0x7FFFFFFF, more than a 32-bit int can hold, and has to end at Max instead
    // of wrapping to a negative value.
    FBar->SetMax(0x7FFFFFFF);
    FBar->SetPosition(0x7FFFFFFF - 1);
    FBar->SetSmallChange(0x7FFFFFFF);
    FBar->SetFocus();
    Key(VK_RIGHT);
    EXPECT_EQ(FBar->Position(), 0x7FFFFFFF);
}

// With LargeChange 0, Page Down and a press to the right of the thumb both add nothing. With -2,
// Page Down gives 5 + (-2) = 3.
TEST_F(TrackbarInput, ZeroLargeChangePagesNowhereAndANegativeOnePagesBack) {
    Show(150, 50, clBtnFace, [](ProbeTrackBar& b) { b.SetPosition(5); });
    FBar->SetFocus();
    FBar->SetLargeChange(0);
    Key(VK_NEXT);
    Press(140, 25);
    Release(140, 25);
    EXPECT_EQ(FBar->Position(), 5);
    FBar->SetLargeChange(-2);
    Key(VK_NEXT);
    EXPECT_EQ(FBar->Position(), 3);
}

// Left presses on a control painted once. The thumb of a horizontal control is (5, 15, 15, 35);
// of the vertical 55 x 217 one at Position 5, (17, 103, 37, 113).
struct PressCase {
    const char* Name;
    bool Vertical;
    int X, Y;
    int Position;
    bool Tracking;
};

class TrackbarPress : public TrackbarInput, public ::testing::WithParamInterface<PressCase> {};

TEST_P(TrackbarPress, PagesBesideTheThumbAndGrabsIt) {
    const PressCase& c = GetParam();
    if (c.Vertical)
        ShowVertical(5);
    else
        Show();
    Press(c.X, c.Y);
    EXPECT_EQ(FBar->Position(), c.Position);
    EXPECT_EQ(FBar->Tracking(), c.Tracking);
    EXPECT_TRUE(FBar->Focused());
}

// The left and top edges belong to the thumb, the right and bottom ones do not: (5, 15) grabs it
// and x = 15 does not. That column does not page either, nor does a press above or below a
// horizontal thumb within its columns. To the left, paging down from 0 is held at 0. On the
// vertical control a press below gives 5 - 2 = 3 and one above gives 5 + 2 = 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackbarPress,
    ::testing::Values(PressCase{"RightOfThumb", false, 50, 25, 2, false},
                      PressCase{"ColumnJustPastThumb", false, 15, 25, 0, false},
                      PressCase{"AboveThumb", false, 10, 5, 0, false},
                      PressCase{"BelowThumb", false, 10, 40, 0, false},
                      PressCase{"OnThumb", false, 10, 20, 0, true},
                      PressCase{"OnThumbCorner", false, 5, 15, 0, true},
                      PressCase{"LeftOfThumbClamps", false, 2, 25, 0, false},
                      PressCase{"BelowVerticalThumb", true, 27, 150, 3, false},
                      PressCase{"AboveVerticalThumb", true, 27, 50, 7, false},
                      PressCase{"RowJustPastVerticalThumb", true, 27, 113, 5, false},
                      PressCase{"BesideVerticalThumb", true, 5, 108, 5, false},
                      PressCase{"OnVerticalThumb", true, 27, 112, 5, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// The column alone sets the value, and the pointer may leave the window: -20 gives 0 and 400 gives
// 10, while rows -300 and 900 make no difference. The release is not mapped, so (500, 500) leaves
// the value at 1, and a later move does nothing.
TEST_F(TrackbarInput, DraggingFollowsThePointerPastBothEndsUntilTheRelease) {
    Show();
    Press(10, 20);
    std::vector<int> positions;
    for (TPoint p :
         {TPoint{60, 25}, TPoint{-20, 25}, TPoint{400, 25}, TPoint{60, -300}, TPoint{8, 900}}) {
        Move(p.X, p.Y);
        positions.push_back(FBar->Position());
    }
    EXPECT_EQ(positions, (std::vector<int>{5, 0, 10, 5, 1}));
    Release(500, 500);
    EXPECT_FALSE(FBar->Tracking());
    EXPECT_EQ(FBar->Position(), 1);
    Move(60, 25);
    EXPECT_EQ(FBar->Position(), 1);
}

// Rows count from the top but values from the bottom: rows 250 and 192 give 0 and row -50 gives
// 10. Row 98, ten pixels above the press, still gives 5.
TEST_F(TrackbarInput, DraggingAVerticalThumbMapsTheRowAndIgnoresTheColumn) {
    ShowVertical(5);
    Press(27, 108);
    std::vector<int> positions;
    for (TPoint p : {TPoint{27, 98}, TPoint{-80, 250}, TPoint{300, -50}, TPoint{27, 192}}) {
        Move(p.X, p.Y);
        positions.push_back(FBar->Position());
    }
    EXPECT_EQ(positions, (std::vector<int>{5, 0, 10, 0}));
}

TEST_F(TrackbarInput, DraggingMovesOnlyTheThumb) {
    Show();
    Press(10, 20);
    FBar->ClearCalls();
    Move(60, 25);
    EXPECT_EQ(FBar->Calls, (std::vector<std::string>{"DrawThumb", "Change"}));
}

// Losing the capture is no undo: the value dragged to, 5, stays, and the bar does not return to
// the 0 it had at the press.
TEST_F(TrackbarInput, CancellingTheCaptureEndsTrackingWhereTheThumbIs) {
    Show();
    Press(10, 20);
    Move(60, 25);
    platform::Desktop::Instance().CancelCapture();
    Idle();
    EXPECT_FALSE(FBar->Tracking());
    EXPECT_EQ(FBar->Position(), 5);
}

TEST_F(TrackbarInput, RightAndMiddlePressesOnlyTakeTheFocus) {
    for (MouseButtonId button : {MouseButtonId::Right, MouseButtonId::Middle}) {
        Show();
        FBar->ClearCalls();
        Press(10, 20, button);  // on the thumb
        Press(100, 25, button); // beside it
        EXPECT_TRUE(FBar->Focused());
        EXPECT_FALSE(FBar->Tracking());
        EXPECT_EQ(FBar->Position(), 0);
        Free(FForm);
        // The form has just been freed, so the pointer is cleared before the next Show or the
        // fixture's clean-up can meet it.
        FForm = nullptr;
    }
}

TEST_F(TrackbarInput, OnlyTheLeftReleaseEndsTracking) {
    Show();
    std::vector<bool> trackingInHandler;
    FBar->SetOnMouseUp([&](TObject*, TMouseButton, TShiftState, int, int) {
        trackingInHandler.push_back(FBar->Tracking());
    });
    Press(10, 20);
    Press(10, 20, MouseButtonId::Right);
    Release(10, 20, MouseButtonId::Right);
    EXPECT_TRUE(FBar->Tracking());
    Press(100, 25); // a further left press while tracking pages nothing
    EXPECT_EQ(FBar->Position(), 0);
    Release(100, 25);
    EXPECT_FALSE(FBar->Tracking());
    // The first entry is the right release in the middle of the drag. The second is the left one,
    // where the handler still reads true because tracking ends only after it has run.
    EXPECT_EQ(trackingInHandler, (std::vector<bool>{true, true}));
}

// The full click pages from 0 to 2, and the second press, which arrives as a double click, pages
// again to 4.
TEST_F(TrackbarInput, DoubleClickBesideTheThumbPagesTwice) {
    Show();
    Screen().Click(Window(), MouseButtonId::Left, 100, 25);
    Screen().DoubleClickPress(Window(), MouseButtonId::Left, 100, 25);
    Screen().MouseUp(Window(), MouseButtonId::Left, 100, 25);
    Idle();
    EXPECT_EQ(FBar->Position(), 4);
}

// With DragMode dmAutomatic the drag takes the left press: the thumb is never grabbed, and
// a press released within the drag's threshold pages as an ordinary click does, on release.
TEST_F(TrackbarInput, AnAutomaticDragTakesTheLeftPressFromTheThumb) {
    // In the first two cases the pointer travels 50 and 20 pixels and a drag starts; in the others
    // it moves at most 4 along either axis and none does. The release then acts as a click, which
    // beside the thumb pages from 0 to 2 and on the thumb changes nothing.
    const struct {
        const char* Name;
        TPoint Press, MovedTo;
        int Position; // after the release
        int StartedDrags;
    } cases[] = {
        {"dragged from the thumb", {10, 20}, {60, 25}, 0, 1},
        {"dragged from beside the thumb", {100, 25}, {100, 5}, 0, 1},
        {"clicked beside the thumb", {50, 25}, {52, 27}, 2, 0},
        {"clicked on the thumb", {10, 20}, {14, 20}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Show();
        FBar->SetDragMode(dmAutomatic);
        int started = 0;
        FBar->SetOnStartDrag([&](TObject*, TObject*&) { ++started; });
        Press(c.Press.X, c.Press.Y);
        Move(c.MovedTo.X, c.MovedTo.Y);
        EXPECT_TRUE(FBar->Dragging()); // waiting or started, the press is the drag's
        EXPECT_FALSE(FBar->Tracking());
        EXPECT_EQ(FBar->Position(), 0);
        Release(c.MovedTo.X, c.MovedTo.Y);
        EXPECT_FALSE(FBar->Dragging());
        EXPECT_FALSE(FBar->Tracking());
        EXPECT_EQ(FBar->Position(), c.Position);
        EXPECT_EQ(started, c.StartedDrags);
        Free(FForm);
        FForm = nullptr;
    }
}

TEST_F(TrackbarInput, FocusChangesRepaintTheWholeControl) {
    Show();
    FBar->SetFocus();
    // The request is recorded at once, while the painting waits for Idle. Show must leave an empty
    // call list for this count to hold.
    EXPECT_EQ(FBar->CountOf("Invalidate"), 1);
    Idle();
    EXPECT_EQ(FBar->CountOf("DrawTrack"), 1);
    FBar->ClearCalls();
    FForm->SetActiveControl(nullptr);
    EXPECT_EQ(FBar->CountOf("Invalidate"), 1);
}

TEST_F(TrackbarInput, DisablingRepaintsWithTheDisabledLookAndDropsTheFocus) {
    Show();
    FBar->SetFocus();
    Idle();
    FBar->ClearCalls();
    FBar->SetEnabled(false);
    EXPECT_FALSE(FBar->Focused());
    // Losing the focus asks for a repaint too, so more than one request may be recorded; they
    // still end in a single paint.
    EXPECT_GE(FBar->CountOf("Invalidate"), 1);
    Idle();
    EXPECT_EQ(FBar->CountOf("DrawTrack"), 1);
    EXPECT_THROW(FBar->SetFocus(), EInvalidOperation);
}

// Switching the 3-D look on forces the 3-D track and a raised rectangle thumb.
struct Ctl3DCase {
    const char* Name;
    TTrackStyle Track;
    TThumbStyle Thumb;
    TThumbStyle ExpectedThumb;
};

class TrackbarCtl3D : public ::testing::TestWithParam<Ctl3DCase> {};

TEST_P(TrackbarCtl3D, ForcesTheStylesOnlyWhenSwitchedOn) {
    const Ctl3DCase& c = GetParam();
    ProbeTrackBar* bar = Create<ProbeTrackBar>(nullptr);
    bar->SetTrackStyle(c.Track);
    bar->SetThumbStyle(c.Thumb);
    bar->SetCtl3D(true);
    EXPECT_EQ(bar->TrackStyle(), trLowered);
    EXPECT_EQ(bar->ThumbStyle(), c.ExpectedThumb);
    // Styles written while the look is on are kept, and switching it off neither forces styles nor
    // brings back the earlier ones.
    bar->SetTrackStyle(trRaised);
    bar->SetThumbStyle(tsLoweredRectangle);
    bar->SetCtl3D(false);
    EXPECT_EQ(bar->TrackStyle(), trRaised);
    EXPECT_EQ(bar->ThumbStyle(), tsLoweredRectangle);
    Free(bar);
}

// Lowered and plain rectangles become raised, while user-drawn and pointer thumbs are left alone.
// The track gets no such exception: even a user-drawn one becomes trLowered.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackbarCtl3D,
    ::testing::Values(Ctl3DCase{"FlatLowered", trFlat, tsLoweredRectangle, tsRaisedRectangle},
                      Ctl3DCase{"RaisedPlain", trRaised, tsRectangle, tsRaisedRectangle},
                      Ctl3DCase{"UserDrawn", trUserDrawn, tsUserDrawn, tsUserDrawn},
                      Ctl3DCase{"LargePointer", trLowered, tsLargePointer, tsLargePointer}),
    [](const auto& info) { return std::string(info.param.Name); });

// A new bar already has the lowered track and the raised rectangle thumb, so switching the look on
// records no rebuild and no repaint.
TEST(TrackbarCtl3DWriters, ChangeNothingWhenTheStylesAreSetAlready) {
    ProbeTrackBar* bar = Create<ProbeTrackBar>(nullptr);
    bar->ClearCalls();
    bar->SetCtl3D(true);
    EXPECT_EQ(bar->Calls, std::vector<std::string>{});
    Free(bar);
}

// The orientation follows the shape at every size change; the platform repaints after it.
struct SizeCase {
    const char* Name;
    int Width, Height;
    TOrientation Orientation;
    // This decides the result for a square, which keeps the orientation it finds: 100 x 100 stays
    // horizontal in one case and vertical in the other.
    TOrientation Before = toHorizontal; // the orientation before the size change
};

class TrackbarResize : public TrackbarInput, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TrackbarResize, FollowsTheShapeAndRebuilds) {
    const SizeCase& c = GetParam();
    Show();
    FForm->SetBounds(0, 0, 200, 200);
    Idle();
    FBar->SetOrientation(c.Before);
    // Writing the orientation can rebuild as well, so its calls are dropped here. The resize must
    // then rebuild exactly once, even when it also turns the bar.
    FBar->ClearCalls();
    FBar->SetBounds(0, 0, c.Width, c.Height);
    EXPECT_EQ(FBar->Orientation(), c.Orientation);
    EXPECT_EQ(FBar->CountOf("MakeThumbBitmap"), 1);
    EXPECT_EQ(FBar->CountOf("CalcTrackRect"), 1);
    Idle();
    EXPECT_EQ(FBar->CountOf("DrawTrack"), 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TrackbarResize,
                         ::testing::Values(SizeCase{"Tall", 50, 150, toVertical},
                                           SizeCase{"Square", 100, 100, toHorizontal},
                                           SizeCase{"SquareFromVertical", 100, 100, toVertical, toVertical},
                                           SizeCase{"TallFromVertical", 50, 150, toVertical, toVertical},
                                           SizeCase{"WideFromVertical", 160, 50, toHorizontal, toVertical},
                                           SizeCase{"Wide", 160, 50, toHorizontal}),
                         [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

TEST_F(TrackbarInput, WrittenOrientationLastsUntilTheNextSizeChange) {
    Show();
    FBar->SetOrientation(toVertical);
    FBar->SetBounds(20, 0, 150, 50); // a move alone runs nothing
    EXPECT_EQ(FBar->Orientation(), toVertical);
    FBar->ClearCalls();
    // Taking 10 pixels off the width is enough to make the orientation follow the shape again.
    // Travel is then measured along the width: 140 - 20 = 120.
    FBar->SetBounds(20, 0, 140, 50);
    EXPECT_EQ(FBar->Orientation(), toHorizontal);
    EXPECT_EQ(FBar->Travel(), 120);
}

TEST_F(TrackbarInput, MovingTheControlRebuildsNothing) {
    Show();
    FForm->SetBounds(0, 0, 300, 100);
    Idle();
    FBar->ClearCalls();
    FBar->SetBounds(40, 30, 150, 50);
    EXPECT_EQ(FBar->CountOf("MakeThumbBitmap"), 0);
    EXPECT_EQ(FBar->CountOf("CalcTrackRect"), 0);
}

} // namespace

// The jump click: beside the thumb, the press takes the value the drag mapping gives for the
// pointer (60 gives 5, as in the drag above; the vertical control has Min at the bottom) and
// starts the drag there; on the thumb, and across the axis from it, it does what paging does.
struct JumpCase {
    const char* Name;
    bool Vertical;
    int X, Y;
    int Position;
    bool Tracking;
};

class TrackbarJump : public TrackbarInput, public ::testing::WithParamInterface<JumpCase> {};

// Where the press takes hold, a further move shows that the ordinary drag goes on: x = -20, or row
// 192 on the vertical control, gives 0. Cases without tracking stop after the press, since they
// have no drag to continue.
TEST_P(TrackbarJump, TakesTheValueUnderThePointerAndDragsFromThere) {
    const JumpCase& c = GetParam();
    const auto jump = [](ProbeTrackBar& b) { b.SetClickMode(cmJump); };
    if (c.Vertical) {
        ShowVertical(5);
        FBar->SetClickMode(cmJump);
    } else {
        Show(150, 50, clBtnFace, jump);
    }
    Press(c.X, c.Y);
    EXPECT_EQ(FBar->Position(), c.Position);
    EXPECT_EQ(FBar->Tracking(), c.Tracking);
    if (!c.Tracking) return;
    // The drag goes on from the jump, by the same mapping.
    if (c.Vertical)
        Move(27, 192);
    else
        Move(-20, 25);
    EXPECT_EQ(FBar->Position(), 0);
    Release(0, 0);
    EXPECT_FALSE(FBar->Tracking());
}

// Pressing the thumb grabs it without mapping the pointer: x = 8 gives 1 in the drag test, so a
// jump at x = 10 could not leave 0. Beside the thumb the row does not matter, as (149, 49) shows.
// Column 15, at the thumb's edge, neither grabs nor jumps.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackbarJump,
    ::testing::Values(JumpCase{"Middle", false, 60, 25, 5, true},
                      JumpCase{"RightEnd", false, 148, 25, 10, true},
                      JumpCase{"PastTheRightEnd", false, 149, 49, 10, true},
                      JumpCase{"OnThumbGrabsWithoutJumping", false, 10, 20, 0, true},
                      JumpCase{"AboveThumbDoesNothing", false, 10, 5, 0, false},
                      JumpCase{"ColumnJustPastThumbDoesNothing", false, 15, 25, 0, false},
                      JumpCase{"VerticalTopIsMax", true, 27, 2, 10, true},
                      JumpCase{"VerticalBottomIsMin", true, 27, 214, 0, true},
                      JumpCase{"VerticalBesideThumbDoesNothing", true, 5, 108, 5, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The wheel, as WheelMode allows it, on a control placed 30 pixels down a 150 x 80 window, so
// that (75, 10) is beside it and (75, 55) over it.
struct WheelCase {
    const char* Name;
    TWheelMode Mode;
    bool Focused;
    bool OverControl;
    std::vector<int> Deltas; // turned one after another
    std::uint32_t Shift;
    bool Horizontal;
    int Position; // from 5
};

class TrackbarWheel : public TrackbarInput, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(TrackbarWheel, StepsAsTheModeAllows) {
    const WheelCase& c = GetParam();
    Show(150, 50, clBtnFace,
         [&c](ProbeTrackBar& b) {
             b.SetWheelMode(c.Mode);
             b.SetPosition(5);
         },
         {0, 30});
    if (c.Focused) FBar->SetFocus();
    Idle();
    for (int delta : c.Deltas) {
        // The control covers rows 30 to 79, so row 55 is over it and row 10 above it. The event
        // goes to the same window either way, and the bar has to tell the two apart.
        Screen().Wheel(Window(), 75, c.OverControl ? 55 : 10, delta, c.Horizontal, c.Shift);
        Idle();
    }
    EXPECT_EQ(FBar->Position(), c.Position);
}

constexpr int Notch = platform::WheelDeltaPerNotch;
constexpr std::uint32_t Shifted = platform::sbShiftKey;

// A notch is worth a small step of 1, or with Shift a large one of 2. Parts of a notch add up:
// four turns of 40 give one step. A change of direction drops what was gathered, so 80, -40, 80
// gives none although the sum is 120. wmFocused goes by the focus and not the pointer, wmHover the
// other way round. Nine notches up from 5 end at 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackbarWheel,
    ::testing::Values(
        WheelCase{"FocusedUpStepsTowardMax", wmFocused, true, true, {Notch}, 0, false, 6},
        WheelCase{"FocusedDownStepsTowardMin", wmFocused, true, true, {-Notch}, 0, false, 4},
        WheelCase{"FocusedWithThePointerElsewhere", wmFocused, true, false, {Notch}, 0, false, 6},
        WheelCase{"NotFocusedIsScrolledPast", wmFocused, false, true, {Notch}, 0, false, 5},
        WheelCase{"ShiftStepsLargeChange", wmFocused, true, true, {Notch}, Shifted, false, 7},
        WheelCase{"TwoNotchesAtOnce", wmFocused, true, true, {2 * Notch}, 0, false, 7},
        WheelCase{"FractionsAddUp", wmFocused, true, true, {40, 40, 40, 40}, 0, false, 6},
        WheelCase{"AReversalStartsAfresh", wmFocused, true, true, {80, -40, 80}, 0, false, 5},
        WheelCase{"RightOnAHorizontalWheel", wmFocused, true, true, {Notch}, 0, true, 6},
        WheelCase{"NoneTakesNothing", wmNone, true, true, {Notch, -Notch}, 0, false, 5},
        WheelCase{"HoverWithoutTheFocus", wmHover, false, true, {Notch}, 0, false, 6},
        WheelCase{"HoverWithThePointerElsewhere", wmHover, true, false, {Notch}, 0, false, 5},
        WheelCase{"ClampedAtMax", wmHover, false, true, {9 * Notch}, 0, false, 10}),
    [](const auto& info) { return std::string(info.param.Name); });

// The handler is asked first, and a turn it marks as handled goes no further. The upward turn
// leaves 5 as it is; the downward one is declined and steps to 4.
TEST_F(TrackbarInput, AWheelHandlerThatTakesTheWheelLeavesThePositionAlone) {
    Show(150, 50, clBtnFace, [](ProbeTrackBar& b) { b.SetPosition(5); });
    FBar->SetFocus();
    std::vector<int> seen;
    FBar->SetOnMouseWheel([&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        seen.push_back(delta);
        handled = delta > 0; // takes the turns up only
    });
    Screen().Wheel(Window(), 60, 25, Notch);
    Idle();
    EXPECT_EQ(FBar->Position(), 5);
    Screen().Wheel(Window(), 60, 25, -Notch);
    Idle();
    EXPECT_EQ(FBar->Position(), 4);
    EXPECT_EQ(seen, (std::vector<int>{Notch, -Notch}));
}
