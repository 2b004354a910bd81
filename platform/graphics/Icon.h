#pragma once
// Icons (.ico): the first image of an icon file as pixels and a transparency mask.
#include "platform/graphics/Surface.h"
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct IconImage {
    Surface Pixels;                 // $00RRGGBB
    std::vector<std::uint8_t> Mask; // one byte a pixel, row by row: 1 opaque, 0 transparent
};

// Decodes the first image of an icon file (a DIB whose height counts the colour rows and the
// AND mask rows together). Malformed data raises EInvalidGraphic naming `where`.
IconImage DecodeIcon(std::span<const std::uint8_t> data, const std::string& where);

} // namespace platform
