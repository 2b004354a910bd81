// TVexoTrackBar: the value hint beside the thumb while the user drags or steps it.
#include "platform/controls/HintWindow.h"
#include "trackbar/ValueHint.h"
#include "trackbar/VexoTrack.h"

const THintWindow* TVexoTrackBar::ValueHintWindow() const {
    return FValueHint ? FValueHint->Window() : nullptr;
}

// While the thumb is dragged the hint stays until the release; after a step it goes after a
// while.
void TVexoTrackBar::ShowValueHintNow() {
    const TWinControl* form = TopLevel();
    if (!FShowValueHint || !form || !form->HandleAllocated()) return;
    if (!FValueHint) FValueHint = std::make_unique<vexotrack::ValueHint>();
    const TPoint origin = ClientToScreen({0, 0});
    const TRect thumb = FThumbRect.Offset(origin.X, origin.Y);
    FValueHint->Show(ValueText(FPosition), thumb, IsVertical(), form->WindowHandle(), FTracking);
}

void TVexoTrackBar::HideValueHint() {
    if (FValueHint) FValueHint->Hide();
}

void TVexoTrackBar::DoExit() {
    HideValueHint();
    TCustomControl::DoExit();
}

void TVexoTrackBar::CMEnabledNotify(TMessage& message) {
    TCustomControl::CMEnabledNotify(message);
    if (!Enabled()) HideValueHint();
}

void TVexoTrackBar::CMVisibleChanged(TMessage& message) {
    TCustomControl::CMVisibleChanged(message);
    if (!Visible()) HideValueHint();
}
