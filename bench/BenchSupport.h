#pragma once
// What the benchmarks share: a timing loop for steps too short for one clock reading, and the
// names of the thumb styles for their labels.
#include "trackbar/VexoTrack.h"
#include <chrono>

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

inline const char* ThumbStyleName(TThumbStyle style) {
    switch (style) {
    case tsUserDrawn: return "tsUserDrawn";
    case tsRectangle: return "tsRectangle";
    case tsRaisedRectangle: return "tsRaisedRectangle";
    case tsLoweredRectangle: return "tsLoweredRectangle";
    case tsSmallPointer: return "tsSmallPointer";
    case tsMediumPointer: return "tsMediumPointer";
    case tsLargePointer: return "tsLargePointer";
    }
    return "?";
}
