// The cost of moving the thumb at run time and of a full repaint, against the floor of five
// plain row copies of the thumb's rectangle (put back, save, compose, draw, present), for
// every thumb style, enabled and disabled, on a 300 x 50 control in a headless window; enabled
// also with the focus on a 300 x 10 control, where every thumb crosses the focus outline that
// the move keeps intact.
//
// Each run reports the ratios move/floor, move/repaint and repaint/floor as counters, with the
// absolute times in microseconds for reference. The floor calls memcpy for each row; the tight
// floor copies each row as the library copies short rows, which is cheaper for a thumb's rows,
// and move/tight_floor compares the move with that. All are measured in the same run, in turn,
// several rounds, each kind keeping its best round. The floors do not depend on the library's
// drawing code, so repaint/floor compares builds with each other.
#include "BenchScene.h"
#include <benchmark/benchmark.h>

namespace {

void ThumbMove(benchmark::State& state) {
    const auto style = static_cast<TThumbStyle>(state.range(0));
    const bool enabled = state.range(1) != 0;
    const bool focused = state.range(2) != 0;
    bench::Scene scene(style, enabled, focused);
    auto& desktop = platform::Desktop::Instance();
    bench::BenchTrackBar& bar = *scene.Bar;

    // The move: one write of Position, shown on the screen.
    auto move = [&](long i) {
        bar.SetPosition(i % 2 ? 3 : 7);
        desktop.Flush();
    };
    // The full repaint of the same control, shown on the screen.
    auto repaint = [&](long) {
        bar.Invalidate();
        desktop.PaintAll();
    };
    bench::CopyFloor floor(*scene.Form->WindowSurface(), bar.ThumbRect());
    bench::CopyFloor tightFloor(*scene.Form->WindowSurface(), bar.ThumbRect(),
                                bench::RowCopy::AsLibrary);

    long moves = 0;
    for (auto _ : state)
        move(moves++);

    const auto t = bench::MeasureInTurn(8, move, repaint, floor, tightFloor);
    state.counters["move_us"] = t[0] * 1e6;
    state.counters["repaint_us"] = t[1] * 1e6;
    state.counters["floor_us"] = t[2] * 1e6;
    state.counters["move/floor"] = t[0] / t[2];
    state.counters["move/repaint"] = t[0] / t[1];
    state.counters["repaint/floor"] = t[1] / t[2];
    state.counters["tight_floor_us"] = t[3] * 1e6;
    state.counters["move/tight_floor"] = t[0] / t[3];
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
