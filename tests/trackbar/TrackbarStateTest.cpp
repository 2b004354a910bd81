// The trackbar's state: construction, the writers with their rebuilds and repaints, and the
// clamping of Position.
#include "TrackbarProbe.h"
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>

// Which of up to five watched blocks operator delete frees, in order. Recording runs inside
// operator delete, so it allocates nothing.
namespace deletions {
std::array<const void*, 5> watched{};
std::array<int, 5> order{};
int count = 0;

void Watch(const std::array<const void*, 5>& blocks) {
    watched = blocks;
    count = 0;
}
void Record(const void* p) {
    for (int i = 0; i < 5; ++i)
        if (p && watched[i] == p && count < 5) order[count++] = i;
}
std::vector<int> Order() {
    watched = {};
    return {order.begin(), order.begin() + count};
}
} // namespace deletions

// This test program's allocations go through these, so a test can see what is freed when.
// The blocks come from malloc and go back to free, both through pointers, so the compiler does
// not take them for a mismatched pair.
void* (*volatile allocateBlock)(std::size_t) = std::malloc;
void (*volatile releaseBlock)(void*) = std::free;

void* operator new(std::size_t size) {
    if (void* p = allocateBlock(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    deletions::Record(p);
    releaseBlock(p);
}
void operator delete(void* p, std::size_t) noexcept {
    deletions::Record(p);
    releaseBlock(p);
}

namespace {

using Calls = std::vector<std::string>;

struct Owned {
    ProbeTrackBar* Bar = Create<ProbeTrackBar>(nullptr);
    ~Owned() { Free(Bar); }
    ProbeTrackBar* operator->() const { return Bar; }
    ProbeTrackBar& operator*() const { return *Bar; }
};

TEST(TrackbarConstruction, StoresTheDefaults) {
    Owned bar;
    EXPECT_EQ(bar->Max(), 10);
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(bar->SmallChange(), 1);
    EXPECT_EQ(bar->LargeChange(), 2);
    EXPECT_EQ(bar->Orientation(), toHorizontal);
    EXPECT_EQ(bar->TrackSize(), 10);
    EXPECT_EQ(bar->TrackStyle(), trLowered);
    EXPECT_EQ(bar->TrackColor(), clWhite);
    EXPECT_EQ(bar->ThumbSize(), 20);
    EXPECT_EQ(bar->ThumbStyle(), tsRaisedRectangle);
    EXPECT_EQ(bar->ThumbColor(), clBtnFace);
    EXPECT_EQ(bar->TickSize(), 6);
    EXPECT_EQ(bar->TickStyle(), tiRaisedSquare);
    EXPECT_EQ(bar->TickColor(), clBtnFace);
    EXPECT_EQ(bar->TickOrientation(), toBoth);
    EXPECT_EQ(bar->TickInterval(), 1);
    EXPECT_TRUE(bar->DitherThumb());
    EXPECT_FALSE(bar->Tracking());
    EXPECT_EQ(bar->Width(), 150);
    EXPECT_EQ(bar->Height(), 50);
    EXPECT_TRUE(bar->TabStop());
    EXPECT_EQ(bar->LastThumbCorner().X, 0x7FFFFFFF);
    EXPECT_EQ(bar->LastThumbCorner().Y, 0x7FFFFFFF);
    EXPECT_TRUE(bar->ThumbRect().IsEmpty());
    EXPECT_FALSE(bar->OnChange() || bar->OnPaint() || bar->OnDrawTrack() || bar->OnDrawThumb() ||
                 bar->OnDrawTick());
}

TEST(TrackbarConstruction, BuildsItsImagesAndGeometry) {
    Owned bar;
    EXPECT_EQ(bar->ThumbBitmap()->Width(), 10);
    EXPECT_EQ(bar->ThumbBitmap()->Height(), 20);
    EXPECT_EQ(bar->BackBitmap()->Width(), 10);
    EXPECT_EQ(bar->BackBitmap()->Height(), 20);
    EXPECT_TRUE(bar->MaskBitmap()->Empty());
    EXPECT_EQ(bar->TickBitmap()->Width(), 6);
    EXPECT_EQ(bar->TickBitmap()->Height(), 6);
    EXPECT_EQ(bar->DitherBitmap()->Width(), 8);
    EXPECT_EQ(bar->DitherBitmap()->Height(), 8);
    EXPECT_EQ(bar->ThumbOffset(), 5);
    EXPECT_EQ(bar->Travel(), 130);
    EXPECT_EQ(bar->TrackRect(), Rect(10, 20, 140, 30));
}

TEST(TrackbarConstruction, RunsTheFourBuildStepsInOrderAndNothingElse) {
    Owned bar;
    EXPECT_EQ(bar->Calls,
              (Calls{"MakeThumbBitmap", "CalcTrackRect", "MakeTickBitmap", "MakeDitherBitmap"}));
}

// A descendant that replaces one build step is reached while the control is being built.
class GreenThumbBar : public ProbeTrackBar {
  public:
    using ProbeTrackBar::ProbeTrackBar;
    void MakeThumbBitmap() override {
        ProbeTrackBar::MakeThumbBitmap();
        ThumbBitmap()->Canvas().Brush.SetColor(clGreen);
        ThumbBitmap()->Canvas().FillRect({0, 0, 3, 3});
        SetThumbOffset(1); // and the geometry built after it sees its result
    }
};

TEST(TrackbarConstruction, ReachesADescendantsOverrideOfMakeThumbBitmap) {
    GreenThumbBar* bar = Create<GreenThumbBar>(nullptr);
    EXPECT_EQ(bar->ThumbBitmap()->Canvas().Pixel(1, 1), clGreen);
    EXPECT_EQ(bar->Margin(), 20 / 2 - 1);
    Free(bar);
}

// The defaults as the registry publishes them, the ones taken over from the platform included,
// are what a new control holds, so a form description of it stores nothing.
TEST(TrackbarConstruction, HoldsEveryPublishedDefault) {
    Owned bar;
    int checked = 0;
    for (const platform::PropertyInfo* p :
         platform::AllProperties(TVexoTrackBar::StaticClassInfo())) {
        if (!p->DefaultValue) continue;
        EXPECT_EQ(p->Read(*bar), *p->DefaultValue) << p->Name;
        ++checked;
    }
    EXPECT_GE(checked, 18); // the trackbar's own defaults at least
}

// Freeing the control frees its five images, in the order thumb, background, mask, tick, pattern.
TEST(TrackbarDestruction, FreesAllFiveImages) {
    ProbeTrackBar* bar = Create<ProbeTrackBar>(nullptr);
    deletions::Watch({bar->ThumbBitmap(), bar->BackBitmap(), bar->MaskBitmap(), bar->TickBitmap(),
                      bar->DitherBitmap()});
    Free(bar);
    EXPECT_EQ(deletions::Order(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(TrackbarDestruction, FreeingTheImagesClearsTheirReferences) {
    ProbeTrackBar* bar = Create<ProbeTrackBar>(nullptr);
    bar->FreeBitmaps();
    EXPECT_EQ(bar->ThumbBitmap(), nullptr);
    EXPECT_EQ(bar->BackBitmap(), nullptr);
    EXPECT_EQ(bar->MaskBitmap(), nullptr);
    EXPECT_EQ(bar->TickBitmap(), nullptr);
    EXPECT_EQ(bar->DitherBitmap(), nullptr);
    Free(bar); // freeing again after the images are gone is harmless
}

// Each writer, given a value other than the current one: the rebuilds in their order, then
// the repaint request (Position at run time redraws the thumb instead).
struct WriterCase {
    const char* Writer;
    std::function<void(TVexoTrackBar&)> Write;
    Calls Expected;
};

const Calls ThumbAndGeometry{"MakeThumbBitmap", "CalcTrackRect", "Invalidate"};

class TrackbarWriters : public ::testing::TestWithParam<WriterCase> {};

TEST_P(TrackbarWriters, RebuildWhatDependsOnTheValueAndAskForARepaint) {
    Owned bar;
    bar->ClearCalls();
    GetParam().Write(*bar);
    EXPECT_EQ(bar->Calls, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWriter, TrackbarWriters,
    ::testing::Values(
        WriterCase{"Max", [](TVexoTrackBar& b) { b.SetMax(20); }, {"Invalidate"}},
        WriterCase{"Min", [](TVexoTrackBar& b) { b.SetMin(-3); }, {"Invalidate"}},
        WriterCase{"Position", [](TVexoTrackBar& b) { b.SetPosition(3); }, {"DrawThumb", "Change"}},
        WriterCase{"Orientation", [](TVexoTrackBar& b) { b.SetOrientation(toVertical); },
                   ThumbAndGeometry},
        WriterCase{"TrackSize",
                   [](TVexoTrackBar& b) { b.SetTrackSize(4); },
                   {"CalcTrackRect", "Invalidate"}},
        WriterCase{"TrackStyle", [](TVexoTrackBar& b) { b.SetTrackStyle(trFlat); }, {"Invalidate"}},
        WriterCase{"TrackColor",
                   [](TVexoTrackBar& b) { b.SetTrackColor(clRed); },
                   {"MakeDitherBitmap", "Invalidate"}},
        WriterCase{"ThumbSize", [](TVexoTrackBar& b) { b.SetThumbSize(24); }, ThumbAndGeometry},
        WriterCase{"ThumbStyle", [](TVexoTrackBar& b) { b.SetThumbStyle(tsRectangle); },
                   ThumbAndGeometry},
        WriterCase{"ThumbColor",
                   [](TVexoTrackBar& b) { b.SetThumbColor(clRed); },
                   {"MakeThumbBitmap", "Invalidate"}},
        WriterCase{"TickSize",
                   [](TVexoTrackBar& b) { b.SetTickSize(8); },
                   {"MakeTickBitmap", "Invalidate"}},
        WriterCase{"TickStyle",
                   [](TVexoTrackBar& b) { b.SetTickStyle(tiSquare); },
                   {"MakeTickBitmap", "Invalidate"}},
        WriterCase{"TickColor",
                   [](TVexoTrackBar& b) { b.SetTickColor(clRed); },
                   {"MakeTickBitmap", "Invalidate"}},
        WriterCase{"TickOrientation", [](TVexoTrackBar& b) { b.SetTickOrientation(toTopLeft); },
                   ThumbAndGeometry},
        WriterCase{"TickInterval", [](TVexoTrackBar& b) { b.SetTickInterval(2); }, {"Invalidate"}},
        WriterCase{"SmallChange", [](TVexoTrackBar& b) { b.SetSmallChange(5); }, {}},
        WriterCase{"LargeChange", [](TVexoTrackBar& b) { b.SetLargeChange(5); }, {}},
        WriterCase{
            "DitherThumbWhileEnabled", [](TVexoTrackBar& b) { b.SetDitherThumb(false); }, {}},
        WriterCase{"DitherThumbWhileDisabled",
                   [](TVexoTrackBar& b) {
                       b.SetEnabled(false);
                       static_cast<ProbeTrackBar&>(b).ClearCalls();
                       b.SetDitherThumb(false);
                   },
                   {"Invalidate"}}),
    [](const auto& info) { return std::string(info.param.Writer); });

// Writing the value a property already holds changes nothing: no rebuild, no repaint.
TEST(TrackbarWriters, WritingTheCurrentValueDoesNothingAtAll) {
    Owned bar;
    bar->SetEnabled(false); // so that DitherThumb would repaint if it went on
    bar->ClearCalls();
    TVexoTrackBar& b = *bar;
    b.SetMax(b.Max());
    b.SetMin(b.Min());
    b.SetPosition(b.Position());
    b.SetOrientation(b.Orientation());
    b.SetTrackSize(b.TrackSize());
    b.SetTrackStyle(b.TrackStyle());
    b.SetTrackColor(b.TrackColor());
    b.SetThumbSize(b.ThumbSize());
    b.SetThumbStyle(b.ThumbStyle());
    b.SetThumbColor(b.ThumbColor());
    b.SetTickSize(b.TickSize());
    b.SetTickStyle(b.TickStyle());
    b.SetTickColor(b.TickColor());
    b.SetTickOrientation(b.TickOrientation());
    b.SetTickInterval(b.TickInterval());
    b.SetDitherThumb(b.DitherThumb());
    EXPECT_EQ(bar->Calls, Calls{});
}

// Max and Min move Position directly: no thumb drawing and no OnChange.
struct RangeCase {
    const char* Name;
    int Min, Max, Position;
    std::function<void(TVexoTrackBar&)> Write;
    int ExpectedMin, ExpectedMax, ExpectedPosition;
};

class TrackbarRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(TrackbarRange, KeepsPositionInsideTheSideThatWasWritten) {
    const RangeCase& c = GetParam();
    Owned bar;
    bar->SetMin(c.Min);
    bar->SetMax(c.Max);
    bar->SetPosition(c.Position);
    bool changed = false;
    bar->SetOnChange([&](TObject*) { changed = true; });
    bar->ClearCalls();
    c.Write(*bar);
    EXPECT_EQ(bar->Min(), c.ExpectedMin);
    EXPECT_EQ(bar->Max(), c.ExpectedMax);
    EXPECT_EQ(bar->Position(), c.ExpectedPosition);
    EXPECT_EQ(bar->Calls, Calls{"Invalidate"});
    EXPECT_FALSE(changed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrackbarRange,
    ::testing::Values(
        RangeCase{"MaxBelowPosition", 0, 10, 8, [](TVexoTrackBar& b) { b.SetMax(5); }, 0, 5, 5},
        RangeCase{"MaxAbovePosition", 0, 10, 8, [](TVexoTrackBar& b) { b.SetMax(20); }, 0, 20, 8},
        RangeCase{"MinAbovePosition", 0, 10, 3, [](TVexoTrackBar& b) { b.SetMin(7); }, 7, 10, 7},
        RangeCase{"MaxBelowMinIsNotGuarded", 0, 10, 0, [](TVexoTrackBar& b) { b.SetMax(-5); }, 0,
                  -5, -5},
        RangeCase{"MinAboveMaxIsNotGuarded", 0, 10, 4, [](TVexoTrackBar& b) { b.SetMin(12); }, 12,
                  10, 12}),
    [](const auto& info) { return std::string(info.param.Name); });

struct PositionCase {
    int Start;
    int Written;
    int Expected;
};

class TrackbarPosition : public ::testing::TestWithParam<PositionCase> {};

// The comparison is with the value passed in, before clamping, so a write beyond the end where
// the thumb already sits still redraws it (and raises no OnChange: the value stayed).
TEST_P(TrackbarPosition, ClampsToTheRangeAndRedrawsTheThumb) {
    const PositionCase& c = GetParam();
    Owned bar;
    bar->SetPosition(c.Start);
    int changes = 0;
    bar->SetOnChange([&](TObject* sender) {
        EXPECT_EQ(sender, bar.Bar);
        ++changes;
    });
    bar->ClearCalls();
    bar->SetPosition(c.Written);
    EXPECT_EQ(bar->Position(), c.Expected);
    EXPECT_EQ(bar->CountOf("DrawThumb"), 1);
    EXPECT_EQ(bar->CountOf("Invalidate"), 0);
    EXPECT_EQ(changes, c.Expected != c.Start ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrackbarPosition,
                         ::testing::Values(PositionCase{0, 15, 10}, PositionCase{5, -3, 0},
                                           PositionCase{10, 12, 10}, PositionCase{0, -1, 0},
                                           PositionCase{0, 7, 7}, PositionCase{3, 0x7FFFFFFF, 10},
                                           PositionCase{3, -0x7FFFFFFF - 1, 0}));

TEST(TrackbarPosition, RepaintsTheWholeControlInDesignMode) {
    Owned bar;
    bar->SetDesigning(true);
    int changes = 0;
    bar->SetOnChange([&](TObject*) { ++changes; });
    bar->ClearCalls();
    bar->SetPosition(5);
    EXPECT_EQ(bar->Calls, (Calls{"Invalidate", "Change"}));
    EXPECT_EQ(changes, 1);
}

TEST(TrackbarPosition, ChangeFollowsTheThumbDrawingAndSeesTheNewValue) {
    Owned bar;
    int seen = -1;
    bar->SetOnChange([&](TObject*) { seen = bar->Position(); });
    bar->ClearCalls();
    bar->SetPosition(4);
    EXPECT_EQ(bar->Calls, (Calls{"DrawThumb", "Change"}));
    EXPECT_EQ(seen, 4);
}

} // namespace
