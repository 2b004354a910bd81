// TCanvas::FloodFill: a 4-connected region filled with the brush, span by span, without
// recursion. The region is found first and painted afterwards, so a brush of the region's own
// colour cannot make the search run on.
#include "platform/graphics/Canvas.h"
#include "platform/graphics/detail/CanvasPainter.h"
#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct Span {
    int Y;
    int Left;
    int Right; // exclusive
};

// Working memory of the search, kept between fills: a disabled thumb is flood-filled at every
// move, and allocating for each small fill would cost more than the fill itself.
struct RegionScratch {
    std::vector<std::uint8_t> Seen;
    std::vector<std::pair<int, int>> Seeds;
    std::vector<Span> Spans;
};

// The spans of the 4-connected region around (x, y) whose pixels satisfy `inside`, limited to
// `clip` (surface coordinates).
template <class Inside>
const std::vector<Span>& FindRegion(const platform::Surface& surface, const TRect& clip, int x,
                                    int y, Inside inside) {
    thread_local RegionScratch scratch;
    const int w = clip.Width();
    auto& seen = scratch.Seen;
    seen.assign(static_cast<std::size_t>(w) * clip.Height(), 0);
    // The marks of one row, indexed from the clip's left edge.
    auto seenRow = [&](int py) {
        return seen.data() + static_cast<std::ptrdiff_t>(py - clip.Top) * w;
    };
    const int l0 = clip.Left;
    auto& spans = scratch.Spans;
    auto& seeds = scratch.Seeds;
    spans.clear();
    seeds.clear();
    seeds.emplace_back(x, y);
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        std::uint8_t* marks = seenRow(sy);
        const Pixel* pixels = surface.Row(sy);
        if (marks[sx - l0] || !inside(pixels[sx])) continue;
        int left = sx, right = sx + 1;
        while (left > clip.Left && !marks[left - 1 - l0] && inside(pixels[left - 1]))
            --left;
        while (right < clip.Right && !marks[right - l0] && inside(pixels[right]))
            ++right;
        std::fill(marks + (left - l0), marks + (right - l0), std::uint8_t{1});
        spans.push_back({sy, left, right});
        // One seed per run of acceptable pixels in the rows above and below.
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < clip.Top || ny >= clip.Bottom) continue;
            const std::uint8_t* nextMarks = seenRow(ny);
            const Pixel* next = surface.Row(ny);
            bool inRun = false;
            for (int px = left; px < right; ++px) {
                const bool ok = !nextMarks[px - l0] && inside(next[px]);
                if (ok && !inRun) seeds.emplace_back(px, ny);
                inRun = ok;
            }
        }
    }
    return spans;
}

} // namespace

void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle style) {
    const CanvasPainter painter(*this);
    const std::int64_t sx = painter.SurfaceX(x), sy = painter.SurfaceY(y);
    if (!painter.CanDraw() || !painter.MayPaint(sx, sy)) return;
    const BrushPaint brush(Brush, FOrigin);
    if (!brush.Paints()) return;

    const ::Pixel target = ColorToPixel(color);
    const auto& spans =
        style == fsSurface
            ? FindRegion(painter.Surface(), painter.Clip(), static_cast<int>(sx),
                         static_cast<int>(sy), [target](::Pixel p) { return p == target; })
            : FindRegion(painter.Surface(), painter.Clip(), static_cast<int>(sx),
                         static_cast<int>(sy), [target](::Pixel p) { return p != target; });
    TRect changed;
    for (const Span& s : spans) {
        brush.FillRow(painter.Surface(), s.Y, s.Left, s.Right);
        changed = changed.Union({s.Left, s.Y, s.Right, s.Y + 1});
    }
    painter.Changed(changed);
}
