/*
 * Carries one drag from a press to a drop, a cancel or an ordinary click. Begin records the source
 * and takes the mouse; PointerMoved waits for the threshold, raises the start once through Start,
 * then tells the controls under the pointer through Track. Released and End copy what they need
 * and call Clear before raising anything, so a handler finds the session free for a new drag.
 * Handlers run in the middle of these methods, so FGeneration and Active are checked again after
 * them.
 */
#include "platform/controls/DragDrop.h"
#include "platform/controls/Desktop.h"
#include <cstdlib>

namespace platform {

void DragSession::Begin(TControl* source, TPoint desktopStart, bool immediate, int threshold,
                        std::optional<TMessage> heldPress) {
    // The old drag's closing events run here, before a field of the new one is set.
    End(false);
    ++FGeneration;
    FSource = source;
    FDragObject = source;
    FTarget = nullptr;
    FAccepted = false;
    FStarted = false;
    // An immediate drag starts at the first look at the pointer, wherever it is.
    FThreshold = immediate ? -1 : threshold < 0 ? DefaultDragThreshold : threshold;
    FStart = FPointer = desktopStart;
    FHeldPress = heldPress;
    Desktop::Instance().SetCaptureControl(source);
}

void DragSession::PointerMoved(TControl* over, TPoint desktopPoint) {
    if (!Active()) return;
    FPointer = desktopPoint;
    if (!FStarted) {
        const std::int64_t dx = std::int64_t{desktopPoint.X} - FStart.X;
        const std::int64_t dy = std::int64_t{desktopPoint.Y} - FStart.Y;
        // Each axis is tested on its own: with a threshold of 5 a move of (5, 5) still waits and
        // (6, 0) starts. An immediate drag's -1 lets even (0, 0) through.
        if (std::llabs(dx) <= FThreshold && std::llabs(dy) <= FThreshold) return;
        const std::uint64_t generation = FGeneration;
        Start();
        if (generation != FGeneration || !Active()) return; // OnStartDrag ended or replaced it
    }
    Track(over);
}

void DragSession::Released(TControl* over, TPoint desktopPoint, std::uintptr_t shiftBits) {
    if (!Active()) return;
    if (FStarted) {
        // Enter and leave are brought up to the release point first, since End drops on FTarget
        // and its last answer.
        if (desktopPoint != FPointer) PointerMoved(over, desktopPoint);
        End(true);
        return;
    }
    // Released within the threshold: the press goes on as an ordinary click.
    TControl* source = FSource;
    const std::optional<TMessage> held = FHeldPress;
    FPointer = desktopPoint;
    // Worked out before Clear and before the press is given back, whose handlers may move or
    // destroy the source.
    const TPoint at = ClientPointOf(source);
    Clear();
    const auto alive = source->AliveFlag();
    if (held) {
        const ScopedValue givingBack(source->FGivingBackPress, true);
        source->Perform(held->Msg, held->WParam, held->LParam);
    }
    if (*alive) source->Perform(WM_LBUTTONUP, shiftBits, MakeMouseLParam(at.X, at.Y));
    Desktop& desktop = Desktop::Instance();
    // Clear already gave up the capture, so one the source holds now was taken while it handled
    // the click.
    if (*alive && desktop.CaptureControl() == source) desktop.SetCaptureControl(nullptr);
}

void DragSession::End(bool drop) {
    if (!Active()) return;
    TControl* source = FSource;
    TObject* dragObject = FDragObject;
    TControl* target = FTarget;
    const bool started = FStarted;
    TControl* dropTarget = drop && FAccepted ? target : nullptr;
    const TPoint at = target ? ClientPointOf(target) : TPoint{};
    Clear();
    if (!started) return; // nothing was raised, so nothing closes
    // The press went to the drag, so the release that follows clicks nothing.
    source->FClicked = false;
    const auto sourceAlive = source->AliveFlag();
    // A target that gets no drop hears the pointer leave; one that gets it hears only DragDrop.
    if (target && !dropTarget) {
        bool ignored = false;
        target->DragOver(dragObject, at.X, at.Y, dsDragLeave, ignored);
    }
    if (dropTarget) dropTarget->DragDrop(dragObject, at.X, at.Y);
    if (*sourceAlive) source->DoEndDrag(dropTarget, dropTarget ? at.X : 0, dropTarget ? at.Y : 0);
}

void DragSession::Clear() {
    TControl* source = FSource;
    // Emptied before the capture is released, so a call back into End returns at once.
    FSource = nullptr;
    FDragObject = nullptr;
    FTarget = nullptr;
    FAccepted = false;
    FHeldPress.reset();
    Desktop& desktop = Desktop::Instance();
    if (desktop.CaptureControl() == source)
        desktop.SetCaptureControl(nullptr); // shows the pointer's own shape again
    else
        desktop.CursorChanged();
}

TCursor DragSession::Cursor() const {
    // FAccepted is true only while a drag is active, which keeps FSource valid here.
    return FAccepted ? FSource->DragCursor() : crNoDrop;
}

void DragSession::ControlDestroyed(const TControl* control) {
    if (!Active()) return;
    if (FSource->IsWithin(control)) {
        ++FGeneration;
        Clear();
        return;
    }
    if (FTarget && FTarget->IsWithin(control)) {
        FTarget = nullptr;
        FAccepted = false;
    }
}

void DragSession::Start() {
    // Set before the handler runs, so a drag ended inside it still closes with the source's end
    // event.
    FStarted = true;
    FHeldPress.reset();
    TObject* dragObject = nullptr;
    FSource->DoStartDrag(dragObject);
    if (Active() && dragObject) FDragObject = dragObject;
}

// The control under the pointer hears of the drag: a new one as it enters (the one before it
// as it leaves), the same one as the pointer moves over it. Its answer sets the pointer.
void DragSession::Track(TControl* over) {
    const std::uint64_t generation = FGeneration;
    const auto stillThis = [&] { return generation == FGeneration && Active(); };
    if (over != FTarget && FTarget) {
        TControl* left = FTarget;
        // Cleared before the handler, so an End called from it sends no second leave.
        FTarget = nullptr;
        FAccepted = false;
        const TPoint at = ClientPointOf(left);
        bool ignored = false;
        left->DragOver(FDragObject, at.X, at.Y, dsDragLeave, ignored);
        if (!stillThis()) return;
    }
    const TDragState state = over == FTarget ? dsDragMove : dsDragEnter;
    // Set before DragOver: if the handler destroys the control, ControlDestroyed empties FTarget
    // and the answer below counts as a refusal.
    FTarget = over;
    bool accept = false;
    if (over) {
        const TPoint at = ClientPointOf(over);
        over->DragOver(FDragObject, at.X, at.Y, state, accept);
        if (!stillThis()) return;
    }
    FAccepted = FTarget && accept;
    Desktop::Instance().CursorChanged();
}

// Works from FPointer, so callers must store the new position first.
TPoint DragSession::ClientPointOf(const TControl* control) const {
    const TPoint origin = control->ClientToScreen({0, 0});
    return {SaturateToInt(std::int64_t{FPointer.X} - origin.X),
            SaturateToInt(std::int64_t{FPointer.Y} - origin.Y)};
}

} // namespace platform
