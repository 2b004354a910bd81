#include "platform/graphics/Surface.h"
#include <algorithm>

namespace platform {

void Surface::Resize(int width, int height, Pixel fill) {
    const int w = std::max(width, 0), h = std::max(height, 0);
    // Allocate first: if that fails, the surface stays as it was.
    std::vector<Pixel> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill);
    pixels_.swap(pixels);
    width_ = w;
    height_ = h;
}

void Surface::Fill(Pixel p) { std::fill(pixels_.begin(), pixels_.end(), p); }

} // namespace platform
