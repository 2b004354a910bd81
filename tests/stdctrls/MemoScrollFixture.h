#pragma once
// The fixture of the memo's scrolling tests: memos on a host window, mouse input at points of a
// memo, and time on a ManualClock for the scroll bars' repeat.
#include "StdFixture.h"
#include "platform/controls/Timers.h"
#include <string>
#include <vector>

namespace stdtest {

class MemoScrollTest : public StdControlsTest {
  protected:
    void SetUp() override {
        StdControlsTest::SetUp();
        Desktop().SetClock(&FClock);
        FHost->SetBounds(0, 0, 300, 200);
    }
    void TearDown() override {
        Desktop().SetClock(nullptr);
        StdControlsTest::TearDown();
    }
    // A memo at (10, 10) with `count` lines "l0", "l1", ...
    TMemo* AddMemo(int width, int height, TScrollStyle bars, int count) {
        TMemo* memo = Add<TMemo>(10, 10, width, height);
        memo->SetScrollBars(bars);
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back("l" + std::to_string(i));
        memo->SetLines(lines);
        return memo;
    }
    // Mouse input at a point of the memo's client area.
    void Press(const TMemo* memo, TPoint at) {
        const TPoint w = memo->ClientToWindow(at);
        Screen().MouseDown(Window(), platform::MouseButtonId::Left, w.X, w.Y);
        Run();
    }
    void MoveTo(const TMemo* memo, TPoint at) {
        const TPoint w = memo->ClientToWindow(at);
        Screen().MouseMove(Window(), w.X, w.Y);
        Run();
    }
    void Release(const TMemo* memo, TPoint at) {
        const TPoint w = memo->ClientToWindow(at);
        Screen().MouseUp(Window(), platform::MouseButtonId::Left, w.X, w.Y);
        Run();
    }
    void Wait(int ms) {
        FClock.Advance(ms);
        Run();
    }
    static int TextWidth(const TMemo* memo, const std::string& s) {
        TCanvas measure;
        measure.Font.Assign(memo->Font());
        return measure.TextWidth(s);
    }
    // Whether the pixel at a point of the memo's client area has `color`.
    bool Is(const TMemo* memo, int x, int y, TColor color) const {
        const TPoint w = memo->ClientToWindow({x, y});
        return Pixels().At(w.X, w.Y) == ColorToPixel(color);
    }
    // Whether a black pixel (a thumb's shadow edge; the checker has none) shows on the track of
    // the memo's bar.
    bool ThumbShown(TMemo* memo, platform::ScrollAxis axis) {
        const TRect bar = memo->ScrollBarRect(axis);
        const int arrow = platform::ControlScrollBar::Thickness;
        const TRect track = axis == platform::ScrollAxis::Vertical
                                ? Rect(bar.Left, bar.Top + arrow, bar.Right, bar.Bottom - arrow)
                                : Rect(bar.Left + arrow, bar.Top, bar.Right - arrow, bar.Bottom);
        for (int y = track.Top; y < track.Bottom; ++y)
            for (int x = track.Left; x < track.Right; ++x)
                if (Is(memo, x, y, clBlack)) return true;
        return false;
    }
    platform::ManualClock FClock;
};

} // namespace stdtest
