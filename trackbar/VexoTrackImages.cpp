// TVexoTrackBar: the thumb, tick and pattern images, built whenever a property that shapes
// them changes so that painting only copies them.
#include "platform/graphics/CheckerPattern.h"
#include "trackbar/VexoTrack.h"
#include "trackbar/detail/TrackAxis.h"
#include <algorithm>
#include <cstddef>
#include <string>

// The pointer pictures' resource table, compiled into this library. Calling it makes the linker
// take the table along with the trackbar, so its pictures register at start-up in every program
// that uses the control.
namespace platform::embedded {
std::size_t vexo_pointer_pictures();
}

using vexotrack::DrawBevel;
using vexotrack::TrackAxis;

namespace {

bool IsRectangleThumb(TThumbStyle style) {
    return style == tsRectangle || style == tsRaisedRectangle || style == tsLoweredRectangle;
}

bool IsSquareTick(TTickStyle style) {
    return style == tiSquare || style == tiRaisedSquare || style == tiLoweredSquare;
}

// Sizes `bitmap` in one step; negative extents give an empty image, absurd ones are held to
// the limit so that they cannot exhaust memory.
void SizeImage(TBitmap& bitmap, int width, int height) {
    bitmap.SetSize(std::clamp(width, 0, TVexoTrackBar::MaxImageExtent),
                   std::clamp(height, 0, TVexoTrackBar::MaxImageExtent));
}

void FillImage(TBitmap& bitmap, TColor color) {
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.SetStyle(bsSolid);
    canvas.Brush.SetColor(color);
    canvas.FillRect({0, 0, bitmap.Width(), bitmap.Height()});
}

// The picture faces the ticks: up or left when they stand above or left of the track, or on
// both sides; down or right when they stand below or right of it.
std::string PointerPictureName(TThumbStyle style, TOrientation orientation,
                               TTickOrientation ticks) {
    const char* size = style == tsSmallPointer ? "SM" : style == tsMediumPointer ? "MED" : "LG";
    const bool facesFar = ticks == toBottomRight;
    const char* direction =
        orientation == toVertical ? (facesFar ? "RIGHT" : "LEFT") : (facesFar ? "DOWN" : "UP");
    return std::string(size) + direction + "THUMB";
}

} // namespace

void TVexoTrackBar::MakeThumbBitmap() {
    TBitmap& thumb = *FThumbBitmap;
    if (IsRectangleThumb(FThumbStyle)) {
        FThumbOffset = FThumbSize / 4;
        const TrackAxis axis{IsVertical()};
        const TPoint extent = axis.Point(FThumbSize / 2, FThumbSize);
        SizeImage(thumb, extent.X, extent.Y);
        FillImage(thumb, FThumbColor);
        const int w = thumb.Width(), h = thumb.Height();
        if (FThumbStyle == tsRectangle) {
            thumb.Canvas().Pen.SetColor(clBlack);
            thumb.Canvas().Rectangle(0, 0, w, h);
        } else {
            DrawBevel(thumb.Canvas(), 0, 0, w - 1, h - 1, FThumbStyle == tsRaisedRectangle);
        }
    } else if (IsPointerThumb(FThumbStyle)) {
        // A missing picture leaves everything as it was; a missing mask leaves the new
        // picture, ThumbSize and offset in place but the background image at its old size.
        static_cast<void>(platform::embedded::vexo_pointer_pictures());
        const std::string name = PointerPictureName(FThumbStyle, FOrientation, FTickOrientation);
        thumb.LoadFromResourceName(name);
        StoreThumbSize(TrackAxis{IsVertical()}.Along(thumb.Width(), thumb.Height()));
        FThumbOffset = FThumbSize / 2;
        FMaskBitmap->LoadFromResourceName(name + "MASK");
    } else {
        // The application draws this thumb; the blank image gives it its extent for placing,
        // saving the background and hit-testing.
        SizeImage(thumb, FThumbSize, FThumbSize);
        FThumbOffset = FThumbSize / 2;
    }
    FBackBitmap->SetSize(thumb.Width(), thumb.Height());
}

// Only the square styles use the image; under the others it keeps the last square built.
void TVexoTrackBar::MakeTickBitmap() {
    if (!IsSquareTick(FTickStyle)) return;
    TBitmap& tick = *FTickBitmap;
    SizeImage(tick, FTickSize, FTickSize);
    FillImage(tick, FTickColor);
    const int w = tick.Width(), h = tick.Height();
    if (FTickStyle == tiSquare) {
        tick.Canvas().Pen.SetColor(clBlack);
        tick.Canvas().Rectangle(0, 0, w, h);
    } else {
        DrawBevel(tick.Canvas(), 0, 0, w - 1, h - 1, FTickStyle == tiRaisedSquare, false);
    }
}

// A checkerboard of single pixels: TrackColor where x + y is even, the checker colour where it
// is odd. Silver would vanish on a silver track, so that one is checked with gray.
void TVexoTrackBar::MakeDitherBitmap() {
    const TColor checker = ColorToRGB(FTrackColor) == clSilver ? clGray : clSilver;
    PaintCheckerPattern(*FDitherBitmap, FTrackColor, checker);
}
