// Screenshots: a surface written as an 8-bit RGB PNG file through libpng's simplified API.
#include "platform/graphics/Dib.h"
#include <cstring>
#include <png.h>

namespace platform {

// Returns false for an empty surface before any file is touched. Each pixel is $00RRGGBB, so the
// shifts put red, green and blue in the byte order PNG wants: 0x00123456 becomes 12, 34, 56 (hex).
bool WritePng(const Surface& surface, const std::string& path) {
    if (surface.Empty()) return false;
    const std::size_t w = static_cast<std::size_t>(surface.Width());
    const std::size_t h = static_cast<std::size_t>(surface.Height());
    std::vector<std::uint8_t> rgb(w * h * 3);
    for (std::size_t y = 0; y < h; ++y) {
        const Pixel* row = surface.Row(static_cast<int>(y));
        std::uint8_t* out = rgb.data() + y * w * 3;
        for (std::size_t x = 0; x < w; ++x) {
            out[3 * x] = static_cast<std::uint8_t>(row[x] >> 16);
            out[3 * x + 1] = static_cast<std::uint8_t>(row[x] >> 8);
            out[3 * x + 2] = static_cast<std::uint8_t>(row[x]);
        }
    }
    png_image image;
    // libpng's simplified API expects the structure zeroed, its opaque pointer null, before
    // version and size are set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    // The row stride of 0 tells libpng the rows are packed, w * 3 bytes each, as the loop above
    // laid them out.
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

} // namespace platform
