#pragma once
// Timing helpers of the benchmarks that compare kinds of work measured in the same run.
#include <algorithm>
#include <array>
#include <time.h>

namespace bench {

// The processor time this thread has used, in seconds. The machines these run on are shared:
// time spent waiting for a processor would weigh on whichever kind happened to be running.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Seconds of this thread's processor time per call of `step`, over enough calls to take about
// ten milliseconds. Reading the clock costs a system call, so it is read after batches of
// calls that double up to 64: short steps do not pay it on each call, long ones do not run
// far past the ten milliseconds.
template <class Step> double SecondsPerCall(Step step) {
    int calls = 0;
    const double start = ThreadSeconds();
    double elapsed = 0;
    for (int batch = 1; elapsed < 0.01; batch = std::min(2 * batch, 64)) {
        for (int i = 0; i < batch; ++i)
            step(calls++);
        elapsed = ThreadSeconds() - start;
    }
    return elapsed / calls;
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
