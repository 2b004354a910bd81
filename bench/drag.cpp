// Dragging the thumb through the headless screen: 10,000 mouse moves, each one queued by the
// screen, dispatched by the desktop to the trackbar, changing its value, moving the thumb and
// presenting it. Measured against 10,000 times the floor of five plain row copies of the
// thumb's rectangle, in the same run, in turn, several rounds, each keeping its best round.
#include "BenchScene.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int Moves = 10000;

void Drag(benchmark::State& state) {
    const auto style = static_cast<TThumbStyle>(state.range(0));
    bench::Scene scene(style, true);
    auto& desktop = platform::Desktop::Instance();
    platform::HeadlessScreen& screen = *scene.Screen;
    const platform::WindowId window = scene.Form->WindowHandle();

    // Grab the thumb; the pointer then alternates between the ticks of 3 and 7.
    const TRect thumb = scene.Bar->ThumbRect();
    const int y = (thumb.Top + thumb.Bottom) / 2;
    screen.MouseDown(window, platform::MouseButtonId::Left, (thumb.Left + thumb.Right) / 2, y);
    desktop.RunUntilIdle();
    const int at3 = scene.Bar->TickPixel(3), at7 = scene.Bar->TickPixel(7);

    auto drag = [&](long) {
        for (int i = 0; i < Moves; ++i) {
            screen.MouseMove(window, i % 2 ? at3 : at7, y);
            desktop.ProcessMessages(0);
        }
    };
    bench::CopyFloor copies(*scene.Form->WindowSurface(), thumb);
    auto floor = [&](long) {
        for (int i = 0; i < Moves; ++i)
            copies(i);
    };

    for (auto _ : state)
        drag(0);
    if (scene.Bar->Position() != 3 && scene.Bar->Position() != 7)
        state.SkipWithError("the drag did not move the thumb");

    const auto t = bench::MeasureInTurn(5, drag, floor);
    state.counters["drag_ms"] = t[0] * 1e3;
    state.counters["floor_ms"] = t[1] * 1e3;
    state.counters["drag/floor"] = t[0] / t[1];
    state.SetLabel(ThumbStyleName(style));
}

// A disabled control takes no mouse input, so only enabled ones are dragged.
BENCHMARK(Drag)
    ->ArgsProduct({{tsRaisedRectangle, tsLargePointer}})
    ->ArgNames({"style"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
