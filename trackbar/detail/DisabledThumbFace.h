#pragma once
// The checkered face of a disabled thumb. By rule the face is flood-filled with the pattern on
// every composed thumb, from its centre, through the pixels of the centre's colour. Where that
// region cannot reach a pixel the background shows through (the usual case: rectangles are
// opaque, pointers are outlined), it is the same on every background, so the thumb's picture
// is patterned once and then composed in place of the plain one; otherwise every thumb is
// filled as the rule says.
#include "platform/graphics/Bitmap.h"
#include <cstdint>

namespace vexotrack {

class DisabledThumbFace {
  public:
    // The picture of `thumb` with its face patterned with `pattern`, for a pointer composed
    // through `mask` (nullptr for an opaque thumb); nullptr when the face depends on the
    // background, and only the fill of each composed thumb can find it. Found again whenever
    // one of the three pictures has changed since the last call. An opaque thumb's face never
    // meets the background, so a thumb far larger than the control is filled once per picture
    // and then only the part in sight is drawn.
    const TBitmap* Picture(const TBitmap& thumb, const TBitmap* mask, TBitmap& pattern);

    // The rule itself: the flood fill of `work` from its centre.
    static void FloodFace(TBitmap& work, TBitmap& pattern);

  private:
    bool Fits(const TBitmap& thumb, const TBitmap* mask, const TBitmap& pattern) const;
    void Prepare(const TBitmap& thumb, const TBitmap* mask, TBitmap& pattern);

    // The stamps of the pictures the face was found for: the trackbar's descendants may redraw
    // them at any time, and a stamp changes with every write.
    std::uint64_t FThumbStamp = 0, FMaskStamp = 0, FPatternStamp = 0;
    bool FHasMask = false;
    bool FPrepared = false;
    bool FFixed = false; // the region never reaches the background
    TBitmap FPatterned;  // the thumb with its face patterned
};

} // namespace vexotrack
