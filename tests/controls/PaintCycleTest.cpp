// The paint cycle: erasing with the control's colour, clipping, what is repainted and what is
// presented, and the size notification.
#include "ControlProbes.h"

using namespace probes;
using pixelart::Matches;
using ::testing::ElementsAre;

namespace {

// Leaves the canvas brush at the given colour. In the calls below, Rect takes four edges while
// Bounds takes a position and a size, so Rect(0, 0, 3, 2) and Bounds(0, 0, 3, 2) agree only
// because they start at zero.
void Fill(TCanvas& c, const TRect& r, TColor color) {
    c.Brush.SetColor(color);
    c.FillRect(r);
}

// The tests compare pixels with letter pictures, one letter to a pixel, starting at the given
// position of the window. Painted() is the surface the controls draw on and Presented() is what
// has reached the screen, so a check on the latter covers the last step as well.
class PaintCycleTest : public DesktopTest {};

TEST_F(PaintCycleTest, EachControlIsErasedWithItsColourOrItsParents) {
    MakeForm(8, 4, clYellow);
    Add("Follower", Bounds(1, 1, 3, 2));              // ParentColor: the form's colour
    Add("Own", Bounds(4, 1, 3, 2))->SetColor(clBlue); // its own colour
    Open();
    // clang-format off
    EXPECT_TRUE(Matches(Painted(), {0, 0}, {
        "YYYYYYYY",
        "YYYYBBBY",
        "YYYYBBBY",
        "YYYYYYYY",
    }));
    // clang-format on
    FForm->SetColor(clLime);
    // Follower, in columns 1 to 3, turns lime together with the form because it still takes its
    // parent's colour. Own stays blue, since giving it a colour ended that.
    Run();
    // clang-format off
    EXPECT_TRUE(Matches(Presented(), {0, 0}, {
        "LLLLLLLL",
        "LLLLBBBL",
        "LLLLBBBL",
        "LLLLLLLL",
    }));
    // clang-format on
}

TEST_F(PaintCycleTest, ChildPaintingIsClippedToTheChildWithinItsParents) {
    MakeForm(8, 6, clWhite);
    Probe* panel = Add("Panel", Bounds(1, 1, 5, 4));
    panel->SetColor(clSilver);
    // In the form the child starts at (3, 2) and would run to (9, 8), but the panel ends at (6,
    // 5). What remains visible is 3 x 3 pixels.
    Probe* child = Add("Child", Bounds(2, 1, 6, 6), panel); // runs past the panel
    // The fill exceeds the child on all four sides, so the picture tests both limits: the child's
    // own edge at the top and left, the panel's at the right and bottom.
    child->Painter = [](TCanvas& c) { Fill(c, Rect(-50, -50, 50, 50), clBlack); };
    Open();
    // clang-format off
    EXPECT_TRUE(Matches(Painted(), {0, 0}, {
        "WWWWWWWW",
        "WSSSSSWW",
        "WSSKKKWW",
        "WSSKKKWW",
        "WSSKKKWW",
        "WWWWWWWW",
    }));
    // clang-format on
}

TEST_F(PaintCycleTest, InvalidatingAWindowedControlRepaintsItAndWhatLiesAboveItOnly) {
    MakeForm(10, 4);
    Probe* under = Add("Under", Bounds(1, 1, 4, 2));
    // Over covers columns 3 to 6 and so overlaps Under in columns 3 and 4. Elsewhere touches
    // neither of them.
    Probe* over = Add("Over", Bounds(3, 0, 4, 4)); // a later sibling, above Under
    Probe* elsewhere = Add("Elsewhere", Bounds(8, 0, 2, 2));
    bool firstPaint = true;
    under->Painter = [&](TCanvas& c) {
        // Marks only its first paint: a repaint must erase the mark.
        if (firstPaint) Fill(c, Rect(0, 0, 1, 1), clRed);
        firstPaint = false;
    };
    over->SetColor(clBlue);
    Open();
    // Opening has already painted everything, so the checks compare with the counts from here
    // instead of fixed numbers.
    const int formPaints = FForm->Paints, overPaints = over->Paints,
              elsewherePaints = elsewhere->Paints;
    under->Invalidate();
    Run();
    // A windowed control erases its own background, so nothing beneath it needs painting again.
    EXPECT_EQ(FForm->Paints, formPaints);
    // Over has to paint once more, or Under's repaint would be left showing in the two columns
    // they share.
    EXPECT_EQ(over->Paints, overPaints + 1);
    EXPECT_EQ(elsewhere->Paints, elsewherePaints);
    // clang-format off
    EXPECT_TRUE(Matches(Painted(), {0, 0}, {
        "WWWBBBBW..",
        "WWWBBBBW..",
        "WWWBBBBW..",
        "WWWBBBBW..",
    }));
    // clang-format on
}

TEST_F(PaintCycleTest, InvalidatingAGraphicControlRepaintsItsParentUnderIt) {
    MakeForm(6, 3);
    // A graphic control has no window of its own and shows its parent's surface where it does not
    // draw. Here it draws one black pixel and the rest of its row stays white.
    auto* label = Add<GraphicProbe>("Label", Bounds(1, 1, 3, 1));
    label->Painter = [](TCanvas& c) { Fill(c, Rect(0, 0, 1, 1), clBlack); };
    Open();
    EXPECT_TRUE(Matches(Painted(), {0, 0}, {"WWWWWW", "WKWWWW", "WWWWWW"}));
    const int formPaints = FForm->Paints;
    label->Invalidate();
    Run();
    // The old pixels under the label can only be removed by its parent, so invalidating the label
    // costs the form a paint.
    EXPECT_EQ(FForm->Paints, formPaints + 1);
    // That paint is limited to the label's rectangle in the form's coordinates; the rest of the
    // form is left alone.
    EXPECT_EQ(FForm->LastPaintClip, Bounds(1, 1, 3, 1));
}

TEST_F(PaintCycleTest, DrawingOutsidePaintIsPresentedAsTheChangedRectanglesAlone) {
    MakeForm(40, 20);
    Probe* probe = Add("Probe", Bounds(10, 5, 20, 10));
    // The handler draws straight on the control's canvas, with no paint under way. The press at
    // (12, 7) is inside the probe and sets it off.
    probe->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) {
        Fill(probe->Canvas(), Bounds(1, 1, 2, 2), clRed);
        Fill(probe->Canvas(), Bounds(15, 6, 3, 2), clBlue);
        Fill(probe->Canvas(), Bounds(16, 6, 10, 10), clBlue); // clipped to the probe
    });
    Open();
    const int paints = probe->Paints;
    // Forgets what opening the form presented, so the list holds just what the handler's drawing
    // causes.
    FScreen->ClearPresentedRects(Window());
    FScreen->MouseDown(Window(), platform::MouseButtonId::Left, 12, 7);
    Run();
    // The drawing reaches the screen without the control being painted again.
    EXPECT_EQ(probe->Paints, paints);
    std::vector<TRect> presented;
    // The screen reports rectangles of its own type; they are turned into TRect to be comparable
    // with the expected ones.
    for (const auto& r : FScreen->PresentedRects(Window()))
        presented.push_back(Rect(r.Left, r.Top, r.Right, r.Bottom));
    // In the probe the last fill is cut to (16, 6) up to (20, 10). Joined with the 3 x 2 fill at
    // (15, 6) it becomes one 5 x 4 area, which lies at (25, 11) in the window. The joined area is
    // a bounding rectangle: it includes two white pixels in column 15 that nobody drew.
    EXPECT_THAT(presented,
                ::testing::UnorderedElementsAre(Bounds(11, 6, 2, 2), Bounds(25, 11, 5, 4)));
    // clang-format off
    EXPECT_TRUE(Matches(Presented(), {10, 5}, {
        "WWWWWWWWWWWWWWWWWWWW",
        "WRRWWWWWWWWWWWWWWWWW",
        "WRRWWWWWWWWWWWWWWWWW",
        "WWWWWWWWWWWWWWWWWWWW",
        "WWWWWWWWWWWWWWWWWWWW",
        "WWWWWWWWWWWWWWWWWWWW",
        "WWWWWWWWWWWWWWWBBBBB",
        "WWWWWWWWWWWWWWWBBBBB",
        "WWWWWWWWWWWWWWWWBBBB",
        "WWWWWWWWWWWWWWWWBBBB",
    }));
    // clang-format on
}

// The desktop merges what is drawn between two presentations into areas that neither overlap
// nor touch, each presented once: an area inside one already held adds nothing and keeps it
// whole, touching areas become one, an area bridging two joins all three.
TEST_F(PaintCycleTest, ChangedAreasArePresentedMergedWhereTheyOverlapOrTouch) {
    struct Case {
        const char* Name;
        std::vector<TRect> Drawn; // in the probe's coordinates, in turn
        std::vector<TRect> Presented;
    };
    // Joining yields the bounding rectangle of the parts. In the bridging case the strip runs from
    // 1 to 7 and meets both squares, 0 to 2 and 6 to 8, so all three become 0 to 8 with the
    // squares' height of 2.
    const Case cases[] = {
        {"apart",
         {Bounds(0, 0, 2, 2), Bounds(5, 0, 2, 2)},
         {Bounds(0, 0, 2, 2), Bounds(5, 0, 2, 2)}},
        {"inside an earlier one", {Bounds(0, 0, 4, 4), Bounds(1, 1, 2, 2)}, {Bounds(0, 0, 4, 4)}},
        {"inside the first of two",
         {Bounds(0, 0, 4, 4), Bounds(8, 0, 2, 2), Bounds(0, 0, 1, 1)},
         {Bounds(0, 0, 4, 4), Bounds(8, 0, 2, 2)}},
        {"touching", {Bounds(0, 0, 2, 2), Bounds(2, 0, 2, 2)}, {Bounds(0, 0, 4, 2)}},
        {"overlapping, then one inside both",
         {Bounds(0, 0, 3, 3), Bounds(2, 2, 3, 3), Bounds(1, 1, 3, 3)},
         {Bounds(0, 0, 5, 5)}},
        {"bridging two",
         {Bounds(0, 0, 2, 2), Bounds(6, 0, 2, 2), Bounds(1, 0, 6, 1)},
         {Bounds(0, 0, 8, 2)}},
        {"covering an earlier one", {Bounds(2, 2, 1, 1), Bounds(0, 0, 5, 5)}, {Bounds(0, 0, 5, 5)}},
    };
    MakeForm(40, 20);
    Probe* probe = Add("Probe", Bounds(10, 5, 20, 10));
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FScreen->ClearPresentedRects(Window());
        // All of a case's rectangles are drawn before the loop runs, because a presentation in
        // between would send them out one by one. Later cases draw red over pixels that are red
        // already, so an area has to count as changed by being drawn on, not by a difference in
        // colour.
        for (const TRect& r : c.Drawn)
            Fill(probe->Canvas(), r, clRed);
        Run();
        std::vector<TRect> presented, expected;
        for (const auto& r : FScreen->PresentedRects(Window()))
            presented.push_back(Rect(r.Left, r.Top, r.Right, r.Bottom));
        // The table is in the probe's coordinates and the screen reports the window's, so the
        // probe's position is added.
        for (const TRect& r : c.Presented)
            expected.push_back(r.Offset(10, 5));
        EXPECT_THAT(presented, ::testing::UnorderedElementsAreArray(expected));
    }
}

TEST_F(PaintCycleTest, DrawingOnAControlWithoutAWindowGoesNowhere) {
    // With neither a parent nor a window there is no surface to draw on. The calls below have to
    // return quietly all the same, and the empty clip rectangle shows that nothing can be drawn.
    auto* loose = Create<Probe>(nullptr);
    TCanvas& canvas = loose->Canvas();
    canvas.Brush.SetColor(clRed);
    canvas.FillRect(Rect(0, 0, 10, 10));
    canvas.MoveTo(-5, -5);
    canvas.LineTo(100, 100);
    EXPECT_TRUE(canvas.ClipRect().IsEmpty());
    loose->Invalidate();
    loose->Update();
    Free(loose);
}

TEST_F(PaintCycleTest, SizeChangesSendWMSizeThenRepaintTheWholeControlButMovesDoNot) {
    MakeForm(100, 60);
    Probe* probe = Add("Probe", Bounds(5, 5, 30, 20));
    Open();
    struct Case {
        const char* What;
        TRect Bounds;
        std::vector<std::string> Expected;
    };
    // Each case starts from the bounds the one before it left, so the order counts: "same bounds"
    // repeats the move, and "width" changes the width alone.
    const std::vector<Case> cases{
        {"move", Bounds(7, 9, 30, 20), {}},
        {"same bounds", Bounds(7, 9, 30, 20), {}},
        {"width", Bounds(7, 9, 40, 20), {"Probe:WMSize 40x20"}},
        {"height and move", Bounds(0, 0, 40, 25), {"Probe:WMSize 40x25"}},
        {"negative size", Bounds(0, 0, -3, 25), {"Probe:WMSize 0x25"}},
        {"back", Bounds(0, 0, 50, 30), {"Probe:WMSize 50x30"}},
    };
    for (const Case& c : cases) {
        FLog.clear();
        const int paints = probe->Paints;
        // The sizes are passed on as they are, -3 included. The control has to turn a negative
        // width into 0, as the message 0x25 shows.
        probe->SetBounds(c.Bounds.Left, c.Bounds.Top, c.Bounds.Width(), c.Bounds.Height());
        // Checked before the loop runs: WM_SIZE is sent from within SetBounds, at most once even
        // if the size and the position change together.
        EXPECT_EQ(FLog, c.Expected) << c.What;
        Run();
        // A control of width 0 has no pixels to paint, so the repaint is checked only where there
        // is something to see.
        if (!c.Expected.empty() && probe->Width() > 0) {
            EXPECT_EQ(probe->Paints, paints + 1) << c.What;
            // The clip is the whole client area and not just the strip that was added: going from
            // 30 to 40 wide repaints all 40 x 20.
            EXPECT_EQ(probe->LastPaintClip, probe->ClientRect()) << c.What;
        }
    }
}

TEST_F(PaintCycleTest, EveryWindowedControlHearsWMSizeOnceWhenTheWindowIsCreated) {
    MakeForm(50, 50);
    Probe* panel = Add("Panel", Bounds(0, 0, 30, 30));
    Add("Inner", Bounds(1, 1, 5, 6), panel);
    // The label has no window and therefore must not appear among the messages.
    Add<GraphicProbe>("Label", Bounds(1, 1, 5, 6));
    // Before the form opens there are no windows, so setting sizes sends nothing.
    EXPECT_THAT(FLog, ::testing::IsEmpty());
    Open();
    // Opening logs other things too; only the size messages are kept, in the order they came,
    // parent before child.
    std::erase_if(FLog, [](const std::string& s) { return s.find("WMSize") == std::string::npos; });
    EXPECT_THAT(FLog, ElementsAre("Form:WMSize 50x50", "Panel:WMSize 30x30", "Inner:WMSize 5x6"));
    FLog.clear();
    Add("Late", Bounds(0, 0, 8, 9));
    // The form is open by now, so a control added to it gets its window, and its message, at once
    // and without the loop.
    EXPECT_THAT(FLog, ElementsAre("Late:WMSize 8x9"));
}

TEST_F(PaintCycleTest, AlignedControlsFillTheClientAreaByKindThenCreationOrder) {
    MakeForm(20, 10);
    struct Aligned {
        const char* Name;
        TAlign Align;
        TRect First;
        TRect AfterResize;
    };
    // Top and bottom take their strips first, then left and right, and the client control gets the
    // rest. That is why L1 starts below T although it was created earlier, and why B is the full
    // 20 wide. C is left with 20 - 3 - 4 - 2 = 11 by 10 - 2 - 1 = 7, and after the resize with 21
    // by 9.
    const std::vector<Aligned> table{
        {"L1", alLeft, Bounds(0, 2, 3, 7), Bounds(0, 2, 3, 9)},
        {"T", alTop, Bounds(0, 0, 20, 2), Bounds(0, 0, 30, 2)},
        {"L2", alLeft, Bounds(3, 2, 4, 7), Bounds(3, 2, 4, 9)},
        {"R", alRight, Bounds(18, 2, 2, 7), Bounds(28, 2, 2, 9)},
        {"B", alBottom, Bounds(0, 9, 20, 1), Bounds(0, 11, 30, 1)},
        {"C", alClient, Bounds(7, 2, 11, 7), Bounds(7, 2, 21, 9)},
        {"N", alNone, Bounds(5, 5, 1, 1), Bounds(5, 5, 1, 1)},
    };
    std::vector<Probe*> controls;
    for (const auto& a : table) {
        // All start as one pixel at (5, 5). Only the measure an alignment keeps is set, a width
        // for left and right or a height for top, so the rest of the expected bounds must come
        // from the alignment itself.
        Probe* c = Add(a.Name, Bounds(5, 5, 1, 1));
        if (a.Align == alLeft) c->SetWidth(a.First.Width());
        if (a.Align == alRight) c->SetWidth(2);
        if (a.Align == alTop) c->SetHeight(2);
        c->SetAlign(a.Align);
        controls.push_back(c);
    }
    // The form is not open yet: aligning works on bounds and needs no window.
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(controls[i]->BoundsRect(), table[i].First) << table[i].Name;
    Open();
    FScreen->UserResize(Window(), 30, 12);
    Run();
    EXPECT_EQ(Painted().Width(), 30);
    EXPECT_EQ(Painted().Height(), 12);
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(controls[i]->BoundsRect(), table[i].AfterResize) << table[i].Name;
    // A hidden aligned control gives its place up.
    controls[1]->Hide();
    // With T gone L1 moves up from 2 to 0 and grows from 9 to 11, which is the form's 12 less B's
    // one row. No Run() is needed for that.
    EXPECT_EQ(controls[0]->BoundsRect(), Bounds(0, 0, 3, 11));
}

TEST_F(PaintCycleTest, AnExceptionWhilePaintingIsReportedAndTheOthersStillPaint) {
    MakeForm(6, 2);
    Probe* bad = Add("Bad", Bounds(0, 0, 3, 2));
    Probe* good = Add("Good", Bounds(3, 0, 3, 2));
    bad->Painter = [](TCanvas&) { throw EInvalidOperation("paint failed"); };
    good->Painter = [](TCanvas& c) { Fill(c, Rect(0, 0, 3, 2), clBlack); };
    Open();
    EXPECT_THAT(FErrors, ElementsAre("paint failed"));
    FErrors.clear();
    // Bad's half is white, the colour left by erasing, since its painter drew nothing before it
    // threw. Good still fills its own half.
    EXPECT_TRUE(Matches(Presented(), {0, 0}, {"WWWKKK", "WWWKKK"}));
}

} // namespace

namespace {

class DestructionTest : public DesktopTest {};

TEST_F(DestructionTest, ADestroyedControlLeavesItsParentAndUncoversIt) {
    MakeForm(6, 2);
    Probe* panel = Add("Panel", Bounds(0, 0, 4, 2));
    panel->SetColor(clBlack);
    Probe* child = Add("Child", Bounds(1, 0, 2, 1), panel); // owned by the form, shown on the panel
    Open();
    // The child does not show in the picture because it takes the panel's black.
    EXPECT_TRUE(Matches(Presented(), {0, 0}, {"KKKKWW", "KKKKWW"}));
    Free(panel);
    EXPECT_EQ(FForm->ControlCount(), 0);
    EXPECT_EQ(child->Parent(), nullptr); // still alive, owned by the form
    // The form owned both controls, and destroying the panel removes just the panel. Being shown
    // on it did not make the child its property.
    EXPECT_EQ(FForm->ComponentCount(), 1);
    Run();
    // The area the panel covered is painted by the form once the loop has run, and the child, now
    // without a parent, is no longer shown.
    EXPECT_TRUE(Matches(Presented(), {0, 0}, {"WWWWWW", "WWWWWW"}));
    child->SetParent(FForm);
    EXPECT_EQ(FForm->Controls(0), child);
}

TEST_F(DestructionTest, AControlCannotBePlacedOnItselfOrItsChildren) {
    MakeForm(6, 2);
    Probe* panel = Add("Panel", Bounds(0, 0, 4, 2));
    Probe* inner = Add("Inner", Bounds(0, 0, 1, 1), panel);
    // Accepting this would close a circle of parents, and a walk up the parents would never reach
    // a form.
    EXPECT_THROW(panel->SetParent(inner), EInvalidOperation);
    EXPECT_THROW(panel->SetParent(panel), EInvalidOperation);
    // The refused calls leave the control where it was.
    EXPECT_EQ(panel->Parent(), FForm);
    EXPECT_THROW(panel->CreateWindowHandle(), EInvalidOperation);
}

} // namespace
