// TVexoTrackBar: construction, destruction and the property writers.
#include "trackbar/VexoTrack.h"
#include "trackbar/detail/DisabledThumbFace.h"

// The fields start from Defaults where they are declared.
TVexoTrackBar::TVexoTrackBar(TComponent* AOwner) : TCustomControl(AOwner) {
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

void TVexoTrackBar::SetMax(int Value) {
    if (Value == FMax) return;
    FMax = Value;
    if (FMax < FPosition) FPosition = FMax;
    Invalidate();
    platform::NotifyAccessible(*this, platform::AccessibleEvent::ValueChanged);
}

void TVexoTrackBar::SetMin(int Value) {
    if (Value == FMin) return;
    FMin = Value;
    if (FMin > FPosition) FPosition = FMin;
    Invalidate();
    platform::NotifyAccessible(*this, platform::AccessibleEvent::ValueChanged);
}

// Compares with the value passed in, before clamping, so writing a value beyond the range
// while the thumb sits at that end still redraws the thumb.
void TVexoTrackBar::SetPosition(int Value) {
    if (Value == FPosition) return;
    const int before = FPosition;
    FPosition = Value;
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

void TVexoTrackBar::SetOrientation(TOrientation Value) {
    if (Value == FOrientation) return;
    FOrientation = Value;
    RebuildThumbAndGeometry();
    Invalidate();
    platform::NotifyAccessible(*this, platform::AccessibleEvent::StateChanged);
}

void TVexoTrackBar::SetTrackSize(int Value) {
    if (Value == FTrackSize) return;
    FTrackSize = Value;
    CalcTrackRect();
    Invalidate();
}

void TVexoTrackBar::SetTrackStyle(TTrackStyle Value) {
    if (Value == FTrackStyle) return;
    FTrackStyle = Value;
    Invalidate();
}

void TVexoTrackBar::SetTrackColor(TColor Value) {
    if (Value == FTrackColor) return;
    FTrackColor = Value;
    MakeDitherBitmap();
    Invalidate();
}

// Under a pointer style the rebuild puts the picture's extent back into FThumbSize.
void TVexoTrackBar::SetThumbSize(int Value) {
    if (Value == FThumbSize) return;
    FThumbSize = Value;
    RebuildThumbAndGeometry();
    Invalidate();
}

void TVexoTrackBar::SetThumbStyle(TThumbStyle Value) {
    if (Value == FThumbStyle) return;
    FThumbStyle = Value;
    RebuildThumbAndGeometry();
    Invalidate();
}

void TVexoTrackBar::SetThumbColor(TColor Value) {
    if (Value == FThumbColor) return;
    FThumbColor = Value;
    MakeThumbBitmap();
    Invalidate();
}

void TVexoTrackBar::SetTickSize(int Value) {
    if (Value == FTickSize) return;
    FTickSize = Value;
    MakeTickBitmap();
    Invalidate();
}

void TVexoTrackBar::SetTickStyle(TTickStyle Value) {
    if (Value == FTickStyle) return;
    FTickStyle = Value;
    MakeTickBitmap();
    Invalidate();
}

void TVexoTrackBar::SetTickColor(TColor Value) {
    if (Value == FTickColor) return;
    FTickColor = Value;
    MakeTickBitmap();
    Invalidate();
}

// The tick side chooses which way a pointer thumb faces.
void TVexoTrackBar::SetTickOrientation(TTickOrientation Value) {
    if (Value == FTickOrientation) return;
    FTickOrientation = Value;
    RebuildThumbAndGeometry();
    Invalidate();
}

void TVexoTrackBar::SetTickInterval(int Value) {
    if (Value == FTickInterval) return;
    FTickInterval = Value;
    Invalidate();
}

// Only a disabled control shows the patterned thumb face.
void TVexoTrackBar::SetDitherThumb(bool Value) {
    if (Value == FDitherThumb) return;
    FDitherThumb = Value;
    if (!Enabled()) Invalidate();
}
