#pragma once
// What the main window must show, worked out from the trackbars' geometry rather than taken
// from the program: the lowered track, the dotted focus outline, and a thumb that moved from
// one rectangle to another leaving everything else alone.
#include "common/PngFile.h"
#include "platform/graphics/Surface.h"

#include <gtest/gtest.h>
#include <string>

namespace e2e {

inline constexpr Pixel Face = 0xC0C0C0; // the form's button face, taken over by the trackbars

// A trackbar as placed on the main form. `bounds` is in the form's client coordinates; `track`
// and `thumb` are the control's own (FTrackRect and FThumbRect).
struct TrackbarLayout {
    const char* Name;
    TRect Bounds;
    TRect Track;
    TRect Thumb;
    bool Enabled = true;

    TRect ThumbOnForm() const { return Thumb.Offset(Bounds.Left, Bounds.Top); }
};

// The track drawn lowered over its fill, one pixel of face around it, every pixel compared;
// the thumb's rectangle is left out. A disabled track's fill is the white and silver checker
// aligned to the control's origin.
::testing::AssertionResult TrackIsDrawn(const platform::Surface& shot, const TrackbarLayout& bar);

// The dotted outline along the control's edges: every pixel whose control coordinates add up to
// an even number inverted from the face, or (shown false) no outline at all. Pixels under the
// thumb are left out.
::testing::AssertionResult FocusOutlineIs(const platform::Surface& shot, const TrackbarLayout& bar,
                                          bool shown);

// Inverts the focus outline's pixels along the edges of `bounds`, as drawing it does.
void ToggleFocusOutline(platform::Surface& surface, const TRect& bounds);

// `after` is `before` with the thumb moved from `from` to `to` (form coordinates): outside the
// two rectangles nothing changed; at `to` every pixel of the thumb as it was at `from` shows
// again, where the thumb is transparent the background that was there before; pixels on the
// control's edge (where the focus outline may have been) are not compared.
::testing::AssertionResult ThumbMoved(const platform::Surface& before,
                                      const platform::Surface& after, const TRect& controlBounds,
                                      const TRect& from, const TRect& to);

// Compares two pictures of equal size pixel for pixel; lists the first differences.
::testing::AssertionResult SamePicture(const platform::Surface& expected,
                                       const platform::Surface& actual);

using pngfile::ReadPng;

} // namespace e2e
