#include "platform/graphics/detail/CanvasPainter.h"
#include "platform/graphics/Bitmap.h"
#include <algorithm>
#include <cstring>
#include <limits>

namespace {

int ClampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

CanvasPainter::CanvasPainter(const TCanvas& canvas)
    : canvas_(canvas), surface_(canvas.surface_), origin_(canvas.origin_) {
    if (!surface_) return;
    const TRect& c = canvas.clip_;
    const TRect clipOnSurface{ClampToInt(SurfaceX(c.Left)), ClampToInt(SurfaceY(c.Top)),
                              ClampToInt(SurfaceX(c.Right)), ClampToInt(SurfaceY(c.Bottom))};
    clip_ = clipOnSurface.Intersect(surface_->Bounds());
}

TRect CanvasPainter::ClipCanvasRect(std::int64_t left, std::int64_t top, std::int64_t right,
                                    std::int64_t bottom) const {
    if (!CanDraw()) return {};
    const TRect r{ClampToInt(std::max<std::int64_t>(SurfaceX(left), clip_.Left)),
                  ClampToInt(std::max<std::int64_t>(SurfaceY(top), clip_.Top)),
                  ClampToInt(std::min<std::int64_t>(SurfaceX(right), clip_.Right)),
                  ClampToInt(std::min<std::int64_t>(SurfaceY(bottom), clip_.Bottom))};
    return r.IsEmpty() ? TRect{} : r;
}

void CanvasPainter::Changed(const TRect& surfaceRect) const {
    const TRect r = surfaceRect.Intersect(clip_);
    if (!r.IsEmpty() && canvas_.OnChange) canvas_.OnChange(r);
}

BrushPaint::BrushPaint(const TBrush& brush, TPoint canvasOrigin)
    : originX_(canvasOrigin.X), originY_(canvasOrigin.Y) {
    const TBitmap* pattern = brush.Bitmap();
    if (pattern && !pattern->Empty()) {
        patternWidth_ = std::min(pattern->Width(), 8);
        patternHeight_ = std::min(pattern->Height(), 8);
        for (int y = 0; y < patternHeight_; ++y)
            for (int x = 0; x < patternWidth_; ++x)
                pattern_[y][x] = pattern->Surface().At(x, y);
        return;
    }
    paints_ = brush.Style() != bsClear;
    colour_ = ColorToPixel(brush.Color());
}

// A pattern row is written for one period and then repeated by block copies.
void BrushPaint::FillRow(platform::Surface& surface, int y, int x0, int x1) const {
    if (x1 <= x0) return;
    Pixel* row = surface.Row(y) + x0;
    const int n = x1 - x0;
    if (!Patterned()) {
        platform::FillPixels(row, n, colour_);
        return;
    }
    const auto& line = pattern_[Wrap(y - std::int64_t{originY_}, patternHeight_)];
    int px = Wrap(x0 - std::int64_t{originX_}, patternWidth_);
    const int period = std::min(n, patternWidth_);
    for (int x = 0; x < period; ++x) {
        row[x] = line[px];
        if (++px == patternWidth_) px = 0;
    }
    platform::RepeatPixels(row, n, period);
}

// A solid brush fills one row and copies it; a pattern repeats every patternHeight_ rows, so
// those are painted and the rest copied from the row one period above.
void BrushPaint::FillRect(platform::Surface& surface, const TRect& area) const {
    if (area.IsEmpty()) return;
    if (!Patterned()) {
        surface.FillRect(area, colour_);
        return;
    }
    const int period = std::min(area.Height(), patternHeight_);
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
