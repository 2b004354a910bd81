// TCanvas::Draw and TCanvas::CopyRect: block copies combined by a ternary raster operation.
//
// Bits 16 to 23 of a copy mode are its truth table: the result bit for pattern bit P, source
// bit S and destination bit D is bit ((P << 2) | (S << 1) | D) of that byte. The common codes
// have fast paths; any other code goes through the table bit by bit.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/detail/CanvasPainter.h"
#include "platform/screen/PixelRows.h"
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr Pixel RgbMask = 0xFFFFFF;

std::uint8_t TruthTable(TCopyMode mode) {
    return static_cast<std::uint8_t>(mode >> 16);
}
bool UsesSource(std::uint8_t t) {
    return (((t >> 2) ^ t) & 0x33) != 0;
}
bool UsesPattern(std::uint8_t t) {
    return (((t >> 4) ^ t) & 0x0F) != 0;
}

Pixel Combine(std::uint8_t table, Pixel p, Pixel s, Pixel d) {
    Pixel r = 0;
    for (int i = 0; i < 8; ++i) {
        if (((table >> i) & 1) == 0) continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return r & RgbMask;
}

// The brush as a copy combines it: only the raster codes that read the pattern look at it.
BrushPaint BrushFor(std::uint8_t table, const TBrush& brush, TPoint origin) {
    static const TBrush unused;
    return BrushPaint(UsesPattern(table) ? brush : unused, origin);
}

// The one table of raster operations on rows. Calls `use(op)` with the row operation of
// `table`: op(dst, src, n, y, x0) combines n source pixels `src` into `dst`, destination row y
// from column x0 (surface coordinates, where the brush is read); `src` may be null when the code
// does not read the source. The common codes have loops of their own, chosen once per copy;
// any other goes through the truth table bit by bit, and only it prepares the brush.
template <class Use>
void WithRowOperation(std::uint8_t table, const TBrush& brush, TPoint origin, Use use) {
    switch (table) {
    case 0xCC:
        return use(
            [](Pixel* d, const Pixel* s, int n, int, int) { platform::CopyPixels(d, s, n); });
    case 0x88:
        return use([](Pixel* __restrict d, const Pixel* __restrict s, int n, int, int) {
            for (int i = 0; i < n; ++i)
                d[i] &= s[i];
        });
    case 0xEE:
        return use([](Pixel* __restrict d, const Pixel* __restrict s, int n, int, int) {
            for (int i = 0; i < n; ++i)
                d[i] |= s[i];
        });
    case 0x66:
        return use([](Pixel* __restrict d, const Pixel* __restrict s, int n, int, int) {
            for (int i = 0; i < n; ++i)
                d[i] ^= s[i];
        });
    case 0x33:
        return use([](Pixel* __restrict d, const Pixel* __restrict s, int n, int, int) {
            for (int i = 0; i < n; ++i)
                d[i] = ~s[i] & RgbMask;
        });
    case 0x55:
        return use([](Pixel* d, const Pixel*, int n, int, int) {
            for (int i = 0; i < n; ++i)
                d[i] = ~d[i] & RgbMask;
        });
    case 0x00:
        return use([](Pixel* d, const Pixel*, int n, int, int) { std::fill(d, d + n, Pixel{0}); });
    case 0xFF:
        return use([](Pixel* d, const Pixel*, int n, int, int) { std::fill(d, d + n, RgbMask); });
    case 0xAA:
        return use([](Pixel*, const Pixel*, int, int, int) {});
    default: {
        const BrushPaint paint = BrushFor(table, brush, origin);
        const bool pattern = UsesPattern(table);
        return use([&](Pixel* d, const Pixel* s, int n, int y, int x0) {
            for (int i = 0; i < n; ++i) {
                const Pixel p = pattern ? paint.At(x0 + i, y) : 0;
                d[i] = Combine(table, p, s ? s[i] : 0, d[i]);
            }
        });
    }
    }
}

// Which source line feeds each destination line of one axis: identical offsets when the
// lengths agree, nearest pixel (sampling at the centre of each destination pixel) otherwise.
class AxisMap {
  public:
    // Destination lines [clipLo, clipHi) of a copy of length destLen from destStart, fed by
    // source lines srcStart .. srcStart + srcLen - 1. With `limitToSource` the destination range
    // shrinks to the lines whose source lies in [0, srcLimit).
    AxisMap(int clipLo, int clipHi, std::int64_t destStart, std::int64_t destLen,
            std::int64_t srcStart, std::int64_t srcLen, int srcLimit, bool limitToSource)
        : FFirst(clipLo), FLast(clipHi), FIdentity(destLen == srcLen),
          FShift(srcStart - destStart) {
        if (FIdentity) {
            if (limitToSource) {
                FFirst = static_cast<int>(std::clamp<std::int64_t>(-FShift, clipLo, clipHi));
                FLast =
                    static_cast<int>(std::clamp<std::int64_t>(srcLimit - FShift, clipLo, clipHi));
            }
            return;
        }
        for (int d = clipLo; d < clipHi; ++d) {
            const Int128 i = d - destStart;
            FTable.push_back(static_cast<int>(std::clamp<std::int64_t>(
                srcStart + static_cast<std::int64_t>((2 * i + 1) * srcLen / (2 * Int128{destLen})),
                -1, srcLimit)));
        }
        if (!limitToSource) return;
        // The mapping never decreases, so the usable lines are one run.
        auto lo = std::find_if(FTable.begin(), FTable.end(), [](int s) { return s >= 0; });
        auto hi = std::find_if(lo, FTable.end(), [&](int s) { return s >= srcLimit; });
        FFirst = clipLo + static_cast<int>(lo - FTable.begin());
        FLast = clipLo + static_cast<int>(hi - FTable.begin());
        FOffset = static_cast<int>(lo - FTable.begin());
    }

    int First() const { return FFirst; }
    int Last() const { return FLast; }
    bool Empty() const { return FFirst >= FLast; }
    bool Identity() const { return FIdentity; }
    int Source(int d) const {
        return FIdentity ? static_cast<int>(d + FShift) : FTable[d - FFirst + FOffset];
    }

  private:
    int FFirst;
    int FLast;
    bool FIdentity;
    std::int64_t FShift;
    int FOffset = 0;
    std::vector<int> FTable;
};

// Source pixels as the copy reads them: straight from the source surface or, when source and
// destination are one surface, from a snapshot of the part that is read.
class SourceView {
  public:
    SourceView(const platform::Surface& source, const platform::Surface& destination,
               const AxisMap& cols, const AxisMap& rows) {
        if (&source != &destination) {
            FBase = source.Pixels().data();
            FStride = source.Width();
            return;
        }
        FLeft = cols.Source(cols.First());
        FTop = rows.Source(rows.First());
        const int right = cols.Source(cols.Last() - 1) + 1;
        const int bottom = rows.Source(rows.Last() - 1) + 1;
        FSnapshot.Resize(right - FLeft, bottom - FTop);
        for (int y = FTop; y < bottom; ++y)
            std::memcpy(FSnapshot.Row(y - FTop), source.Row(y) + FLeft,
                        sizeof(Pixel) * static_cast<std::size_t>(right - FLeft));
        FBase = FSnapshot.Pixels().data();
        FStride = FSnapshot.Width();
    }
    const Pixel* At(int x, int y) const {
        return FBase + static_cast<std::ptrdiff_t>(y - FTop) * FStride + (x - FLeft);
    }

  private:
    platform::Surface FSnapshot;
    const Pixel* FBase = nullptr;
    std::ptrdiff_t FStride = 0;
    int FLeft = 0;
    int FTop = 0;
};

// Runs `op(dst, src, n)` over h rows of n pixels.
template <class Op>
void EachRow(Pixel* dst, std::ptrdiff_t dstStride, const Pixel* src, std::ptrdiff_t srcStride,
             int n, int h, Op op) {
    for (int y = 0; y < h; ++y, dst += dstStride, src += srcStride)
        op(dst, src, n);
}

// The copies of equal sizes between two surfaces, which is what drawing bitmaps and saving
// backgrounds does: the rows are walked by pointer and the common codes chosen once per copy
// instead of once per row. `area` is the clipped destination (surface coordinates) and
// (shiftX, shiftY) the offset from a destination pixel to its source pixel.
void CopyUnscaled(const CanvasPainter& painter, std::uint8_t table, const TBrush& brush, TRect area,
                  std::int64_t shiftX, std::int64_t shiftY, const platform::Surface& source) {
    auto limit = [](int lo, int hi, std::int64_t shift, int extent, int& first, int& last) {
        first = static_cast<int>(std::clamp<std::int64_t>(-shift, lo, hi));
        last = static_cast<int>(std::clamp<std::int64_t>(extent - shift, lo, hi));
    };
    limit(area.Left, area.Right, shiftX, source.Width(), area.Left, area.Right);
    limit(area.Top, area.Bottom, shiftY, source.Height(), area.Top, area.Bottom);
    if (area.IsEmpty()) return;
    platform::Surface& dest = painter.Surface();
    const int n = area.Width(), h = area.Height();
    Pixel* dst = dest.Row(area.Top) + area.Left;
    const Pixel* src = source.Row(static_cast<int>(area.Top + shiftY)) + (area.Left + shiftX);
    const std::ptrdiff_t dstStride = dest.Width(), srcStride = source.Width();
    WithRowOperation(table, brush, painter.Origin(), [&](auto combine) {
        for (int y = 0; y < h; ++y, dst += dstStride, src += srcStride)
            combine(dst, src, n, area.Top + y, area.Left);
    });
    painter.Changed(area);
}

// Copies the source rectangle (source surface coordinates) onto the destination rectangle
// (canvas coordinates), scaling when the sizes differ. Destination pixels whose source lies
// outside the source surface stay as they are.
void Blit(const CanvasPainter& painter, TCopyMode mode, const TBrush& brush, std::int64_t destLeft,
          std::int64_t destTop, std::int64_t destWidth, std::int64_t destHeight,
          const platform::Surface& source, std::int64_t srcLeft, std::int64_t srcTop,
          std::int64_t srcWidth, std::int64_t srcHeight) {
    if (destWidth <= 0 || destHeight <= 0 || srcWidth <= 0 || srcHeight <= 0) return;
    const TRect area =
        painter.ClipCanvasRect(destLeft, destTop, destLeft + destWidth, destTop + destHeight);
    if (area.IsEmpty()) return;
    const std::uint8_t table = TruthTable(mode);
    const bool readsSource = UsesSource(table);
    if (readsSource && source.Empty()) return;
    if (readsSource && destWidth == srcWidth && destHeight == srcHeight &&
        &source != &painter.Surface()) {
        CopyUnscaled(painter, table, brush, area, srcLeft - painter.SurfaceX(destLeft),
                     srcTop - painter.SurfaceY(destTop), source);
        return;
    }
    const AxisMap cols(area.Left, area.Right, painter.SurfaceX(destLeft), destWidth, srcLeft,
                       srcWidth, source.Width(), readsSource);
    const AxisMap rows(area.Top, area.Bottom, painter.SurfaceY(destTop), destHeight, srcTop,
                       srcHeight, source.Height(), readsSource);
    if (cols.Empty() || rows.Empty()) return;

    platform::Surface& dest = painter.Surface();
    const int width = cols.Last() - cols.First();
    std::optional<SourceView> view;
    if (readsSource) view.emplace(source, dest, cols, rows);
    std::vector<Pixel> gathered(cols.Identity() || !readsSource ? 0 : width);
    WithRowOperation(table, brush, painter.Origin(), [&](auto combine) {
        for (int y = rows.First(); y < rows.Last(); ++y) {
            const Pixel* src = nullptr;
            if (readsSource) {
                const int sy = rows.Source(y);
                if (cols.Identity()) {
                    src = view->At(cols.Source(cols.First()), sy);
                } else {
                    for (int i = 0; i < width; ++i)
                        gathered[i] = *view->At(cols.Source(cols.First() + i), sy);
                    src = gathered.data();
                }
            }
            combine(dest.Row(y) + cols.First(), src, width, y, cols.First());
        }
    });
    painter.Changed({cols.First(), rows.First(), cols.Last(), rows.Last()});
}

} // namespace

// For each pattern and source bit the operation maps the destination bit to a constant, to
// itself or to its inverse; only the inverse changes again when repeated.
bool CopyModeIdempotent(TCopyMode mode) {
    const std::uint8_t table = TruthTable(mode);
    for (int ps = 0; ps < 8; ps += 2) {
        const bool fromZero = (table >> ps) & 1, fromOne = (table >> (ps + 1)) & 1;
        if (fromZero && !fromOne) return false;
    }
    return true;
}

bool CopyModeReplaces(TCopyMode mode) {
    const std::uint8_t table = TruthTable(mode);
    return ((table ^ (table >> 1)) & 0x55) == 0; // equal results for destination bits 0 and 1
}

namespace {

// The whole bitmap with its top-left on canvas (x, y), combined by `mode`.
void DrawBitmap(const CanvasPainter& painter, TCopyMode mode, const TBrush& brush, int x, int y,
                const TBitmap& bitmap) {
    if (bitmap.Empty()) return;
    Blit(painter, mode, brush, x, y, bitmap.Width(), bitmap.Height(), bitmap.Surface(), 0, 0,
         bitmap.Width(), bitmap.Height());
}

} // namespace

// A plain copy from another surface, the usual case (ticks, a thumb's background put back),
// copies the rows in sight straight away: what Blit's equal-size copy does, without choosing
// among raster operations first.
void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    if (bitmap.Empty()) return;
    const CanvasPainter painter(*this);
    if (!painter.CanDraw()) return;
    const platform::Surface& source = bitmap.Surface();
    if (FCopyMode != cmSrcCopy || &source == FSurface) {
        DrawBitmap(painter, FCopyMode, Brush, x, y, bitmap);
        return;
    }
    const TRect area = painter.ClipCanvasRect(x, y, std::int64_t{x} + source.Width(),
                                              std::int64_t{y} + source.Height());
    if (area.IsEmpty()) return;
    const auto fromX = static_cast<int>(area.Left - painter.SurfaceX(x));
    const auto fromY = static_cast<int>(area.Top - painter.SurfaceY(y));
    platform::Surface& dest = painter.Surface();
    EachRow(dest.Row(area.Top) + area.Left, dest.Width(), source.Row(fromY) + fromX, source.Width(),
            area.Width(), area.Height(), platform::CopyPixels);
    painter.Changed(area);
}

void TCanvas::DrawMasked(int x, int y, const TBitmap& mask, const TBitmap& picture) {
    const CanvasPainter painter(*this);
    if (!painter.CanDraw()) return;
    const platform::Surface& m = mask.Surface();
    const platform::Surface& p = picture.Surface();
    if (m.Width() != p.Width() || m.Height() != p.Height() || &m == FSurface || &p == FSurface) {
        DrawBitmap(painter, cmSrcAnd, Brush, x, y, mask);
        DrawBitmap(painter, cmSrcPaint, Brush, x, y, picture);
        return;
    }
    const TRect area =
        painter.ClipCanvasRect(x, y, std::int64_t{x} + p.Width(), std::int64_t{y} + p.Height());
    if (area.IsEmpty()) return;
    // The pictures' pixel under the area's top-left corner.
    const auto fromX = static_cast<int>(area.Left - painter.SurfaceX(x));
    const auto fromY = static_cast<int>(area.Top - painter.SurfaceY(y));
    platform::Surface& dest = painter.Surface();
    auto* d = dest.Row(area.Top) + area.Left;
    platform::ComposeMaskedRows(d, dest.Width(), d, dest.Width(), m.Row(fromY) + fromX,
                                p.Row(fromY) + fromX, p.Width(), area.Width(), area.Height());
    painter.Changed(area);
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
    const CanvasPainter painter(*this);
    if (!painter.CanDraw() || !source.Target()) return;
    // The source is read through its origin only: its clip does not limit what is read.
    Blit(painter, FCopyMode, Brush, dest.Left, dest.Top, std::int64_t{dest.Right} - dest.Left,
         std::int64_t{dest.Bottom} - dest.Top, *source.Target(),
         std::int64_t{sourceRect.Left} + source.FOrigin.X,
         std::int64_t{sourceRect.Top} + source.FOrigin.Y,
         std::int64_t{sourceRect.Right} - sourceRect.Left,
         std::int64_t{sourceRect.Bottom} - sourceRect.Top);
}

// The shortcut saves the part of the rectangle on the surface, which a copy from this canvas
// reads whatever the clip, and draws the part in the clip, which lies within it: where the two
// agree (the whole picture in sight, the usual case) in one pass, else the picture composed
// over what was just saved.
void TCanvas::DrawSavingUnder(int x, int y, const TBitmap& picture, const TBitmap* mask,
                              TBitmap& under) {
    const int w = under.Width(), h = under.Height();
    auto fits = [&](const TBitmap& b) {
        return b.Width() == w && b.Height() == h && &b.Surface() != FSurface;
    };
    TCanvas& saver = under.Canvas();
    static const CanvasState plain;
    const bool plainSaver =
        saver.Target() == &under.Surface() && saver.Origin() == TPoint{} && saver == plain;
    if (!FSurface || !fits(under) || !fits(picture) ||
        (mask ? !fits(*mask) : FCopyMode != cmSrcCopy) || !plainSaver) {
        SaveUnder(x, y, under);
        if (mask)
            DrawMasked(x, y, *mask, picture);
        else
            Draw(x, y, picture);
        return;
    }
    const CanvasPainter painter(*this);
    const std::int64_t left = painter.SurfaceX(x), top = painter.SurfaceY(y);
    platform::Surface& dest = painter.Surface();
    const TRect saved = ClipSurfaceRect(left, top, left + w, top + h, dest.Bounds());
    const TRect area = painter.ClipCanvasRect(x, y, std::int64_t{x} + w, std::int64_t{y} + h);
    // Where `r` (on the surface) starts in the pictures, which share one layout.
    auto inPicture = [&](const TRect& r) {
        return static_cast<std::ptrdiff_t>(r.Top - top) * w + (r.Left - left);
    };
    const std::ptrdiff_t stride = dest.Width();
    ::Pixel* const kept = under.Surface().Row(0);
    ::Pixel* const d = area.IsEmpty() ? nullptr : dest.Row(area.Top) + area.Left;
    if (mask && !area.IsEmpty() && area == saved) {
        const std::ptrdiff_t at = inPicture(area);
        platform::SaveAndComposeMaskedRows(d, stride, kept + at, mask->Surface().Row(0) + at,
                                           picture.Surface().Row(0) + at, w, area.Width(),
                                           area.Height());
    } else {
        if (!saved.IsEmpty())
            EachRow(kept + inPicture(saved), w, dest.Row(saved.Top) + saved.Left, stride,
                    saved.Width(), saved.Height(), platform::CopyPixels);
        if (!area.IsEmpty()) {
            const std::ptrdiff_t at = inPicture(area);
            if (mask)
                platform::ComposeMaskedRows(d, stride, kept + at, w, mask->Surface().Row(0) + at,
                                            picture.Surface().Row(0) + at, w, area.Width(),
                                            area.Height());
            else
                EachRow(d, stride, picture.Surface().Row(0) + at, w, area.Width(), area.Height(),
                        platform::CopyPixels);
        }
    }
    if (saver.OnChange && !saved.IsEmpty()) saver.OnChange(saved.Offset(-left, -top));
    if (!area.IsEmpty()) painter.Changed(area);
}

void TCanvas::SaveUnder(int x, int y, TBitmap& under) const {
    const int w = under.Width(), h = under.Height();
    under.Canvas().CopyRect(
        {0, 0, w, h}, *this,
        {x, y, SaturateToInt(std::int64_t{x} + w), SaturateToInt(std::int64_t{y} + h)});
}

void TCanvas::MoveSprite(const TPoint* from, int x, int y, const TBitmap* picture,
                         const TBitmap* mask, TBitmap& under) {
    if (from) Draw(from->X, from->Y, under);
    if (picture)
        DrawSavingUnder(x, y, *picture, mask, under);
    else
        SaveUnder(x, y, under);
}
