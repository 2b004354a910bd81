#pragma once
// Points and rectangles in pixels. Right and Bottom are exclusive.
//
// Coordinates are Integers (32 bits), and arithmetic on them saturates: a sum or difference
// that would leave the Integer range is held at its end, so a control at Left = 2147483647
// has a bounds rectangle whose Right is 2147483647 too. Each edge is computed exactly and only
// then held, so the part of a rectangle that lies within the range, which holds every pixel a
// surface can show, comes out exact.
#include "platform/screen/Saturate.h"
#include <algorithm>
#include <climits>
#include <cstdint>

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return SaturateToInt(std::int64_t{Right} - Left); }
    int Height() const { return SaturateToInt(std::int64_t{Bottom} - Top); }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    // Wide offsets, so that moving by the negation of any Integer is exact.
    TRect Offset(std::int64_t dx, std::int64_t dy) const {
        return {SaturateToInt(Left + dx), SaturateToInt(Top + dy), SaturateToInt(Right + dx),
                SaturateToInt(Bottom + dy)};
    }
    TRect Intersect(const TRect& o) const {
        TRect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right),
                std::min(Bottom, o.Bottom)};
        return r.IsEmpty() ? TRect{} : r;
    }
    // The smallest rectangle holding both; an empty side does not count.
    TRect Union(const TRect& o) const {
        if (IsEmpty()) return o;
        if (o.IsEmpty()) return *this;
        return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right),
                std::max(Bottom, o.Bottom)};
    }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int left, int top, int right, int bottom) {
    return {left, top, right, bottom};
}
inline TRect Bounds(int left, int top, int width, int height) {
    return {left, top, SaturateToInt(std::int64_t{left} + width),
            SaturateToInt(std::int64_t{top} + height)};
}
