/*
 * Fills the whole bitmap with the even colour first, so the loop sets just the pixels where x + y
 * is odd, such as (1, 0).
 */
#include "platform/graphics/CheckerPattern.h"

void PaintCheckerPattern(TBitmap& pattern, TColor even, TColor odd) {
    TCanvas& canvas = pattern.Canvas();
    const CanvasStateGuard keep(canvas);
    canvas.Brush.SetStyle(bsSolid);
    canvas.Brush.SetColor(even);
    canvas.FillRect({0, 0, pattern.Width(), pattern.Height()});
    for (int y = 0; y < pattern.Height(); ++y)
        for (int x = 0; x < pattern.Width(); ++x)
            if ((x + y) % 2 == 1) canvas.SetPixel(x, y, odd);
}
