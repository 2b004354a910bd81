/*
 * Converts between logical and device pixels for a whole factor k and enlarges pixel rows by it.
 * Values are clamped before they are multiplied, or multiplied in a wider type, so products stay
 * in range. To present, a screen first has PresentedRect cut the area to its surface, then passes
 * that rectangle to CopyScaled, which picks the loop built for the factor.
 */
#include "platform/screen/Scaling.h"
#include "platform/screen/PixelRows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace platform {

namespace {

// What a whole-millimetre size can take off a display's dots per inch, with room to spare.
constexpr double DpiRoundingAllowance = 2.0;
constexpr double DpiPerScaleStep = 96.0;

// One device row of logical pixels `src`, from device column `left` to `right`.
template <int K> void ExpandRow(const std::uint32_t* src, int left, int right, std::uint32_t* out) {
    int x = left;
    // A block cut by the left edge of the rectangle.
    for (; x < right && x % K != 0; ++x)
        *out++ = src[x / K];
    // End of the whole blocks. With K = 3, left 4 and right 11, the loop above stops at x = 6 and
    // this is 6 + 5 / 3 * 3 = 9, which leaves columns 9 and 10 to the last loop.
    const int fullEnd = x + (right - x) / K * K;
    for (const std::uint32_t* s = src + x / K; x < fullEnd; x += K, ++s)
        for (int i = 0; i < K; ++i)
            *out++ = *s;
    // A block cut by the right edge.
    for (; x < right; ++x)
        *out++ = src[x / K];
}

template <int K>
void CopyScaledBy(const std::uint32_t* src, std::ptrdiff_t srcStride, const DeviceRect& rect,
                  std::uint32_t* dst, std::ptrdiff_t dstStride) {
    const std::size_t rowBytes = static_cast<std::size_t>(rect.Right - rect.Left) * sizeof *dst;
    if constexpr (K == 1) { // row for row, as every present at factor 1 is
        for (int y = rect.Top; y < rect.Bottom; ++y, dst += dstStride)
            CopyPixels(dst, src + y * srcStride + rect.Left, rect.Right - rect.Left);
    } else {
        for (int y = rect.Top; y < rect.Bottom;) {
            const int logicalRow = y / K;
            std::uint32_t* first = dst + (y - rect.Top) * dstStride;
            ExpandRow<K>(src + logicalRow * srcStride, rect.Left, rect.Right, first);
            // The other device rows of the same logical row are the same pixels.
            const int blockEnd = std::min((logicalRow + 1) * K, rect.Bottom);
            // This loop also advances the outer y. With K = 3 and Top = 5, blockEnd is 6, so the
            // first row is expanded and nothing is copied.
            for (++y; y < blockEnd; ++y)
                std::memcpy(dst + (y - rect.Top) * dstStride, first, rowBytes);
        }
    }
}

} // namespace

int ScaleForDpi(double dpi) {
    // Negated so that NaN, which fails every comparison, also gives 1.
    if (!(dpi > 0)) return 1;
    // 191.95 + 2 over 96 is 2.02, so 2; without the allowance the floor would give 1.
    const double steps = std::floor((dpi + DpiRoundingAllowance) / DpiPerScaleStep);
    return static_cast<int>(std::clamp(steps, 1.0, static_cast<double>(MaxScale)));
}

ScreenRect LogicalInside(const ScreenRect& device, int k) {
    // FloorDiv rounds down for negatives too, so adding 1 on a remainder rounds up: -5 with k = 3
    // gives -2 + 1 = -1.
    auto ceilDiv = [k](int value) { return FloorDiv(value, k) + (value % k != 0 ? 1 : 0); };
    return {ceilDiv(device.Left), ceilDiv(device.Top), FloorDiv(device.Right, k),
            FloorDiv(device.Bottom, k)};
}

int ParseScale(const std::string& text, const std::string& source) {
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '0' + MaxScale) return text[0] - '0';
    throw std::runtime_error(source + " is \"" + text + "\"; it must be 1, 2, 3 or 4");
}

int ScaleFromEnvironment() {
    const char* value = std::getenv("VEXO_SCALE");
    return value && *value ? ParseScale(value, "VEXO_SCALE") : 0;
}

int DeviceExtent(int logical, int k) {
    return std::clamp(logical, 0, MaxClientExtent / k) * k;
}

int DeviceCoordinate(int logical, int k) {
    const int limit = MaxWindowCoordinate / k;
    return std::clamp(logical, -limit, limit) * k;
}

int FollowCoordinate(int logical, int device, int k) {
    const int wanted = DeviceCoordinate(logical, k);
    // `wanted` is a multiple of k, so plain division is exact even below zero. With k = 2 and
    // logical 5, a window at device 11 stays, and one at 12 moves to 10.
    return FloorDiv(device, k) == wanted / k ? device : wanted;
}

DeviceRect PresentedRect(const ScreenRect& area, int width, int height, int k, int deviceWidth,
                         int deviceHeight) {
    const auto device = [k](int logical, int deviceLimit) {
        const long long scaled = static_cast<long long>(logical) * k;
        return static_cast<int>(std::clamp<long long>(scaled, 0, deviceLimit));
    };
    // Only right and bottom are cut to the buffer; an area wholly beyond it ends up with right <=
    // left or bottom <= top, which Empty() reports.
    return {device(area.Left, deviceWidth), device(area.Top, deviceHeight),
            device(std::min(area.Right, width), deviceWidth),
            device(std::min(area.Bottom, height), deviceHeight)};
}

void CopyScaled(const std::uint32_t* src, std::ptrdiff_t srcStride, int k, const DeviceRect& rect,
                std::uint32_t* dst, std::ptrdiff_t dstStride) {
    switch (k) {
    case 1:
        CopyScaledBy<1>(src, srcStride, rect, dst, dstStride);
        break;
    case 2:
        CopyScaledBy<2>(src, srcStride, rect, dst, dstStride);
        break;
    case 3:
        CopyScaledBy<3>(src, srcStride, rect, dst, dstStride);
        break;
    case 4:
        CopyScaledBy<4>(src, srcStride, rect, dst, dstStride);
        break;
    default:
        throw std::invalid_argument("CopyScaled: factor " + std::to_string(k) + " is not in 1..4");
    }
}

} // namespace platform
