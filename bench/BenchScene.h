#pragma once
// What the benchmarks share: a trackbar on a form in a headless window, the floor of plain
// row copies that any thumb move must make, and timing in turn so that ratios from one run
// compare like with like.
#include "BenchSupport.h"
#include "platform/controls/Desktop.h"
#include "platform/screen/HeadlessScreen.h"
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
    TRect ThumbRect() const { return FThumbRect; }
};

// A 300 x 50 horizontal trackbar, range 0..10, ticks on both sides, filling a form; a focused
// one is 300 x 10, so that its thumbs cross the focus outline.
struct Scene {
    platform::HeadlessScreen* screen = nullptr;
    TWinControl* form = nullptr;
    BenchTrackBar* bar = nullptr;

    Scene(TThumbStyle style, bool enabled, bool focused = false) {
        auto& desktop = platform::Desktop::Instance();
        auto owned = std::make_unique<platform::HeadlessScreen>();
        screen = owned.get();
        desktop.SetScreen(std::move(owned));
        form = Create<TWinControl>(nullptr);
        const int height = focused ? 10 : 50;
        form->SetBounds(0, 0, 300, height);
        bar = Create<BenchTrackBar>(form);
        bar->SetParent(form);
        bar->SetBounds(0, 0, 300, height);
        bar->SetThumbStyle(style);
        bar->SetEnabled(enabled);
        form->CreateWindowHandle({.caption = "bench"});
        if (focused) bar->SetFocus();
        desktop.RunUntilIdle();
    }
    ~Scene() { Free(form); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
};

// Copies a w x h block of pixels row by row.
inline void CopyRows(const Pixel* src, int srcStride, Pixel* dst, int dstStride, int w, int h) {
    for (int y = 0; y < h; ++y)
        std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * dstStride,
                    src + static_cast<std::ptrdiff_t>(y) * srcStride, sizeof(Pixel) * w);
}

// The least a thumb move can cost: five plain row copies of the thumb's rectangle, without
// any canvas, brush, clip or notification. Put the old background back, save the new one,
// compose the thumb, draw it, present it. It works on a window-sized surface of its own.
class CopyFloor {
  public:
    // Only the part of the thumb inside the window is copied, as a move clips to it.
    CopyFloor(const platform::Surface& window, const TRect& thumb)
        : window_(window), thumb_(thumb.Intersect(window.Bounds())),
          back_(thumb_.Width(), thumb_.Height()), image_(thumb_.Width(), thumb_.Height()),
          work_(thumb_.Width(), thumb_.Height()), screen_(window.Pixels().size()) {}

    void operator()(long) {
        const int w = thumb_.Width(), h = thumb_.Height(), stride = window_.Width();
        Pixel* at = window_.Row(thumb_.Top) + thumb_.Left;
        CopyRows(back_.Row(0), w, at, stride, w, h);                                // put back
        CopyRows(at, stride, back_.Row(0), w, w, h);                                // save
        CopyRows(image_.Row(0), w, work_.Row(0), w, w, h);                          // compose
        CopyRows(work_.Row(0), w, at, stride, w, h);                                // draw
        CopyRows(at, stride, screen_.data() + (at - window_.Row(0)), stride, w, h); // present
    }

  private:
    platform::Surface window_;
    TRect thumb_;
    platform::Surface back_, image_, work_;
    std::vector<Pixel> screen_;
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
