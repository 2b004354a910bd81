#pragma once
// The bevels of panels and the faces of push buttons, drawn with the platform's one frame painter.
#include "platform/graphics/Frame3D.h"
#include <cstdint>

enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };

// One bevel of a panel: raised is light above and left, lowered dark; bvSpace is a flat ring in
// `face`; bvNone draws nothing. Shrinks `rect` like Frame3D.
void DrawBevel(TCanvas& canvas, TRect& rect, TBevelCut cut, int width, TColor face);

// How a push button looks.
struct ButtonLook {
    bool Framed = false; // the one more black frame of the default or focused button
    bool Pushed = false; // held down by the mouse or the space bar
};

// Draws the frame and face of a push button filling `rect` and returns the face, inside the
// frame, where the caption goes. Raised: white and black outside, silver and gray inside.
// Pushed: a single gray ring inside the black frame, and the caption moves one pixel right
// and down (see ButtonCaptionOffset).
TRect DrawButtonFace(TCanvas& canvas, const TRect& rect, ButtonLook look);
int ButtonCaptionOffset(ButtonLook look);
