#include "platform/graphics/detail/CanvasPainter.h"
#include "platform/graphics/Bitmap.h"
#include <algorithm>
#include <cstring>

CanvasPainter::CanvasPainter(const TCanvas& canvas)
    : FCanvas(canvas), FSurface(canvas.FSurface), FOrigin(canvas.FOrigin) {
    if (!FSurface) return;
    const TRect& c = canvas.FClip;
    TRect r;
    if (ClipSpan(SurfaceX(c.Left), SurfaceX(c.Right), 0, FSurface->Width(), r.Left, r.Right) &&
        ClipSpan(SurfaceY(c.Top), SurfaceY(c.Bottom), 0, FSurface->Height(), r.Top, r.Bottom))
        FClip = r;
}

BrushPaint::BrushPaint(const TBrush& brush, TPoint canvasOrigin)
    : FOriginX(canvasOrigin.X), FOriginY(canvasOrigin.Y) {
    const TBitmap* pattern = brush.Bitmap();
    if (pattern && !pattern->Empty()) {
        FPatternWidth = std::min(pattern->Width(), 8);
        FPatternHeight = std::min(pattern->Height(), 8);
        for (int y = 0; y < FPatternHeight; ++y)
            for (int x = 0; x < FPatternWidth; ++x)
                FPattern[y][x] = pattern->Surface().At(x, y);
        return;
    }
    FPaints = brush.Style() != bsClear;
    FColour = ColorToPixel(brush.Color());
}

// A pattern row is written for a few periods and then repeated by block copies.
void BrushPaint::FillRow(platform::Surface& surface, int y, int x0, int x1) const {
    if (x1 <= x0) return;
    Pixel* row = surface.Row(y) + x0;
    const int n = x1 - x0;
    if (!Patterned()) {
        platform::FillPixels(row, n, FColour);
        return;
    }
    const auto& line = FPattern[Wrap(y - std::int64_t{FOriginY}, FPatternHeight)];
    int px = Wrap(x0 - std::int64_t{FOriginX}, FPatternWidth);
    // Whole periods up to 64 pixels are written, so that fewer copies repeat them.
    const int written = std::min(n, 64 / FPatternWidth * FPatternWidth);
    for (int x = 0; x < written; ++x) {
        row[x] = line[px];
        if (++px == FPatternWidth) px = 0;
    }
    platform::RepeatPixels(row, n, written);
}

// A solid brush fills one row and copies it; a pattern repeats every FPatternHeight rows, so
// those are painted and the rest copied from the row one period above.
void BrushPaint::FillRect(platform::Surface& surface, const TRect& area) const {
    if (area.IsEmpty()) return;
    if (!Patterned()) {
        surface.FillRect(area, FColour);
        return;
    }
    const int period = std::min(area.Height(), FPatternHeight);
    for (int y = area.Top; y < area.Top + period; ++y)
        FillRow(surface, y, area.Left, area.Right);
    const auto bytes = sizeof(Pixel) * static_cast<std::size_t>(area.Width());
    for (int y = area.Top + period; y < area.Bottom; ++y)
        std::memcpy(surface.Row(y) + area.Left, surface.Row(y - period) + area.Left, bytes);
}

Pixel ApplyPenMode(TPenMode mode, Pixel pen, Pixel d) {
    constexpr Pixel rgb = 0xFFFFFF;
    switch (mode) {
    case pmBlack:
        return 0;
    case pmWhite:
        return rgb;
    case pmNop:
        return d;
    case pmNot:
        return ~d & rgb;
    case pmCopy:
        return pen;
    case pmNotCopy:
        return ~pen & rgb;
    case pmMergePenNot:
        return (pen | ~d) & rgb;
    case pmMaskPenNot:
        return pen & ~d & rgb;
    case pmMergeNotPen:
        return (~pen | d) & rgb;
    case pmMaskNotPen:
        return ~pen & d & rgb;
    case pmMerge:
        return pen | d;
    case pmNotMerge:
        return ~(pen | d) & rgb;
    case pmMask:
        return pen & d;
    case pmNotMask:
        return ~(pen & d) & rgb;
    case pmXor:
        return pen ^ d;
    case pmNotXor:
        return ~(pen ^ d) & rgb;
    }
    return pen;
}

// The modes work bit by bit, so pens and pixels of all zeros and all ones try every case.
bool PenModeIdempotent(TPenMode mode) {
    for (const Pixel pen : {Pixel{0}, Pixel{0xFFFFFF}})
        for (const Pixel d : {Pixel{0}, Pixel{0xFFFFFF}}) {
            const Pixel once = ApplyPenMode(mode, pen, d);
            if (ApplyPenMode(mode, pen, once) != once) return false;
        }
    return true;
}
