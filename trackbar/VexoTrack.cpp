// TVexoTrackBar: construction, destruction and the property writers.
#include "trackbar/VexoTrack.h"
#include "trackbar/ValueHint.h"
#include "trackbar/detail/DisabledThumbFace.h"

// The fields start from Defaults where they are declared.
TVexoTrackBar::TVexoTrackBar(TComponent* owner) : TCustomControl(owner) {
    SetWidth(Defaults::Width);
    SetHeight(Defaults::Height);
    SetTabStop(Defaults::TabStop);

    FLastThumbX = NoThumbDrawn;
    FLastThumbY = NoThumbDrawn;

    FBackBitmap = std::make_unique<TBitmap>();
    FThumbBitmap = std::make_unique<TBitmap>();
    FMaskBitmap = std::make_unique<TBitmap>();
    FTickBitmap = std::make_unique<TBitmap>();
    FDitherBitmap = std::make_unique<TBitmap>();
    FDitherBitmap->SetWidth(8);
    FDitherBitmap->SetHeight(8);
}

// The build steps run here rather than in the constructor so that they reach the overrides of
// the final class: CalcTrackRect reads what MakeThumbBitmap leaves, so it comes second.
void TVexoTrackBar::AfterConstruction() {
    TCustomControl::AfterConstruction();
    MakeThumbBitmap();
    CalcTrackRect();
    MakeTickBitmap();
    MakeDitherBitmap();
}

TVexoTrackBar::~TVexoTrackBar() {
    FreeBitmaps();
}

void TVexoTrackBar::FreeBitmaps() {
    FThumbBitmap.reset();
    FBackBitmap.reset();
    FMaskBitmap.reset();
    FTickBitmap.reset();
    FDitherBitmap.reset();
}

void TVexoTrackBar::RebuildThumbAndGeometry() {
    MakeThumbBitmap();
    CalcTrackRect();
}

void TVexoTrackBar::SetMax(int value) {
    if (value == FMax) return;
    FMax = value;
    if (FMax < FPosition) FPosition = FMax;
    Invalidate();
    platform::NotifyAccessible(*this, platform::AccessibleEvent::ValueChanged);
}

void TVexoTrackBar::SetMin(int value) {
    if (value == FMin) return;
    FMin = value;
    if (FMin > FPosition) FPosition = FMin;
    Invalidate();
    platform::NotifyAccessible(*this, platform::AccessibleEvent::ValueChanged);
}

// Compares with the value passed in, before clamping, so writing a value beyond the range
// while the thumb sits at that end still redraws the thumb.
void TVexoTrackBar::SetPosition(int value) {
    if (value == FPosition) return;
    const int before = FPosition;
    FPosition = value;
    if (FPosition > FMax)
        FPosition = FMax;
    else if (FPosition < FMin)
        FPosition = FMin;
    if (IsDesigning())
        Invalidate();
    else
        DrawThumb();
    if (FPosition != before) {
        Change();
        platform::NotifyAccessible(*this, platform::AccessibleEvent::ValueChanged);
    }
}

void TVexoTrackBar::SetOrientation(TOrientation value) {
    if (value == FOrientation) return;
    FOrientation = value;
    RebuildThumbAndGeometry();
    Invalidate();
    platform::NotifyAccessible(*this, platform::AccessibleEvent::StateChanged);
}

void TVexoTrackBar::SetTrackSize(int value) {
    if (value == FTrackSize) return;
    FTrackSize = value;
    CalcTrackRect();
    Invalidate();
}

void TVexoTrackBar::SetTrackStyle(TTrackStyle value) {
    if (value == FTrackStyle) return;
    FTrackStyle = value;
    Invalidate();
}

void TVexoTrackBar::SetTrackColor(TColor value) {
    if (value == FTrackColor) return;
    FTrackColor = value;
    MakeDitherBitmap();
    Invalidate();
}

// Under a pointer style the rebuild puts the picture's extent back into FThumbSize.
void TVexoTrackBar::SetThumbSize(int value) {
    if (value == FThumbSize) return;
    FThumbSize = value;
    RebuildThumbAndGeometry();
    Invalidate();
}

void TVexoTrackBar::SetThumbStyle(TThumbStyle value) {
    if (value == FThumbStyle) return;
    FThumbStyle = value;
    RebuildThumbAndGeometry();
    Invalidate();
}

void TVexoTrackBar::SetThumbColor(TColor value) {
    if (value == FThumbColor) return;
    FThumbColor = value;
    MakeThumbBitmap();
    Invalidate();
}

void TVexoTrackBar::SetTickSize(int value) {
    if (value == FTickSize) return;
    FTickSize = value;
    MakeTickBitmap();
    Invalidate();
}

void TVexoTrackBar::SetTickStyle(TTickStyle value) {
    if (value == FTickStyle) return;
    FTickStyle = value;
    MakeTickBitmap();
    Invalidate();
}

void TVexoTrackBar::SetTickColor(TColor value) {
    if (value == FTickColor) return;
    FTickColor = value;
    MakeTickBitmap();
    Invalidate();
}

// The tick side chooses which way a pointer thumb faces.
void TVexoTrackBar::SetTickOrientation(TTickOrientation value) {
    if (value == FTickOrientation) return;
    FTickOrientation = value;
    RebuildThumbAndGeometry();
    Invalidate();
}

void TVexoTrackBar::SetTickInterval(int value) {
    if (value == FTickInterval) return;
    FTickInterval = value;
    Invalidate();
}

void TVexoTrackBar::SetShowValueHint(bool value) {
    FShowValueHint = value;
    if (!value) HideValueHint();
}

// Only a disabled control shows the patterned thumb face.
void TVexoTrackBar::SetDitherThumb(bool value) {
    if (value == FDitherThumb) return;
    FDitherThumb = value;
    if (!Enabled()) Invalidate();
}
