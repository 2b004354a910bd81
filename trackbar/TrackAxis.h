#pragma once
// Helpers shared by the parts of TVexoTrackBar: the track's axis, so that each rule that comes
// in a horizontal and a vertical form is written once, saturation to the Integer range, and
// the trackbar's bevel looks.
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Frame3D.h"
#include "platform/graphics/Geometry.h"
#include <cstdint>
#include <limits>

namespace vexotrack {

__extension__ typedef __int128 Int128;

// Holds a wide intermediate to the Integer range, so extreme ranges and sizes cannot overflow.
template <class Wide> int ToInt(Wide value) {
    constexpr Wide lowest = std::numeric_limits<int>::min();
    constexpr Wide highest = std::numeric_limits<int>::max();
    return static_cast<int>(value < lowest ? lowest : value > highest ? highest : value);
}

// Along the axis: x when horizontal, y when vertical. Across: the other one.
struct TrackAxis {
    bool Vertical = false;

    int Along(int x, int y) const { return Vertical ? y : x; }
    int Across(int x, int y) const { return Vertical ? x : y; }
    int Along(TPoint p) const { return Along(p.X, p.Y); }
    TPoint Point(int along, int across) const {
        return Vertical ? TPoint{across, along} : TPoint{along, across};
    }
    TRect Rect(int alongStart, int acrossStart, int alongEnd, int acrossEnd) const {
        return Vertical ? TRect{acrossStart, alongStart, acrossEnd, alongEnd}
                        : TRect{alongStart, acrossStart, alongEnd, acrossEnd};
    }
};

// The trackbar's two looks of a bevel, on the track, the rectangle thumbs and the square ticks:
// raised is white and silver above and left, black and gray below and right; lowered the reverse.
constexpr FrameColors RaisedBevel{{clWhite, clBlack}, {clSilver, clGray}};
constexpr FrameColors LoweredBevel{{clBlack, clWhite}, {clGray, clSilver}};

// The bevel whose corner pixels are (left, top) and (right, bottom): its outer ring and, when
// `inner`, the ring one pixel further in. A ring's bottom-left corner takes its top-left colour.
inline void DrawBevel(TCanvas& canvas, int left, int top, int right, int bottom, bool raised,
                      bool inner = true) {
    const FrameColors& colors = raised ? RaisedBevel : LoweredBevel;
    if (inner)
        DrawFrameRings(canvas, left, top, right, bottom, colors, BottomLeftCorner::OfTopLeft);
    else
        DrawFrameRing(canvas, left, top, right, bottom, colors.Outer, BottomLeftCorner::OfTopLeft);
}

} // namespace vexotrack
