#pragma once
// What the benchmarks share: a trackbar on a form in a headless window, the floor of plain
// row copies that any thumb move must make, and timing in turn so that ratios from one run
// compare like with like.
#include "BenchSupport.h"
#include "platform/controls/Desktop.h"
#include "platform/screen/HeadlessScreen.h"
#include "platform/screen/PixelRows.h"
#include "trackbar/VexoTrack.h"
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// Reads where the thumb was last drawn.
class BenchTrackBar : public TVexoTrackBar {
  public:
    explicit BenchTrackBar(TComponent* owner) : TVexoTrackBar(owner) {}
    using TVexoTrackBar::ThumbRect;
};

// A 300 x 50 horizontal trackbar, range 0..10, ticks on both sides, filling a form; a focused
// one is 300 x 10, so that its thumbs cross the focus outline.
struct Scene {
    platform::HeadlessScreen* Screen = nullptr;
    Owned<TWinControl> Form;
    BenchTrackBar* Bar = nullptr;

    Scene(TThumbStyle style, bool enabled, bool focused = false) {
        auto& desktop = platform::Desktop::Instance();
        auto owned = std::make_unique<platform::HeadlessScreen>();
        Screen = owned.get();
        desktop.SetScreen(std::move(owned));
        Form = CreateOwned<TWinControl>(nullptr);
        const int height = focused ? 10 : 50;
        Form->SetBounds(0, 0, 300, height);
        Bar = Create<BenchTrackBar>(Form.get());
        Bar->SetParent(Form.get());
        Bar->SetBounds(0, 0, 300, height);
        Bar->SetThumbStyle(style);
        Bar->SetEnabled(enabled);
        Form->CreateWindowHandle({.Caption = "bench"});
        if (focused) Bar->SetFocus();
        desktop.RunUntilIdle();
    }
};

// How a floor copies its rows: each with a call of the C library's memcpy, or each as the
// library copies a row (short rows as a few fixed-size moves, without a call).
enum class RowCopy { Memcpy, AsLibrary };

// Copies a w x h block of pixels row by row.
inline void CopyRows(RowCopy how, const Pixel* src, int srcStride, Pixel* dst, int dstStride, int w,
                     int h) {
    for (int y = 0; y < h; ++y, src += srcStride, dst += dstStride)
        if (how == RowCopy::Memcpy)
            std::memcpy(dst, src, sizeof(Pixel) * w);
        else
            platform::CopyPixels(dst, src, w);
}

// The least a thumb move can cost: five plain row copies of the thumb's rectangle, without
// any canvas, brush, clip or notification. Put the old background back, save the new one,
// compose the thumb, draw it, present it. It works on a window-sized surface of its own.
class CopyFloor {
  public:
    // Only the part of the thumb inside the window is copied, as a move clips to it.
    CopyFloor(const platform::Surface& window, const TRect& thumb, RowCopy how = RowCopy::Memcpy)
        : FHow(how), FWindow(window), FThumb(thumb.Intersect(window.Bounds())),
          FBack(FThumb.Width(), FThumb.Height()), FImage(FThumb.Width(), FThumb.Height()),
          FWork(FThumb.Width(), FThumb.Height()), FScreen(window.Pixels().size()) {}

    void operator()(long) {
        const int w = FThumb.Width(), h = FThumb.Height(), stride = FWindow.Width();
        Pixel* at = FWindow.Row(FThumb.Top) + FThumb.Left;
        Pixel* shown = FScreen.data() + (at - FWindow.Row(0));
        CopyRows(FHow, FBack.Row(0), w, at, stride, w, h);       // put back
        CopyRows(FHow, at, stride, FBack.Row(0), w, w, h);       // save
        CopyRows(FHow, FImage.Row(0), w, FWork.Row(0), w, w, h); // compose
        CopyRows(FHow, FWork.Row(0), w, at, stride, w, h);       // draw
        CopyRows(FHow, at, stride, shown, stride, w, h);         // present
    }

  private:
    RowCopy FHow;
    platform::Surface FWindow;
    TRect FThumb;
    platform::Surface FBack, FImage, FWork;
    std::vector<Pixel> FScreen;
};

// Each kind measured in turn, round after round, keeping each one's best round: other load on
// the machine then weighs on all kinds alike instead of on whichever ran last.
template <class... Steps> std::vector<double> MeasureInTurn(int rounds, Steps&... steps) {
    std::vector<double> best(sizeof...(steps), 1e9);
    for (int round = 0; round < rounds; ++round) {
        std::size_t i = 0;
        ((best[i] = std::min(best[i], ::SecondsPerCall(steps)), ++i), ...);
    }
    return best;
}

} // namespace bench
