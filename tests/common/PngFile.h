#pragma once
// Reads a PNG file back into pixels, to compare a written picture with what was drawn.
#include "platform/graphics/Surface.h"

#include <cstdint>
#include <png.h>
#include <string>
#include <vector>

namespace pngfile {

// Reads an 8-bit RGB or RGBA PNG into $00RRGGBB pixels; empty when it cannot be read.
inline platform::Surface ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    platform::Surface surface(static_cast<int>(image.width), static_cast<int>(image.height));
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            const std::uint8_t* p =
                rgb.data() + (static_cast<std::size_t>(y) * surface.Width() + x) * 3;
            surface.At(x, y) = (Pixel{p[0]} << 16) | (Pixel{p[1]} << 8) | p[2];
        }
    return surface;
}

} // namespace pngfile
