#pragma once
// Fixtures of the standard controls' tests: a desktop on a fresh headless screen and a small
// top-level window that records what its buttons ask of it.
#include "common/PixelArt.h"
#include "platform/controls/Desktop.h"
#include "platform/screen/HeadlessScreen.h"
#include "platform/stdctrls/StdCtrls.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace stdtest {

// A top-level window that stands in for a form: it records modal results and close requests.
class HostWindow : public TWinControl, public IModalHost {
  public:
    // With the 3-D look, as a form has it.
    explicit HostWindow(TComponent* owner) : TWinControl(owner) { SetCtl3D(true); }
    void SetModalResult(TModalResult result) override { ModalResults.push_back(result); }
    void Close() override { ++Closes; }

    std::vector<TModalResult> ModalResults;
    int Closes = 0;
};

class StdControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSysColors();
        Desktop().SetScreen(platform::CreateHeadlessScreen());
        FHost = Create<HostWindow>(nullptr);
        FHost->SetBounds(0, 0, 200, 120);
    }
    void TearDown() override {
        Free(FHost);
        ResetSysColors();
    }

    static platform::Desktop& Desktop() { return platform::Desktop::Instance(); }
    static platform::HeadlessScreen& Screen() {
        return dynamic_cast<platform::HeadlessScreen&>(Desktop().GetScreen());
    }

    // Creates a control owned by and shown on `parent` (the host window by default).
    template <class T>
    T* Add(int left, int top, int width, int height, TWinControl* parent = nullptr) {
        T* c = Create<T>(FHost);
        c->SetParent(parent ? parent : FHost);
        c->SetBounds(left, top, width, height);
        return c;
    }

    // Gives the host its window and paints everything.
    void Show() {
        FHost->CreateWindowHandle({.Caption = "Test"});
        Desktop().RunUntilIdle();
    }
    void Run() { Desktop().RunUntilIdle(); }

    platform::WindowId Window() const { return FHost->WindowHandle(); }
    const platform::Surface& Pixels() const { return *FHost->WindowSurface(); }

    void PressKey(int key, std::uint32_t shift = 0) {
        Screen().PressKey(Window(), key, shift);
        Run();
    }
    void TypeChar(char32_t ch, std::uint32_t shift = 0) {
        Screen().TypeChar(Window(), ch, shift);
        Run();
    }
    void Click(int x, int y, std::uint32_t shift = 0) {
        Screen().Click(Window(), platform::MouseButtonId::Left, x, y, shift);
        Run();
    }

    // The control's area of the window, as letters.
    ::testing::AssertionResult Looks(const TControl& c, const pixelart::Picture& expected,
                                     const pixelart::Legend& legend = {}) const {
        const TPoint at = c.ClientToWindow({0, 0});
        return pixelart::Matches(Pixels(), at, expected, legend);
    }

    HostWindow* FHost = nullptr;
};

} // namespace stdtest
