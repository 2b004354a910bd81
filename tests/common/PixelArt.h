#pragma once
// Small pictures as ASCII art, one letter per colour, for checking and setting up pixels.
//
//   EXPECT_TRUE(pixelart::Matches(bitmap, {
//       "WWWK",
//       "WSGK",
//       "KKKK",
//   }));
//
// '.' and '?' in an expected picture mean "any colour". Letters map to TColor values through a
// Legend, resolved when the check runs, so system colours follow the current colour table.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Surface.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace pixelart {

using Picture = std::vector<std::string>;

inline bool IsWildcard(char c) {
    return c == '.' || c == '?';
}

// Letters to colours. Rendering takes the first letter whose colour matches, so the order
// decides which of two equal colours is shown (S before F: silver and the default button face).
class Legend {
  public:
    Legend()
        : FEntries{{'K', clBlack},   {'W', clWhite},    {'S', clSilver},  {'G', clGray},
                   {'F', clBtnFace}, {'R', clRed},      {'L', clLime},    {'B', clBlue},
                   {'Y', clYellow},  {'A', clAqua},     {'U', clFuchsia}, {'M', clMaroon},
                   {'E', clGreen},   {'O', clOlive},    {'N', clNavy},    {'P', clPurple},
                   {'T', clTeal},    {'H', clHighlight}} {}

    static Legend None() {
        Legend l;
        l.FEntries.clear();
        return l;
    }

    // Adds a letter or gives an existing one another colour; put first so it wins rendering.
    Legend& Set(char letter, TColor color) {
        std::erase_if(FEntries, [&](const auto& e) { return e.first == letter; });
        FEntries.insert(FEntries.begin(), {letter, color});
        return *this;
    }
    Legend With(char letter, TColor color) const {
        Legend copy = *this;
        copy.Set(letter, color);
        return copy;
    }

    std::optional<Pixel> PixelOf(char letter) const {
        for (const auto& [l, c] : FEntries)
            if (l == letter) return ColorToPixel(c);
        return std::nullopt;
    }
    // '*' for a colour without a letter.
    char LetterOf(Pixel p) const {
        for (const auto& [l, c] : FEntries)
            if (ColorToPixel(c) == p) return l;
        return '*';
    }

  private:
    std::vector<std::pair<char, TColor>> FEntries;
};

inline std::string Hex(Pixel p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%06X", static_cast<unsigned>(PixelToRGB(p)));
    return buf;
}

// The area of `surface` as rows of letters; '#' marks pixels outside the surface.
inline Picture Render(const platform::Surface& surface, const TRect& area,
                      const Legend& legend = {}) {
    Picture rows;
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::string row;
        for (int x = area.Left; x < area.Right; ++x)
            row += surface.Bounds().Contains(x, y) ? legend.LetterOf(surface.At(x, y)) : '#';
        rows.push_back(std::move(row));
    }
    return rows;
}
inline Picture Render(const platform::Surface& surface, const Legend& legend = {}) {
    return Render(surface, surface.Bounds(), legend);
}
inline Picture Render(const TBitmap& bitmap, const Legend& legend = {}) {
    return Render(bitmap.Surface(), legend);
}

inline std::string Join(const Picture& rows) {
    std::string text;
    for (const auto& r : rows)
        text += "    " + r + "\n";
    return text;
}

namespace detail {

inline ::testing::AssertionResult CheckShape(const Picture& expected, const Legend& legend) {
    for (std::size_t y = 0; y < expected.size(); ++y) {
        if (expected[y].size() != expected[0].size())
            return ::testing::AssertionFailure()
                   << "expected picture: row " << y << " has " << expected[y].size()
                   << " letters, row 0 has " << expected[0].size();
        for (char c : expected[y])
            if (!IsWildcard(c) && !legend.PixelOf(c))
                return ::testing::AssertionFailure()
                       << "expected picture: row " << y << " uses the letter '" << c
                       << "', which the legend does not know";
    }
    return ::testing::AssertionSuccess();
}

} // namespace detail

// Checks the area of `surface` whose top-left is `at` against `expected`. On a mismatch the
// message shows both pictures, marks the differing rows and lists the first differing pixels.
inline ::testing::AssertionResult Matches(const platform::Surface& surface, TPoint at,
                                          const Picture& expected, const Legend& legend = {}) {
    if (expected.empty()) return ::testing::AssertionSuccess();
    if (auto shape = detail::CheckShape(expected, legend); !shape) return shape;
    const int w = static_cast<int>(expected[0].size());
    const int h = static_cast<int>(expected.size());
    const Picture actual = Render(surface, Bounds(at.X, at.Y, w, h), legend);

    std::ostringstream details;
    std::string expectedText, actualText;
    int differing = 0;
    for (int y = 0; y < h; ++y) {
        bool rowDiffers = false;
        for (int x = 0; x < w; ++x) {
            const char want = expected[y][x];
            if (IsWildcard(want)) continue;
            const int sx = at.X + x, sy = at.Y + y;
            if (!surface.Bounds().Contains(sx, sy)) {
                rowDiffers = true;
                if (++differing <= 8)
                    details << "  (" << sx << ", " << sy << ") lies outside the " << surface.Width()
                            << " x " << surface.Height() << " surface\n";
                continue;
            }
            const Pixel got = surface.At(sx, sy);
            if (got != *legend.PixelOf(want)) {
                rowDiffers = true;
                if (++differing <= 8)
                    details << "  (" << sx << ", " << sy << "): expected '" << want << "' "
                            << Hex(*legend.PixelOf(want)) << ", got " << Hex(got) << "\n";
            }
        }
        expectedText += "    " + expected[y] + (rowDiffers ? "  <" : "") + "\n";
        actualText += "    " + actual[y] + (rowDiffers ? "  <" : "") + "\n";
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixel(s) differ in the " << w << " x " << h << " area at (" << at.X
           << ", " << at.Y << ")\nexpected:\n"
           << expectedText << "actual:\n"
           << actualText << details.str();
}

// The whole bitmap: its size must be that of the picture.
inline ::testing::AssertionResult Matches(const TBitmap& bitmap, const Picture& expected,
                                          const Legend& legend = {}) {
    const int w = expected.empty() ? 0 : static_cast<int>(expected[0].size());
    const int h = static_cast<int>(expected.size());
    if (bitmap.Width() != w || bitmap.Height() != h)
        return ::testing::AssertionFailure()
               << "bitmap is " << bitmap.Width() << " x " << bitmap.Height() << ", picture is " << w
               << " x " << h << "\nactual:\n"
               << Join(Render(bitmap, legend));
    return Matches(bitmap.Surface(), {0, 0}, expected, legend);
}

// An area of a canvas, `at` in canvas coordinates (the canvas origin is added).
inline ::testing::AssertionResult Matches(const TCanvas& canvas, TPoint at, const Picture& expected,
                                          const Legend& legend = {}) {
    if (!canvas.Target()) return ::testing::AssertionFailure() << "canvas has no surface";
    return Matches(*canvas.Target(), {at.X + canvas.Origin().X, at.Y + canvas.Origin().Y}, expected,
                   legend);
}

// Paints `picture` onto `surface` with its top-left at `at`; wildcards leave pixels alone.
inline void Paint(platform::Surface& surface, TPoint at, const Picture& picture,
                  const Legend& legend = {}) {
    for (int y = 0; y < static_cast<int>(picture.size()); ++y)
        for (int x = 0; x < static_cast<int>(picture[y].size()); ++x) {
            const char c = picture[y][x];
            if (IsWildcard(c) || !surface.Bounds().Contains(at.X + x, at.Y + y)) continue;
            const auto p = legend.PixelOf(c);
            if (!p)
                throw std::invalid_argument(std::string("pixel art: unknown letter '") + c + "'");
            surface.At(at.X + x, at.Y + y) = *p;
        }
}

// A surface the size of `picture`, painted with it (wildcards white).
inline platform::Surface MakeSurface(const Picture& picture, const Legend& legend = {}) {
    platform::Surface s(picture.empty() ? 0 : static_cast<int>(picture[0].size()),
                        static_cast<int>(picture.size()));
    Paint(s, {0, 0}, picture, legend);
    return s;
}

// Sizes `bitmap` to `picture` and paints it.
inline void Load(TBitmap& bitmap, const Picture& picture, const Legend& legend = {}) {
    bitmap.SetSize(picture.empty() ? 0 : static_cast<int>(picture[0].size()),
                   static_cast<int>(picture.size()));
    Paint(bitmap.Surface(), {0, 0}, picture, legend);
}

} // namespace pixelart
