#pragma once
// Helpers shared by the parts of TVexoTrackBar: the track's axis, so that each rule that comes
// in a horizontal and a vertical form is written once, and the trackbar's bevel looks.
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Frame3D.h"
#include "platform/graphics/Geometry.h"
#include <cstdint>
#include <limits>

namespace vexotrack {

// The track's axis: along it x when horizontal and y when vertical, across it the other one,
// and the direction of the values along it. Min lies at the left of a horizontal control and at
// the bottom of a vertical one, so a vertical control's values grow toward the top. Every rule
// that depends on the orientation reads it from here.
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

    // The sign of a change of the value that moves the thumb toward the trailing end (right or
    // bottom) of a positive travel: up the range when horizontal, down it when vertical.
    int TrailingStep() const { return Vertical ? -1 : 1; }
    // Whether ascending values go toward larger pixels; a negative travel turns the axis round.
    bool AscendsAlong(std::int64_t travel) const { return (TrailingStep() > 0) != (travel < 0); }

    // The one pair of mappings between values in Min..Max and pixels along `travel`, counted
    // from the leading end. With Max = Min there is no range to spread, so every value sits at
    // the leading end. Products are formed in a wider type and results held to the Integer
    // range, so no range or travel can overflow.
    int PixelOf(int value, int min, int max, int travel) const {
        const std::int64_t range = std::int64_t{max} - min;
        if (range == 0) return 0;
        return SaturateToInt(StepsFromLeading(value, min, max) * travel / range);
    }
    // The value whose pixel `pixel` is, by truncation toward the leading end's value; `travel`
    // must be positive.
    int ValueAt(Int128 pixel, int min, int max, int travel) const {
        const std::int64_t range = std::int64_t{max} - min;
        // A pixel in the Integer range times a range below 2^32 fits 64 bits, where a division
        // costs a fraction of one in 128 (the pointer's pixel on every mouse move).
        const bool narrow =
            pixel >= std::numeric_limits<int>::min() && pixel <= std::numeric_limits<int>::max();
        const Int128 steps = narrow ? Int128{static_cast<std::int64_t>(pixel) * range / travel}
                                    : pixel * range / travel;
        return SaturateToInt(Int128{LeadingValue(min, max)} + TrailingStep() * steps);
    }

  private:
    int LeadingValue(int min, int max) const { return Vertical ? max : min; }
    std::int64_t StepsFromLeading(int value, int min, int max) const {
        return TrailingStep() * (std::int64_t{value} - LeadingValue(min, max));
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
