// TCanvas: attachment, pen lines, fills, rectangles, single pixels and the focus outline.
// Copies live in CanvasCopy.cpp, flood fills in FloodFill.cpp, text in CanvasText.cpp.
#include "platform/graphics/Canvas.h"
#include "platform/graphics/detail/CanvasPainter.h"
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <limits>
#include <utility>

void TBrush::SetColor(TColor value) {
    FColor = value;
    FBitmap = nullptr;
}

void TBrush::SetStyle(TBrushStyle value) {
    FStyle = value;
    FBitmap = nullptr;
}

bool CanvasState::operator==(const CanvasState& other) const {
    return Pen == other.Pen && Brush == other.Brush && Font.SameAs(other.Font) &&
           FCopyMode == other.FCopyMode && FPenPos == other.FPenPos && FClip == other.FClip;
}

void TCanvas::Attach(platform::Surface* surface, TPoint origin, TRect clip) {
    FSurface = surface;
    FOrigin = origin;
    FClip = clip;
}

// The clip meets the surface's bounds seen from the canvas, which are wide: an edge of a part
// that is not empty lies between the clip's edges, so it fits an int.
TRect TCanvas::ClipRect() const {
    if (!FSurface) return {};
    const std::int64_t left = std::max<std::int64_t>(FClip.Left, -std::int64_t{FOrigin.X});
    const std::int64_t top = std::max<std::int64_t>(FClip.Top, -std::int64_t{FOrigin.Y});
    const std::int64_t right =
        std::min<std::int64_t>(FClip.Right, std::int64_t{FSurface->Width()} - FOrigin.X);
    const std::int64_t bottom =
        std::min<std::int64_t>(FClip.Bottom, std::int64_t{FSurface->Height()} - FOrigin.Y);
    if (left >= right || top >= bottom) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
            static_cast<int>(bottom)};
}

namespace {

// Paints the pen over the surface pixels of `area` (already clipped), honouring the pen mode.
void PenFill(platform::Surface& surface, const TRect& area, Pixel pen, TPenMode mode) {
    if (mode == pmCopy) {
        surface.FillRect(area, pen);
        return;
    }
    for (int y = area.Top; y < area.Bottom; ++y) {
        Pixel* row = surface.Row(y);
        for (int x = area.Left; x < area.Right; ++x)
            row[x] = ApplyPenMode(mode, pen, row[x]);
    }
}

void PenRect(const CanvasPainter& painter, const TPen& pen, std::int64_t left, std::int64_t top,
             std::int64_t right, std::int64_t bottom) {
    const TRect area = painter.ClipCanvasRect(left, top, right, bottom);
    if (!area.IsEmpty()) PenFill(painter.Surface(), area, ColorToPixel(pen.Color()), pen.Mode());
}

void BrushRect(const CanvasPainter& painter, const BrushPaint& brush, std::int64_t left,
               std::int64_t top, std::int64_t right, std::int64_t bottom) {
    if (!brush.Paints()) return;
    // A canvas without a surface clips everything away; its surface must not be touched.
    const TRect area = painter.ClipCanvasRect(left, top, right, bottom);
    if (!area.IsEmpty()) brush.FillRect(painter.Surface(), area);
}

// Inverts every other pixel of `area` (surface coordinates, clipped): those whose canvas
// coordinates add up to an even number.
void InvertDotted(const CanvasPainter& painter, const TRect& area) {
    const std::int64_t originSum = std::int64_t{painter.Origin().X} + painter.Origin().Y;
    for (int y = area.Top; y < area.Bottom; ++y) {
        Pixel* row = painter.Surface().Row(y);
        int x = area.Left;
        if (((std::int64_t{x} + y - originSum) & 1) != 0) ++x;
        for (; x < area.Right; x += 2)
            row[x] ^= 0xFFFFFF;
    }
}

} // namespace

void TCanvas::MoveTo(int x, int y) {
    FPenPos = {x, y};
}

// Bresenham along the major axis, starting at the first step inside the clip so that a line
// reaching far outside the surface costs no more than its visible part.
void TCanvas::LineTo(int x, int y) {
    const CanvasPainter painter(*this);
    const TPoint from = FPenPos;
    FPenPos = {x, y};
    if (Pen.Style() == psClear || !painter.CanDraw()) return;

    const std::int64_t x0 = painter.SurfaceX(from.X), y0 = painter.SurfaceY(from.Y);
    const std::int64_t dx = std::int64_t{x} - from.X, dy = std::int64_t{y} - from.Y;
    if (dx == 0 || dy == 0) {
        // A horizontal or vertical line is one span: from the start up to the end point,
        // which is left out whichever way the line runs.
        const std::int64_t d = dx + dy; // the one that is not zero
        if (d == 0) return;
        const std::int64_t lo = d > 0 ? 0 : d + 1, hi = d > 0 ? d : 1;
        const std::int64_t left = from.X + (dy == 0 ? lo : 0), right = from.X + (dy == 0 ? hi : 1);
        const std::int64_t top = from.Y + (dx == 0 ? lo : 0), bottom = from.Y + (dx == 0 ? hi : 1);
        const TRect area = painter.ClipCanvasRect(left, top, right, bottom);
        if (area.IsEmpty()) return;
        PenFill(painter.Surface(), area, ColorToPixel(Pen.Color()), Pen.Mode());
        painter.Changed(area);
        return;
    }
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    if (major == 0) return;
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t majorStart = xMajor ? x0 : y0, minorStart = xMajor ? y0 : x0;
    const TRect& clip = painter.Clip();
    const std::int64_t majorLo = xMajor ? clip.Left : clip.Top;
    const std::int64_t majorHi = (xMajor ? clip.Right : clip.Bottom) - 1;
    const std::int64_t minorLo = xMajor ? clip.Top : clip.Left;
    const std::int64_t minorHi = (xMajor ? clip.Bottom : clip.Right) - 1;

    // Steps 0 .. major - 1 are painted; the end point (step `major`) is not.
    std::int64_t first = 0, last = major - 1;
    if (majorStep > 0) {
        first = std::max(first, majorLo - majorStart);
        last = std::min(last, majorHi - majorStart);
    } else {
        first = std::max(first, majorStart - majorHi);
        last = std::min(last, majorStart - majorLo);
    }
    if (first > last) return;

    // Minor offset of step i: floor((2 i minor + major) / (2 major)), kept as quotient and
    // remainder so that each step only adds.
    const std::int64_t twoMajor = 2 * major;
    const Int128 start = Int128{2} * first * minor + major;
    std::int64_t offset = static_cast<std::int64_t>(start / twoMajor);
    std::int64_t error = static_cast<std::int64_t>(start % twoMajor);

    const ::Pixel pen = ColorToPixel(Pen.Color());
    const TPenMode mode = Pen.Mode();
    platform::Surface& surface = painter.Surface();
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t a = majorStart + majorStep * i;
        const std::int64_t b = minorStart + minorStep * offset;
        if (b >= minorLo && b <= minorHi) {
            const int px = static_cast<int>(xMajor ? a : b), py = static_cast<int>(xMajor ? b : a);
            ::Pixel& d = surface.At(px, py);
            d = mode == pmCopy ? pen : ApplyPenMode(mode, pen, d);
            left = std::min(left, px);
            top = std::min(top, py);
            right = std::max(right, px + 1);
            bottom = std::max(bottom, py + 1);
        }
        error += 2 * minor;
        if (error >= twoMajor) {
            error -= twoMajor;
            ++offset;
        }
    }
    if (left < right) painter.Changed({left, top, right, bottom});
}

void TCanvas::FillRect(const TRect& r) {
    const CanvasPainter painter(*this);
    const BrushPaint brush(Brush, FOrigin);
    if (!brush.Paints()) return;
    BrushRect(painter, brush, r.Left, r.Top, r.Right, r.Bottom);
    painter.Changed(painter.ClipCanvasRect(r));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const CanvasPainter painter(*this);
    if (x1 == x2 || y1 == y2 || !painter.CanDraw()) return;
    const BrushPaint brush(Brush, FOrigin);
    const std::int64_t left = x1, top = y1, right = x2, bottom = y2;
    if (Pen.Style() == psClear) {
        // Without a pen the filled area is one pixel smaller, as no outline takes its place.
        BrushRect(painter, brush, left, top, right - 1, bottom - 1);
    } else {
        BrushRect(painter, brush, left + 1, top + 1, right - 1, bottom - 1);
        PenRect(painter, Pen, left, top, right, top + 1);
        if (bottom - 1 > top) PenRect(painter, Pen, left, bottom - 1, right, bottom);
        PenRect(painter, Pen, left, top + 1, left + 1, bottom - 1);
        if (right - 1 > left) PenRect(painter, Pen, right - 1, top + 1, right, bottom - 1);
    }
    painter.Changed(painter.ClipCanvasRect(left, top, right, bottom));
}

TColor TCanvas::Pixel(int x, int y) const {
    const CanvasPainter painter(*this);
    const std::int64_t sx = painter.SurfaceX(x), sy = painter.SurfaceY(y);
    if (!painter.CanDraw() || !painter.MayPaint(sx, sy)) return 0xFFFFFFFF;
    return PixelToRGB(painter.Surface().At(static_cast<int>(sx), static_cast<int>(sy)));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    const CanvasPainter painter(*this);
    const TRect area = painter.ClipCanvasRect(x, y, std::int64_t{x} + 1, std::int64_t{y} + 1);
    if (area.IsEmpty()) return;
    painter.Surface().At(area.Left, area.Top) = ColorToPixel(color);
    painter.Changed(area);
}

namespace {

// The ring of `r`, each pixel once (top row, bottom row, then the columns between them), where
// it meets `limit`: surface coordinates, inside the clip.
void InvertRing(const CanvasPainter& painter, const TRect& r, const TRect& limit) {
    const std::int64_t left = painter.SurfaceX(r.Left), top = painter.SurfaceY(r.Top);
    const std::int64_t right = painter.SurfaceX(r.Right), bottom = painter.SurfaceY(r.Bottom);
    TRect changed;
    auto edge = [&](std::int64_t l, std::int64_t t, std::int64_t rr, std::int64_t b) {
        const TRect area = ClipSurfaceRect(l, t, rr, b, limit);
        if (area.IsEmpty()) return;
        InvertDotted(painter, area);
        changed = changed.IsEmpty() ? area : changed.Union(area);
    };
    edge(left, top, right, top + 1);
    if (bottom - 1 > top) edge(left, bottom - 1, right, bottom);
    edge(left, top + 1, left + 1, bottom - 1);
    if (right - 1 > left) edge(right - 1, top + 1, right, bottom - 1);
    if (!changed.IsEmpty()) painter.Changed(changed);
}

} // namespace

void TCanvas::DrawFocusRect(const TRect& r) {
    const CanvasPainter painter(*this);
    if (r.IsEmpty() || !painter.CanDraw()) return;
    InvertRing(painter, r, painter.Clip());
}

void TCanvas::DrawFocusRect(const TRect& r, const TRect& within) {
    // An area clear of the edges, inside the ring or outside it, holds none of its pixels.
    const bool inside = within.Left > r.Left && within.Top > r.Top && within.Right < r.Right &&
                        within.Bottom < r.Bottom;
    if (r.IsEmpty() || within.IsEmpty() || inside || r.Intersect(within).IsEmpty()) return;
    const CanvasPainter painter(*this);
    const TRect limit = painter.ClipCanvasRect(within);
    if (!limit.IsEmpty()) InvertRing(painter, r, limit);
}
