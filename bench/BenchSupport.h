#pragma once
// What the thumb benchmarks share: the timing loop of Timing.h and the names of the thumb
// styles for their labels.
#include "Timing.h"
#include "trackbar/VexoTrack.h"

using bench::SecondsPerCall;

inline const char* ThumbStyleName(TThumbStyle style) {
    switch (style) {
    case tsUserDrawn:
        return "tsUserDrawn";
    case tsRectangle:
        return "tsRectangle";
    case tsRaisedRectangle:
        return "tsRaisedRectangle";
    case tsLoweredRectangle:
        return "tsLoweredRectangle";
    case tsSmallPointer:
        return "tsSmallPointer";
    case tsMediumPointer:
        return "tsMediumPointer";
    case tsLargePointer:
        return "tsLargePointer";
    }
    return "?";
}
