#pragma once
// Timing helpers of the benchmarks that compare kinds of work measured in the same run.
#include <algorithm>
#include <array>
#include <chrono>

namespace bench {

// Seconds per call of `step`, over enough calls to take about ten milliseconds.
template <class Step> double SecondsPerCall(Step step) {
    using Clock = std::chrono::steady_clock;
    int calls = 0;
    const auto start = Clock::now();
    auto elapsed = Clock::duration::zero();
    while (elapsed < std::chrono::milliseconds(10)) {
        for (int i = 0; i < 16; ++i) step(calls++);
        elapsed = Clock::now() - start;
    }
    return std::chrono::duration<double>(elapsed).count() / calls;
}

// The kinds measured in turn, round after round, keeping each one's best round: other load on
// the machine then weighs on all alike instead of on whichever ran last.
template <class... Steps> std::array<double, sizeof...(Steps)> BestInTurn(Steps... steps) {
    std::array<double, sizeof...(Steps)> best;
    best.fill(1e9);
    for (int round = 0; round < 8; ++round) {
        std::size_t i = 0;
        ((best[i] = std::min(best[i], SecondsPerCall(steps)), ++i), ...);
    }
    return best;
}

} // namespace bench
