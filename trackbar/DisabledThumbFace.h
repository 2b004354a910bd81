#pragma once
// The checkered face of a disabled thumb. By rule the face is flood-filled with the pattern on
// every composed thumb, from its centre, through the pixels of the centre's colour. Where that
// region cannot reach a pixel the background shows through (the usual case: rectangles are
// opaque, pointers are outlined), it is the same on every background, so it is found once and
// then copied; otherwise every thumb is filled as the rule says.
#include "platform/graphics/Bitmap.h"
#include <vector>

namespace vexotrack {

class DisabledThumbFace {
public:
    // Patterns the face of `work`, composed from `thumb` and, for a pointer, `mask` (nullptr for
    // an opaque thumb), with `pattern` as the brush.
    void Apply(TBitmap& work, const TBitmap& thumb, const TBitmap* mask, TBitmap& pattern);

    // An opaque thumb's whole picture with its face patterned, as the rule fills it: the same
    // on every background, so a thumb far larger than the control is filled once per picture
    // and then only the part in sight is copied.
    const TBitmap& Patterned(const TBitmap& thumb, TBitmap& pattern);

    // The rule itself: the flood fill of `work` from its centre.
    static void FloodFace(TBitmap& work, TBitmap& pattern);

private:
    struct Span {
        int y, left, right; // right exclusive
    };
    bool Fits(const TBitmap& thumb, const TBitmap* mask, const TBitmap& pattern) const;
    void Prepare(const TBitmap& thumb, const TBitmap* mask, TBitmap& pattern);

    // The pictures the face was found for, compared on each use: the trackbar's descendants
    // may redraw them at any time.
    TBitmap thumb_, mask_, pattern_;
    bool hasMask_ = false;
    bool prepared_ = false;
    bool fixed_ = false;      // the region never reaches the background
    TBitmap patterned_;       // the thumb with its face patterned
    std::vector<Span> spans_; // the face's pixels
};

} // namespace vexotrack
