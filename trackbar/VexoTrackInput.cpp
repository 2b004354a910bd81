// TVexoTrackBar: keys, mouse, focus and the platform's notifications. Every change of the value
// goes through SetPosition, which clamps it and moves the thumb alone.
#include "trackbar/VexoTrack.h"
#include "trackbar/detail/TrackAxis.h"

using vexotrack::TrackAxis;

// The arrow keys reach KeyDown instead of moving the focus; Tab, Enter and Escape still work
// for the form.
void TVexoTrackBar::WMGetDlgCode(TMessage& message) {
    TCustomControl::WMGetDlgCode(message);
    message.Result = DLGC_WANTARROWS;
}

void TVexoTrackBar::StepPosition(std::int64_t delta) {
    SetPosition(SaturateToInt(std::int64_t{FPosition} + delta));
}

// Page Up moves toward the left end or the top in both orientations (Min is at the bottom of a
// vertical control); the arrows work on the value alone. The step comes before OnKeyDown, so
// a handler sees the new Position and cannot prevent the step.
void TVexoTrackBar::KeyDown(std::uint16_t& key, TShiftState shift) {
    const std::int64_t towardTrailing =
        TrackAxis{IsVertical()}.TrailingStep() * std::int64_t{FLargeChange};
    bool stepped = true;
    switch (key) {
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
        stepped = false;
        break;
    }
    if (stepped) ShowValueHintNow();
    TCustomControl::KeyDown(key, shift);
}

// A left press on the thumb grabs it; beside it, the press pages once toward the pointer:
// toward Max right of or above the thumb, toward Min left of or below it. Both comparisons
// are strict, so the column or row just past the thumb does nothing. Under cmJump the press
// beside it instead takes the value under the pointer, as a drag does, and starts the drag.
void TVexoTrackBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    SetFocus();
    if (button != mbLeft || FTracking) return;
    if (FThumbRect.Contains(x, y)) {
        FTracking = true;
        ShowValueHintNow();
        return;
    }
    const TrackAxis axis{IsVertical()};
    const int pointer = axis.Along(x, y);
    const bool pastEnd = pointer > axis.Along(FThumbRect.Right, FThumbRect.Bottom);
    const bool beforeStart = pointer < axis.Along(FThumbRect.Left, FThumbRect.Top);
    if (!pastEnd && !beforeStart) return;
    if (FClickMode == cmJump) {
        FTracking = true;
        SetPosition(ValueFromPointer(x, y));
        ShowValueHintNow();
        return;
    }
    const std::int64_t pastTrailing = axis.TrailingStep() * std::int64_t{FLargeChange};
    StepPosition(pastEnd ? pastTrailing : -pastTrailing);
    ShowValueHintNow();
}

void TVexoTrackBar::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    if (!FTracking) return;
    SetPosition(ValueFromPointer(x, y));
    ShowValueHintNow();
}

// Only the left button ends tracking, wherever it is released, also when the platform cancels
// the capture; the value hint of the drag goes with it.
void TVexoTrackBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseUp(button, shift, x, y);
    if (button != mbLeft || !FTracking) return;
    FTracking = false;
    HideValueHint();
}

bool TVexoTrackBar::MouseWheel(bool horizontal, TShiftState shift, int wheelDelta,
                               TPoint mousePos) {
    if (TCustomControl::MouseWheel(horizontal, shift, wheelDelta, mousePos)) return true;
    const TPoint origin = ClientToScreen({0, 0});
    const bool underPointer = ClientRect().Contains(mousePos.X - origin.X, mousePos.Y - origin.Y);
    if (FWheelMode == wmNone || (FWheelMode == wmFocused && !Focused()) ||
        (FWheelMode == wmHover && !underPointer))
        return false;
    const std::int64_t notches = FWheelNotches.Take(wheelDelta);
    const int step = shift.Contains(ssShift) ? FLargeChange : FSmallChange;
    if (notches == 0) return true;
    StepPosition(notches * step);
    ShowValueHintNow();
    return true;
}

// Switching the 3-D look on forces the 3-D track and a raised rectangle thumb; switching it
// off changes nothing. The writers do nothing when the style is set already.
void TVexoTrackBar::CMCtl3DNotify(TMessage& message) {
    TCustomControl::CMCtl3DNotify(message);
    if (!Ctl3D()) return;
    SetTrackStyle(trLowered);
    if (FThumbStyle == tsRectangle || FThumbStyle == tsLoweredRectangle)
        SetThumbStyle(tsRaisedRectangle);
}

// The orientation follows the shape (a square keeps it), written directly without the
// writer's repaint: the platform repaints the whole control after a size change.
void TVexoTrackBar::WMSize(TMessage& message) {
    TCustomControl::WMSize(message);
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
