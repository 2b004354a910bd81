#pragma once
// The 3-D frames shared by buttons, panels and memos: one helper, so every control that shows
// a bevel draws it the same way.
#include "platform/graphics/Canvas.h"
#include <cstdint>

enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };

// Draws `width` rings just inside `rect`, each with its top and left edges in `topLeft` and its
// bottom and right edges in `bottomRight` (the top-right and bottom-left corner pixels belong
// to the bottom-right colour), and shrinks `rect` to what lies inside them. Stops early when
// nothing is left inside.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width);

// One bevel of a panel: raised is light above and left, lowered dark; bvSpace is a flat ring in
// `face`; bvNone draws nothing. Shrinks `rect` like Frame3D.
void DrawBevel(TCanvas& canvas, TRect& rect, TBevelCut cut, int width, TColor face);

// How a push button looks.
struct ButtonLook {
    bool framed = false;  // the one more black frame of the default or focused button
    bool pushed = false;  // held down by the mouse or the space bar
};

// Draws the frame and face of a push button filling `rect` and returns the face, inside the
// frame, where the caption goes. Raised: white and black outside, silver and gray inside.
// Pushed: a single gray ring inside the black frame, and the caption moves one pixel right
// and down (see ButtonCaptionOffset).
TRect DrawButtonFace(TCanvas& canvas, const TRect& rect, ButtonLook look);
int ButtonCaptionOffset(ButtonLook look);

// A rectangle moved inwards by dx and dy on each side.
TRect ShrinkRect(const TRect& r, int dx, int dy);
