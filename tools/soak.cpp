// soak: the demonstration program's forms on the headless screen under a long stream of random
// input - keys, Tab and Shift+Tab, mouse presses, moves and releases anywhere, resizes of the
// main window, the About box opened and closed - to show that nothing breaks and that memory
// stays flat.
//
//   soak [EVENTS [SEED]]      default 1000000 events, seed 1
//
// Every 10^4 events it checks the program's invariants (every trackbar's Position within its
// range, no thumb tracking without the left button, the forms keep their components, the main
// form visible, the About box shown only modally, the main window's pixels those of a full
// repaint, no error reported by the message loop); every 10^5 events it prints the resident
// memory. It ends non-zero when an invariant breaks or when resident memory at the end exceeds
// the figure after the first 10^5 events by more than 4 MiB.
#include "demo/AbtTrack.h"
#include "demo/TrackT1.h"
#include "platform/controls/Desktop.h"
#include "platform/forms/Application.h"
#include "platform/screen/HeadlessScreen.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr long CheckEvery = 10000;
constexpr long ReportEvery = 100000;
constexpr long AllowedGrowthKiB = 4096;

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

class Soak {
  public:
    Soak(long events, unsigned seed) : FEvents(events), FRandom(seed) {}

    int Run() {
        const auto started = std::chrono::steady_clock::now();
        StartProgram();
        while (FSent < FEvents && FFailures.empty()) {
            Application->Run(); // returns when the program ends (Close, C, the title bar)
            if (FSent < FEvents && FFailures.empty()) {
                ++FRestarts;
                StartProgram();
            }
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("soak: %ld events in %.1f s, %ld program restarts, %ld About box showings\n",
                    FSent, seconds, FRestarts, FAboutShowings);
        for (const std::string& f : FFailures)
            std::printf("soak: FAILED: %s\n", f.c_str());
        if (FFirstReportKiB > 0 && FLastReportKiB - FFirstReportKiB > AllowedGrowthKiB) {
            std::printf("soak: FAILED: resident memory grew from %ld KiB to %ld KiB\n",
                        FFirstReportKiB, FLastReportKiB);
            return EXIT_FAILURE;
        }
        return FFailures.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
    }

  private:
    platform::HeadlessScreen& Screen() { return *FScreen; }

    // As the program starts: a new application, its two forms, the main form shown.
    void StartProgram() {
        auto owned = std::make_unique<platform::HeadlessScreen>(1024, 768);
        FScreen = owned.get();
        platform::Desktop::Instance().SetScreen(std::move(owned));
        ReplaceApplication();
        Form1 = nullptr;
        AboutBox = nullptr;
        Application->Initialize();
        Application->SetOnException([this](const std::exception& e) {
            FFailures.push_back(std::string("the message loop reported: ") + e.what());
        });
        Application->SetOnIdle([this](TObject*, bool& done) {
            done = false; // the next burst follows at once
            Idle();
        });
        Application->CreateForm(Form1);
        Application->CreateForm(AboutBox);
        FMainComponents = Form1->ComponentCount();
        FAboutComponents = AboutBox->ComponentCount();
    }

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FRandom); }

    // One turn of whichever loop runs (the program's or the About box's): a few events.
    void Idle() {
        if ((FSent >= FEvents && !FCheckDue && !FReportDue) || !FFailures.empty()) {
            Application->Terminate();
            return;
        }
        // The checks run here, where everything sent before has been handled and painted.
        if (FCheckDue) Check();
        if (FReportDue) Report();
        FCheckDue = FReportDue = false;
        const int burst = 1 + Below(8);
        for (int i = 0; i < burst && FSent < FEvents; ++i) {
            SendOne();
            ++FSent;
            FCheckDue = FCheckDue || FSent % CheckEvery == 0;
            FReportDue = FReportDue || FSent % ReportEvery == 0;
        }
        // Input to a window that is disabled is dropped: keep the loop from waiting for none.
        if (Screen().PendingEvents() == 0) Screen().RequestExpose(Target()->WindowHandle());
    }

    TForm* Target() const { return AboutBox->Visible() ? static_cast<TForm*>(AboutBox) : Form1; }

    void SendOne() {
        TForm* target = Target();
        const platform::WindowId window = target->WindowHandle();
        const int width = target->ClientWidth(), height = target->ClientHeight();
        const int x = Below(width + 80) - 40, y = Below(height + 80) - 40;
        const int kind = Below(100);
        if (kind < 30) {
            // Keys with the character they type (0: none). Not C, the Close button's mnemonic.
            static constexpr std::pair<int, char32_t> keys[] = {
                {VK_LEFT, 0},      {VK_RIGHT, 0}, {VK_UP, 0},  {VK_DOWN, 0},     {VK_PRIOR, 0},
                {VK_NEXT, 0},      {VK_HOME, 0},  {VK_END, 0}, {VK_SPACE, U' '}, {VK_RETURN, U'\r'},
                {VK_ESCAPE, 0x1B}, {'A', U'a'},   {'X', U'x'}, {'1', U'1'}};
            const auto [key, ch] = keys[Below(static_cast<int>(std::size(keys)))];
            Screen().KeyDown(window, key);
            if (ch) Screen().TypeChar(window, ch);
            Screen().KeyUp(window, key);
        } else if (kind < 40) {
            const std::uint32_t shift = Below(2) ? std::uint32_t{platform::sbShiftKey} : 0u;
            Screen().KeyDown(window, VK_TAB, shift);
            Screen().TypeChar(window, U'\t', shift);
            Screen().KeyUp(window, VK_TAB, shift);
        } else if (kind < 55) {
            Screen().MouseDown(window, Button(), x, y);
        } else if (kind < 80) {
            Screen().MouseMove(window, x, y);
        } else if (kind < 95) {
            Screen().MouseUp(window, Button(), x, y);
        } else if (kind < 98) {
            if (target == Form1) Screen().UserResize(window, Below(700), Below(500));
        } else if (target == Form1) {
            // The About button, which shows the box modally.
            const TPoint at = Form1->Button1->ClientToWindow({10, 10});
            Screen().Click(window, platform::MouseButtonId::Left, at.X, at.Y);
            ++FAboutShowings;
        } else {
            Screen().RequestClose(window);
        }
    }

    platform::MouseButtonId Button() {
        const int b = Below(10);
        return b < 8   ? platform::MouseButtonId::Left
               : b < 9 ? platform::MouseButtonId::Right
                       : platform::MouseButtonId::Middle;
    }

    void Fail(const std::string& what) {
        FFailures.push_back("after " + std::to_string(FSent) + " events: " + what);
    }

    void Check() {
        for (TVexoTrackBar* bar : {Form1->VexoTrackBar1, Form1->VexoTrackBar2, Form1->VexoTrackBar3,
                                   Form1->VexoTrackBar4, Form1->VexoTrackBar5}) {
            if (bar->Position() < bar->Min() || bar->Position() > bar->Max())
                Fail(bar->Name() + " at " + std::to_string(bar->Position()) + " outside its range");
            if (bar->Tracking() && !(Screen().ButtonsHeld() & platform::sbLeftButton))
                Fail(bar->Name() + " tracks with the left button up");
        }
        if (Form1->VexoTrackBar2->Position() != 5) Fail("the disabled VexoTrackBar2 moved");
        if (Form1->ComponentCount() != FMainComponents ||
            AboutBox->ComponentCount() != FAboutComponents)
            Fail("a form lost or gained components");
        if (!Form1->Visible()) Fail("the main form is hidden");
        if (AboutBox->Visible() && !AboutBox->Modal())
            Fail("the About box is shown without being modal");
        // What the shortcuts drew equals a full repaint.
        const std::vector<Pixel> drawn = Form1->WindowSurface()->Pixels();
        Form1->Invalidate();
        Application->ProcessMessages();
        const platform::Surface& full = *Form1->WindowSurface();
        if (drawn != full.Pixels()) {
            std::size_t differing = 0, first = 0;
            for (std::size_t i = drawn.size(); i-- > 0;)
                if (drawn[i] != full.Pixels()[i]) ++differing, first = i;
            const auto width = static_cast<std::size_t>(full.Width());
            Fail("the main window differs from a full repaint in " + std::to_string(differing) +
                 " pixels, the first at (" + std::to_string(first % width) + ", " +
                 std::to_string(first / width) + ")");
        }
    }

    void Report() {
        FLastReportKiB = ResidentKiB();
        if (FFirstReportKiB < 0) FFirstReportKiB = FLastReportKiB;
        std::printf("soak: %8ld events  resident %ld KiB\n", FSent, FLastReportKiB);
        std::fflush(stdout);
    }

    long FEvents;
    std::mt19937 FRandom;
    platform::HeadlessScreen* FScreen = nullptr;
    long FSent = 0;
    long FRestarts = 0;
    long FAboutShowings = 0;
    int FMainComponents = 0;
    int FAboutComponents = 0;
    bool FCheckDue = false;
    bool FReportDue = false;
    long FFirstReportKiB = -1;
    long FLastReportKiB = -1;
    std::vector<std::string> FFailures;
};

} // namespace

int main(int argc, char** argv) {
    const long events = argc > 1 ? std::atol(argv[1]) : 1000000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1u;
    if (events <= 0) {
        std::cerr << "usage: soak [EVENTS [SEED]]" << std::endl;
        return 2;
    }
    return Soak(events, seed).Run();
}
