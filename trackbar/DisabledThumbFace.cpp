#include "trackbar/detail/DisabledThumbFace.h"
#include <utility>
#include <vector>

namespace vexotrack {

namespace {

// Whether the region of the centre's colour among the picture's pixels keeps clear of every
// pixel where the mask shows the background, so that the background can never join it.
bool RegionClearOfBackground(const platform::Surface& picture, const platform::Surface& mask) {
    const int w = picture.Width(), h = picture.Height();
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
            if (mask.At(nx, ny) != 0) return false;
            if (picture.At(nx, ny) != centre) continue;
            inRegion[index(nx, ny)] = 1;
            pending.emplace_back(nx, ny);
        }
    }
    return true;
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
    return FPrepared && FHasMask == (mask != nullptr) && thumb.Surface().Stamp() == FThumbStamp &&
           (!mask || mask->Surface().Stamp() == FMaskStamp) &&
           pattern.Surface().Stamp() == FPatternStamp;
}

// Composed, a pixel is the thumb's own where the mask is black and shows the background
// elsewhere. The region of the centre's colour among the thumb's own pixels is the fill's on
// every background unless one of its pixels borders on one that shows the background. All of
// the region then lies where the mask is black, so the composition of the patterned picture,
// (background AND mask) OR picture, gives the pattern there and the plain thumb elsewhere.
void DisabledThumbFace::Prepare(const TBitmap& thumb, const TBitmap* mask, TBitmap& pattern) {
    FPrepared = true;
    FFixed = false;
    FHasMask = mask != nullptr;
    FThumbStamp = thumb.Surface().Stamp();
    FMaskStamp = mask ? mask->Surface().Stamp() : 0;
    FPatternStamp = pattern.Surface().Stamp();
    const int w = thumb.Width(), h = thumb.Height();
    if (thumb.Empty() || (mask && (mask->Width() != w || mask->Height() != h))) return;
    const platform::Surface& picture = thumb.Surface();
    if (mask && mask->Surface().At(w / 2, h / 2) != 0) return;

    // Without a mask no pixel shows the background, so the region needs no walk (a huge
    // rectangle thumb would otherwise be walked pixel by pixel before its fill).
    if (mask && !RegionClearOfBackground(picture, mask->Surface())) return;
    FPatterned.Assign(thumb);
    FloodFace(FPatterned, pattern);
    FFixed = true;
}

const TBitmap* DisabledThumbFace::Picture(const TBitmap& thumb, const TBitmap* mask,
                                          TBitmap& pattern) {
    if (!Fits(thumb, mask, pattern)) Prepare(thumb, mask, pattern);
    return FFixed ? &FPatterned : nullptr;
}

} // namespace vexotrack
