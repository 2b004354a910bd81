/*
 * Draws bevelled frames as nested rings of pen lines. DrawFrameRing does the drawing; the other
 * drawing functions work out the corner pixels of each ring and call it from the outside in.
 */
#include "platform/graphics/Frame3D.h"
#include <cstdint>

void DrawFrameRing(TCanvas& canvas, int left, int top, int right, int bottom, FrameRing ring,
                   BottomLeftCorner corner) {
    const CanvasStateGuard keep(canvas);
    canvas.Pen.SetColor(ring.TopLeft);
    if (corner == BottomLeftCorner::OfTopLeft) {
        // One chain round the ring: a line leaves out its end point, so each corner is
        // painted by the line that starts there.
        canvas.MoveTo(left, bottom);
        canvas.LineTo(left, top);
        canvas.LineTo(right, top);
        canvas.Pen.SetColor(ring.BottomRight);
        canvas.LineTo(right, bottom);
        canvas.LineTo(left, bottom);
    } else {
        // The same, but each chain starts past the corner it leaves to the other colour.
        if (right > left) {
            // Starting one pixel short of the right corner leaves (right, top) to the second
            // chain; (left, top) is painted by the line that goes down from it.
            canvas.MoveTo(right - 1, top);
            canvas.LineTo(left, top);
        } else {
            canvas.MoveTo(left, top);
        }
        canvas.LineTo(left, bottom);
        canvas.Pen.SetColor(ring.BottomRight);
        canvas.MoveTo(right, top);
        canvas.LineTo(right, bottom);
        // Ends one pixel past the corner because an end point is not painted; the 64-bit step
        // keeps left - 1 from overflowing at the lowest int.
        canvas.LineTo(SaturateToInt(std::int64_t{left} - 1), bottom);
    }
}

void DrawFrameRings(TCanvas& canvas, int left, int top, int right, int bottom,
                    const FrameColors& colors, BottomLeftCorner corner) {
    DrawFrameRing(canvas, left, top, right, bottom, colors.Outer, corner);
    DrawFrameRing(canvas, SaturateToInt(std::int64_t{left} + 1),
                  SaturateToInt(std::int64_t{top} + 1), SaturateToInt(std::int64_t{right} - 1),
                  SaturateToInt(std::int64_t{bottom} - 1), colors.Inner, corner);
}

void Frame3D(TCanvas& canvas, TRect& rect, FrameRing ring, int width) {
    for (int i = 0; i < width && !rect.IsEmpty(); ++i) {
        // The rectangle's right and bottom are exclusive, the ring's corners are not: a 10 x 10
        // rectangle at the origin with width 2 gets rings (0, 0)-(9, 9) and (1, 1)-(8, 8) and
        // becomes 2, 2, 8, 8.
        DrawFrameRing(canvas, rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1, ring,
                      BottomLeftCorner::OfBottomRight);
        rect = ShrinkRect(rect, 1, 1);
    }
}

void Frame3D(TCanvas& canvas, TRect& rect, const FrameColors& colors) {
    Frame3D(canvas, rect, colors.Outer);
    Frame3D(canvas, rect, colors.Inner);
}

TRect ShrinkRect(const TRect& r, int dx, int dy) {
    return {r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy};
}
