#pragma once
// What every drawing operation of TCanvas shares: the target surface, the clip in surface
// coordinates, overflow-safe translation from canvas to surface coordinates, the brush as it
// paints, and the change notification.
#include "platform/graphics/Canvas.h"
#include <algorithm>
#include <array>
#include <cstdint>

// The part of [lo, hi) inside [limitLo, limitHi), all but the result wide. An empty part
// comes out as false; a part that is not empty lies inside the limits, so it fits an int.
// Every drawing operation clips through these, so they are inline.
inline bool ClipSpan(std::int64_t lo, std::int64_t hi, int limitLo, int limitHi, int& first,
                     int& last) {
    lo = std::max<std::int64_t>(lo, limitLo);
    hi = std::min<std::int64_t>(hi, limitHi);
    if (lo >= hi) return false;
    first = static_cast<int>(lo);
    last = static_cast<int>(hi);
    return true;
}

// The part of a surface rectangle (wide, Right and Bottom exclusive) inside `limit`, which
// lies on the surface; empty when none.
inline TRect ClipSurfaceRect(std::int64_t left, std::int64_t top, std::int64_t right,
                             std::int64_t bottom, const TRect& limit) {
    TRect r;
    if (ClipSpan(left, right, limit.Left, limit.Right, r.Left, r.Right) &&
        ClipSpan(top, bottom, limit.Top, limit.Bottom, r.Top, r.Bottom))
        return r;
    return {};
}

class CanvasPainter {
  public:
    explicit CanvasPainter(const TCanvas& canvas);

    // False when there is no surface or the clip leaves nothing to draw on.
    bool CanDraw() const { return FSurface && !FClip.IsEmpty(); }
    platform::Surface& Surface() const { return *FSurface; }
    // The clip rectangle in surface coordinates, inside the surface bounds.
    const TRect& Clip() const { return FClip; }
    TPoint Origin() const { return FOrigin; }

    // Canvas coordinates to surface coordinates, widened so that no sum overflows.
    std::int64_t SurfaceX(std::int64_t canvasX) const { return canvasX + FOrigin.X; }
    std::int64_t SurfaceY(std::int64_t canvasY) const { return canvasY + FOrigin.Y; }
    // The part of a canvas rectangle (Right and Bottom exclusive) that may be painted,
    // in surface coordinates; empty when none.
    TRect ClipCanvasRect(std::int64_t left, std::int64_t top, std::int64_t right,
                         std::int64_t bottom) const {
        return ClipSurfaceRect(SurfaceX(left), SurfaceY(top), SurfaceX(right), SurfaceY(bottom),
                               FClip);
    }
    TRect ClipCanvasRect(const TRect& r) const {
        return ClipCanvasRect(r.Left, r.Top, r.Right, r.Bottom);
    }
    bool MayPaint(std::int64_t surfaceX, std::int64_t surfaceY) const {
        return surfaceX >= FClip.Left && surfaceX < FClip.Right && surfaceY >= FClip.Top &&
               surfaceY < FClip.Bottom;
    }

    // Tells the canvas's OnChange that `surfaceRect` (limited to the clip) may have changed.
    void Changed(const TRect& surfaceRect) const {
        if (!FCanvas.OnChange) return;
        const TRect r = surfaceRect.Intersect(FClip);
        if (!r.IsEmpty()) FCanvas.OnChange(r);
    }

    static TPoint& PenPos(TCanvas& canvas) { return canvas.FPenPos; }

  private:
    const TCanvas& FCanvas;
    platform::Surface* FSurface;
    TPoint FOrigin;
    TRect FClip;
};

// The brush as it paints: nothing (bsClear), one colour, or a pattern of up to 8 x 8 pixels
// whose pixel (0, 0) lies on the canvas origin. The pattern is copied, so a brush may paint
// onto its own pattern bitmap.
class BrushPaint {
  public:
    BrushPaint(const TBrush& brush, TPoint canvasOrigin);

    bool Paints() const { return FPaints; }
    bool Patterned() const { return FPatternWidth > 0; }
    // The brush pixel for surface pixel (x, y).
    Pixel At(int surfaceX, int surfaceY) const {
        if (!Patterned()) return FColour;
        return FPattern[Wrap(surfaceY - std::int64_t{FOriginY}, FPatternHeight)]
                       [Wrap(surfaceX - std::int64_t{FOriginX}, FPatternWidth)];
    }
    // Paints surface columns [x0, x1) of row y.
    void FillRow(platform::Surface& surface, int y, int x0, int x1) const;
    // Paints the surface rectangle `area` (already clipped).
    void FillRect(platform::Surface& surface, const TRect& area) const;

  private:
    static int Wrap(std::int64_t value, int n) {
        // Patterns are almost always 8 wide: a mask is much cheaper than a division.
        if ((n & (n - 1)) == 0) return static_cast<int>(value & (n - 1));
        const auto r = static_cast<int>(value % n);
        return r < 0 ? r + n : r;
    }
    bool FPaints = true;
    Pixel FColour = 0;
    int FPatternWidth = 0;
    int FPatternHeight = 0;
    int FOriginX = 0;
    int FOriginY = 0;
    std::array<std::array<Pixel, 8>, 8>
        FPattern; // read only when Patterned(): left unset otherwise
};

// The pen's mix mode (ROP2) applied to one pixel.
Pixel ApplyPenMode(TPenMode mode, Pixel pen, Pixel destination);
