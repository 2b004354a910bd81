#include "platform/graphics/Surface.h"
#include <algorithm>
#include <cstring>

namespace platform {

void Surface::Resize(int width, int height, Pixel fill) {
    const int w = std::max(width, 0), h = std::max(height, 0);
    if (w == width_ && h == height_) { // the same size: cleared in place, nothing allocated
        Fill(fill);
        return;
    }
    // Allocate first: if that fails, the surface stays as it was.
    std::vector<Pixel> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (fill != 0)
        for (int y = 0; y < h; ++y) FillPixels(pixels.data() + static_cast<std::size_t>(y) * w, w, fill);
    pixels_.swap(pixels);
    width_ = w;
    height_ = h;
}

void Surface::Fill(Pixel p) { std::fill(pixels_.begin(), pixels_.end(), p); }

void Surface::FillRect(const TRect& rect, Pixel p) {
    const TRect r = rect.Intersect(Bounds());
    if (r.IsEmpty()) return;
    const int n = r.Width();
    FillPixels(Row(r.Top) + r.Left, n, p);
    for (int y = r.Top + 1; y < r.Bottom; ++y)
        std::memcpy(Row(y) + r.Left, Row(r.Top) + r.Left, sizeof(Pixel) * static_cast<std::size_t>(n));
}

void FillPixels(Pixel* row, int n, Pixel p) {
    const int first = std::min(n, 16);
    for (int i = 0; i < first; ++i) row[i] = p;
    if (n > first) RepeatPixels(row, n, first);
}

void RepeatPixels(Pixel* row, int n, int period) {
    for (int done = period; done < n;) {
        const int chunk = std::min(done, n - done);
        std::memcpy(row + done, row, sizeof(Pixel) * static_cast<std::size_t>(chunk));
        done += chunk;
    }
}

} // namespace platform
