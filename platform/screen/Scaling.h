#pragma once
// Whole-number scaling of windows. The program draws and thinks in logical pixels; a screen
// with the factor k shows every logical pixel as a k x k block of device pixels and maps the
// device's input back to the logical pixel under it. Only the screens use what is here.
#include "platform/screen/Screen.h"
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

constexpr int MaxScale = 4;

// Rounds toward minus infinity: device pixel -1 lies in logical pixel -1, not 0 (pointer
// positions left of or above a window that holds the capture).
constexpr int FloorDiv(int value, int k) {
    if (k == 1) return value; // most screens: no division on every mouse event
    const int q = value / k;
    return (value % k != 0 && value < 0) ? q - 1 : q;
}

// The logical extent that covers `device` pixels, so that no device pixel is left without a
// logical one (a user may size a window to any number of device pixels).
constexpr int CeilDiv(int device, int k) {
    return device <= 0 ? 0 : (device - 1) / k + 1;
}

// The factor for a display of `dpi` dots per inch: 1 up to about 192, 2 from about 192, 3 from
// about 288, and so on up to MaxScale; 1 when the display does not say (0, negative, NaN).
// "About": systems report sizes in whole millimetres, so a display of 192 dpi may say 191.95.
int ScaleForDpi(double dpi);

// The logical pixels wholly inside a rectangle of device pixels (right and bottom exclusive).
ScreenRect LogicalInside(const ScreenRect& device, int k);

// A factor as a user writes it, "1" to "4". Anything else raises std::runtime_error with one
// line: `source` is "<text>"; it must be 1, 2, 3 or 4.
int ParseScale(const std::string& text, const std::string& source);

// VEXO_SCALE when set and not empty (parsed as above), otherwise 0.
int ScaleFromEnvironment();

// A rectangle of device pixels, right and bottom exclusive.
struct DeviceRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Empty() const { return Right <= Left || Bottom <= Top; }
};

// A logical client extent or window coordinate in device pixels, held to the device limits of
// Screen.h.
int DeviceExtent(int logical, int k);
int DeviceCoordinate(int logical, int k);
// The device coordinate for the logical `logical` of a window now at `device`: kept while it
// still lies in that logical pixel, so that a window placed between two logical positions
// stays where it is.
int FollowCoordinate(int logical, int device, int k);

// The device pixels that presenting `area` of a `width` x `height` logical buffer changes in
// a client area of `deviceWidth` x `deviceHeight`; empty (right <= left or bottom <= top) when
// none.
DeviceRect PresentedRect(const ScreenRect& area, int width, int height, int k, int deviceWidth,
                         int deviceHeight);

// Writes the device pixels `rect` of the k-times enlarged picture `src` to `dst`, which is
// where device pixel (rect.left, rect.top) goes: device pixel (x, y) takes logical pixel
// (x div k, y div k). `rect` must lie within the enlarged picture; strides are in pixels.
void CopyScaled(const std::uint32_t* src, std::ptrdiff_t srcStride, int k, const DeviceRect& rect,
                std::uint32_t* dst, std::ptrdiff_t dstStride);

} // namespace platform
