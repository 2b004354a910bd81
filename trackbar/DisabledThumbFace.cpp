#include "trackbar/DisabledThumbFace.h"
#include <algorithm>
#include <cstdint>
#include <utility>

namespace vexotrack {
namespace {

bool SamePixels(const TBitmap& a, const TBitmap& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           a.Surface().Pixels() == b.Surface().Pixels();
}

} // namespace

void DisabledThumbFace::FloodFace(TBitmap& work, TBitmap& pattern) {
    if (work.Empty()) return;
    TCanvas& canvas = work.Canvas();
    canvas.Brush.SetBitmap(&pattern);
    const int cx = work.Width() / 2, cy = work.Height() / 2;
    canvas.FloodFill(cx, cy, canvas.Pixel(cx, cy), fsSurface);
}

bool DisabledThumbFace::Fits(const TBitmap& thumb, const TBitmap* mask,
                             const TBitmap& pattern) const {
    return prepared_ && hasMask_ == (mask != nullptr) && SamePixels(thumb, thumb_) &&
           (!mask || SamePixels(*mask, mask_)) && SamePixels(pattern, pattern_);
}

// Composed, a pixel is the thumb's own where the mask is black and shows the background
// elsewhere. The region of the centre's colour among the thumb's own pixels is the fill's on
// every background unless one of its pixels borders on one that shows the background.
void DisabledThumbFace::Prepare(const TBitmap& thumb, const TBitmap* mask, TBitmap& pattern) {
    thumb_.Assign(thumb);
    pattern_.Assign(pattern);
    hasMask_ = mask != nullptr;
    if (mask) mask_.Assign(*mask);
    prepared_ = true;
    fixed_ = false;
    spans_.clear();
    const int w = thumb.Width(), h = thumb.Height();
    if (thumb.Empty() || (mask && (mask->Width() != w || mask->Height() != h))) return;
    const platform::Surface& picture = thumb.Surface();
    auto shows = [&](int x, int y) { return mask && mask->Surface().At(x, y) != 0; };
    if (shows(w / 2, h / 2)) return;

    const Pixel centre = picture.At(w / 2, h / 2);
    std::vector<std::uint8_t> inRegion(static_cast<std::size_t>(w) * h, 0);
    auto index = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
    std::vector<std::pair<int, int>> pending{{w / 2, h / 2}};
    inRegion[index(w / 2, h / 2)] = 1;
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || inRegion[index(nx, ny)]) continue;
            if (shows(nx, ny)) return; // the background could join the region
            if (picture.At(nx, ny) != centre) continue;
            inRegion[index(nx, ny)] = 1;
            pending.emplace_back(nx, ny);
        }
    }

    patterned_.Assign(thumb);
    FloodFace(patterned_, pattern);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w;) {
            if (!inRegion[index(x, y)]) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < w && inRegion[index(x, y)]) ++x;
            spans_.push_back({y, left, x});
        }
    fixed_ = true;
}

void DisabledThumbFace::Apply(TBitmap& work, const TBitmap& thumb, const TBitmap* mask,
                              TBitmap& pattern) {
    if (!Fits(thumb, mask, pattern)) Prepare(thumb, mask, pattern);
    if (!fixed_ || work.Width() != patterned_.Width() || work.Height() != patterned_.Height()) {
        FloodFace(work, pattern);
        return;
    }
    for (const Span& s : spans_)
        std::copy(patterned_.Surface().Row(s.y) + s.left, patterned_.Surface().Row(s.y) + s.right,
                  work.Surface().Row(s.y) + s.left);
}

const TBitmap& DisabledThumbFace::Patterned(const TBitmap& thumb, TBitmap& pattern) {
    if (!Fits(thumb, nullptr, pattern)) Prepare(thumb, nullptr, pattern);
    if (!fixed_) { // an empty thumb: nothing to fill
        patterned_.Assign(thumb);
        FloodFace(patterned_, pattern);
    }
    return patterned_;
}

} // namespace vexotrack
