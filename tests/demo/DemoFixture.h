#pragma once
// Acceptance tests of the demonstration program: the program's own forms, created as its start
// creates them, on a headless screen, driven by injected input.
//
// Each test starts the program afresh: a new headless screen, a new application object (the
// old one frees its forms), Initialize, CreateForm(Form1), CreateForm(AboutBox). The forms'
// modal loops are driven by a script of steps: each step runs when the loop that is running
// (the program's own or the About box's) has nothing left to do, so a step sees the effects of
// the input queued by the steps before it. A loop that stays idle after the last step is ended
// from outside, so no test can hang.
#include "common/PixelArt.h"
#include "demo/AbtTrack.h"
#include "demo/TrackT1.h"
#include "platform/controls/Desktop.h"
#include "platform/forms/Application.h"
#include "platform/forms/FormReader.h"
#include "platform/graphics/Resources.h"
#include "platform/screen/HeadlessScreen.h"
#include "trackbar/VexoTrack.h"
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const TRect& r, std::ostream* os) {
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
inline void PrintTo(const TPoint& p, std::ostream* os) {
    *os << "(" << p.X << ", " << p.Y << ")";
}

namespace demotest {

// Reads the trackbar's derived geometry, which it hands on to descendants only.
struct TrackBarFields : TVexoTrackBar {
    static TRect TrackRectOf(const TVexoTrackBar& t) { return (t.*(&TrackBarFields::TrackRect))(); }
    static TRect ThumbRectOf(const TVexoTrackBar& t) { return (t.*(&TrackBarFields::ThumbRect))(); }
    static int TravelOf(const TVexoTrackBar& t) { return (t.*(&TrackBarFields::Travel))(); }
    static int MarginOf(const TVexoTrackBar& t) { return (t.*(&TrackBarFields::Margin))(); }
    static int ThumbOffsetOf(const TVexoTrackBar& t) {
        return (t.*(&TrackBarFields::ThumbOffset))();
    }
};

// Steps run one per idle turn of whichever message loop is running.
class IdleScript {
  public:
    using Step = std::function<void()>;
    static constexpr int SpareIdleLimit = 40;

    void Start(std::vector<Step> steps) {
        FSteps = std::move(steps);
        FNext = 0;
        FSpareIdles = 0;
        FEndedFromOutside = false;
    }
    void OnIdle() {
        if (FNext < FSteps.size()) {
            const Step step = FSteps[FNext++];
            step();
            return;
        }
        if (++FSpareIdles > SpareIdleLimit && !FEndedFromOutside) {
            FEndedFromOutside = true;
            Application->Terminate(); // ends a modal showing and the program's loop
        }
    }
    bool Finished() const { return FNext == FSteps.size(); }
    std::size_t StepsRun() const { return FNext; }
    int SpareIdles() const { return FSpareIdles; }
    // The loops were still running, idle, long after the last step.
    bool EndedFromOutside() const { return FEndedFromOutside; }

  private:
    std::vector<Step> FSteps;
    std::size_t FNext = 0;
    int FSpareIdles = 0;
    bool FEndedFromOutside = false;
};

// The text of a stored form description ("TFORM1").
inline std::string StoredDescription(const std::string& name) {
    const platform::ResourceEntry& entry =
        platform::RequireResource(name, platform::ResourceKind::RawData);
    return {reinterpret_cast<const char*>(entry.Data), entry.Size};
}

inline void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

using FormPtr = Owned<TForm>;

// A plain form read from `text`, a description of the main form whose root names TForm as its
// class; the form publishes the main form's two handlers, which do nothing here.
inline FormPtr ReadIntoPlainForm(const std::string& text, const std::string& source) {
    FormPtr form = CreateOwned<TForm>(nullptr);
    form->PublishMethod("Button1Click", TNotifyEvent([](TObject*) {}));
    form->PublishMethod("BitBtn1Click", TNotifyEvent([](TObject*) {}));
    platform::ReadComponentText(*form, text, source);
    return form;
}

// The main form's stored description, its root renamed to TForm.
inline std::string MainFormTextForPlainForm() {
    std::string text = StoredDescription("TFORM1");
    ReplaceAll(text, "object Form1: TForm1", "object Form1: TForm");
    return text;
}

class DemoProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSysColors();
        auto owned =
            std::make_unique<platform::HeadlessScreen>(1024 * FScale, 768 * FScale, FScale);
        FScreen = owned.get();
        Desktop().SetScreen(std::move(owned));
        // The application object keeps its main form and its terminated flag for good, so
        // every test gets a new one.
        ReplaceApplication();
        Application->Initialize();
        Application->SetOnException(
            [this](const std::exception& e) { FErrors.push_back(e.what()); });
        Application->SetOnIdle([this](TObject*, bool& done) {
            done = false; // the script's next step comes at the next idle moment
            FScript.OnIdle();
        });
        Application->CreateForm(Form1);
        Application->CreateForm(AboutBox);
    }

    void TearDown() override {
        EXPECT_THAT(FErrors, ::testing::IsEmpty()) << "errors reported by the message loop";
        ReplaceApplication(); // frees the forms it owns
        Form1 = nullptr;
        AboutBox = nullptr;
        Desktop().SetOnException(nullptr);
        ResetSysColors();
    }

    static platform::Desktop& Desktop() { return platform::Desktop::Instance(); }
    platform::HeadlessScreen& Screen() const { return *FScreen; }

    platform::WindowId MainWindow() const { return Form1->WindowHandle(); }
    platform::WindowId AboutWindow() const { return AboutBox->WindowHandle(); }
    const platform::Surface& MainPixels() const { return *Form1->WindowSurface(); }
    const platform::Surface& AboutPixels() const { return *AboutBox->WindowSurface(); }

    // The main form shown and painted, as the program's loop shows it first.
    void ShowMainForm() {
        Form1->Show();
        Settle();
    }
    // Handles what is queued (a modal showing opened meanwhile runs the script).
    void Settle() { Application->ProcessMessages(); }

    // Runs `steps` through the message loops, the program's loop being played by this call:
    // returns once every step has run and the loops are idle again.
    void Drive(std::vector<IdleScript::Step> steps) {
        FScript.Start(std::move(steps));
        for (int turn = 0; turn < 1000 && !Application->Terminated(); ++turn) {
            Application->HandleMessage(0);
            if (FScript.Finished() && FScript.SpareIdles() > 0) break;
        }
        Settle();
        EXPECT_TRUE(FScript.Finished()) << "only " << FScript.StepsRun() << " steps ran";
        EXPECT_FALSE(FScript.EndedFromOutside()) << "a loop stayed idle after the last step";
    }

    // Runs the program's own loop (Application->Run) with `steps`; returns whether the program
    // ended by itself rather than being ended from outside after the steps.
    bool RunProgram(std::vector<IdleScript::Step> steps = {}) {
        FScript.Start(std::move(steps));
        Application->Run();
        EXPECT_TRUE(FScript.Finished()) << "only " << FScript.StepsRun() << " steps ran";
        return !FScript.EndedFromOutside();
    }

    // Input as a keyboard gives it: the key going down, the character it types, the key coming
    // up again. `ch` 0: a key that types nothing.
    void Keystroke(platform::WindowId window, int key, char32_t ch = 0, std::uint32_t shift = 0) {
        Screen().KeyDown(window, key, shift);
        if (ch) Screen().TypeChar(window, ch, shift);
        Screen().KeyUp(window, key, shift);
    }
    void PressTab(platform::WindowId window, std::uint32_t shift = 0) {
        Keystroke(window, VK_TAB, U'\t', shift);
    }
    void PressEnter(platform::WindowId window) { Keystroke(window, VK_RETURN, U'\r'); }
    void PressEscape(platform::WindowId window) { Keystroke(window, VK_ESCAPE, 0x1B); }
    void PressSpace(platform::WindowId window) { Keystroke(window, VK_SPACE, U' '); }

    // A left click on the middle of a control, at the device pixel where that logical pixel
    // begins.
    void ClickOn(const TControl& control) {
        const TPoint at = control.ClientToWindow({control.Width() / 2, control.Height() / 2});
        Screen().Click(control.TopLevel()->WindowHandle(), platform::MouseButtonId::Left,
                       at.X * FScale, at.Y * FScale);
    }
    void ClickAbout() { ClickOn(*Form1->Button1); }

    // The control of the main form whose window has the keyboard focus now.
    static TWinControl* FocusedControl(TWinControl* form) {
        TWinControl* active = form->ActiveControl();
        return active && active->Focused() ? active : nullptr;
    }

    std::vector<TVexoTrackBar*> TrackBars() const {
        return {Form1->VexoTrackBar1, Form1->VexoTrackBar2, Form1->VexoTrackBar3,
                Form1->VexoTrackBar4, Form1->VexoTrackBar5};
    }

    std::vector<std::string> FErrors;

  protected:
    int FScale = 1; // the screen's factor, set before SetUp

  private:
    platform::HeadlessScreen* FScreen = nullptr;
    IdleScript FScript;
};

// A copy of a surface's pixels, to compare a later state with.
struct Snapshot {
    explicit Snapshot(const platform::Surface& s)
        : Width(s.Width()), Height(s.Height()), Pixels(s.Pixels()) {}
    int Width, Height;
    std::vector<Pixel> Pixels;
    Pixel At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// Every pixel of `now` outside `allowed` (window coordinates) as it was in `before`; lists
// the first differences.
inline ::testing::AssertionResult SameOutside(const Snapshot& before, const platform::Surface& now,
                                              const std::vector<TRect>& allowed) {
    if (before.Width != now.Width() || before.Height != now.Height())
        return ::testing::AssertionFailure() << "the surface changed size";
    int differing = 0;
    std::string details;
    for (int y = 0; y < now.Height(); ++y)
        for (int x = 0; x < now.Width(); ++x) {
            bool inside = false;
            for (const TRect& r : allowed)
                inside = inside || r.Contains(x, y);
            if (inside || before.At(x, y) == now.At(x, y)) continue;
            if (++differing <= 8)
                details += "  (" + std::to_string(x) + ", " + std::to_string(y) +
                           "): " + pixelart::Hex(before.At(x, y)) + " became " +
                           pixelart::Hex(now.At(x, y)) + "\n";
        }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixel(s) changed outside the allowed areas\n"
           << details;
}

// The bounding box (window coordinates) of the pixels in `area` that differ from `background`.
inline TRect InkBounds(const platform::Surface& s, const TRect& area, Pixel background) {
    TRect box;
    bool any = false;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x) {
            if (s.At(x, y) == background) continue;
            box = any ? box.Union({x, y, x + 1, y + 1}) : TRect{x, y, x + 1, y + 1};
            any = true;
        }
    return box;
}

} // namespace demotest
