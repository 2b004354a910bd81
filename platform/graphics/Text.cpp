/*
 * Turns a font and a UTF-8 string into pixel widths or set pixels on a surface. A font name is
 * resolved to a FreeType face, the face is paired with a size and weight, and characters are
 * rendered on demand into one-byte-per-pixel masks that measuring and drawing share. One
 * process-wide engine caches the result of each of these stages. Its mutex has to be held from the
 * first lookup until the last use of a glyph, because the caches are filled during use and a
 * FreeType face has only one current size at a time.
 */
#include "platform/graphics/Text.h"

#include "platform/graphics/Exceptions.h"
#include "platform/graphics/detail/FaceLookup.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The fallback's file looked for in VEXO_FONT_DIR before fontconfig's sans-serif face.
constexpr const char* FallbackFile = "DejaVuSans.ttf";
// The height the platform means by Height 0.
constexpr int DefaultCharacterHeight = 11;

// The four-iterator form of equal also compares lengths, so a prefix does not match. The casts to
// unsigned char are needed because tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// UTF-8 to code points; a byte that starts no valid sequence stands for itself.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        // How many continuation bytes the lead byte announces; -1 marks a stray continuation byte
        // or a lead of 0xF8 and above.
        const int extra = c < 0x80             ? 0
                          : (c & 0xE0) == 0xC0 ? 1
                          : (c & 0xF0) == 0xE0 ? 2
                          : (c & 0xF8) == 0xF0 ? 3
                                               : -1;
        char32_t cp = c;
        // The whole sequence must fit in what is left, which also keeps the loop below from
        // reading past the end: a lone 0xC3 as last byte is invalid.
        bool valid = extra >= 0 && end - p > extra;
        if (valid && extra > 0) {
            // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
            // further bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
            cp = c & (0x3F >> extra);
            for (int i = 1; i <= extra; ++i) {
                if ((p[i] & 0xC0) != 0x80) {
                    valid = false;
                    break;
                }
                cp = (cp << 6) | (p[i] & 0x3F);
            }
            // Overlong forms and surrogates are not characters.
            const char32_t least[] = {0, 0x80, 0x800, 0x10000};
            if (valid && (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
                valid = false;
        }
        if (!valid) {
            // Just one byte is consumed, so the bytes after it are tried afresh as sequence
            // starts: C3 41 yields U+00C3 and then 'A'.
            out.push_back(c);
            ++p;
            continue;
        }
        out.push_back(cp);
        p += extra + 1;
    }
    return out;
}

// One glyph as a mask of set pixels, placed relative to the pen on the baseline.
struct Glyph {
    // Whole pixels the pen moves after this glyph, already rounded from FreeType's 1/64 units.
    int Advance = 0;
    int Left = 0; // from the pen to the mask's first column
    int Top = 0;  // from the baseline up to the mask's first row
    int Width = 0;
    int Rows = 0;
    std::vector<std::uint8_t> Mask; // width * rows, 1 where the glyph is drawn
};

// A face at one size and weight, with the glyphs drawn so far.
struct SizedFont {
    FT_Face Face = nullptr;
    int Strike = -1; // bitmap strike, or -1 for a scalable face at pixelSize
    int PixelSize = 0;
    bool Bold = false;
    FontMetrics Metrics;
    // References to entries survive rehashing, so a glyph handed out stays valid while others are
    // added.
    std::unordered_map<char32_t, Glyph> Glyphs;
};

// The outcome of looking up one font name. The face is borrowed from the engine's FFaces and must
// not be released through this.
struct ResolvedFace {
    FT_Face Face = nullptr;
    FaceReport Report;
};

// Owns the FreeType library, the open faces and the caches. The methods do not lock for
// themselves: a caller takes Lock() first and keeps it while using the references they return.
// Entries are not erased while the engine lives, so those references stay valid.
class Engine {
  public:
    static Engine& Instance() {
        static Engine engine;
        return engine;
    }

    std::mutex& Lock() { return FMutex; }

    // Finds the face for a name, falling back to a sans-serif one, and caches the answer together
    // with the report of how it was found. When no face opens it throws before anything is cached
    // here, so the next call searches again.
    const ResolvedFace& Resolve(const std::string& name) {
        const char* dir = std::getenv("VEXO_FONT_DIR");
        const std::string fontDir = dir ? dir : "";
        const bool primary = SameName(name, FaceLookup::ClassicFamily);
        // The environment is part of the key, so a changed VEXO_FONT_DIR leads to a new search.
        // The flag tells an unset variable from an empty one, and the classic name is stored in
        // one spelling whatever case was asked for.
        auto key = std::make_tuple(primary ? std::string(FaceLookup::ClassicFamily) : name, fontDir,
                                   dir != nullptr);
        if (auto it = FResolved.find(key); it != FResolved.end()) return it->second;

        ResolvedFace resolved;
        resolved.Report.Requested = name;
        std::string why;
        // With the directory set, the classic face is tried there alone and a failure goes
        // straight to the fallback. Otherwise the classic lookup comes first and the lookup by
        // name second; other names use just the latter.
        if (primary && dir) {
            const std::string path = fontDir + "/" + FaceLookup::ClassicFileName;
            resolved.Face = Open({path, 0, FaceLookup::ClassicFamily}, why);
            if (resolved.Face) resolved.Report.Path = path;
        } else {
            std::optional<FaceFile> face = primary ? FLookup.Classic() : std::nullopt;
            if (!face) face = FLookup.Named(name);
            if (face) {
                resolved.Face = Open(*face, why);
                if (resolved.Face) resolved.Report.Path = face->Path;
            } else {
                why = primary ? "the face is installed neither in " + FaceSources{}.ClassicDir +
                                    " nor where fontconfig looks"
                              : "no face is installed for \"" + name + "\"";
            }
        }
        // Reason keeps why the requested face failed, while the fallbacks' own errors are gathered
        // separately and appear only in the exception.
        if (!resolved.Face) {
            resolved.Report.Reason = why;
            resolved.Report.FellBack = true;
            std::vector<FaceFile> candidates;
            if (dir) candidates.push_back({fontDir + "/" + FallbackFile, 0, "DejaVu Sans"});
            if (const std::optional<FaceFile> sans = FLookup.SansSerif())
                candidates.push_back(*sans);
            std::string failures = candidates.empty() ? "fontconfig finds no sans-serif face" : "";
            for (const FaceFile& candidate : candidates) {
                std::string fallbackWhy;
                resolved.Face = Open(candidate, fallbackWhy);
                if (resolved.Face) {
                    resolved.Report.Path = candidate.Path;
                    break;
                }
                failures += (failures.empty() ? "" : "; ") + fallbackWhy;
            }
            if (!resolved.Face)
                throw Exception("no usable font: " + resolved.Report.Reason + "; " + failures);
        }
        // FreeType leaves family_name null when the file gives none, and a std::string must not be
        // built from null.
        resolved.Report.Family = resolved.Face->family_name ? resolved.Face->family_name : "";
        return FResolved.emplace(key, std::move(resolved)).first->second;
    }

    // The key holds the face rather than the name, so names resolving to one face share glyphs.
    // Height keeps its sign because 16 asks for a cell height and -16 for a character height.
    SizedFont& Sized(const TFont& font) {
        const ResolvedFace& resolved = Resolve(font.Name());
        const bool bold = font.Style().Contains(fsBold);
        auto key = std::make_tuple(resolved.Face, font.Height(), bold);
        if (auto it = FSized.find(key); it != FSized.end()) return *it->second;
        auto sized = std::make_unique<SizedFont>();
        sized->Face = resolved.Face;
        sized->Bold = bold;
        ChooseSize(*sized, font.Height());
        return *FSized.emplace(key, std::move(sized)).first->second;
    }

    // Renders a character on its first use only. A glyph that failed to load is cached too, as an
    // empty mask, and is not tried again.
    const Glyph& GlyphOf(SizedFont& font, char32_t ch) {
        if (auto it = font.Glyphs.find(ch); it != font.Glyphs.end()) return it->second;
        Glyph glyph = Render(font, ch);
        return font.Glyphs.emplace(ch, std::move(glyph)).first->second;
    }

  private:
    Engine() { FInitError = FT_Init_FreeType(&FLibrary); }
    // Faces belong to the library, so they are released before it; the other caches hold plain
    // copies of the face pointers and release nothing.
    ~Engine() {
        for (auto& [path, face] : FFaces)
            FT_Done_Face(face);
        if (!FInitError) FT_Done_FreeType(FLibrary);
    }

    // Opens each file and face index once and returns the same FT_Face afterwards. On failure it
    // returns null, sets `why` and caches nothing.
    FT_Face Open(const FaceFile& file, std::string& why) {
        const std::string& path = file.Path;
        const auto key = std::make_pair(path, file.Index);
        if (auto it = FFaces.find(key); it != FFaces.end()) return it->second;
        if (FInitError) {
            why = "the font library cannot start";
            return nullptr;
        }
        FT_Face face = nullptr;
        if (FT_New_Face(FLibrary, path.c_str(), file.Index, &face) != 0) {
            why = path + " cannot be opened";
            return nullptr;
        }
        const bool scalable = FT_IS_SCALABLE(face);
        // ChooseSize needs either outlines or at least one strike to pick from, so a face with
        // neither is refused here.
        if (!scalable && face->num_fixed_sizes == 0) {
            FT_Done_Face(face);
            why = path + " has neither outlines nor bitmaps";
            return nullptr;
        }
        FFaces.emplace(key, face);
        return face;
    }

    // Bitmap strikes: the one whose character height (the cell less its internal leading, a
    // fifth of the cell in the classic raster faces) or, for a positive Height, whose cell is
    // nearest; the smaller on a tie. Scalable faces are set to the size asked for.
    static void ChooseSize(SizedFont& font, int height) {
        FT_Face face = font.Face;
        if (height == 0) height = -DefaultCharacterHeight;
        if (!FT_IS_SCALABLE(face)) {
            int best = 0;
            long bestDistance = std::numeric_limits<long>::max();
            for (int i = 0; i < face->num_fixed_sizes; ++i) {
                const int cell = face->available_sizes[i].height;
                // Cells of 13, 16 and 20 measure 11, 13 and 16 for a negative height. Height -11
                // therefore picks the 13 cell exactly; -12 is 1 away from both 11 and 13, and the
                // tie goes to the 13 cell.
                const int measure = height < 0 ? cell - cell / 5 : cell;
                const long distance = std::labs(static_cast<long>(measure) - std::labs(height));
                if (distance < bestDistance ||
                    (distance == bestDistance && cell < face->available_sizes[best].height)) {
                    best = i;
                    bestDistance = distance;
                }
            }
            font.Strike = best;
            FT_Select_Size(face, best);
        } else {
            int em = std::abs(height);
            if (height > 0) {
                // A positive height is a whole cell, so it is scaled to an em size and rounded to
                // nearest. With 1000 units per em and a cell of 1200 units, height 20 gives (20000
                // + 600) / 1200 = 17. The lower bound of 1 keeps the divisor positive.
                const long units = std::max<long>(1, face->ascender - face->descender);
                em = static_cast<int>((static_cast<long>(height) * face->units_per_EM + units / 2) /
                                      units);
            }
            font.PixelSize = std::max(1, em);
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font.PixelSize));
        }
        const FT_Size_Metrics& m = face->size->metrics;
        // FreeType's metrics are in 1/64 pixel and its descender is negative below the baseline.
        // Both parts round up so no partial row is lost: 672 (10.5 pixels) gives 11 and -160 gives
        // 3, for a cell of 14.
        font.Metrics.Ascent = static_cast<int>((m.ascender + 63) >> 6);
        font.Metrics.Descent = static_cast<int>((-m.descender + 63) >> 6);
        font.Metrics.Height = font.Metrics.Ascent + font.Metrics.Descent;
    }

    // Several SizedFonts can share one FT_Face, whose current size is whichever was set last, so
    // the size is set again before each rendering.
    static void Select(const SizedFont& font) {
        if (font.Strike >= 0)
            FT_Select_Size(font.Face, font.Strike);
        else
            FT_Set_Pixel_Sizes(font.Face, 0, static_cast<FT_UInt>(font.PixelSize));
    }

    // Produces a mask that no longer depends on the face, since FreeType reuses the glyph slot at
    // the next load. A character the face lacks has index 0 and gets the face's missing-glyph
    // picture; a failed load leaves the glyph empty.
    static Glyph Render(const SizedFont& font, char32_t ch) {
        Glyph glyph;
        Select(font);
        const FT_UInt index = FT_Get_Char_Index(font.Face, ch);
        const FT_Int32 flags = font.Strike >= 0 ? FT_LOAD_RENDER | FT_LOAD_MONOCHROME
                                                : FT_LOAD_RENDER | FT_LOAD_TARGET_MONO;
        if (FT_Load_Glyph(font.Face, index, flags) == 0) {
            const FT_GlyphSlot slot = font.Face->glyph;
            if (slot->format != FT_GLYPH_FORMAT_BITMAP) FT_Render_Glyph(slot, FT_RENDER_MODE_MONO);
            const FT_Bitmap& b = slot->bitmap;
            // Rounds 1/64 pixels to the nearest whole one: 480 (7.5 pixels) becomes 8.
            glyph.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
            glyph.Left = slot->bitmap_left;
            glyph.Top = slot->bitmap_top;
            glyph.Width = static_cast<int>(b.width);
            glyph.Rows = static_cast<int>(b.rows);
            glyph.Mask.assign(static_cast<std::size_t>(glyph.Width) * glyph.Rows, 0);
            for (int y = 0; y < glyph.Rows; ++y) {
                // Rows are stepped by pitch, not by width, because a bitmap row may carry padding
                // bytes.
                const unsigned char* row = b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch;
                for (int x = 0; x < glyph.Width; ++x) {
                    // Monochrome rows are packed with the leftmost pixel in the highest bit:
                    // column 10 is bit 5 of byte 1. Gray pixels count as set from 128 up.
                    const bool set = b.pixel_mode == FT_PIXEL_MODE_MONO
                                         ? (row[x >> 3] >> (7 - (x & 7))) & 1
                                         : b.pixel_mode == FT_PIXEL_MODE_GRAY && row[x] >= 128;
                    glyph.Mask[static_cast<std::size_t>(y) * glyph.Width + x] = set;
                }
            }
        }
        if (font.Bold) Embolden(glyph);
        return glyph;
    }

    // The platform's simulated bold: the glyph drawn again one pixel to the right.
    static void Embolden(Glyph& glyph) {
        // The advance grows before the width test, so a blank glyph such as a space is widened as
        // well.
        ++glyph.Advance;
        if (glyph.Width == 0) return;
        const int width = glyph.Width + 1;
        std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * glyph.Rows, 0);
        for (int y = 0; y < glyph.Rows; ++y)
            for (int x = 0; x < width; ++x) {
                const auto at = [&](int sx) {
                    return sx >= 0 && sx < glyph.Width &&
                           glyph.Mask[static_cast<std::size_t>(y) * glyph.Width + sx];
                };
                // Each pixel is set if it or its left neighbour was, so the row 1001 becomes
                // 11011. `at` answers false outside the old width, which covers x - 1 in the first
                // column and x in the added last one.
                mask[static_cast<std::size_t>(y) * width + x] = at(x) || at(x - 1);
            }
        glyph.Width = width;
        glyph.Mask = std::move(mask);
    }

    std::mutex FMutex;
    FT_Library FLibrary = nullptr;
    FT_Error FInitError = 0;
    FaceLookup FLookup;
    std::map<std::pair<std::string, int>, FT_Face> FFaces;
    std::map<std::tuple<std::string, std::string, bool>, ResolvedFace> FResolved;
    std::map<std::tuple<FT_Face, int, bool>, std::unique_ptr<SizedFont>> FSized;
};

// Counted from the cell's top, this leaves one row free below the baseline but stays inside the
// cell: ascent 11 and height 14 give row 12, while height 12 gives row 11.
int UnderlineRow(const FontMetrics& m) {
    return std::min(m.Ascent + 1, m.Height - 1);
}
// About a third of the ascent above the baseline and at least one row: ascent 11 gives 11 - 3 =
// row 8.
int StrikeOutRow(const FontMetrics& m) {
    return m.Ascent - std::max(1, m.Ascent / 3);
}

// A one-pixel row [x, x + width) of surface row y, within the clip.
TRect FillLine(Surface& surface, std::int64_t x, std::int64_t y, std::int64_t width,
               const TRect& clip, Pixel color) {
    // The row is tested in 64 bits, so a far-off y is rejected before the casts to int below. The
    // clip must already lie within the surface, as the row pointer is not checked again.
    if (y < clip.Top || y >= clip.Bottom || width <= 0) return {};
    const int left = SaturateToInt(std::max<std::int64_t>(x, clip.Left));
    const int right = SaturateToInt(std::min<std::int64_t>(x + width, clip.Right));
    if (left >= right) return {};
    Pixel* row = surface.Row(static_cast<int>(y));
    std::fill(row + left, row + right, color);
    return {left, static_cast<int>(y), right, static_cast<int>(y) + 1};
}

} // namespace

std::string FaceReport::Describe() const {
    const std::string used = Family + " (" + Path + ")";
    if (!FellBack) return "font \"" + Requested + "\": " + used;
    return "font \"" + Requested + "\": " + Reason + "; using " + used;
}

// Returns a copy, so the report can be used after the lock is released.
FaceReport ReportFace(const std::string& fontName) {
    Engine& engine = Engine::Instance();
    std::lock_guard lock(engine.Lock());
    return engine.Resolve(fontName).Report;
}

FontMetrics MeasureFont(const TFont& font) {
    Engine& engine = Engine::Instance();
    std::lock_guard lock(engine.Lock());
    return engine.Sized(font).Metrics;
}

// Adds up advances only: there is no kerning, and a glyph reaching beyond its advance does not
// count. The sum is kept in 64 bits and narrowed once at the end.
int MeasureText(const TFont& font, std::string_view text) {
    Engine& engine = Engine::Instance();
    std::lock_guard lock(engine.Lock());
    SizedFont& sized = engine.Sized(font);
    std::int64_t width = 0;
    for (char32_t ch : Decode(text))
        width += engine.GlyphOf(sized, ch).Advance;
    return SaturateToInt(width);
}

TRect DrawText(Surface& surface, std::int64_t x, std::int64_t y, const TRect& clip,
               const TFont& font, std::string_view text, Pixel color) {
    Engine& engine = Engine::Instance();
    std::lock_guard lock(engine.Lock());
    // Resolved before the clip is examined, so a missing font raises its exception even when
    // nothing would be drawn.
    SizedFont& sized = engine.Sized(font);
    const TRect area = clip.Intersect(surface.Bounds());
    if (area.IsEmpty()) return {};
    const std::int64_t baseline = y + sized.Metrics.Ascent;
    std::int64_t pen = x;
    TRect changed;
    for (char32_t ch : Decode(text)) {
        if (pen >= area.Right) break; // advances never go back
        const Glyph& g = engine.GlyphOf(sized, ch);
        // With y = 10, ascent 11 and Top 9, the baseline is 21 and the mask's first row lands on
        // 12.
        const std::int64_t gx = pen + g.Left, gy = baseline - g.Top;
        pen += g.Advance;
        const int left = SaturateToInt(std::max<std::int64_t>(gx, area.Left));
        const int top = SaturateToInt(std::max<std::int64_t>(gy, area.Top));
        const int right = SaturateToInt(std::min<std::int64_t>(gx + g.Width, area.Right));
        const int bottom = SaturateToInt(std::min<std::int64_t>(gy + g.Rows, area.Bottom));
        // Skipping here also leaves the surface's stamp alone, since the non-const Row below
        // counts as a change.
        if (left >= right || top >= bottom) continue;
        for (int py = top; py < bottom; ++py) {
            // py - gy and px - gx turn surface positions back into mask positions: a glyph at gx =
            // -2 clipped at 0 starts from its column 2.
            const std::uint8_t* maskRow = g.Mask.data() + (py - gy) * g.Width;
            Pixel* row = surface.Row(py);
            for (int px = left; px < right; ++px)
                if (maskRow[px - gx]) row[px] = color;
        }
        changed = changed.Union({left, top, right, bottom});
    }
    // If the loop stopped early, the pen had already reached the clip's right edge, so the lines
    // still run the full visible width.
    const std::int64_t width = pen - x;
    if (font.Style().Contains(fsUnderline))
        changed = changed.Union(
            FillLine(surface, x, y + UnderlineRow(sized.Metrics), width, area, color));
    if (font.Style().Contains(fsStrikeOut))
        changed = changed.Union(
            FillLine(surface, x, y + StrikeOutRow(sized.Metrics), width, area, color));
    return changed;
}

TRect DrawUnderline(Surface& surface, std::int64_t x, std::int64_t y, std::int64_t width,
                    const TRect& clip, const TFont& font, Pixel color) {
    // MeasureFont takes and releases the engine's lock itself. Holding the lock around this call
    // would deadlock, as std::mutex is not recursive; the line needs only the copied metrics.
    const FontMetrics m = MeasureFont(font);
    const TRect area = clip.Intersect(surface.Bounds());
    if (area.IsEmpty()) return {};
    return FillLine(surface, x, y + UnderlineRow(m), width, area, color);
}

} // namespace platform
