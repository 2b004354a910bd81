#pragma once
// A scroll bar that a control draws inside its own client area and works with the mouse, as the
// classic platform draws a memo's bars: no window of its own. It keeps only the press under
// way; the control that holds it says where the bar stands, what it shows and what a scroll
// does (ScrollHost).
//
// The look: an arrow button at each end (a raised push-button face with a small black
// triangle; pressed, a pushed face with the triangle a pixel down and to the right), between
// them the track, a checker of clBtnHighlight and clBtnFace, and on it the thumb, a raised face
// whose length stands for the part in view (at least MinThumb pixels) and whose place for the
// position. A bar with nothing to scroll, or of a disabled control, has embossed arrows and no
// thumb.
//
// The mouse: a press on an arrow scrolls a line, one on the track beside the thumb a page
// toward the press; either repeats while held, first after FirstRepeatMs and then every
// RepeatMs through the desktop's timers, whenever the pointer is on the part pressed, so
// paging stops once the thumb reaches the pointer. Dragging the thumb scrolls with it.
#include "platform/controls/Timers.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Geometry.h"
#include <algorithm>
#include <cstdint>

namespace platform {

enum class ScrollAxis : std::uint8_t { Horizontal, Vertical };

// What a bar shows, in its host's units (rows, pixels): positions run from 0 to MaxPosition.
struct ScrollRange {
    int Total = 0;    // the whole
    int Page = 0;     // the part in view
    int Position = 0; // the first unit in view
    int Line = 1;     // what an arrow scrolls
    int MaxPosition() const { return std::max(0, Total - Page); }
    bool Scrollable() const { return Total > Page; }
};

// The parts of a bar under the mouse; Back is toward position 0 (up, left).
enum class ScrollPart : std::uint8_t { None, LineBack, LineForward, PageBack, PageForward, Thumb };

// What a scroll bar asks of the control that holds it.
class ScrollHost {
  public:
    // Where the bar stands, in the control's client coordinates.
    virtual TRect ScrollBarRect(ScrollAxis axis) const = 0;
    virtual ScrollRange ScrollRangeOf(ScrollAxis axis) = 0;
    // The bar asks for `position`, within 0 .. MaxPosition, and another than the current one.
    virtual void ScrollTo(ScrollAxis axis, int position) = 0;
    // The bar's look changed without a scroll (an arrow pressed or let go).
    virtual void ScrollBarChanged(ScrollAxis axis) = 0;

  protected:
    ~ScrollHost() = default;
};

class ControlScrollBar {
  public:
    static constexpr int Thickness = 16; // across the bar, and an arrow button's length along it
    static constexpr int MinThumb = 8;
    static constexpr int FirstRepeatMs = 400;
    static constexpr int RepeatMs = 50;

    ControlScrollBar(ScrollHost& host, ScrollAxis axis);
    ~ControlScrollBar(); // stops the repeat
    ControlScrollBar(const ControlScrollBar&) = delete;
    ControlScrollBar& operator=(const ControlScrollBar&) = delete;

    // A part's rectangle for the range as it is now (the track's parts beside the thumb); empty
    // where the part is not (no thumb without anything to scroll or room for MinThumb).
    TRect PartRect(ScrollPart part);
    ScrollPart PartAt(TPoint p);

    void Paint(TCanvas& canvas, bool enabled);

    // A left press at `p` (client coordinates): false when it is not on the bar. On a bar of a
    // disabled control (!enabled) or with nothing to scroll it is taken and does nothing.
    bool MouseDown(TPoint p, bool enabled);
    void MouseMove(TPoint p);
    void MouseUp();
    // Whether the bar holds a press.
    bool Pressed() const { return FPressed != ScrollPart::None; }

  private:
    // The parts along the bar, in pixels along it: the track between the arrows and the thumb
    // on it (ThumbEnd == ThumbStart: no thumb).
    struct Layout {
        int TrackStart = 0, TrackEnd = 0;
        int ThumbStart = 0, ThumbEnd = 0;
        bool HasThumb() const { return ThumbEnd > ThumbStart; }
    };
    Layout LayOut(const TRect& bar, const ScrollRange& range) const;
    int Along(TPoint p) const;
    int StartAlong(const TRect& r) const;
    int EndAlong(const TRect& r) const;
    // The part of `bar` from `from` to `to` along it, all across it.
    TRect Span(const TRect& bar, int from, int to) const;
    void PaintArrow(TCanvas& canvas, ScrollPart arrow, bool active);
    // One press's scroll by a line or a page; the repeat.
    void Step();
    void Repeat();
    void DragThumb();
    bool PointerOnPressedPart() { return PartAt(FPointer) == FPressed; }

    ScrollHost& FHost;
    ScrollAxis FAxis;
    ScrollPart FPressed = ScrollPart::None;
    TPoint FPointer;
    int FGrab = 0; // from the thumb's start to the pointer, along the bar, while it is dragged
    TimerId FRepeat = 0;
    TBitmap FTrackPattern;
};

} // namespace platform
