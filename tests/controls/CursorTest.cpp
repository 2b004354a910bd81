// The pointer's shape: each control's Cursor over it, its own default shape for crDefault, the
// capture's while it lasts, and the program's override over all of them.
#include "ControlProbes.h"

using namespace probes;
using platform::CursorShape;
using platform::MouseButtonId;

namespace {

// Sets cursors on a form's controls, sends pointer input through the screen and compares the shape
// the screen then reports. SetUp opens the form before each test, so cursors change on a live
// window. ShapeAt leaves the pointer where it moved it, and the later checks that read
// FScreen->Cursor() without a move depend on that place. Coordinates are the window's: G at (5, 5)
// inside A at (10, 10) covers 15 to 24 both ways.
class CursorTest : public DesktopTest {
  protected:
    // A form 80 x 40 with a windowed A at (10, 10) holding a windowless label-like G, and a
    // windowed B at (50, 10).
    void SetUp() override {
        DesktopTest::SetUp();
        MakeForm(80, 40);
        FA = Add("A", Bounds(10, 10, 30, 20));
        FG = Add<GraphicProbe>("G", Bounds(5, 5, 10, 10), FA);
        FB = Add("B", Bounds(50, 10, 20, 20));
        Open();
    }
    // Run stands between the move and the read so that the program has handled the move before the
    // shape is taken.
    CursorShape ShapeAt(int x, int y) {
        FScreen->MouseMove(Window(), x, y);
        Run();
        return FScreen->Cursor();
    }
    Probe* FA = nullptr;
    GraphicProbe* FG = nullptr;
    Probe* FB = nullptr;
};

TEST_F(CursorTest, ThePointerTakesTheShapeOfTheControlUnderIt) {
    struct Case {
        const char* What;
        TCursor A, G, B;
        bool AEnabled;
        int X, Y;
        CursorShape Expected;
    };
    // The points pick the control: (12, 12) and (35, 25) lie on A clear of G, (17, 17) on G, (55,
    // 15) on B and (2, 2) on the bare form.
    const Case cases[] = {
        {"a control with crDefault shows the arrow", crDefault, crDefault, crCross, true, 12, 12,
         CursorShape::Arrow},
        {"a control's own shape", crHandPoint, crDefault, crCross, true, 12, 12,
         CursorShape::HandPoint},
        {"the form's own", crDefault, crDefault, crCross, true, 2, 2, CursorShape::Arrow},
        {"a windowless control with crDefault shows its parent's", crSizeWE, crDefault, crCross,
         true, 17, 17, CursorShape::SizeWE},
        {"a windowless control's own wins over its parent's", crSizeWE, crIBeam, crCross, true, 17,
         17, CursorShape::IBeam},
        {"a windowed child with crDefault does not take its parent's", crDefault, crDefault,
         crDefault, true, 55, 15, CursorShape::Arrow},
        {"a disabled control shows its shape too", crHourGlass, crDefault, crCross, false, 35, 25,
         CursorShape::HourGlass},
        {"crNone hides the pointer", crNone, crDefault, crCross, true, 35, 25, CursorShape::Hidden},
        {"an application's own number shows the arrow", 3, crDefault, crCross, true, 35, 25,
         CursorShape::Arrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // (78, 38) is bare form. The case before ended over B, so without this move the cursors
        // would be changed with the pointer still on B.
        ShapeAt(78, 38); // from elsewhere each time
        FA->SetCursor(c.A);
        FG->SetCursor(c.G);
        FB->SetCursor(c.B);
        FA->SetEnabled(c.AEnabled);
        EXPECT_EQ(ShapeAt(c.X, c.Y), c.Expected);
        // Moving on to B must replace the shape A just showed. crCross is the only cursor besides
        // crDefault that the table gives B.
        EXPECT_EQ(ShapeAt(55, 15), c.B == crDefault ? CursorShape::Arrow : CursorShape::Cross);
    }
}

TEST_F(CursorTest, EveryNamedCursorHasItsOwnShapeAndTheNamesCarryTheClassicNumbers) {
    const auto& names = platform::CursorNames();
    ASSERT_EQ(names.front(), (std::pair<std::int64_t, std::string>{0, "crDefault"}));
    std::vector<CursorShape> seen;
    for (const auto& [number, name] : names) {
        SCOPED_TRACE(name);
        // Both of these show the arrow, so they would fail the check below that a shape is not the
        // arrow.
        if (number == crDefault || number == crArrow) continue;
        FA->SetCursor(static_cast<TCursor>(number));
        const CursorShape shape = ShapeAt(12, 12);
        EXPECT_NE(shape, CursorShape::Arrow);
        // The shape is counted before it is added, so a second name for the same shape finds 1
        // here.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), shape), 0) << "two names, one shape";
        seen.push_back(shape);
    }
    const std::pair<std::int64_t, std::string> classic[] = {
        {-2, "crArrow"}, {-4, "crIBeam"},      {-11, "crHourGlass"}, {-12, "crDrag"},
        {-18, "crNo"},   {-21, "crHandPoint"}, {-22, "crSizeAll"},
    };
    // The search compares number and name together, so a known name under another number fails as
    // well.
    for (const auto& pair : classic)
        EXPECT_NE(std::find(names.begin(), names.end(), pair), names.end()) << pair.second;
}

TEST_F(CursorTest, AChangeOfCursorShowsAtOnceUnderThePointer) {
    EXPECT_EQ(ShapeAt(12, 12), CursorShape::Arrow);
    FA->SetCursor(crHandPoint);
    // Read without a move or a run: SetCursor itself has to refresh the shape.
    EXPECT_EQ(FScreen->Cursor(), CursorShape::HandPoint);
    FB->SetCursor(crCross); // not under the pointer
    EXPECT_EQ(FScreen->Cursor(), CursorShape::HandPoint);
}

TEST_F(CursorTest, TheControlHoldingTheCaptureKeepsItsShapeWhereverThePointerGoes) {
    FA->SetCursor(crSizeNS);
    FB->SetCursor(crCross);
    // The press on A gives it the capture, which is why the next move, over B, still shows A's
    // shape.
    FScreen->MouseDown(Window(), MouseButtonId::Left, 12, 12);
    EXPECT_EQ(ShapeAt(55, 15), CursorShape::SizeNS);
    FScreen->MouseUp(Window(), MouseButtonId::Left, 55, 15);
    // No move follows the release, so the shape has to be worked out anew from where the button
    // came up.
    Run();
    EXPECT_EQ(FScreen->Cursor(), CursorShape::Cross) << "released over B";
}

TEST_F(CursorTest, TheProgramsOverrideShowsOverEveryControlUntilItIsTakenBack) {
    FA->SetCursor(crHandPoint);
    EXPECT_EQ(ShapeAt(12, 12), CursorShape::HandPoint);
    Desktop().SetCursorOverride(crHourGlass);
    EXPECT_EQ(FScreen->Cursor(), CursorShape::HourGlass) << "at once, without a move";
    EXPECT_EQ(ShapeAt(55, 15), CursorShape::HourGlass);
    EXPECT_EQ(ShapeAt(12, 12), CursorShape::HourGlass);
    // crDefault ends the override. The pointer was just moved back to (12, 12), so A's own hand
    // must return.
    Desktop().SetCursorOverride(crDefault);
    EXPECT_EQ(FScreen->Cursor(), CursorShape::HandPoint);
}

TEST_F(CursorTest, ThePointerControlIsForgottenWhenThePointerLeavesOrTheControlGoes) {
    ShapeAt(55, 15);
    EXPECT_EQ(Desktop().PointerControl(), FB);
    FScreen->MouseLeave(Window());
    Run();
    EXPECT_EQ(Desktop().PointerControl(), nullptr);
    ShapeAt(17, 17);
    EXPECT_EQ(Desktop().PointerControl(), FG);
    Free(FG);
    FG = nullptr;
    // Read without a run: destroying G must itself clear the desktop's pointer to it, not some
    // later event.
    EXPECT_EQ(Desktop().PointerControl(), nullptr);
}

} // namespace
