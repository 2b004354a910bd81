// The trackbar driven by a byte sequence: each step is a writer call with an extreme or raw
// value (range, position, steps, sizes, every style, orientation, colours, Enabled, Ctl3D,
// SetBounds), a key, a mouse press, move or release anywhere in the Integer range, or a change
// of the user-drawn events. The control sits on a small form on the headless screen, and after
// every step the form is painted.
//
// Checked after every step:
// - SetMin, SetMax and SetPosition leave Position exactly as their rules say.
// - Position lies within Min..Max whenever Min <= Max, with one allowed exception: SetMin and
//   SetMax compare the new end with Position only, so while the range is inverted (Min > Max)
//   Position may be left anywhere, e.g. Max 10, SetMin(100) (Position 100), SetMin(-2147483648)
//   leaves Position 100 outside -2147483648..10. That lasts until a step changes Position
//   while Min <= Max, which clamps it into the range.
// - Tracking is false whenever the left button is not held.
// - The pixels after the step equal those of a full repaint of the form: every shortcut (a
//   thumb move, a skipped tick, the focus outline redrawn in part, a partial invalidation)
//   leaves what the full path draws. The user-drawn events keep to what a move can restore.
// - Nothing raises: the writers, keys and mouse report no errors.
#include "fuzz/FuzzSupport.h"
#include "platform/controls/Messages.h"
#include "platform/forms/Form.h"
#include "trackbar/VexoTrack.h"
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

namespace {

constexpr int MaxSteps = 64;

struct Host {
    platform::HeadlessScreen* Screen = nullptr;
    TForm* Form = nullptr;
};

// One small form, shown once; each input gets a fresh trackbar on it.
Host& Started() {
    static Host host = [] {
        Host h;
        h.Screen = &fuzz::StartHeadlessApplication(320, 240);
        h.Form = Create<TForm>(Application);
        h.Form->SetBorderStyle(bsNone);
        h.Form->SetBounds(10, 10, 96, 64);
        h.Form->Show();
        Application->ProcessMessages();
        return h;
    }();
    return host;
}

int ExtremeInt(FuzzedDataProvider& in) {
    static constexpr int table[] = {INT_MIN, INT_MIN + 1, -65536, -1,  0,     1,           2,
                                    3,       10,          20,     100, 65536, INT_MAX - 1, INT_MAX};
    const std::uint8_t pick = in.ConsumeIntegral<std::uint8_t>();
    if (pick < 2 * std::size(table)) return table[pick % std::size(table)];
    if (pick < 224) return in.ConsumeIntegralInRange<int>(-300, 300);
    return in.ConsumeIntegral<int>();
}

// Where `now` first differs from `before`, with both colours; empty when they are equal.
std::string FirstDifference(const std::vector<Pixel>& before, const platform::Surface& now) {
    const std::vector<Pixel>& after = now.Pixels();
    int count = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i] && count++ == 0) first = i;
    if (count == 0) return {};
    char text[160];
    std::snprintf(text, sizeof text,
                  "%d pixels, the first at (%d,%d): $%06X where a full repaint draws $%06X", count,
                  static_cast<int>(first % now.Width()), static_cast<int>(first / now.Width()),
                  static_cast<unsigned>(before[first] & 0xFFFFFF),
                  static_cast<unsigned>(after[first] & 0xFFFFFF));
    return text;
}

class Driver {
  public:
    Driver(Host& host, FuzzedDataProvider& in) : FHost(host), FIn(in) {
        FBar = CreateOwned<TVexoTrackBar>(host.Form);
        FBar->SetParent(host.Form);
        FBar->SetBounds(4, 4, 80, 40);
        Settle();
    }
    ~Driver() {
        // Leave no button held for the next input.
        const std::uint32_t held = FHost.Screen->ButtonsHeld();
        for (auto [bit, button] :
             {std::pair{platform::sbLeftButton, platform::MouseButtonId::Left},
              std::pair{platform::sbRightButton, platform::MouseButtonId::Right},
              std::pair{platform::sbMiddleButton, platform::MouseButtonId::Middle}})
            if (held & bit) FHost.Screen->MouseUp(Window(), button, 0, 0);
        FBar.reset();
        Application->ProcessMessages();
    }

    // With VEXO_FUZZ_STEPS set, each step is printed with the milliseconds it took, to find
    // what makes an input slow.
    void Run() {
        static const bool printSteps = std::getenv("VEXO_FUZZ_STEPS") != nullptr;
        for (int step = 0; step < MaxSteps && FIn.remaining_bytes() > 0; ++step) {
            const auto start = std::chrono::steady_clock::now();
            Step();
            Settle();
            Check();
            if (printSteps)
                std::fprintf(
                    stderr, "%6lld ms  %s\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - start)
                                               .count()),
                    FSteps.back().c_str());
        }
    }

    // The steps so far, one a line, for a fault report.
    std::string Steps() const {
        std::string text;
        for (const std::string& step : FSteps)
            text += "  " + step + "\n";
        return text;
    }

  private:
    platform::WindowId Window() const { return FHost.Form->WindowHandle(); }

    void Settle() { Application->ProcessMessages(); }

    void Step() {
        const int before = FBar->Position();
        auto note = [this](std::string what) { FSteps.push_back(std::move(what)); };
        auto str = [](long long value) { return std::to_string(value); };
        const int kind = FIn.ConsumeIntegralInRange<int>(0, 24);
        switch (kind) {
        case 0: {
            const int v = ExtremeInt(FIn);
            note("SetMin(" + str(v) + ")");
            const bool same = v == FBar->Min(); // a writer given the value it holds does nothing
            FBar->SetMin(v);
            Expect(!same && v > before ? v : before, "SetMin");
            break;
        }
        case 1: {
            const int v = ExtremeInt(FIn);
            note("SetMax(" + str(v) + ")");
            const bool same = v == FBar->Max();
            FBar->SetMax(v);
            Expect(!same && v < before ? v : before, "SetMax");
            break;
        }
        case 2: {
            const int v = ExtremeInt(FIn);
            note("SetPosition(" + str(v) + ")");
            FBar->SetPosition(v);
            const int clamped = v > FBar->Max() ? FBar->Max() : v < FBar->Min() ? FBar->Min() : v;
            Expect(v == before ? before : clamped, "SetPosition");
            break;
        }
        case 3: {
            const int v = ExtremeInt(FIn);
            note("SetSmallChange(" + str(v) + ")");
            FBar->SetSmallChange(v);
            break;
        }
        case 4: {
            const int v = ExtremeInt(FIn);
            note("SetLargeChange(" + str(v) + ")");
            FBar->SetLargeChange(v);
            break;
        }
        case 5: {
            const int v = ExtremeInt(FIn);
            note("SetTickInterval(" + str(v) + ")");
            FBar->SetTickInterval(v);
            break;
        }
        case 6: {
            const int v = ExtremeInt(FIn);
            note("SetThumbSize(" + str(v) + ")");
            FBar->SetThumbSize(v);
            break;
        }
        case 7: {
            const int v = ExtremeInt(FIn);
            note("SetTickSize(" + str(v) + ")");
            FBar->SetTickSize(v);
            break;
        }
        case 8: {
            const int v = ExtremeInt(FIn);
            note("SetTrackSize(" + str(v) + ")");
            FBar->SetTrackSize(v);
            break;
        }
        case 9: {
            const int v = FIn.ConsumeIntegralInRange<int>(0, 6);
            note("SetThumbStyle(" + str(v) + ")");
            FBar->SetThumbStyle(static_cast<TThumbStyle>(v));
            break;
        }
        case 10: {
            const int v = FIn.ConsumeIntegralInRange<int>(0, 3);
            note("SetTrackStyle(" + str(v) + ")");
            FBar->SetTrackStyle(static_cast<TTrackStyle>(v));
            break;
        }
        case 11: {
            const int v = FIn.ConsumeIntegralInRange<int>(0, 4);
            note("SetTickStyle(" + str(v) + ")");
            FBar->SetTickStyle(static_cast<TTickStyle>(v));
            break;
        }
        case 12: {
            const int v = FIn.ConsumeIntegralInRange<int>(0, 2);
            note("SetTickOrientation(" + str(v) + ")");
            FBar->SetTickOrientation(static_cast<TTickOrientation>(v));
            break;
        }
        case 13: {
            const int v = FIn.ConsumeIntegralInRange<int>(0, 1);
            note("SetOrientation(" + str(v) + ")");
            FBar->SetOrientation(static_cast<TOrientation>(v));
            break;
        }
        case 14: {
            const int v = FIn.ConsumeBool();
            note("SetEnabled(" + str(v) + ")");
            FBar->SetEnabled(v);
            break;
        }
        case 15: {
            const int v = FIn.ConsumeBool();
            note("SetDitherThumb(" + str(v) + ")");
            FBar->SetDitherThumb(v);
            break;
        }
        case 16: {
            const int v = FIn.ConsumeBool();
            note("SetCtl3D(" + str(v) + ")");
            FBar->SetCtl3D(v);
            break;
        }
        case 17: {
            const TColor colour = FIn.ConsumeIntegral<std::uint32_t>();
            const int which = FIn.ConsumeIntegralInRange<int>(0, 2);
            note(std::string(which == 0   ? "SetTrackColor"
                             : which == 1 ? "SetThumbColor"
                                          : "SetTickColor") +
                 "(" + str(colour) + ")");
            switch (which) {
            case 0:
                FBar->SetTrackColor(colour);
                break;
            case 1:
                FBar->SetThumbColor(colour);
                break;
            default:
                FBar->SetTickColor(colour);
                break;
            }
            break;
        }
        case 18: {
            const int left = ExtremeInt(FIn), top = ExtremeInt(FIn);
            const int width = ExtremeInt(FIn), height = ExtremeInt(FIn);
            note("SetBounds(" + str(left) + ", " + str(top) + ", " + str(width) + ", " +
                 str(height) + ")");
            FBar->SetBounds(left, top, width, height);
            break;
        }
        case 19: {
            static constexpr int keys[] = {VK_LEFT, VK_RIGHT, VK_UP,  VK_DOWN, VK_PRIOR,
                                           VK_NEXT, VK_HOME,  VK_END, VK_TAB,  VK_SPACE};
            const int key = keys[FIn.ConsumeIntegralInRange<std::size_t>(0, std::size(keys) - 1)];
            const std::uint32_t shift = FIn.ConsumeBool() ? platform::sbShiftKey : 0;
            note("key " + str(key) + (shift ? " with Shift" : ""));
            FHost.Screen->KeyDown(Window(), key, shift);
            FHost.Screen->KeyUp(Window(), key, shift);
            break;
        }
        case 20:
        case 22: {
            const bool down = kind == 20;
            const platform::MouseButtonId button = Button();
            const int x = ExtremeInt(FIn), y = ExtremeInt(FIn);
            note(std::string(down ? "press " : "release ") + "button " +
                 str(static_cast<int>(button)) + " at " + str(x) + "," + str(y));
            if (down)
                FHost.Screen->MouseDown(Window(), button, x, y);
            else
                FHost.Screen->MouseUp(Window(), button, x, y);
            break;
        }
        case 21: {
            const int x = ExtremeInt(FIn), y = ExtremeInt(FIn);
            note("move to " + str(x) + "," + str(y));
            FHost.Screen->MouseMove(Window(), x, y);
            break;
        }
        case 23: {
            // The thumb's own place, so that a press grabs it.
            const TPoint corner = FBar->ThumbCorner(FBar->Position());
            const TPoint at = FBar->ClientToWindow(
                {std::min(corner.X, INT_MAX - 1) + 1, std::min(corner.Y, INT_MAX - 1) + 1});
            note("press button 0 on the thumb at " + str(at.X) + "," + str(at.Y));
            FHost.Screen->MouseDown(Window(), platform::MouseButtonId::Left, at.X, at.Y);
            break;
        }
        default:
            note(FBar->OnDrawTick() ? "user drawing off" : "user drawing on");
            ToggleUserDrawing();
            break;
        }
    }

    platform::MouseButtonId Button() {
        return static_cast<platform::MouseButtonId>(FIn.ConsumeIntegralInRange<int>(0, 2));
    }

    // The user-drawn styles draw through these: a mark at the place given.
    void ToggleUserDrawing() {
        if (FBar->OnDrawTick()) {
            FBar->SetOnDrawTrack(nullptr);
            FBar->SetOnDrawThumb(nullptr);
            FBar->SetOnDrawTick(nullptr);
        } else {
            // Pen and brush persist on the canvas from one paint to the next, so a handler that
            // did not choose them would draw with what the last paint left.
            FBar->SetOnDrawTrack([](TObject*, TCanvas& canvas) {
                canvas.Pen.SetColor(clNavy);
                canvas.Brush.SetStyle(bsSolid);
                canvas.Brush.SetColor(clYellow);
                canvas.Rectangle(2, 2, 9, 9);
            });
            // Inside the thumb's rectangle, which is all that a move saves and puts back.
            FBar->SetOnDrawThumb([bar = FBar.get()](TObject*, TCanvas& canvas, int x, int y) {
                if (bar->ThumbSize() > 0) canvas.SetPixel(x, y, clRed);
            });
            FBar->SetOnDrawTick([](TObject*, TCanvas& canvas, int x, int y, int) {
                canvas.SetPixel(x, y, clBlack);
            });
        }
        FBar->Invalidate();
    }

    void Expect(int position, const char* writer) {
        if (FBar->Position() != position)
            Fault(std::string(writer) + " left Position " + std::to_string(FBar->Position()) +
                  ", expected " + std::to_string(position));
    }

    void Check() {
        const int min = FBar->Min(), max = FBar->Max(), position = FBar->Position();
        if (min > max)
            FOutsideAllowed = true;
        else if (position != FLastPosition)
            FOutsideAllowed = false;
        FLastPosition = position;
        if (min <= max && !FOutsideAllowed && (position < min || position > max))
            Fault("Position " + std::to_string(position) + " outside " + std::to_string(min) +
                  ".." + std::to_string(max));
        if (FBar->Tracking() && !(FHost.Screen->ButtonsHeld() & platform::sbLeftButton))
            Fault("Tracking while the left button is up");

        const std::vector<Pixel> drawn = FHost.Form->WindowSurface()->Pixels();
        FHost.Form->Invalidate();
        Settle();
        const std::string difference = FirstDifference(drawn, *FHost.Form->WindowSurface());
        if (!difference.empty())
            Fault("the pixels after the last step differ from a full repaint in " + difference);
    }

    [[noreturn]] void Fault(const std::string& what) const {
        const TRect b = FBar->BoundsRect();
        fuzz::Fault(what + "\nthe trackbar at (" + std::to_string(b.Left) + "," +
                    std::to_string(b.Top) + ")-(" + std::to_string(b.Right) + "," +
                    std::to_string(b.Bottom) + ") after these steps:\n" + Steps());
    }

    Host& FHost;
    FuzzedDataProvider& FIn;
    std::vector<std::string> FSteps;
    Owned<TVexoTrackBar> FBar;
    int FLastPosition = 0;
    bool FOutsideAllowed = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Host& host = Started();
    FuzzedDataProvider in(data, size);
    Driver(host, in).Run();
    return 0;
}
