// The trackbar as assistive technologies see it: a slider whose value is Position, set through
// SetPosition, and reported whenever it changes.
#include "TrackbarProbe.h"

#include <cmath>
#include <limits>

using platform::Accessible;
using platform::AccessibleEvent;
using platform::AccessibleState;
using platform::AccessibleValue;

namespace {

// Counts the value changes the trackbar reports.
class ValueRecorder : public platform::AccessibilityObserver {
  public:
    // Registers itself for its own lifetime, so changes made before it exists are not counted. The
    // destructor clears the registration, since the tests keep the recorder on the stack.
    ValueRecorder() { platform::SetAccessibilityObserver(this); }
    ~ValueRecorder() { platform::SetAccessibilityObserver(nullptr); }
    // Does not look at which object reports, so the counts belong to the trackbar as long as it
    // alone changes.
    void AccessibleChanged(Accessible&, AccessibleEvent event, Accessible*) override {
        if (event == AccessibleEvent::ValueChanged) ++ValueChanges;
        if (event == AccessibleEvent::StateChanged) ++StateChanges;
    }
    int ValueChanges = 0;
    int StateChanges = 0;
};

class TrackbarAccessibilityTest : public TrackbarWindowTest {};

TEST_F(TrackbarAccessibilityTest, ASliderWithPositionInMinToMaxSteppedBySmallChange) {
    ProbeTrackBar& b = Show(150, 50, clBtnFace, [](ProbeTrackBar& t) {
        t.SetName("Speed");
        t.SetMin(-5);
        t.SetMax(20);
        t.SetPosition(7);
        t.SetSmallChange(3);
    });
    EXPECT_EQ(b.GetAccessibleRole(), platform::AccessibleRole::Slider);
    // Without a hint the component's Name serves as the accessible name; a hint takes its place as
    // soon as it is set.
    EXPECT_EQ(b.GetAccessibleName(), "Speed");
    b.SetHint("Playback speed");
    EXPECT_EQ(b.GetAccessibleName(), "Playback speed");
    // In order: position, minimum, maximum, step and text.
    EXPECT_EQ(b.GetAccessibleValue(), (AccessibleValue{7, -5, 20, 3, ""}));
    EXPECT_TRUE(b.GetAccessibleStates().Contains(AccessibleState::Horizontal));
    EXPECT_FALSE(b.GetAccessibleStates().Contains(AccessibleState::Vertical));
    // The two orientation states exclude each other, so turning the bar must set one and drop the
    // other.
    b.SetOrientation(toVertical);
    EXPECT_TRUE(b.GetAccessibleStates().Contains(AccessibleState::Vertical));
    EXPECT_FALSE(b.GetAccessibleStates().Contains(AccessibleState::Horizontal));
}

// The value's words come from OnValueText, asked for the current Position at each reading;
// without a handler the reading carries no text, as before, and ValueText is the number.
TEST_F(TrackbarAccessibilityTest, TheValueTextIsWhatOnValueTextMakesOfTheNumber) {
    ProbeTrackBar& b = Show(150, 50, clBtnFace, [](ProbeTrackBar& t) {
        t.SetMin(-20);
        t.SetMax(20);
    });
    EXPECT_EQ(b.GetAccessibleValue()->Text, "");
    EXPECT_EQ(b.ValueText(-3), "-3");
    // The handler gets the number already written in the text, so it can append to it: "-3"
    // becomes "-3 dB".
    b.SetOnValueText([](TObject*, int /*value*/, std::string& text) { text += " dB"; });
    struct Case {
        int Position;
        const char* Text;
    };
    // 99 is clamped to Max before the text is made, so the words read "20 dB".
    for (const Case& c :
         {Case{-3, "-3 dB"}, Case{0, "0 dB"}, Case{20, "20 dB"}, Case{99, "20 dB"}}) {
        b.SetPosition(c.Position);
        EXPECT_EQ(b.GetAccessibleValue()->Text, c.Text) << c.Position;
    }
    b.SetOnValueText(
        [](TObject*, int value, std::string& text) { text = std::to_string(value * 5) + " %"; });
    // Position is still 20 from the last case, and 20 x 5 gives "100 %": this handler replaces the
    // prepared number instead of adding to it.
    EXPECT_EQ(b.GetAccessibleValue()->Text, "100 %");
    // ValueText words the value it is given, whatever Position is.
    EXPECT_EQ(b.ValueText(-2), "-10 %");
}

TEST_F(TrackbarAccessibilityTest, ASetValueGoesThroughSetPositionRoundedAndClamped) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double Value;
        // Whether the value was accepted, not whether it moved the thumb: 3 is taken although
        // Position is 3 already. NaN is refused, having no place in the range.
        bool Taken;
        int Position;
    };
    // From Position 3 in 0..10.
    const Case cases[] = {{6, true, 6},    {6.4, true, 6},  {6.6, true, 7},    {-0.4, true, 0},
                          {15, true, 10},  {-3, true, 0},   {1e300, true, 10}, {-inf, true, 0},
                          {inf, true, 10}, {nan, false, 3}, {3, true, 3}};
    // Fractions go to the nearest whole number, 6.4 to 6 and 6.6 to 7. 1e300 and the infinities
    // fit no int, so they must be held to the range before the conversion.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        ProbeTrackBar& b = Show(150, 50, clBtnFace, [](ProbeTrackBar& t) { t.SetPosition(3); });
        int changes = 0;
        b.SetOnChange([&](TObject*) { ++changes; });
        // Made after Show and after Position is set to 3, so the set-up does not count as a
        // change.
        ValueRecorder recorder;
        EXPECT_EQ(b.SetAccessibleValue(c.Value), c.Taken);
        EXPECT_EQ(b.Position(), c.Position);
        // Ties the outcomes together: a real move gives one OnChange, one report and one redraw of
        // the thumb, while an accepted value that moves nothing gives none of them.
        const bool moved = c.Position != 3;
        EXPECT_EQ(changes, moved ? 1 : 0);
        EXPECT_EQ(recorder.ValueChanges, moved ? 1 : 0);
        // Moved at run time: the thumb alone was drawn again, as for any SetPosition.
        const std::vector<std::string> expected =
            moved ? std::vector<std::string>{"DrawThumb", "Change"} : std::vector<std::string>{};
        EXPECT_EQ(b.Calls, expected);
        Free(FForm);
        // The next case shows a form of its own, and the pointer must not go on naming the freed
        // one.
        FForm = nullptr;
    }
}

TEST_F(TrackbarAccessibilityTest, ADisabledTrackbarTakesNoValue) {
    ProbeTrackBar& b = Show(150, 50, clBtnFace, [](ProbeTrackBar& t) {
        t.SetPosition(5);
        t.SetEnabled(false);
    });
    EXPECT_FALSE(b.GetAccessibleStates().Contains(AccessibleState::Enabled));
    // 8 would fit the range, so the refusal comes from the disabled state alone.
    EXPECT_FALSE(b.SetAccessibleValue(8));
    EXPECT_EQ(b.Position(), 5);
}

TEST_F(TrackbarAccessibilityTest, EveryChangeOfValueOrRangeIsReportedOnce) {
    ProbeTrackBar& b = Show();
    ValueRecorder recorder;
    struct Step {
        const char* What;
        std::function<void()> Act;
        int Reported;
    };
    // The steps run on one bar, each from the state the last one left. Lowering Max to 8 also
    // pulls Position down from 10, yet range and value together make one report. Raising Min to 2
    // leaves Position at 8 and is reported for the range alone.
    const Step steps[] = {
        {"Position", [&] { b.SetPosition(4); }, 1},
        {"the same Position", [&] { b.SetPosition(4); }, 0},
        {"beyond Max, clamped to where it is",
         [&] {
             b.SetPosition(10);
             // 12 is clamped to 10, where the bar already stands, so the pair of calls reports
             // once.
             b.SetPosition(12);
         },
         1},
        {"Max below Position", [&] { b.SetMax(8); }, 1},
        {"Min", [&] { b.SetMin(2); }, 1},
        {"an arrow key",
         [&] {
             std::uint16_t key = VK_LEFT;
             b.KeyDown(key, {});
         },
         1},
        {"SmallChange alone", [&] { b.SetSmallChange(2); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        // Cleared for each step, so the expected number is that step's own.
        recorder.ValueChanges = 0;
        step.Act();
        EXPECT_EQ(recorder.ValueChanges, step.Reported);
    }
    // A change of shape that turns the trackbar is a change of its orientation state.
    recorder.StateChanges = 0;
    // Goes from wider than tall to taller than wide, which turns the bar; both orientation states
    // flip, but in a single report.
    b.SetBounds(0, 0, 50, 150);
    EXPECT_EQ(recorder.StateChanges, 1);
}

} // namespace
