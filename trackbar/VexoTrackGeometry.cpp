// TVexoTrackBar: the track geometry and the mappings between values and pixels.
//
// Every product is formed in a wider type before its division and every result is held to the
// Integer range, so no range or size can overflow.
#include "trackbar/VexoTrack.h"
#include "trackbar/detail/TrackAxis.h"

using vexotrack::TrackAxis;

// The span from the pointing line at Min to the one at Max is FTravel long and centred in the
// control's length; the track runs along exactly that span.
void TVexoTrackBar::CalcTrackRect() {
    const TrackAxis axis{IsVertical()};
    const std::int64_t length = axis.Along(Width(), Height());
    const std::int64_t cross = axis.Across(Width(), Height());
    const int travel = SaturateToInt(length - FThumbSize);
    const int margin = SaturateToInt(std::int64_t{FThumbSize / 2} - FThumbOffset);
    const std::int64_t start = std::int64_t{FThumbOffset} + margin;
    const std::int64_t end = start + travel;
    const std::int64_t middle = cross / 2;
    const std::int64_t halfThickness = FTrackSize / 2;
    SetTrackGeometry(axis.Rect(SaturateToInt(start), SaturateToInt(middle - halfThickness),
                               SaturateToInt(end), SaturateToInt(middle + halfThickness)),
                     travel, margin);
}

void TVexoTrackBar::SetTrackGeometry(const TRect& trackRect, int travel, int margin) {
    FTrackRect = trackRect;
    FTravel = travel;
    FMargin = margin;
}

int TVexoTrackBar::ScaledValue(int value) const {
    return TrackAxis{IsVertical()}.PixelOf(value, FMin, FMax, FTravel);
}

int TVexoTrackBar::TickPixel(int value) const {
    return SaturateToInt(std::int64_t{ScaledValue(value)} + FThumbOffset + FMargin);
}

TPoint TVexoTrackBar::ThumbCorner(int value) const {
    const TrackAxis axis{IsVertical()};
    const std::int64_t leading = std::int64_t{ScaledValue(value)} + FMargin;
    const int imageAcross = axis.Across(FThumbBitmap->Width(), FThumbBitmap->Height());
    const std::int64_t across = std::int64_t{axis.Across(Width(), Height()) / 2} - imageAcross / 2;
    return axis.Point(SaturateToInt(leading), SaturateToInt(across));
}

int TVexoTrackBar::TickRowStart(bool far) const {
    if (!far) return 2;
    const TrackAxis axis{IsVertical()};
    return SaturateToInt(std::int64_t{axis.Across(Width(), Height())} - FTickSize - 2);
}

// The pointer plus FThumbOffset is taken as a scaled value, so the thumb comes to rest about
// half a thumb beyond the pointer wherever it was grabbed. Without travel there is nowhere to
// move the thumb to, and the value stays.
int TVexoTrackBar::ValueFromPointer(int x, int y) const {
    if (FTravel <= 0) return FPosition;
    const TrackAxis axis{IsVertical()};
    return axis.ValueAt(Int128{axis.Along(x, y)} + FThumbOffset, FMin, FMax, FTravel);
}
