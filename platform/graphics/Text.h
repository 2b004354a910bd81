#pragma once
// The text engine: finds the face for a TFont, measures strings and draws them onto a surface,
// one colour, monochrome, without smoothing.
//
// "MS Sans Serif" is drawn from the bitmap strikes of ms_sans_serif.ttf (13, 16 and 20 pixels
// high: 8, 10 and 12 points at 96 pixels per inch), found at its known place or through
// fontconfig (detail/FaceLookup.h). Other names are the installed face of that name or the one
// the desktop's configuration puts in its place; a name nothing stands for, or a face that
// cannot be opened, falls back to fontconfig's sans-serif face with monochrome hinting.
// VEXO_FONT_DIR, when set, is the only directory the classic face is looked for in, and the
// first place the fallback (DejaVuSans.ttf) is looked for.
// Strings are UTF-8; a byte that is no part of a valid sequence stands for itself (Latin-1).
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Surface.h"
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Which face the engine uses for a font name, and why.
struct FaceReport {
    std::string Requested; // the font name asked for
    std::string Family;    // the face's family name, e.g. "MS Sans Serif" or "DejaVu Sans"
    std::string Path;      // the file it was read from
    bool FellBack = false; // true when this is not the face the name asks for
    std::string Reason;    // why it fell back; empty otherwise
    // One line for a person: what is used and, after a fallback, why.
    std::string Describe() const;
};

// Raises Exception "no usable font: ..." when not even the fallback can be opened.
FaceReport ReportFace(const std::string& fontName = "MS Sans Serif");

// The cell of a font: ascent above the baseline, descent below it, height = ascent + descent.
struct FontMetrics {
    int Ascent = 0;
    int Descent = 0;
    int Height = 0;
};

FontMetrics MeasureFont(const TFont& font);
// The advance width of `text`, the sum of its characters' advances.
int MeasureText(const TFont& font, std::string_view text);

// Draws `text` in `color` with its cell's top-left at surface (x, y), changing no pixel outside
// `clip` (surface coordinates; the surface bounds clip too). Only the glyphs' pixels are set;
// the background is left alone. Styles underline and strike-out draw their lines across the
// advance width. Returns the rectangle of the pixels that may have changed, within the clip.
TRect DrawText(Surface& surface, std::int64_t x, std::int64_t y, const TRect& clip,
               const TFont& font, std::string_view text, Pixel color);

// A one-pixel line under a run of characters at surface (x, y) with `width` pixels, where the
// font puts its underline; the mnemonic of a caption is marked with it. Returns the rectangle
// that may have changed, within the clip.
TRect DrawUnderline(Surface& surface, std::int64_t x, std::int64_t y, std::int64_t width,
                    const TRect& clip, const TFont& font, Pixel color);

} // namespace platform
