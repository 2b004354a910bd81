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
    platform::HeadlessScreen* screen = nullptr;
    TForm* form = nullptr;
};

// One small form, shown once; each input gets a fresh trackbar on it.
Host& Started() {
    static Host host = [] {
        Host h;
        h.screen = &fuzz::StartHeadlessApplication(320, 240);
        h.form = Create<TForm>(Application);
        h.form->SetBorderStyle(bsNone);
        h.form->SetBounds(10, 10, 96, 64);
        h.form->Show();
        Application->ProcessMessages();
        return h;
    }();
    return host;
}

int ExtremeInt(FuzzedDataProvider& in) {
    static constexpr int Table[] = {INT_MIN, INT_MIN + 1, -65536, -1,  0,     1,           2,
                                    3,       10,          20,     100, 65536, INT_MAX - 1, INT_MAX};
    const std::uint8_t pick = in.ConsumeIntegral<std::uint8_t>();
    if (pick < 2 * std::size(Table)) return Table[pick % std::size(Table)];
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
    Driver(Host& host, FuzzedDataProvider& in) : host_(host), in_(in) {
        bar_ = Create<TVexoTrackBar>(host.form);
        bar_->SetParent(host.form);
        bar_->SetBounds(4, 4, 80, 40);
        Settle();
    }
    ~Driver() {
        // Leave no button held for the next input.
        const std::uint32_t held = host_.screen->ButtonsHeld();
        for (auto [bit, button] :
             {std::pair{platform::LeftButton, platform::MouseButtonId::Left},
              std::pair{platform::RightButton, platform::MouseButtonId::Right},
              std::pair{platform::MiddleButton, platform::MouseButtonId::Middle}})
            if (held & bit) host_.screen->MouseUp(window(), button, 0, 0);
        Free(bar_);
        Application->ProcessMessages();
    }

    // With VEXO_FUZZ_STEPS set, each step is printed with the milliseconds it took, to find
    // what makes an input slow.
    void Run() {
        static const bool printSteps = std::getenv("VEXO_FUZZ_STEPS") != nullptr;
        for (int step = 0; step < MaxSteps && in_.remaining_bytes() > 0; ++step) {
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
                    steps_.back().c_str());
        }
    }

    // The steps so far, one a line, for a fault report.
    std::string Steps() const {
        std::string text;
        for (const std::string& step : steps_)
            text += "  " + step + "\n";
        return text;
    }

  private:
    platform::WindowId window() const { return host_.form->WindowHandle(); }

    void Settle() { Application->ProcessMessages(); }

    void Step() {
        const int before = bar_->Position();
        auto note = [this](std::string what) { steps_.push_back(std::move(what)); };
        auto str = [](long long v) { return std::to_string(v); };
        const int kind = in_.ConsumeIntegralInRange<int>(0, 24);
        switch (kind) {
        case 0: {
            const int v = ExtremeInt(in_);
            note("SetMin(" + str(v) + ")");
            const bool same = v == bar_->Min(); // a writer given the value it holds does nothing
            bar_->SetMin(v);
            Expect(!same && v > before ? v : before, "SetMin");
            break;
        }
        case 1: {
            const int v = ExtremeInt(in_);
            note("SetMax(" + str(v) + ")");
            const bool same = v == bar_->Max();
            bar_->SetMax(v);
            Expect(!same && v < before ? v : before, "SetMax");
            break;
        }
        case 2: {
            const int v = ExtremeInt(in_);
            note("SetPosition(" + str(v) + ")");
            bar_->SetPosition(v);
            const int clamped = v > bar_->Max() ? bar_->Max() : v < bar_->Min() ? bar_->Min() : v;
            Expect(v == before ? before : clamped, "SetPosition");
            break;
        }
        case 3: {
            const int v = ExtremeInt(in_);
            note("SetSmallChange(" + str(v) + ")");
            bar_->SetSmallChange(v);
            break;
        }
        case 4: {
            const int v = ExtremeInt(in_);
            note("SetLargeChange(" + str(v) + ")");
            bar_->SetLargeChange(v);
            break;
        }
        case 5: {
            const int v = ExtremeInt(in_);
            note("SetTickInterval(" + str(v) + ")");
            bar_->SetTickInterval(v);
            break;
        }
        case 6: {
            const int v = ExtremeInt(in_);
            note("SetThumbSize(" + str(v) + ")");
            bar_->SetThumbSize(v);
            break;
        }
        case 7: {
            const int v = ExtremeInt(in_);
            note("SetTickSize(" + str(v) + ")");
            bar_->SetTickSize(v);
            break;
        }
        case 8: {
            const int v = ExtremeInt(in_);
            note("SetTrackSize(" + str(v) + ")");
            bar_->SetTrackSize(v);
            break;
        }
        case 9: {
            const int v = in_.ConsumeIntegralInRange<int>(0, 6);
            note("SetThumbStyle(" + str(v) + ")");
            bar_->SetThumbStyle(static_cast<TThumbStyle>(v));
            break;
        }
        case 10: {
            const int v = in_.ConsumeIntegralInRange<int>(0, 3);
            note("SetTrackStyle(" + str(v) + ")");
            bar_->SetTrackStyle(static_cast<TTrackStyle>(v));
            break;
        }
        case 11: {
            const int v = in_.ConsumeIntegralInRange<int>(0, 4);
            note("SetTickStyle(" + str(v) + ")");
            bar_->SetTickStyle(static_cast<TTickStyle>(v));
            break;
        }
        case 12: {
            const int v = in_.ConsumeIntegralInRange<int>(0, 2);
            note("SetTickOrientation(" + str(v) + ")");
            bar_->SetTickOrientation(static_cast<TTickOrientation>(v));
            break;
        }
        case 13: {
            const int v = in_.ConsumeIntegralInRange<int>(0, 1);
            note("SetOrientation(" + str(v) + ")");
            bar_->SetOrientation(static_cast<TOrientation>(v));
            break;
        }
        case 14: {
            const int v = in_.ConsumeBool();
            note("SetEnabled(" + str(v) + ")");
            bar_->SetEnabled(v);
            break;
        }
        case 15: {
            const int v = in_.ConsumeBool();
            note("SetDitherThumb(" + str(v) + ")");
            bar_->SetDitherThumb(v);
            break;
        }
        case 16: {
            const int v = in_.ConsumeBool();
            note("SetCtl3D(" + str(v) + ")");
            bar_->SetCtl3D(v);
            break;
        }
        case 17: {
            const TColor colour = in_.ConsumeIntegral<std::uint32_t>();
            const int which = in_.ConsumeIntegralInRange<int>(0, 2);
            note(std::string(which == 0   ? "SetTrackColor"
                             : which == 1 ? "SetThumbColor"
                                          : "SetTickColor") +
                 "(" + str(colour) + ")");
            switch (which) {
            case 0:
                bar_->SetTrackColor(colour);
                break;
            case 1:
                bar_->SetThumbColor(colour);
                break;
            default:
                bar_->SetTickColor(colour);
                break;
            }
            break;
        }
        case 18: {
            const int left = ExtremeInt(in_), top = ExtremeInt(in_);
            const int width = ExtremeInt(in_), height = ExtremeInt(in_);
            note("SetBounds(" + str(left) + ", " + str(top) + ", " + str(width) + ", " +
                 str(height) + ")");
            bar_->SetBounds(left, top, width, height);
            break;
        }
        case 19: {
            static constexpr int Keys[] = {VK_LEFT, VK_RIGHT, VK_UP,  VK_DOWN, VK_PRIOR,
                                           VK_NEXT, VK_HOME,  VK_END, VK_TAB,  VK_SPACE};
            const int key = Keys[in_.ConsumeIntegralInRange<std::size_t>(0, std::size(Keys) - 1)];
            const std::uint32_t shift = in_.ConsumeBool() ? platform::ShiftKey : 0;
            note("key " + str(key) + (shift ? " with Shift" : ""));
            host_.screen->KeyDown(window(), key, shift);
            host_.screen->KeyUp(window(), key, shift);
            break;
        }
        case 20:
        case 22: {
            const bool down = kind == 20;
            const platform::MouseButtonId button = Button();
            const int x = ExtremeInt(in_), y = ExtremeInt(in_);
            note(std::string(down ? "press " : "release ") + "button " +
                 str(static_cast<int>(button)) + " at " + str(x) + "," + str(y));
            if (down)
                host_.screen->MouseDown(window(), button, x, y);
            else
                host_.screen->MouseUp(window(), button, x, y);
            break;
        }
        case 21: {
            const int x = ExtremeInt(in_), y = ExtremeInt(in_);
            note("move to " + str(x) + "," + str(y));
            host_.screen->MouseMove(window(), x, y);
            break;
        }
        case 23: {
            // The thumb's own place, so that a press grabs it.
            const TPoint corner = bar_->ThumbCorner(bar_->Position());
            const TPoint at = bar_->ClientToWindow(
                {std::min(corner.X, INT_MAX - 1) + 1, std::min(corner.Y, INT_MAX - 1) + 1});
            note("press button 0 on the thumb at " + str(at.X) + "," + str(at.Y));
            host_.screen->MouseDown(window(), platform::MouseButtonId::Left, at.X, at.Y);
            break;
        }
        default:
            note(bar_->OnDrawTick() ? "user drawing off" : "user drawing on");
            ToggleUserDrawing();
            break;
        }
    }

    platform::MouseButtonId Button() {
        return static_cast<platform::MouseButtonId>(in_.ConsumeIntegralInRange<int>(0, 2));
    }

    // The user-drawn styles draw through these: a mark at the place given.
    void ToggleUserDrawing() {
        if (bar_->OnDrawTick()) {
            bar_->SetOnDrawTrack(nullptr);
            bar_->SetOnDrawThumb(nullptr);
            bar_->SetOnDrawTick(nullptr);
        } else {
            // Pen and brush persist on the canvas from one paint to the next, so a handler that
            // did not choose them would draw with what the last paint left.
            bar_->SetOnDrawTrack([](TObject*, TCanvas& canvas) {
                canvas.Pen.SetColor(clNavy);
                canvas.Brush.SetStyle(bsSolid);
                canvas.Brush.SetColor(clYellow);
                canvas.Rectangle(2, 2, 9, 9);
            });
            // Inside the thumb's rectangle, which is all that a move saves and puts back.
            bar_->SetOnDrawThumb([bar = bar_](TObject*, TCanvas& canvas, int x, int y) {
                if (bar->ThumbSize() > 0) canvas.SetPixel(x, y, clRed);
            });
            bar_->SetOnDrawTick([](TObject*, TCanvas& canvas, int x, int y, int) {
                canvas.SetPixel(x, y, clBlack);
            });
        }
        bar_->Invalidate();
    }

    void Expect(int position, const char* writer) {
        if (bar_->Position() != position)
            Fault(std::string(writer) + " left Position " + std::to_string(bar_->Position()) +
                  ", expected " + std::to_string(position));
    }

    void Check() {
        const int min = bar_->Min(), max = bar_->Max(), position = bar_->Position();
        if (min > max)
            outsideAllowed_ = true;
        else if (position != lastPosition_)
            outsideAllowed_ = false;
        lastPosition_ = position;
        if (min <= max && !outsideAllowed_ && (position < min || position > max))
            Fault("Position " + std::to_string(position) + " outside " + std::to_string(min) +
                  ".." + std::to_string(max));
        if (bar_->Tracking() && !(host_.screen->ButtonsHeld() & platform::LeftButton))
            Fault("Tracking while the left button is up");

        const std::vector<Pixel> drawn = host_.form->WindowSurface()->Pixels();
        host_.form->Invalidate();
        Settle();
        const std::string difference = FirstDifference(drawn, *host_.form->WindowSurface());
        if (!difference.empty())
            Fault("the pixels after the last step differ from a full repaint in " + difference);
    }

    [[noreturn]] void Fault(const std::string& what) const {
        const TRect b = bar_->BoundsRect();
        fuzz::Fault(what + "\nthe trackbar at (" + std::to_string(b.Left) + "," +
                    std::to_string(b.Top) + ")-(" + std::to_string(b.Right) + "," +
                    std::to_string(b.Bottom) + ") after these steps:\n" + Steps());
    }

    Host& host_;
    FuzzedDataProvider& in_;
    std::vector<std::string> steps_;
    TVexoTrackBar* bar_ = nullptr;
    int lastPosition_ = 0;
    bool outsideAllowed_ = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Host& host = Started();
    FuzzedDataProvider in(data, size);
    Driver(host, in).Run();
    return 0;
}
