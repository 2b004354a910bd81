/*
 * Shows a control as a popup, creating its window on the first call and reusing it afterwards.
 */
#include "platform/controls/PopupWindow.h"
#include "platform/controls/Desktop.h"

namespace platform {

void ShowPopup(TWinControl& control, const TRect& bounds, const std::string& caption,
               WindowId owner) {
    control.SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    // Only this branch uses `owner`; a later call does not pass a new one on. Bounds are already
    // set on both paths.
    if (!control.HandleAllocated()) {
        control.SetVisible(true);
        control.CreateWindowHandle({.Caption = caption,
                                    .Left = bounds.Left,
                                    .Top = bounds.Top,
                                    .Frame = WindowFrame::None,
                                    .Owner = owner,
                                    .Role = {.Kind = WindowKind::Popup}});
        return;
    }
    // The existing window still carries the caption of its last showing.
    Desktop::Instance().GetScreen().SetCaption(control.WindowHandle(), caption);
    control.Invalidate();
    control.Show();
}

} // namespace platform
