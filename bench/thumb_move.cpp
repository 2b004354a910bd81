// The cost of moving the thumb at run time, against a full repaint of the same control and
// against the floor of copying the thumb's pixels three times (put back, save, draw), for
// every thumb style, enabled and disabled, on a 300 x 50 control in a headless window; enabled
// also with the focus on a 300 x 10 control, where every thumb crosses the focus outline that
// the move keeps intact.
//
// Each run reports the ratios move/repaint and move/floor as counters, with the absolute
// times in microseconds for reference. All three are measured in the same run.
#include "BenchSupport.h"
#include "platform/controls/Desktop.h"
#include "platform/graphics/Bitmap.h"
#include "trackbar/VexoTrack.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <string>

namespace {

// Reads where the thumb was last drawn.
class BenchTrackBar : public TVexoTrackBar {
public:
    using TVexoTrackBar::TVexoTrackBar;
    TRect ThumbRect() const { return FThumbRect; }
};

struct Scene {
    TWinControl* form = nullptr;
    BenchTrackBar* bar = nullptr;

    Scene(TThumbStyle style, bool enabled, bool focused) {
        auto& desktop = platform::Desktop::Instance();
        desktop.SetScreen(platform::CreateHeadlessScreen());
        form = Create<TWinControl>(nullptr);
        const int height = focused ? 10 : 50;
        form->SetBounds(0, 0, 300, height);
        bar = Create<BenchTrackBar>(form);
        bar->SetParent(form);
        bar->SetBounds(0, 0, 300, height);
        bar->SetThumbStyle(style);
        bar->SetEnabled(enabled);
        form->CreateWindowHandle({.caption = "bench"});
        if (focused) bar->SetFocus();
        desktop.RunUntilIdle();
    }
    ~Scene() { Free(form); }
};

// The three kinds measured in turn, round after round, keeping each one's best round: other
// load on the machine then weighs on all three alike instead of on whichever ran last.
struct Timings {
    double move = 1e9, repaint = 1e9, floor = 1e9;
};
template <class Move, class Repaint, class Floor>
Timings MeasureInTurn(Move move, Repaint repaint, Floor floor) {
    Timings best;
    for (int round = 0; round < 8; ++round) {
        best.move = std::min(best.move, SecondsPerCall(move));
        best.repaint = std::min(best.repaint, SecondsPerCall(repaint));
        best.floor = std::min(best.floor, SecondsPerCall(floor));
    }
    return best;
}

void ThumbMove(benchmark::State& state) {
    const auto style = static_cast<TThumbStyle>(state.range(0));
    const bool enabled = state.range(1) != 0;
    const bool focused = state.range(2) != 0;
    Scene scene(style, enabled, focused);
    auto& desktop = platform::Desktop::Instance();
    BenchTrackBar& bar = *scene.bar;

    // The move: one write of Position, shown on the screen.
    const auto move = [&](int i) {
        bar.SetPosition(i % 2 ? 3 : 7);
        desktop.Flush();
    };
    // The full repaint of the same control, shown on the screen.
    const auto repaint = [&](int) {
        bar.Invalidate();
        desktop.PaintAll();
    };
    // The floor: the thumb's pixels copied three times through the canvas, as any move must
    // (put the old background back, save the new one, draw the thumb), shown on the screen.
    const TRect thumb = bar.ThumbRect();
    const TRect image{0, 0, thumb.Width(), thumb.Height()};
    TBitmap saved, composed;
    saved.SetSize(thumb.Width(), thumb.Height());
    composed.SetSize(thumb.Width(), thumb.Height());
    const auto floor = [&](int) {
        TCanvas& canvas = bar.Canvas();
        canvas.CopyRect(thumb, saved.Canvas(), image);
        saved.Canvas().CopyRect(image, canvas, thumb);
        canvas.Draw(thumb.Left, thumb.Top, composed);
        desktop.Flush();
    };

    int moves = 0;
    for (auto _ : state) move(moves++);

    const Timings t = MeasureInTurn(move, repaint, floor);
    state.counters["move_us"] = t.move * 1e6;
    state.counters["repaint_us"] = t.repaint * 1e6;
    state.counters["floor_us"] = t.floor * 1e6;
    state.counters["move/repaint"] = t.move / t.repaint;
    state.counters["move/floor"] = t.move / t.floor;
    state.SetLabel(std::string(enabled ? "enabled " : "disabled ") + (focused ? "focused " : "") +
                   ThumbStyleName(style));
}

// A disabled control cannot hold the focus.
BENCHMARK(ThumbMove)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int style : {tsUserDrawn, tsRectangle, tsRaisedRectangle, tsLoweredRectangle,
                          tsSmallPointer, tsMediumPointer, tsLargePointer})
            for (auto [enabled, focused] : {std::pair{1, 0}, {1, 1}, {0, 0}})
                b->Args({style, enabled, focused});
    })
    ->ArgNames({"style", "enabled", "focused"});

} // namespace

BENCHMARK_MAIN();
