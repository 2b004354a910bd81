#pragma once
// The 3-D frame that every control with a classic look draws: rings whose top and left edges
// take one colour and whose right and bottom edges take another. Buttons, panels, the memo and
// the trackbar all draw their frames here, so a frame looks the same wherever it appears.
#include "platform/graphics/Canvas.h"
#include <cstdint>

// One ring's colours.
struct FrameRing {
    TColor TopLeft;     // the top and left edges
    TColor BottomRight; // the right and bottom edges
};

// A two-ring frame, the outer ring drawn first and the inner one a pixel further in.
struct FrameColors {
    FrameRing Outer;
    FrameRing Inner;
};

// Which colour takes a ring's bottom-left corner pixel; the top-right one always takes the
// bottom-right colour.
enum class BottomLeftCorner : std::uint8_t { OfBottomRight, OfTopLeft };

// One ring on the corner pixels (left, top) and (right, bottom), both painted, in the pen's mode
// (the pen's colour and position are kept). The edges are drawn as two chains of pen lines,
// top-left first, so on a ring at least two pixels wide and high every pixel is painted once
// whatever the mode; with right < left or bottom < top the lines run backwards.
void DrawFrameRing(TCanvas& canvas, int left, int top, int right, int bottom, FrameRing ring,
                   BottomLeftCorner corner);

// The outer ring on the corner pixels (left, top) and (right, bottom) and the inner ring one
// pixel further in, both as DrawFrameRing draws them.
void DrawFrameRings(TCanvas& canvas, int left, int top, int right, int bottom,
                    const FrameColors& colors, BottomLeftCorner corner);

// `width` rings of `ring` just inside `rect`, shrinking `rect` to what lies inside them; stops
// early when nothing is left inside. The bottom-left corner takes the bottom-right colour.
void Frame3D(TCanvas& canvas, TRect& rect, FrameRing ring, int width = 1);
// The outer ring and then the inner ring just inside `rect`, shrinking it likewise.
void Frame3D(TCanvas& canvas, TRect& rect, const FrameColors& colors);

// A rectangle moved inwards by dx and dy on each side.
TRect ShrinkRect(const TRect& r, int dx, int dy);

// Disabled text and glyphs look embossed: drawn in the highlight colour one pixel down and to
// the right, then in the shadow colour in place. `draw(offset, color)` draws the content in
// `color`, shifted by `offset` in both directions.
template <class DrawFn> void DrawEmbossed(DrawFn draw) {
    draw(1, clBtnHighlight);
    draw(0, clBtnShadow);
}
