// The cost of presenting a thumb move on a screen of factor 2 against presenting the same
// move at factor 1, measured in turn in the same run: the two rectangles that a run-time change
// of Position on a 300 x 50 trackbar presents, for each thumb style. At factor 2 the present
// writes four times the pixels.
//
// Each run reports the ratio k2/k1 as a counter, with the absolute times in microseconds.
#include "BenchSupport.h"
#include "platform/controls/Desktop.h"
#include "platform/screen/HeadlessScreen.h"
#include "trackbar/VexoTrack.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// A thumb move as the screen sees it: the picture after it and the rectangles it presents.
struct PresentedMove {
    platform::Surface Picture;
    std::vector<platform::ScreenRect> Rects;
};

PresentedMove MoveThumb(TThumbStyle style) {
    auto& desktop = platform::Desktop::Instance();
    auto owned = std::make_unique<platform::HeadlessScreen>();
    platform::HeadlessScreen& screen = *owned;
    desktop.SetScreen(std::move(owned));
    const auto form = CreateOwned<TWinControl>(nullptr);
    form->SetBounds(0, 0, 300, 50);
    TVexoTrackBar* bar = Create<TVexoTrackBar>(form.get());
    bar->SetParent(form.get());
    bar->SetBounds(0, 0, 300, 50);
    bar->SetThumbStyle(style);
    form->CreateWindowHandle({.Caption = "bench"});
    desktop.RunUntilIdle();
    screen.ClearPresentedRects(form->WindowHandle());
    bar->SetPosition(5);
    desktop.Flush();
    const auto& presented = screen.PresentedRects(form->WindowHandle());
    return {*form->WindowSurface(), {presented.begin(), presented.end()}};
}

// A window of the picture's size on a screen of factor k, showing the picture.
struct ScaledWindow {
    platform::HeadlessScreen Screen;
    platform::WindowId Id;

    ScaledWindow(int k, const platform::Surface& picture)
        : Screen(1024 * k, 768 * k, k),
          Id(Screen.CreateWindow({.Caption = "bench",
                                  .ClientWidth = picture.Width(),
                                  .ClientHeight = picture.Height()})) {
        Screen.Present(Id, picture.Pixels().data(), picture.Width(), picture.Height(),
                       {0, 0, picture.Width(), picture.Height()});
    }
};

void ScaledThumbPresent(benchmark::State& state) {
    const auto style = static_cast<TThumbStyle>(state.range(0));
    const PresentedMove move = MoveThumb(style);
    ScaledWindow k1(1, move.Picture), k2(2, move.Picture);
    const auto present = [&move](ScaledWindow* w) {
        return [&move, w](int) {
            for (const platform::ScreenRect& r : move.Rects)
                w->Screen.Present(w->Id, move.Picture.Pixels().data(), move.Picture.Width(),
                                  move.Picture.Height(), r);
            w->Screen.ClearPresentedRects(w->Id);
        };
    };
    const auto atK1 = present(&k1), atK2 = present(&k2);

    int calls = 0;
    for (auto _ : state)
        atK2(calls++);

    // Both in turn, round after round, keeping each one's best round.
    double best1 = 1e9, best2 = 1e9;
    for (int round = 0; round < 8; ++round) {
        best1 = std::min(best1, SecondsPerCall(atK1));
        best2 = std::min(best2, SecondsPerCall(atK2));
    }
    state.counters["k1_us"] = best1 * 1e6;
    state.counters["k2_us"] = best2 * 1e6;
    state.counters["k2/k1"] = best2 / best1;
    state.counters["rects"] = static_cast<double>(move.Rects.size());
    state.SetLabel(ThumbStyleName(style));
}

BENCHMARK(ScaledThumbPresent)
    ->Arg(tsRaisedRectangle)
    ->Arg(tsSmallPointer)
    ->Arg(tsMediumPointer)
    ->Arg(tsLargePointer)
    ->ArgName("style");

} // namespace

BENCHMARK_MAIN();
