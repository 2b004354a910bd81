#pragma once
// A block of 32-bit pixels ($00RRGGBB), row by row from the top.
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Sets n pixels from `row` on to p: up to 64 four at a time, the rest by doubling block copies,
// which the C library does many pixels at a time.
void FillPixels(Pixel* row, int n, Pixel p);
// Repeats the first `period` pixels of `row` over its first n pixels (n >= period > 0).
void RepeatPixels(Pixel* row, int n, int period);

class Surface;
// A picture with a mask laid over a background in one pass: each pixel of `out` becomes
// (back AND mask) OR picture, the three of one size and read from `from` on, which they must
// hold for all of `out`. It is what copying the background, then the mask with SRCAND, then
// the picture with SRCPAINT leaves.
void ComposeMasked(Surface& out, const Surface& back, const Surface& mask, const Surface& picture,
                   TPoint from);
// That composition over h rows of n pixels, each pointer stepping on by its stride, the mask
// and the picture by one; `out` may be `back` itself.
void ComposeMaskedRows(Pixel* out, std::ptrdiff_t outStride, const Pixel* back,
                       std::ptrdiff_t backStride, const Pixel* mask, const Pixel* picture,
                       std::ptrdiff_t pictureStride, int n, int h);
// That composition in place over h rows of n pixels of `out`, each pixel first copied to
// `saved` (which steps on by `pictureStride`, as the mask and the picture do): what lay under
// the picture is kept in the same pass, each pixel read once.
void SaveAndComposeMaskedRows(Pixel* out, std::ptrdiff_t outStride, Pixel* saved, const Pixel* mask,
                              const Pixel* picture, std::ptrdiff_t pictureStride, int n, int h);

class Surface {
  public:
    Surface() = default;
    Surface(int width, int height, Pixel fill = 0xFFFFFF) { Resize(width, height, fill); }

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TRect Bounds() const { return {0, 0, FWidth, FHeight}; }
    bool Empty() const { return FWidth <= 0 || FHeight <= 0; }

    // Identifies the contents, so that a picture derived from this one can be kept until it
    // changes: two calls give the same stamp only if no pixel may have been written between
    // them, and a stamp, once given, is never given to other contents. Every access that can
    // write (a non-const Row or At, Resize, Fill, FillRect) counts as a change; a copy has its
    // original's stamp, as it has its pixels. The change is counted when the access is taken,
    // not when a pixel is written through it: a row pointer kept from before a stamp was read
    // must not write afterwards; take the row anew.
    std::uint64_t Stamp() const;

    // Resizing discards the contents; negative sizes count as 0.
    void Resize(int width, int height, Pixel fill = 0xFFFFFF);
    void Fill(Pixel p);
    // Fills the part of `r` inside the surface: the first row pixel by pixel, the others as
    // copies of it.
    void FillRect(const TRect& r, Pixel p);

    Pixel* Row(int y) {
        FStamp = 0;
        return FPixels.data() + static_cast<std::size_t>(y) * FWidth;
    }
    const Pixel* Row(int y) const { return FPixels.data() + static_cast<std::size_t>(y) * FWidth; }
    Pixel& At(int x, int y) { return Row(y)[x]; }
    Pixel At(int x, int y) const { return Row(y)[x]; }
    const std::vector<Pixel>& Pixels() const { return FPixels; }

  private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<Pixel> FPixels;
    mutable std::uint64_t FStamp = 0; // 0: may have changed since the last stamp was given
};

} // namespace platform
