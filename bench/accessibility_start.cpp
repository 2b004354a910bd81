// What the accessibility bridge costs a program's start when no bus is there: the check of the
// environment that decides not to load the bridge, against the construction of one trackbar
// (the main form of trackdemo makes five), measured in the same run.
#include "Timing.h"
#include "platform/access/Accessibility.h"
#include "trackbar/VexoTrack.h"
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

class EmptyRoot : public platform::Accessible {
  public:
    platform::AccessibleRole GetAccessibleRole() const override {
        return platform::AccessibleRole::Application;
    }
    std::string GetAccessibleName() const override { return "bench"; }
    platform::AccessibleStates GetAccessibleStates() const override { return {}; }
    platform::Accessible* GetAccessibleParent() const override { return nullptr; }
    int GetAccessibleChildCount() const override { return 0; }
    platform::Accessible* GetAccessibleChild(int) const override { return nullptr; }
    platform::AccessibleBounds GetAccessibleBounds() const override { return {}; }
};

void StartWithoutBus(benchmark::State& state) {
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "NO_AT_BRIDGE"})
        unsetenv(name);
    setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
    EmptyRoot root;
    const auto start = [&](int) { benchmark::DoNotOptimize(platform::StartAccessibility(root)); };
    const auto trackbar = [](int) { const auto bar = CreateOwned<TVexoTrackBar>(nullptr); };
    for (auto _ : state)
        start(0);
    if (platform::AccessibilityRunning()) state.SkipWithError("a bridge started");

    const auto [startTime, trackbarTime] = bench::BestInTurn(start, trackbar);
    state.counters["start_us"] = startTime * 1e6;
    state.counters["trackbar_us"] = trackbarTime * 1e6;
    state.counters["start/trackbar"] = startTime / trackbarTime;
}

BENCHMARK(StartWithoutBus);

} // namespace

BENCHMARK_MAIN();
