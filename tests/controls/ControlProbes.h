/*
 * Lets a test drive real controls on a screen held in memory and then check the hooks they ran and
 * the pixels they drew. DesktopTest installs the screen in SetUp, MakeForm creates the form, Add
 * fills it, and Open gives it a window and runs the desktop until idle; MakeForm has to come
 * before Add and Open. Probes run the inherited handler and then note the event in a log shared
 * with the fixture, so entries of different controls stand in the order they happened. TearDown
 * frees the form and fails the test if the desktop reported an exception.
 */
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

// Any button other than left or right is written as M.
inline std::string Describe(TMouseButton b) {
    return b == mbLeft ? "L" : b == mbRight ? "R" : "M";
}

// A windowed control that records its hooks into a shared log, prefixed with its name.
class Probe : public TCustomControl {
  public:
    explicit Probe(TComponent* owner) : TCustomControl(owner) {}

    // Not owned, and nothing is recorded while it is null. The type is qualified because the
    // member has the same name as the alias.
    probes::Log* Log = nullptr;
    // Replaces whatever the inherited WMGetDlgCode answered, even when left at 0.
    std::intptr_t DialogCode = 0;
    // Drawn by Paint on the control's canvas.
    std::function<void(TCanvas&)> Painter;
    // Answers CM_DIALOGKEY for this key and CM_DIALOGCHAR for this character (0: none).
    std::uintptr_t DialogKey = 0;
    char32_t Mnemonic = 0;
    int Paints = 0;
    TRect LastPaintClip;

    // Takes the name at the moment of the event, so a control should have its name and log before
    // anything worth recording happens to it.
    void Note(const std::string& what) {
        if (Log) Log->push_back(Name() + ":" + what);
    }

    using TWinControl::CMDialogKey;

  protected:
    // Counts and saves the clip before Painter runs, so a painter that changes the clip does not
    // affect what is recorded.
    void Paint() override {
        ++Paints;
        LastPaintClip = Canvas().ClipRect();
        if (Painter) Painter(Canvas());
    }
    // A message of 20x10 to a control of that size gives "WMSize 20x10"; if the control is 30x10
    // instead, " but the control is 30x10" follows.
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
        m.Result = DialogCode;
    }
    void CMEnabledNotify(TMessage& m) override {
        TCustomControl::CMEnabledNotify(m);
        Note(Enabled() ? "Enabled" : "Disabled");
    }
    // The inherited handler runs first and passes the change on to the children, so their entries
    // come before this one.
    void CMCtl3DNotify(TMessage& m) override {
        TCustomControl::CMCtl3DNotify(m);
        Note(Ctl3D() ? "Ctl3D on" : "Ctl3D off");
    }
    // On a match, Result 1 reports the key as handled and the inherited handler is skipped. Other
    // keys go on to it, as does each key while DialogKey is 0.
    void CMDialogKey(TMessage& m) override {
        if (DialogKey && m.WParam == DialogKey) {
            Note("DialogKey " + std::to_string(m.WParam));
            m.Result = 1;
            return;
        }
        TCustomControl::CMDialogKey(m);
    }
    void CMDialogChar(TMessage& m) override {
        // The comparison is exact, so case matters. The log narrows the character to a char, so
        // use ones that fit.
        if (Mnemonic && static_cast<char32_t>(m.WParam) == Mnemonic) {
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
    // The key is passed by reference and noted last, so the log shows the value the inherited
    // handler left in it.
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
    // A left press at 3,4 gives "Down L 3,4", and with ssDouble in the shift state "Down L double
    // 3,4".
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
    std::function<void(TCanvas&)> Painter;
    int Paints = 0;

  protected:
    void Paint() override {
        ++Paints;
        if (Painter) Painter(Canvas());
    }
};

// A desktop on a fresh headless screen, with one top-level form.
class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<platform::HeadlessScreen>();
        // Keeps a plain pointer for the tests before ownership moves to the desktop; it is valid
        // until another screen is set.
        FScreen = owned.get();
        Desktop().SetScreen(std::move(owned));
        // Collects the errors so that TearDown can fail the test on them, unless the test has
        // emptied the list.
        Desktop().SetOnException([this](const std::exception& e) { FErrors.push_back(e.what()); });
    }
    void TearDown() override {
        // The form goes while the handler is still in place. FForm is null here in a test that
        // never called MakeForm.
        Free(FForm);
        // The handler captures this fixture while the desktop is a shared instance that outlives
        // it, so it has to be removed.
        Desktop().SetOnException(nullptr);
        EXPECT_THAT(FErrors, ::testing::IsEmpty());
    }

    static platform::Desktop& Desktop() { return platform::Desktop::Instance(); }

    // The form (a Probe named "Form", so its hooks are recorded too), unshown until Open.
    Probe* MakeForm(int width, int height, TColor color = clWhite) {
        // Call this once per test: the form has no owner, and TearDown frees only the one FForm
        // points to.
        FForm = Create<Probe>(nullptr);
        FForm->SetName("Form");
        FForm->Log = &FLog;
        FForm->SetBounds(0, 0, width, height);
        FForm->SetColor(color);
        return FForm;
    }
    // The form owns the control even when another parent is given, so freeing the form frees
    // everything added. Name and log are set before bounds and parent, so hooks set off by placing
    // it are recorded.
    template <class T = Probe>
    T* Add(const std::string& name, TRect bounds, TWinControl* parent = nullptr) {
        T* c = Create<T>(FForm);
        c->SetName(name);
        // Classes such as GraphicProbe have no log, so the assignment is compiled for Probe and
        // its descendants only.
        if constexpr (std::is_base_of_v<Probe, T>) c->Log = &FLog;
        c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        c->SetParent(parent ? parent : FForm);
        return c;
    }
    void Open() {
        // Opening may leave entries in FLog, so clear it before checking later events.
        FForm->CreateWindowHandle({.Caption = "Test"});
        Run();
    }
    void Run() { Desktop().RunUntilIdle(); }
    platform::WindowId Window() const { return FForm->WindowHandle(); }
    // The form's own drawing surface, to compare with Presented; it needs the window that Open
    // creates.
    const platform::Surface& Painted() const { return *FForm->WindowSurface(); }
    // What reached the screen, as a surface.
    platform::Surface Presented() const {
        // The size comes from the screen's record of the window, not from the form, so a mismatch
        // between the two shows up.
        const auto& w = FScreen->Window(Window());
        platform::Surface s(w.ClientWidth, w.ClientHeight);
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                s.At(x, y) = FScreen->PixelAt(Window(), x, y);
        return s;
    }

    platform::HeadlessScreen* FScreen = nullptr;
    Probe* FForm = nullptr;
    Log FLog;
    std::vector<std::string> FErrors;
};

} // namespace probes
