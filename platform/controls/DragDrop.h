#pragma once
// A drag and drop inside the program: from the press that may begin it, past the threshold,
// over the controls that may take it, to the drop or the cancel. The desktop holds the one
// session and feeds it the pointer; the controls raise the events (TControl::BeginDrag).
#include "platform/controls/Control.h"
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

// How far the pointer moves from the press, across or down, before a waiting drag starts.
constexpr int DefaultDragThreshold = 5;

class DragSession {
  public:
    // `source` takes the capture; the drag waits until the pointer is more than `threshold`
    // pixels from `desktopStart` (a negative threshold: the default), or starts at once when
    // `immediate`. `heldPress`: the left press an automatic drag took from the source, given
    // back with the release as an ordinary click when the drag never starts.
    void Begin(TControl* source, TPoint desktopStart, bool immediate, int threshold,
               std::optional<TMessage> heldPress);
    bool Active() const { return FSource != nullptr; }
    bool Started() const { return Active() && FStarted; }
    TControl* Source() const { return FSource; }
    // The pointer is at `desktopPoint`, over `over` (nullptr: over no control that takes input).
    void PointerMoved(TControl* over, TPoint desktopPoint);
    // The left button went up there. A drag that never started gives the source an ordinary
    // click; a started one drops.
    void Released(TControl* over, TPoint desktopPoint, std::uintptr_t shiftBits);
    // Ends the drag: on the target under the pointer when `drop` and it accepts, else with no
    // target. A drag that never started ends without events.
    void End(bool drop);
    // The pointer's shape while a started drag is over a target that accepts it or not.
    TCursor Cursor() const;
    // A control is being destroyed: a source ends the drag without events, a target is dropped.
    void ControlDestroyed(const TControl* control);

  private:
    void Start();
    void Track(TControl* over);
    void Clear();
    TPoint ClientPointOf(const TControl* control) const;

    TControl* FSource = nullptr;
    TObject* FDragObject = nullptr; // what OnDragOver and OnDragDrop get as Source
    TControl* FTarget = nullptr;
    bool FAccepted = false;
    bool FStarted = false;
    int FThreshold = DefaultDragThreshold;
    TPoint FStart{};
    TPoint FPointer{};
    std::optional<TMessage> FHeldPress;
    std::uint64_t FGeneration = 0; // tells a handler's new or ended drag from the one asking
};

} // namespace platform
