#pragma once
// Copying one row of pixels. The rows a thumb move copies (its background, its picture, the
// rectangles presented) are a few dozen bytes, for which calling the C library costs more than
// the copy itself.
#include <cstdint>
#include <cstring>

namespace platform {

// Copies n pixels between buffers that do not overlap. Rows of 4 to 16 pixels go as two blocks
// of a fixed size, the second ending where the row ends and overlapping the first where the
// row is shorter than both, which the compiler turns into a few moves; shorter rows (a vertical
// line's) pixel by pixel.
inline void CopyPixels(std::uint32_t* dst, const std::uint32_t* src, int n) {
    const auto twoBlocks = [&]<int Block>() {
        std::memcpy(dst, src, Block * sizeof *dst);
        std::memcpy(dst + n - Block, src + n - Block, Block * sizeof *dst);
    };
    if (n >= 8 && n <= 16)
        twoBlocks.template operator()<8>();
    else if (n >= 4 && n < 8)
        twoBlocks.template operator()<4>();
    else if (n < 4)
        for (int i = 0; i < n; ++i)
            dst[i] = src[i];
    else
        std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof *dst);
}

} // namespace platform
