#pragma once
// The checker of single pixels that classic controls paint with a pattern brush: a disabled
// trackbar's track and thumb face, a scroll bar's track.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"

// Paints all of `pattern` (a brush repeats its top-left 8 x 8 pixels) in `even` where x + y is
// even and in `odd` where it is odd.
void PaintCheckerPattern(TBitmap& pattern, TColor even, TColor odd);
