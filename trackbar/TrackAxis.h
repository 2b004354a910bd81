#pragma once
// Helpers shared by the parts of TVexoTrackBar: the track's axis, so that each rule that comes
// in a horizontal and a vertical form is written once, saturation to the Integer range, and
// the two-ring bevel of the track and the images.
#include "platform/graphics/Canvas.h"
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

struct BevelColors {
    TColor OuterLead;  // outer top and left
    TColor OuterTrail; // outer right and bottom
    TColor InnerLead;  // inner top and left
    TColor InnerTrail; // inner right and bottom
};

// The rings of a bevel whose corner pixels are (left, top) and (right, bottom), drawn as one
// chain of lines per ring so that every corner is painted exactly once: outer lead, outer
// trail, then (when `inner`) the same one pixel further in.
inline void DrawBevel(TCanvas& canvas, int left, int top, int right, int bottom,
                      const BevelColors& colors, bool inner = true) {
    canvas.Pen.SetColor(colors.OuterLead);
    canvas.MoveTo(left, bottom);
    canvas.LineTo(left, top);
    canvas.LineTo(right, top);
    canvas.Pen.SetColor(colors.OuterTrail);
    canvas.LineTo(right, bottom);
    canvas.LineTo(left, bottom);
    if (!inner) return;
    const auto in = [](int edge, int step) { return ToInt(std::int64_t{edge} + step); };
    canvas.Pen.SetColor(colors.InnerLead);
    canvas.MoveTo(in(left, 1), in(bottom, -1));
    canvas.LineTo(in(left, 1), in(top, 1));
    canvas.LineTo(in(right, -1), in(top, 1));
    canvas.Pen.SetColor(colors.InnerTrail);
    canvas.LineTo(in(right, -1), in(bottom, -1));
    canvas.LineTo(in(left, 1), in(bottom, -1));
}

} // namespace vexotrack
