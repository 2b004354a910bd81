#include "platform/graphics/Surface.h"
#include "platform/screen/PixelRows.h"
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

namespace platform {

std::uint64_t Surface::Stamp() const {
    static std::atomic<std::uint64_t> last{0};
    if (FStamp == 0) FStamp = last.fetch_add(1, std::memory_order_relaxed) + 1;
    return FStamp;
}

void Surface::Resize(int width, int height, Pixel fill) {
    const int w = std::max(width, 0), h = std::max(height, 0);
    if (w == FWidth && h == FHeight) { // the same size: cleared in place, nothing allocated
        Fill(fill);
        return;
    }
    // Allocate first: if that fails, the surface stays as it was.
    std::vector<Pixel> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (fill != 0)
        for (int y = 0; y < h; ++y)
            FillPixels(pixels.data() + static_cast<std::size_t>(y) * w, w, fill);
    FPixels.swap(pixels);
    FStamp = 0;
    FWidth = w;
    FHeight = h;
}

void Surface::Fill(Pixel p) {
    FStamp = 0;
    std::fill(FPixels.begin(), FPixels.end(), p);
}

// Rows as wide as the surface lie end to end, so they are filled as one row: a few large
// block copies instead of one per row (a control that fills its window is erased so).
void Surface::FillRect(const TRect& rect, Pixel p) {
    const TRect r = rect.Intersect(Bounds());
    if (r.IsEmpty()) return;
    const int n = r.Width();
    if (n == FWidth && std::int64_t{n} * r.Height() <= std::numeric_limits<int>::max()) {
        FillPixels(Row(r.Top), n * r.Height(), p);
        return;
    }
    FillPixels(Row(r.Top) + r.Left, n, p);
    for (int y = r.Top + 1; y < r.Bottom; ++y)
        CopyPixels(Row(y) + r.Left, Row(r.Top) + r.Left, n);
}

// Four pixels at a time in one 16-byte word, which the compiler stores with one instruction.
void FillPixels(Pixel* row, int n, Pixel p) {
    using Quad = std::uint32_t __attribute__((vector_size(16)));
    const Quad quad = {p, p, p, p};
    const int first = std::min(n, 64);
    int i = 0;
    for (; i + 4 <= first; i += 4)
        std::memcpy(row + i, &quad, sizeof quad);
    for (; i < first; ++i)
        row[i] = p;
    if (n > first) RepeatPixels(row, n, first);
}

void RepeatPixels(Pixel* row, int n, int period) {
    for (int done = period; done < n;) {
        const int chunk = std::min(done, n - done);
        std::memcpy(row + done, row, sizeof(Pixel) * static_cast<std::size_t>(chunk));
        done += chunk;
    }
}

namespace {

// Four pixels at a time in one 16-byte word, which the compiler combines with one vector
// instruction. Each word is read whole before it is written, so `out` may be `back`; with
// `saved`, each background word is stored there as read.
void ComposeRows(Pixel* out, std::ptrdiff_t outStride, const Pixel* back, std::ptrdiff_t backStride,
                 Pixel* saved, std::ptrdiff_t savedStride, const Pixel* mask, const Pixel* picture,
                 std::ptrdiff_t pictureStride, int n, int h) {
    using Quad = std::uint32_t __attribute__((vector_size(16)));
    for (int y = 0; y < h; ++y, out += outStride, back += backStride, saved += savedStride,
             mask += pictureStride, picture += pictureStride) {
        int x = 0;
        for (; x + 4 <= n; x += 4) {
            Quad b, m, p;
            std::memcpy(&b, back + x, sizeof b);
            if (saved) std::memcpy(saved + x, &b, sizeof b);
            std::memcpy(&m, mask + x, sizeof m);
            std::memcpy(&p, picture + x, sizeof p);
            const Quad r = (b & m) | p;
            std::memcpy(out + x, &r, sizeof r);
        }
        for (; x < n; ++x) {
            if (saved) saved[x] = back[x];
            out[x] = (back[x] & mask[x]) | picture[x];
        }
    }
}

} // namespace

void ComposeMaskedRows(Pixel* out, std::ptrdiff_t outStride, const Pixel* back,
                       std::ptrdiff_t backStride, const Pixel* mask, const Pixel* picture,
                       std::ptrdiff_t pictureStride, int n, int h) {
    ComposeRows(out, outStride, back, backStride, nullptr, 0, mask, picture, pictureStride, n, h);
}

void SaveAndComposeMaskedRows(Pixel* out, std::ptrdiff_t outStride, Pixel* saved, const Pixel* mask,
                              const Pixel* picture, std::ptrdiff_t pictureStride, int n, int h) {
    ComposeRows(out, outStride, out, outStride, saved, pictureStride, mask, picture, pictureStride,
                n, h);
}

void ComposeMasked(Surface& out, const Surface& back, const Surface& mask, const Surface& picture,
                   TPoint from) {
    if (out.Empty()) return;
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(from.Y) * picture.Width() + from.X;
    ComposeMaskedRows(out.Row(0), out.Width(), back.Row(0) + at, picture.Width(), mask.Row(0) + at,
                      picture.Row(0) + at, picture.Width(), out.Width(), out.Height());
}

} // namespace platform
