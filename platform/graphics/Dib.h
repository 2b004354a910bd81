#pragma once
// Reading and writing device-independent bitmaps (.bmp).
#include "platform/graphics/Surface.h"
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Decodes a DIB with or without the 14-byte file header: 1, 4, 8, 24 and 32 bits per pixel,
// uncompressed (BI_RGB, and BI_BITFIELDS for 32 bits), bottom-up or top-down. Malformed data
// raises EInvalidGraphic naming `where`, the fault and its byte offset; nothing is read out
// of bounds and absurd sizes are refused before any allocation.
Surface DecodeDib(std::span<const std::uint8_t> data, const std::string& where);

// The standard 16-colour palette, $00RRGGBB, in palette order.
extern const Pixel StandardPalette16[16];

// Encodes bottom-up with a BITMAPINFOHEADER. bitsPerPixel 4 uses the standard palette and
// requires every pixel to be one of its colours; 24 and 32 store RGB.
std::vector<std::uint8_t> EncodeDib(const Surface& surface, int bitsPerPixel, bool withFileHeader);

// Writes `surface` as a PNG file; false on failure.
bool WritePng(const Surface& surface, const std::string& path);

} // namespace platform
