// The text operations of TCanvas: measuring, plain text, clipped text and mnemonic captions.
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Text.h"
#include "platform/graphics/detail/CanvasPainter.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// A caption split into the text shown and the byte ranges of the characters marked by "&".
struct Caption {
    std::string Shown;
    struct Mark {
        // Start and Length count bytes in Shown, not in the caption as typed: "Save &As" gives {5,
        // 1}, although the "A" is at byte 6 of the input.
        std::size_t Start = 0, Length = 0;
    };
    std::vector<Mark> Marks;
};

// Reads the length of a UTF-8 sequence from the high bits of its first byte. A continuation or
// malformed byte counts as 1, so the result is at least 1 and the parser moves on.
std::size_t Utf8Length(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// Copies the caption byte by byte, dropping single markers and recording what they mark. "A&&B" is
// shown as "A&B" with no mark, and a lone "&" at the end disappears. The byte-wise scan cannot
// split a character, since "&" does not occur inside a multi-byte UTF-8 sequence.
Caption ParseCaption(std::string_view caption) {
    Caption c;
    for (std::size_t i = 0; i < caption.size();) {
        if (caption[i] != '&') {
            c.Shown += caption[i++];
            continue;
        }
        ++i; // the marker itself is never shown
        if (i == caption.size()) break;
        if (caption[i] == '&') {
            c.Shown += '&';
            ++i;
            continue;
        }
        // A sequence cut off by the end of the caption is shortened to the bytes left, so i cannot
        // run past the end.
        const std::size_t length =
            std::min(Utf8Length(static_cast<unsigned char>(caption[i])), caption.size() - i);
        // Recorded before the append, while the size of Shown is still the offset where the marked
        // character will start.
        c.Marks.push_back({c.Shown.size(), length});
        c.Shown.append(caption.substr(i, length));
        i += length;
    }
    return c;
}

// Fills a surface rectangle with the brush colour: text is set on its background colour,
// never on the brush's pattern.
void FillBackground(const CanvasPainter& painter, const TBrush& brush, const TRect& area) {
    if (area.IsEmpty()) return;
    // The rows are written without bounds checks, so the caller must pass an area already clipped
    // to the surface.
    const Pixel colour = ColorToPixel(brush.Color());
    for (int y = area.Top; y < area.Bottom; ++y) {
        Pixel* row = painter.Surface().Row(y);
        std::fill(row + area.Left, row + area.Right, colour);
    }
}

} // namespace

int TCanvas::TextWidth(std::string_view text) const {
    return platform::MeasureText(Font, text);
}

// The height comes from the font alone, so empty text is as high as any other.
int TCanvas::TextHeight(std::string_view) const {
    return platform::MeasureFont(Font).Height;
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
    const int width = TextWidth(text);
    const int height = TextHeight(text);
    // The pen moves to the end of the text before the CanDraw test, so it advances even when
    // nothing can be painted. The sum is made in 64 bits and saturated, so a large x cannot
    // overflow.
    CanvasPainter::PenPos(*this) = {SaturateToInt(std::int64_t{x} + width), y};
    const CanvasPainter painter(*this);
    if (!painter.CanDraw()) return;
    TRect changed;
    if (Brush.Style() != bsClear) {
        changed = painter.ClipCanvasRect(x, y, std::int64_t{x} + width, std::int64_t{y} + height);
        FillBackground(painter, Brush, changed);
    }
    // The background and text areas are joined so that Changed is called once for both.
    changed = changed.Union(platform::DrawText(painter.Surface(), painter.SurfaceX(x),
                                               painter.SurfaceY(y), painter.Clip(), Font, text,
                                               ColorToPixel(Font.Color())));
    painter.Changed(changed);
}

// Unlike TextOut, this fills the whole clipped rectangle rather than just the text's cell, keeps
// the glyphs inside that rectangle, and leaves the pen where it was.
void TCanvas::TextRect(const TRect& r, int x, int y, std::string_view text) {
    const CanvasPainter painter(*this);
    const TRect area = painter.ClipCanvasRect(r);
    if (area.IsEmpty()) return;
    TRect changed;
    if (Brush.Style() != bsClear) {
        FillBackground(painter, Brush, area);
        changed = area;
    }
    changed = changed.Union(platform::DrawText(painter.Surface(), painter.SurfaceX(x),
                                               painter.SurfaceY(y), area, Font, text,
                                               ColorToPixel(Font.Color())));
    painter.Changed(changed);
}

std::string ShownCaption(std::string_view caption) {
    return ParseCaption(caption).Shown;
}

int TCanvas::CaptionWidth(std::string_view caption) const {
    return TextWidth(ParseCaption(caption).Shown);
}

// Paints like TextOut but with the markers removed, then underlines the marked characters. The pen
// does not move.
void TCanvas::CaptionOut(int x, int y, std::string_view caption) {
    const Caption c = ParseCaption(caption);
    const int width = TextWidth(c.Shown);
    const int height = TextHeight(c.Shown);
    const CanvasPainter painter(*this);
    if (!painter.CanDraw()) return;
    TRect changed;
    if (Brush.Style() != bsClear) {
        changed = painter.ClipCanvasRect(x, y, std::int64_t{x} + width, std::int64_t{y} + height);
        FillBackground(painter, Brush, changed);
    }
    const ::Pixel colour = ColorToPixel(Font.Color());
    const std::int64_t sx = painter.SurfaceX(x), sy = painter.SurfaceY(y);
    changed = changed.Union(
        platform::DrawText(painter.Surface(), sx, sy, painter.Clip(), Font, c.Shown, colour));
    const std::string_view shown = c.Shown;
    for (const Caption::Mark& mark : c.Marks) {
        // The underline starts after the measured width of the text before the mark: for "Save
        // &As" that is the width of "Save ", and the line is as wide as "A".
        const int before = TextWidth(shown.substr(0, mark.Start));
        const int markWidth = TextWidth(shown.substr(mark.Start, mark.Length));
        changed = changed.Union(platform::DrawUnderline(painter.Surface(), sx + before, sy,
                                                        markWidth, painter.Clip(), Font, colour));
    }
    painter.Changed(changed);
}
