// TVexoTrackBar: keys, mouse, focus and the platform's notifications. Every change of the value
// goes through SetPosition, which clamps it and moves the thumb alone.
#include "trackbar/VexoTrack.h"
#include "trackbar/detail/TrackAxis.h"

using vexotrack::ToInt;
using vexotrack::TrackAxis;

// The arrow keys reach KeyDown instead of moving the focus; Tab, Enter and Escape still work
// for the form.
void TVexoTrackBar::WMGetDlgCode(TMessage& Message) {
    TCustomControl::WMGetDlgCode(Message);
    Message.Result = DLGC_WANTARROWS;
}

void TVexoTrackBar::StepPosition(std::int64_t Delta) {
    SetPosition(ToInt(std::int64_t{FPosition} + Delta));
}

// Page Up moves toward the left end or the top in both orientations (Min is at the bottom of a
// vertical control); the arrows work on the value alone. The step comes before OnKeyDown, so
// a handler sees the new Position and cannot prevent the step.
void TVexoTrackBar::KeyDown(std::uint16_t& Key, TShiftState Shift) {
    const std::int64_t towardTrailing =
        TrackAxis{IsVertical()}.TrailingStep() * std::int64_t{FLargeChange};
    switch (Key) {
    case VK_PRIOR:
        StepPosition(-towardTrailing);
        break;
    case VK_NEXT:
        StepPosition(towardTrailing);
        break;
    case VK_LEFT:
    case VK_DOWN:
        StepPosition(-std::int64_t{FSmallChange});
        break;
    case VK_UP:
    case VK_RIGHT:
        StepPosition(FSmallChange);
        break;
    default:
        break;
    }
    TCustomControl::KeyDown(Key, Shift);
}

// A left press on the thumb grabs it; beside it, the press pages once toward the pointer:
// toward Max right of or above the thumb, toward Min left of or below it. Both comparisons
// are strict, so the column or row just past the thumb does nothing.
void TVexoTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    SetFocus();
    if (Button != mbLeft || FTracking) return;
    if (FThumbRect.Contains(X, Y)) {
        FTracking = true;
        return;
    }
    const TrackAxis axis{IsVertical()};
    const int pointer = axis.Along(X, Y);
    const std::int64_t pastTrailing = axis.TrailingStep() * std::int64_t{FLargeChange};
    if (pointer > axis.Along(FThumbRect.Right, FThumbRect.Bottom))
        StepPosition(pastTrailing);
    else if (pointer < axis.Along(FThumbRect.Left, FThumbRect.Top))
        StepPosition(-pastTrailing);
}

void TVexoTrackBar::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    if (!FTracking) return;
    SetPosition(ValueFromPointer(X, Y));
}

// Only the left button ends tracking, wherever it is released, also when the platform cancels
// the capture.
void TVexoTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button == mbLeft) FTracking = false;
}

// Switching the 3-D look on forces the 3-D track and a raised rectangle thumb; switching it
// off changes nothing. The writers do nothing when the style is set already.
void TVexoTrackBar::CMCtl3DNotify(TMessage& Message) {
    TCustomControl::CMCtl3DNotify(Message);
    if (!Ctl3D()) return;
    SetTrackStyle(trLowered);
    if (FThumbStyle == tsRectangle || FThumbStyle == tsLoweredRectangle)
        SetThumbStyle(tsRaisedRectangle);
}

// The orientation follows the shape (a square keeps it), written directly without the
// writer's repaint: the platform repaints the whole control after a size change.
void TVexoTrackBar::WMSize(TMessage& Message) {
    TCustomControl::WMSize(Message);
    if (!FThumbBitmap) return; // a size change during construction: no images yet
    const TOrientation before = FOrientation;
    if (Height() < Width())
        FOrientation = toHorizontal;
    else if (Width() < Height())
        FOrientation = toVertical;
    MakeThumbBitmap();
    CalcTrackRect();
    if (FOrientation != before)
        platform::NotifyAccessible(*this, platform::AccessibleEvent::StateChanged);
}
