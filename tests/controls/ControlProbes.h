#pragma once
// Fixtures of the controls tests: a desktop on a headless screen, and probe controls that
// record the hooks and messages they receive.
#include "common/PixelArt.h"
#include "platform/controls/Control.h"
#include "platform/controls/Desktop.h"
#include "platform/screen/HeadlessScreen.h"
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace probes {

using Log = std::vector<std::string>;

inline std::string Describe(TMouseButton b) {
    return b == mbLeft ? "L" : b == mbRight ? "R" : "M";
}

// A windowed control that records its hooks into a shared log, prefixed with its name.
class Probe : public TCustomControl {
  public:
    explicit Probe(TComponent* owner) : TCustomControl(owner) {}

    Log* log = nullptr;
    std::intptr_t dialogCode = 0;
    // Drawn by Paint on the control's canvas.
    std::function<void(TCanvas&)> painter;
    // Answers CM_DIALOGKEY for this key and CM_DIALOGCHAR for this character (0: none).
    std::uintptr_t dialogKey = 0;
    char32_t mnemonic = 0;
    int paints = 0;
    TRect lastPaintClip;

    void Note(const std::string& what) {
        if (log) log->push_back(Name() + ":" + what);
    }

    using TWinControl::CMDialogKey;

  protected:
    void Paint() override {
        ++paints;
        lastPaintClip = Canvas().ClipRect();
        if (painter) painter(Canvas());
    }
    void WMSize(TMessage& m) override {
        TCustomControl::WMSize(m);
        // The size the message carries, and the control's own when it differs.
        const auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
        const std::string carried = size(SizeWidth(m.LParam), SizeHeight(m.LParam));
        const std::string own = size(Width(), Height());
        Note("WMSize " + carried + (carried == own ? "" : " but the control is " + own));
    }
    void WMGetDlgCode(TMessage& m) override {
        TCustomControl::WMGetDlgCode(m);
        m.Result = dialogCode;
    }
    void CMEnabledNotify(TMessage& m) override {
        TCustomControl::CMEnabledNotify(m);
        Note(Enabled() ? "Enabled" : "Disabled");
    }
    void CMCtl3DNotify(TMessage& m) override {
        TCustomControl::CMCtl3DNotify(m);
        Note(Ctl3D() ? "Ctl3D on" : "Ctl3D off");
    }
    void CMDialogKey(TMessage& m) override {
        if (dialogKey && m.WParam == dialogKey) {
            Note("DialogKey " + std::to_string(m.WParam));
            m.Result = 1;
            return;
        }
        TCustomControl::CMDialogKey(m);
    }
    void CMDialogChar(TMessage& m) override {
        if (mnemonic && static_cast<char32_t>(m.WParam) == mnemonic) {
            Note(std::string("Mnemonic ") + static_cast<char>(m.WParam));
            m.Result = 1;
            return;
        }
        TCustomControl::CMDialogChar(m);
    }
    void WMSetFocus(TMessage& m) override {
        TCustomControl::WMSetFocus(m);
        Note("SetFocus");
    }
    void WMKillFocus(TMessage& m) override {
        TCustomControl::WMKillFocus(m);
        Note("KillFocus");
    }

  public:
    void KeyDown(std::uint16_t& key, TShiftState shift) override {
        TCustomControl::KeyDown(key, shift);
        Note("KeyDown " + std::to_string(key));
    }
    void KeyPress(char32_t& key) override {
        TCustomControl::KeyPress(key);
        Note(std::string("KeyPress ") + static_cast<char>(key));
    }
    void DoEnter() override {
        TCustomControl::DoEnter();
        Note("Enter");
    }
    void DoExit() override {
        TCustomControl::DoExit();
        Note("Exit");
    }
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
        TCustomControl::MouseDown(b, s, x, y);
        Note("Down " + Describe(b) + (s.Contains(ssDouble) ? " double " : " ") + std::to_string(x) +
             "," + std::to_string(y));
    }
    void MouseMove(TShiftState s, int x, int y) override {
        TCustomControl::MouseMove(s, x, y);
        Note("Move " + std::to_string(x) + "," + std::to_string(y));
    }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
        TCustomControl::MouseUp(b, s, x, y);
        Note("Up " + Describe(b) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void Click() override {
        TCustomControl::Click();
        Note("Click");
    }
    void DblClick() override {
        TCustomControl::DblClick();
        Note("DblClick");
    }
};

// A windowless control; it paints with `painter` like a Probe.
class GraphicProbe : public TGraphicControl {
  public:
    explicit GraphicProbe(TComponent* owner) : TGraphicControl(owner) {}
    std::function<void(TCanvas&)> painter;
    int paints = 0;

  protected:
    void Paint() override {
        ++paints;
        if (painter) painter(Canvas());
    }
};

// A desktop on a fresh headless screen, with one top-level form.
class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<platform::HeadlessScreen>();
        screen = owned.get();
        desktop().SetScreen(std::move(owned));
        desktop().SetOnException([this](const std::exception& e) { errors.push_back(e.what()); });
    }
    void TearDown() override {
        Free(form);
        desktop().SetOnException(nullptr);
        EXPECT_THAT(errors, ::testing::IsEmpty());
    }

    static platform::Desktop& desktop() { return platform::Desktop::Instance(); }

    // The form (a Probe named "Form", so its hooks are recorded too), unshown until Open.
    Probe* MakeForm(int width, int height, TColor color = clWhite) {
        form = Create<Probe>(nullptr);
        form->SetName("Form");
        form->log = &log;
        form->SetBounds(0, 0, width, height);
        form->SetColor(color);
        return form;
    }
    template <class T = Probe>
    T* Add(const std::string& name, TRect bounds, TWinControl* parent = nullptr) {
        T* c = Create<T>(form);
        c->SetName(name);
        if constexpr (std::is_base_of_v<Probe, T>) c->log = &log;
        c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        c->SetParent(parent ? parent : form);
        return c;
    }
    void Open() {
        form->CreateWindowHandle({.caption = "Test"});
        Run();
    }
    void Run() { desktop().RunUntilIdle(); }
    platform::WindowId Window() const { return form->WindowHandle(); }
    const platform::Surface& Painted() const { return *form->WindowSurface(); }
    // What reached the screen, as a surface.
    platform::Surface Presented() const {
        const auto& w = screen->Window(Window());
        platform::Surface s(w.clientWidth, w.clientHeight);
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                s.At(x, y) = screen->PixelAt(Window(), x, y);
        return s;
    }

    platform::HeadlessScreen* screen = nullptr;
    Probe* form = nullptr;
    Log log;
    std::vector<std::string> errors;
};

} // namespace probes
