// Moving the thumb at run time leaves exactly what a full repaint of the same state draws, and
// touches nothing but the thumb's rectangles: a property over thumb styles, control states and
// shapes, driven by seeded random keys, paging, drags, writes from code and writes made by
// another trackbar's OnChange.
#include "TrackbarProbe.h"
#include "trackbar/detail/DisabledThumbFace.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

// A parameterised case's name for the test's own: its description with every character that
// may not stand in a test name replaced.
template <class Case> std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.Name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

namespace {

using platform::MouseButtonId;

// Shapes in which the thumb reaches the focus outline: the pointer thumbs at the ends of the
// travel, every thumb across the axis of a narrow control.
struct Shape {
    const char* Name;
    int Width, Height;
};
constexpr Shape Shapes[] = {
    {"horizontal", 150, 50},
    {"vertical", 50, 150},
    {"narrow horizontal", 150, 16},
    {"narrow vertical", 16, 150},
};

constexpr TThumbStyle Styles[] = {tsUserDrawn,        tsRectangle,    tsRaisedRectangle,
                                  tsLoweredRectangle, tsSmallPointer, tsMediumPointer,
                                  tsLargePointer};

enum class State { Focused, Unfocused, Disabled, DisabledPlainThumb };
struct StateCase {
    const char* Name;
    ::State State;
};
constexpr StateCase States[] = {
    {"focused", State::Focused},
    {"not focused", State::Unfocused},
    {"disabled", State::Disabled},
    {"disabled without DitherThumb", State::DisabledPlainThumb},
};

std::string Hex(Pixel p) {
    char text[16];
    std::snprintf(text, sizeof text, "$%06X", static_cast<unsigned>(p & 0xFFFFFF));
    return text;
}

// Two trackbars side by side, configured alike: the subject, driven by the moves, and its
// neighbour, which the subject's OnChange moves to the mirrored value.
class ThumbMoveProperty : public ::testing::Test {
  protected:
    void TearDown() override { Free(FForm); }

    // A new screen with the two controls shown and painted.
    void Build(const Shape& shape, TThumbStyle style, State state) {
        Free(FForm);
        platform::Desktop::Instance().SetScreen(std::make_unique<platform::HeadlessScreen>());
        FForm = Create<TWinControl>(nullptr);
        FForm->SetBounds(0, 0, 2 * shape.Width, shape.Height);
        FSubject = Add(shape, style, {0, 0});
        FNeighbour = Add(shape, style, {shape.Width, 0});
        FSubject->SetOnChange([this](TObject*) {
            FNeighbour->SetPosition(FSubject->Max() + FSubject->Min() - FSubject->Position());
        });
        if (state == State::Disabled || state == State::DisabledPlainThumb)
            for (ProbeTrackBar* bar : {FSubject, FNeighbour}) {
                bar->SetEnabled(false);
                bar->SetDitherThumb(state == State::Disabled);
            }
        FForm->CreateWindowHandle({.Caption = "thumb moves"});
        if (state == State::Focused) FSubject->SetFocus();
        Idle();
        ASSERT_EQ(FSubject->Focused(), state == State::Focused);
        FShape = shape;
        FMouse = state == State::Focused; // a press would focus the others
        FKeys = state == State::Focused;
    }

    ProbeTrackBar* Add(const Shape& shape, TThumbStyle style, TPoint at) {
        ProbeTrackBar* bar = Create<ProbeTrackBar>(FForm);
        bar->SetParent(FForm);
        bar->SetBounds(at.X, at.Y, shape.Width, shape.Height);
        bar->SetMax(20);
        bar->SetLargeChange(3);
        bar->SetThumbStyle(style);
        // A user-drawn thumb: an outlined square inside the rectangle that moves, a pixel in
        // from its edges, so that what lies under the rest of the rectangle shows.
        bar->SetOnDrawThumb([bar](TObject*, TCanvas& canvas, int x, int y) {
            canvas.Pen.SetColor(clBlack);
            canvas.Brush.SetStyle(bsSolid);
            canvas.Brush.SetColor(0x0000C0FF);
            canvas.Rectangle(x + 1, y + 1, x + bar->ThumbSize() - 1, y + bar->ThumbSize() - 1);
        });
        return bar;
    }

    static void Idle() { platform::Desktop::Instance().RunUntilIdle(); }
    platform::WindowId Window() const { return FForm->WindowHandle(); }

    // The thumb rectangles of both controls, in window coordinates.
    void NoteThumbs() {
        FTouched.push_back(FSubject->ThumbRect());
        FTouched.push_back(FNeighbour->ThumbRect().Offset(FShape.Width, 0));
    }

    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(FRandom);
    }

    // A point along the axis at `along`, centred across it, in client coordinates.
    TPoint AlongAxis(int along) const {
        return FSubject->Orientation() == toHorizontal ? TPoint{along, FShape.Height / 2}
                                                       : TPoint{FShape.Width / 2, along};
    }
    int Length() const {
        return FSubject->Orientation() == toHorizontal ? FShape.Width : FShape.Height;
    }

    // One random change of the subject's Position (or an attempt at one), described.
    std::string Move() {
        const int kinds = FMouse ? 4 : FKeys ? 2 : 1;
        switch (Uniform(0, kinds - 1)) {
        case 0: {
            const int value = Uniform(-3, 23);
            FSubject->SetPosition(value);
            NoteThumbs();
            return "Position := " + std::to_string(value);
        }
        case 1: {
            constexpr int keys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT};
            const int key = keys[Uniform(0, 5)];
            Screen().PressKey(Window(), key);
            Idle();
            NoteThumbs();
            return "key " + std::to_string(key);
        }
        case 2: {
            const TPoint p = AlongAxis(Uniform(0, Length() - 1));
            Screen().Click(Window(), MouseButtonId::Left, p.X, p.Y);
            Idle();
            NoteThumbs();
            return "click at " + std::to_string(p.X) + "," + std::to_string(p.Y);
        }
        default: {
            const TRect thumb = FSubject->ThumbRect();
            const TPoint grab{(thumb.Left + thumb.Right) / 2, (thumb.Top + thumb.Bottom) / 2};
            std::string what = "drag from " + std::to_string(grab.X) + "," + std::to_string(grab.Y);
            Screen().MouseDown(Window(), MouseButtonId::Left, grab.X, grab.Y);
            Idle();
            for (int steps = Uniform(1, 4); steps > 0; --steps) {
                const TPoint p = AlongAxis(Uniform(-20, Length() + 20));
                Screen().MouseMove(Window(), p.X, p.Y);
                Idle();
                NoteThumbs();
                what += " to " + std::to_string(p.X) + "," + std::to_string(p.Y);
            }
            Screen().MouseUp(Window(), MouseButtonId::Left, grab.X, grab.Y);
            Idle();
            NoteThumbs();
            return what;
        }
        }
    }

    // The window as shown now against a full repaint of the same state; and every pixel that
    // changed since the last full repaint lies in a thumb rectangle. Once the changes waiting
    // are presented, the screen shows what the window holds: every change a move made was
    // reported.
    ::testing::AssertionResult SameAsFullRepaint(const platform::Surface& lastRepaint) {
        platform::Desktop::Instance().Flush();
        const platform::Surface shown = *FForm->WindowSurface();
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x)
                if (Screen().PixelAt(Window(), x, y) != shown.At(x, y))
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") not presented: the screen shows "
                           << Hex(Screen().PixelAt(Window(), x, y)) << ", the window holds "
                           << Hex(shown.At(x, y));
        FForm->Invalidate();
        Idle();
        const platform::Surface& repainted = *FForm->WindowSurface();
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x)
                if (shown.At(x, y) != repainted.At(x, y))
                    return ::testing::AssertionFailure()
                           << "first differing pixel (" << x << ", " << y << "): shown "
                           << Hex(shown.At(x, y)) << ", full repaint " << Hex(repainted.At(x, y));
        for (const TPoint& p : ChangedOutside(lastRepaint, shown, {})) {
            bool inThumb = false;
            for (const TRect& r : FTouched)
                inThumb = inThumb || r.Contains(p.X, p.Y);
            if (!inThumb)
                return ::testing::AssertionFailure() << "pixel (" << p.X << ", " << p.Y
                                                     << ") changed outside every thumb rectangle";
        }
        return ::testing::AssertionSuccess();
    }

    // Bursts of one to eight moves, each burst followed by the comparison, `moves` in all.
    void Run(unsigned seed, int moves) {
        FRandom.seed(seed);
        std::vector<std::string> done;
        while (static_cast<int>(done.size()) < moves) {
            const platform::Surface lastRepaint = *FForm->WindowSurface();
            FTouched.clear();
            NoteThumbs();
            const int burst = std::min(Uniform(1, 8), moves - static_cast<int>(done.size()));
            for (int i = 0; i < burst; ++i)
                done.push_back(Move());
            const ::testing::AssertionResult same = SameAsFullRepaint(lastRepaint);
            if (!same) {
                std::string trail;
                for (const std::string& m : done)
                    trail += "\n  " + m;
                FAIL() << same.message() << "\nafter the moves (seed " << seed << "):" << trail;
            }
        }
    }

    platform::HeadlessScreen& Screen() const {
        return static_cast<platform::HeadlessScreen&>(platform::Desktop::Instance().GetScreen());
    }

    TWinControl* FForm = nullptr;
    ProbeTrackBar* FSubject = nullptr;
    ProbeTrackBar* FNeighbour = nullptr;
    Shape FShape{};
    bool FMouse = false, FKeys = false;
    std::vector<TRect> FTouched;
    std::mt19937 FRandom;
};

TEST_F(ThumbMoveProperty, EveryMoveLeavesWhatAFullRepaintDraws) {
    unsigned seed = 1000;
    for (const Shape& shape : Shapes)
        for (TThumbStyle style : Styles)
            for (const StateCase& state : States) {
                SCOPED_TRACE(std::string(shape.Name) + ", thumb style " + std::to_string(style) +
                             ", " + state.Name);
                Build(shape, style, state.State);
                if (HasFatalFailure()) return;
                Run(++seed, 60);
                if (HasFatalFailure()) return;
            }
}

} // namespace

namespace {

// A thumb far larger than the control, or sticking out of it, is composed only where it can
// show. Where it shows it must be exactly the picture the whole composition gives: a rectangle
// thumb its picture, a pointer (saved background AND mask) OR picture.
struct LargeThumbCase {
    const char* Name;
    TOrientation Orientation;
    int Width, Height;
    TThumbStyle Style;
    int ThumbSize;
    bool Enabled, Dither;
};
constexpr LargeThumbCase LargeThumbCases[] = {
    {"largest ThumbSize, raised", toHorizontal, 150, 50, tsRaisedRectangle, 2147483647, true, true},
    {"largest ThumbSize, vertical", toVertical, 50, 150, tsLoweredRectangle, 2147483647, true,
     true},
    {"thumb wider than the control", toHorizontal, 150, 50, tsRectangle, 5000, true, true},
    {"disabled, plain face", toHorizontal, 150, 50, tsRaisedRectangle, 100000, false, false},
    {"disabled, patterned face", toVertical, 50, 150, tsRaisedRectangle, 100000, false, true},
    {"disabled, patterned, picture larger than the control", toHorizontal, 150, 50,
     tsLoweredRectangle, 3000, false, true},
    {"disabled, patterned, vertical, picture larger than the control", toVertical, 50, 150,
     tsRaisedRectangle, 1000, false, true},
    {"disabled, patterned, plain rectangle", toHorizontal, 150, 50, tsRectangle, 400, false, true},
    {"disabled pointer, patterned, across a narrow control", toHorizontal, 150, 9, tsLargePointer,
     0, false, true},
    {"pointer across a narrow control", toHorizontal, 150, 9, tsLargePointer, 0, true, true},
    {"vertical pointer across a narrow control", toVertical, 9, 150, tsMediumPointer, 0, true,
     true},
};

// The control's window as shown against a full repaint of the same state.
class RepaintComparison : public TrackbarWindowTest {
  protected:
    ::testing::AssertionResult SameAsFullRepaint() {
        const platform::Surface shown = Snapshot();
        RepaintAll();
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x)
                if (shown.At(x, y) != Pixels().At(x, y))
                    return ::testing::AssertionFailure()
                           << "first differing pixel (" << x << ", " << y << "): shown "
                           << Hex(shown.At(x, y)) << ", full repaint " << Hex(Pixels().At(x, y));
        return ::testing::AssertionSuccess();
    }
};

class LargeThumb : public RepaintComparison, public ::testing::WithParamInterface<LargeThumbCase> {
  protected:
    // The whole thumb composed at its place: a pointer over the background it saved, its face
    // flood-filled with the pattern from the centre when the thumb is disabled and patterned.
    void ComposeWhole(TBitmap& whole, bool patterned) const {
        whole.Assign(*FBar->ThumbBitmap());
        if (FBar->ThumbStyle() >= tsSmallPointer) {
            const platform::Surface& back = FBar->BackBitmap()->Surface();
            const platform::Surface& mask = FBar->MaskBitmap()->Surface();
            for (int y = 0; y < whole.Height(); ++y)
                for (int x = 0; x < whole.Width(); ++x)
                    whole.Surface().Row(y)[x] |= back.At(x, y) & mask.At(x, y);
        }
        if (patterned) vexotrack::DisabledThumbFace::FloodFace(whole, *FBar->DitherBitmap());
    }

    // The first pixel of the thumb inside the control that differs from its composition.
    ::testing::AssertionResult ThumbShowsItsComposition(bool patterned) const {
        const TRect thumb = FBar->ThumbRect();
        const TRect inSight = thumb.Intersect({0, 0, FBar->Width(), FBar->Height()});
        TBitmap whole;
        ComposeWhole(whole, patterned);
        for (int y = inSight.Top; y < inSight.Bottom; ++y)
            for (int x = inSight.Left; x < inSight.Right; ++x) {
                const Pixel expected = whole.Surface().At(x - thumb.Left, y - thumb.Top);
                if (Pixels().At(FOrigin.X + x, FOrigin.Y + y) != expected)
                    return ::testing::AssertionFailure()
                           << "thumb pixel (" << x << ", " << y << "): shown "
                           << Hex(Pixels().At(FOrigin.X + x, FOrigin.Y + y)) << ", composed "
                           << Hex(expected);
            }
        return ::testing::AssertionSuccess();
    }
};

TEST_P(LargeThumb, ShowsWhereItIsInSightExactlyAsComposedWhole) {
    const LargeThumbCase& c = GetParam();
    Show(c.Width, c.Height, clBtnFace, [&c](ProbeTrackBar& b) {
        b.SetOrientation(c.Orientation);
        b.SetThumbStyle(c.Style);
        if (c.ThumbSize) b.SetThumbSize(c.ThumbSize);
        b.SetMax(20);
        b.SetEnabled(c.Enabled);
        b.SetDitherThumb(c.Dither);
    });
    const bool patterned = !c.Enabled && c.Dither;
    for (int position : {0, 20, 7, 0, 13}) {
        SCOPED_TRACE("Position " + std::to_string(position));
        FBar->SetPosition(position);
        Idle();
        EXPECT_TRUE(ThumbShowsItsComposition(patterned));
        EXPECT_TRUE(SameAsFullRepaint());
        EXPECT_TRUE(ThumbShowsItsComposition(patterned));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LargeThumb, ::testing::ValuesIn(LargeThumbCases),
                         CaseName<LargeThumbCase>);

} // namespace

namespace {

// States the fuzz driver reached, focused, each followed by writes of Position: the window must
// then show what a full repaint draws. A user-drawn thumb draws inside its ThumbSize square,
// the only part a move saves and puts back, so an empty square shows nothing.
struct ReachedState {
    const char* Name;
    void (*Prepare)(ProbeTrackBar&);
    int Positions[3];
};
void UserDrawnMark(ProbeTrackBar& b) {
    b.SetThumbStyle(tsUserDrawn);
    b.SetOnDrawThumb([&b](TObject*, TCanvas& canvas, int x, int y) {
        if (b.ThumbSize() > 0) canvas.SetPixel(x, y, clRed);
    });
}
const ReachedState ReachedStates[] = {
    {"empty user-drawn thumb at the outline, range inverted",
     [](ProbeTrackBar& b) {
         UserDrawnMark(b);
         b.SetThumbSize(-60);
         b.SetMin(287); // above Max 10: Position follows Min
     },
     {3, 287, -5}},
    // A thumb that covers the whole control, outline included.
    {"rectangle thumb larger than the control, focused",
     [](ProbeTrackBar& b) { b.SetThumbSize(1000); },
     {10, 0, 6}},
};

class FuzzReachedState : public RepaintComparison,
                         public ::testing::WithParamInterface<ReachedState> {};

TEST_P(FuzzReachedState, PositionWritesLeaveWhatAFullRepaintDraws) {
    const ReachedState& c = GetParam();
    Show(80, 40, clBtnFace, c.Prepare);
    FBar->SetFocus();
    Idle();
    ASSERT_TRUE(FBar->Focused());
    for (int position : c.Positions) {
        SCOPED_TRACE("Position " + std::to_string(position));
        FBar->SetPosition(position);
        Idle();
        EXPECT_TRUE(SameAsFullRepaint());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FuzzReachedState, ::testing::ValuesIn(ReachedStates),
                         CaseName<ReachedState>);

} // namespace
