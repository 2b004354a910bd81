// Drag and drop inside the program: when a drag starts, what the controls under the pointer
// hear, the pointer's shape, and every way a drag ends.
#include "ControlProbes.h"
#include <variant>

using namespace probes;
using platform::MouseButtonId;
using ::testing::ElementsAreArray;

namespace {

// Plays scripted input against two probes and compares their log, in exact order, with what a drag
// should raise. The small structs are the kinds of step; Play turns them into screen or desktop
// calls and lets the program handle one before the next. Record installs handlers that write the
// drag events to the shared FLog, and MakeTwo sets A up as the source and B as the only probe that
// accepts. Logged coordinates are the receiving control's own: window point (35, 15) is 25,5 for A
// at (10, 10) and 5,5 for B at (30, 10).
struct Down {
    int X, Y;
};
struct Move {
    int X, Y;
};
struct Up {
    int X, Y;
};
struct Escape {};
struct CancelCapture {};
using Step = std::variant<Down, Move, Up, Escape, CancelCapture>;

// Whatever is neither enter nor move reads as "leave".
std::string StateName(TDragState state) {
    return state == dsDragEnter ? "enter" : state == dsDragMove ? "move" : "leave";
}

std::string At(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

class DragDropTest : public DesktopTest {
  protected:
    // A form 60 x 30 with A at (10, 10) and B at (30, 10), each 10 x 10; both record the drag
    // events, and only B accepts a drop.
    void MakeTwo(TDragMode modeOfA) {
        MakeForm(60, 30);
        FA = Add("A", Bounds(10, 10, 10, 10));
        FB = Add("B", Bounds(30, 10, 10, 10));
        FA->SetDragMode(modeOfA);
        FA->SetDragCursor(crHandPoint);
        for (Probe* p : {FA, FB})
            Record(p, p == FB);
        Open();
        // Drops whatever opening the form logged, so a test's log begins with its own steps.
        FLog.clear();
    }
    // The handlers capture the probe and its answer by value, so they stay valid after this call
    // returns.
    void Record(Probe* p, bool accepts) {
        // The drag object parameter is left as it came, and the later events then name the control
        // itself as their source.
        p->SetOnStartDrag([p](TObject*, TObject*&) { p->Note("StartDrag"); });
        p->SetOnDragOver(
            [p, accepts](TObject*, TObject* source, int x, int y, TDragState state, bool& accept) {
                // The note is written before accept is overwritten, so "(offered)" records that
                // the flag arrived as true.
                p->Note("DragOver " + StateName(state) + " " + At(x, y) + " from " +
                        dynamic_cast<TComponent*>(source)->Name() + (accept ? " (offered)" : ""));
                accept = accepts;
            });
        p->SetOnDragDrop([p](TObject*, TObject* source, int x, int y) {
            p->Note("DragDrop " + At(x, y) + " from " + dynamic_cast<TComponent*>(source)->Name());
        });
        p->SetOnEndDrag([p](TObject*, TObject* target, int x, int y) {
            // With no target the cast of a null pointer gives null, and the note says "none".
            const auto* t = dynamic_cast<TComponent*>(target);
            p->Note("EndDrag " + (t ? t->Name() : std::string("none")) + " " + At(x, y));
        });
    }
    void Play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            if (const auto* d = std::get_if<Down>(&step))
                FScreen->MouseDown(Window(), MouseButtonId::Left, d->X, d->Y);
            else if (const auto* m = std::get_if<Move>(&step))
                FScreen->MouseMove(Window(), m->X, m->Y);
            else if (const auto* u = std::get_if<Up>(&step))
                FScreen->MouseUp(Window(), MouseButtonId::Left, u->X, u->Y);
            else if (std::holds_alternative<Escape>(step))
                FScreen->PressKey(Window(), platform::VK_ESCAPE);
            else
                Desktop().CancelCapture();
            // Running after each step keeps the steps apart: a later one meets the state the
            // earlier one left.
            Run();
        }
    }
    Probe* FA = nullptr;
    Probe* FB = nullptr;
};

TEST_F(DragDropTest, AnAutomaticDragRaisesTheEventsOfEachWayItGoesAndEnds) {
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        std::vector<std::string> Log;
    };
    // The first case moves 5 pixels each way and is still a click, while the second moves 7 and
    // starts a drag. The press on an automatic control is held back: "A:Down" appears only where
    // the button comes up within the threshold, and neither a started drag nor an early Escape
    // logs it.
    const Case cases[] = {
        {"released within the threshold: an ordinary click, no drag",
         {Down{14, 15}, Move{19, 10}, Up{19, 10}},
         {"A:Down L 4,5", "A:Click", "A:Up L 9,0"}},
        {"past the threshold, onto a target that accepts: dropped there",
         {Down{11, 11}, Move{18, 11}, Move{35, 15}, Move{36, 16}, Up{36, 16}},
         {"A:StartDrag", "A:DragOver enter 8,1 from A (offered)",
          "A:DragOver leave 25,5 from A (offered)", "B:DragOver enter 5,5 from A (offered)",
          "B:DragOver move 6,6 from A (offered)", "B:DragDrop 6,6 from A", "A:EndDrag B 6,6"}},
        {"released over a control that refuses: ends with no target",
         {Down{11, 11}, Move{18, 11}, Up{18, 11}},
         {"A:StartDrag", "A:DragOver enter 8,1 from A (offered)",
          "A:DragOver leave 8,1 from A (offered)", "A:EndDrag none 0,0"}},
        {"released outside every control: the last one hears it leave",
         {Down{15, 15}, Move{35, 15}, Move{75, 45}, Up{75, 45}},
         {"A:StartDrag", "B:DragOver enter 5,5 from A (offered)",
          "B:DragOver leave 45,35 from A (offered)", "A:EndDrag none 0,0"}},
        {"Escape: cancelled, and the mouse is the controls' again",
         {Down{15, 15}, Move{35, 15}, Escape{}, Move{36, 15}, Up{36, 15}},
         {"A:StartDrag", "B:DragOver enter 5,5 from A (offered)",
          "B:DragOver leave 5,5 from A (offered)", "A:EndDrag none 0,0", "B:Move 6,5",
          "B:Up L 6,5"}},
        {"a lost capture: cancelled like Escape",
         {Down{15, 15}, Move{35, 15}, CancelCapture{}, Up{35, 15}},
         {"A:StartDrag", "B:DragOver enter 5,5 from A (offered)",
          "B:DragOver leave 5,5 from A (offered)", "A:EndDrag none 0,0", "B:Up L 5,5"}},
        {"Escape before the threshold: no drag and no click",
         {Down{15, 15}, Escape{}, Up{15, 15}},
         {"A:Up L 5,5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeTwo(dmAutomatic);
        // With the focus on A, an Escape that got past the drag could show up as a key press in
        // A's log. The expected logs hold none.
        FA->SetFocus();
        Run();
        // Removes the notes that taking the focus made.
        FLog.clear();
        Play(c.Steps);
        EXPECT_THAT(FLog, ElementsAreArray(c.Log));
        // However the drag ended, neither a drag nor a capture may be left behind.
        EXPECT_FALSE(FA->Dragging());
        EXPECT_EQ(Desktop().CaptureControl(), nullptr);
        // The next case builds its own form, so no state of this one's controls carries over.
        Free(FForm);
        FForm = nullptr;
    }
}

TEST_F(DragDropTest, ThePointerShowsTheDragCursorOnlyWhereTheTargetAccepts) {
    MakeTwo(dmAutomatic);
    // The press is at x = 15. At 18 the pointer has gone 3 pixels and nothing has started; at 21
    // it has gone 6 and the drag is on, but over the bare form between A and B, which accepts
    // nothing. Over B the pointer takes the drag cursor MakeTwo gave A.
    const struct {
        Step Input;
        platform::CursorShape Shape;
    } steps[] = {
        {Down{15, 15}, platform::CursorShape::Arrow},
        {Move{18, 15}, platform::CursorShape::Arrow}, // not started yet
        {Move{21, 15}, platform::CursorShapeOf(crNoDrop)},
        {Move{35, 15}, platform::CursorShapeOf(crHandPoint)},
        {Move{45, 15}, platform::CursorShapeOf(crNoDrop)}, // over the form, which refuses
        {Move{36, 15}, platform::CursorShapeOf(crHandPoint)},
        {Up{36, 15}, platform::CursorShape::Arrow},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // One step at a time, because the shape must be read after each.
        Play({steps[i].Input});
        EXPECT_EQ(FScreen->Cursor(), steps[i].Shape) << "after step " << i;
    }
}

TEST_F(DragDropTest, AManualControlDragsOnlyWhenToldAndEndsWhenToldFromCode) {
    MakeTwo(dmManual);
    // Without BeginDrag, a press and a long move are plain mouse input.
    Play({Down{15, 15}, Move{35, 15}, Up{35, 15}});
    // A holds the capture from the press, so it hears the move and the release although both are
    // over B. Released outside A, the press makes no click.
    EXPECT_THAT(FLog, ElementsAreArray({"A:Down L 5,5", "A:Move 25,5", "A:Up L 25,5"}));

    // BeginDrag from the press waits for the threshold; released within it, a click.
    FA->SetOnMouseDown(
        [this](TObject*, TMouseButton, TShiftState, int, int) { FA->BeginDrag(false); });
    FLog.clear();
    Play({Down{15, 15}, Move{17, 17}, Up{17, 17}});
    // The move to (17, 17) is missing from the log: while a drag waits for its threshold, A hears
    // no moves.
    EXPECT_THAT(FLog, ElementsAreArray({"A:Down L 5,5", "A:Click", "A:Up L 7,7"}));

    // Past it, a drag; EndDrag(true) from code drops where the pointer is.
    FLog.clear();
    Play({Down{15, 15}, Move{35, 15}});
    EXPECT_TRUE(FA->Dragging());
    EXPECT_TRUE(Desktop().Drag().Started());
    FA->EndDrag(true);
    // The drag is already over, so this release is plain mouse input and goes to B, the control
    // under the pointer.
    Play({Up{35, 15}});
    EXPECT_THAT(FLog, ElementsAreArray({"A:Down L 5,5", "A:StartDrag",
                                        "B:DragOver enter 5,5 from A (offered)",
                                        "B:DragDrop 5,5 from A", "A:EndDrag B 5,5", "B:Up L 5,5"}));
    EXPECT_FALSE(FA->Dragging());

    // Immediate: the drag starts at once, over the control under the pointer.
    FA->SetOnMouseDown(nullptr);
    // The handler is gone, so from here only the explicit BeginDrag can start a drag.
    FLog.clear();
    // Puts the pointer at 6,6 in B, where the immediate drag must begin. The log is cleared again
    // to drop B's own note of the move.
    Play({Move{36, 16}});
    FLog.clear();
    FA->BeginDrag(true);
    EXPECT_TRUE(Desktop().Drag().Started());
    // False cancels: B hears the drag leave and no drop, and A's end names no target.
    FA->EndDrag(false);
    EXPECT_THAT(FLog,
                ElementsAreArray({"A:StartDrag", "B:DragOver enter 6,6 from A (offered)",
                                  "B:DragOver leave 6,6 from A (offered)", "A:EndDrag none 0,0"}));
}

TEST_F(DragDropTest, DestroyingTheTargetOrTheSourceMidwayLeavesNothingDangling) {
    MakeTwo(dmAutomatic);
    Play({Down{15, 15}, Move{35, 15}});
    // B is the current target here. The release afterwards falls on the form where B was, so the
    // drag ends without a target.
    Free(FB);
    FLog.clear();
    Play({Up{35, 15}});
    EXPECT_THAT(FLog, ElementsAreArray({"A:EndDrag none 0,0"}));

    Play({Down{15, 15}, Move{25, 15}});
    EXPECT_TRUE(FA->Dragging());
    // This time the source goes while its drag is under way; the move and release that follow must
    // find neither a drag nor a capture to act on.
    Free(FA);
    FLog.clear();
    Play({Move{30, 15}, Up{30, 15}});
    EXPECT_FALSE(Desktop().Drag().Active());
    EXPECT_EQ(Desktop().CaptureControl(), nullptr);
}

} // namespace
