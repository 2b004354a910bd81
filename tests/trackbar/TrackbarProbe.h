#pragma once
// Fixtures of the trackbar tests: a probe descendant that records its virtual steps and its
// repaint requests and lets tests read its fields, and a headless window to show it on.
#include "common/PixelArt.h"
#include "platform/controls/Desktop.h"
#include "platform/screen/HeadlessScreen.h"
#include "trackbar/VexoTrack.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

class ProbeTrackBar : public TVexoTrackBar {
  public:
    explicit ProbeTrackBar(TComponent* owner) : TVexoTrackBar(owner) {}

    // Every virtual step and every repaint request ("Invalidate"), in order; the drawing
    // events with their arguments.
    std::vector<std::string> Calls;
    void ClearCalls() { Calls.clear(); }
    int CountOf(const std::string& call) const {
        int n = 0;
        for (const auto& c : Calls)
            n += c == call;
        return n;
    }

    using TVexoTrackBar::BackBitmap;
    using TVexoTrackBar::DitherBitmap;
    using TVexoTrackBar::FreeBitmaps;
    using TVexoTrackBar::LastThumbCorner;
    using TVexoTrackBar::Margin;
    using TVexoTrackBar::MaskBitmap;
    using TVexoTrackBar::Paint;
    using TVexoTrackBar::ThumbBitmap;
    using TVexoTrackBar::ThumbOffset;
    using TVexoTrackBar::ThumbRect;
    using TVexoTrackBar::TickBitmap;
    using TVexoTrackBar::TrackRect;
    using TVexoTrackBar::Travel;

    void Invalidate() override {
        Calls.push_back("Invalidate");
        TVexoTrackBar::Invalidate();
    }
    void CalcTrackRect() override {
        Calls.push_back("CalcTrackRect");
        TVexoTrackBar::CalcTrackRect();
    }
    void MakeTickBitmap() override {
        Calls.push_back("MakeTickBitmap");
        TVexoTrackBar::MakeTickBitmap();
    }
    void MakeThumbBitmap() override {
        Calls.push_back("MakeThumbBitmap");
        TVexoTrackBar::MakeThumbBitmap();
    }
    void MakeDitherBitmap() override {
        Calls.push_back("MakeDitherBitmap");
        TVexoTrackBar::MakeDitherBitmap();
    }
    void DrawTrack() override {
        Calls.push_back("DrawTrack");
        TVexoTrackBar::DrawTrack();
    }
    void DrawTicks() override {
        Calls.push_back("DrawTicks");
        TVexoTrackBar::DrawTicks();
    }
    void DrawThumb() override {
        Calls.push_back("DrawThumb");
        TVexoTrackBar::DrawThumb();
    }
    void Change() override {
        Calls.push_back("Change");
        TVexoTrackBar::Change();
    }
    void DoDrawTrack() override {
        Calls.push_back("DoDrawTrack");
        TVexoTrackBar::DoDrawTrack();
    }
    void DoDrawThumb(int x, int y) override {
        Calls.push_back("DoDrawThumb(" + std::to_string(x) + "," + std::to_string(y) + ")");
        TVexoTrackBar::DoDrawThumb(x, y);
    }
    void DoDrawTick(int x, int y, int position) override {
        Calls.push_back("DoDrawTick(" + std::to_string(x) + "," + std::to_string(y) + "," +
                        std::to_string(position) + ")");
        TVexoTrackBar::DoDrawTick(x, y, position);
    }
};

// A headless top-level window of the trackbar's size with one probe trackbar at (0, 0), shown
// and painted. The window's surface then holds the control's pixels in client coordinates.
class TrackbarWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& desktop = platform::Desktop::Instance();
        desktop.SetScreen(platform::CreateHeadlessScreen());
    }
    void TearDown() override {
        Free(FForm);
        FForm = nullptr;
        ResetSysColors();
    }

    // `prepare` runs on the control before the window exists; `at` places the control in
    // the window.
    template <class Prepare = void (*)(ProbeTrackBar&)>
    ProbeTrackBar& Show(
        int width = 150, int height = 50, TColor background = clBtnFace,
        Prepare prepare = [](ProbeTrackBar&) {}, TPoint at = {}) {
        FOrigin = at;
        FForm = Create<TWinControl>(nullptr);
        FForm->SetColor(background);
        FForm->SetBounds(0, 0, at.X + width, at.Y + height);
        FBar = Create<ProbeTrackBar>(FForm);
        FBar->SetParent(FForm);
        FBar->SetBounds(at.X, at.Y, width, height);
        prepare(*FBar);
        FForm->CreateWindowHandle({.Caption = "trackbar"});
        Idle();
        FBar->ClearCalls();
        return *FBar;
    }

    void Idle() { platform::Desktop::Instance().RunUntilIdle(); }
    // Repaints the whole control now.
    void RepaintAll() {
        FBar->Invalidate();
        Idle();
    }
    const platform::Surface& Pixels() const { return *FForm->WindowSurface(); }
    platform::Surface Snapshot() const { return Pixels(); }
    // The control's pixels from `at` (client coordinates) against a picture.
    ::testing::AssertionResult ShowsAt(TPoint at, const pixelart::Picture& expected,
                                       const pixelart::Legend& legend = {}) const {
        return pixelart::Matches(Pixels(), {FOrigin.X + at.X, FOrigin.Y + at.Y}, expected, legend);
    }

    TWinControl* FForm = nullptr;
    TPoint FOrigin;
    ProbeTrackBar* FBar = nullptr;
};

// Pixels of `after` that differ from `before` and lie outside every rectangle of `allowed`.
inline std::vector<TPoint> ChangedOutside(const platform::Surface& before,
                                          const platform::Surface& after,
                                          std::initializer_list<TRect> allowed) {
    std::vector<TPoint> outside;
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x) {
            if (before.At(x, y) == after.At(x, y)) continue;
            bool inside = false;
            for (const TRect& r : allowed)
                inside = inside || r.Contains(x, y);
            if (!inside) outside.push_back({x, y});
        }
    return outside;
}

// The number of pixels in which two surfaces of equal size differ.
inline int DifferingPixels(const platform::Surface& a, const platform::Surface& b) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            n += a.At(x, y) != b.At(x, y);
    return n;
}
