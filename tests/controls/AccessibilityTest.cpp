// How controls describe themselves to assistive technologies, and what they report as it
// changes: the toolkit-neutral side that a bridge to the accessibility bus reads.
#include "ControlProbes.h"

using namespace probes;
using platform::Accessible;
using platform::AccessibleEvent;
using platform::AccessibleRole;
using platform::AccessibleState;

namespace {

// Short labels keep the expected lists readable. The switch has no default, so a compiler that
// warns about unhandled enumerators can point out a new event; until it gets a label it would be
// recorded as "?".
const char* EventName(AccessibleEvent e) {
    switch (e) {
    case AccessibleEvent::FocusGained:
        return "Focus";
    case AccessibleEvent::ValueChanged:
        return "Value";
    case AccessibleEvent::StateChanged:
        return "State";
    case AccessibleEvent::NameChanged:
        return "Name";
    case AccessibleEvent::TextChanged:
        return "Text";
    case AccessibleEvent::ChildAdded:
        return "Added";
    case AccessibleEvent::ChildRemoved:
        return "Removed";
    case AccessibleEvent::WindowOpened:
        return "Opened";
    case AccessibleEvent::WindowClosed:
        return "Closed";
    case AccessibleEvent::WindowActivated:
        return "Activated";
    case AccessibleEvent::WindowDeactivated:
        return "Deactivated";
    case AccessibleEvent::Destroyed:
        return "Destroyed";
    }
    return "?";
}

std::string NameOf(Accessible* a) {
    // A cast across from the accessible side to the component side. It yields null both for a null
    // pointer and for an accessible that is no component, and either is shown as "?".
    auto* component = dynamic_cast<TComponent*>(a);
    return component ? component->Name() : "?";
}

// Records what controls report, as "Source:Event" or "Source:Event:Other".
class Recorder : public platform::AccessibilityObserver {
  public:
    // There is a single observer for the program, and the destructor sets it to null instead of
    // bringing back an earlier one, so use one Recorder at a time. As a local of the test body it
    // is gone before the fixture is torn down, and reports from then on do not reach it.
    Recorder() { platform::SetAccessibilityObserver(this); }
    ~Recorder() { platform::SetAccessibilityObserver(nullptr); }
    void AccessibleChanged(Accessible& source, AccessibleEvent event, Accessible* other) override {
        // The name is read while the report is being delivered, so even "Late:Destroyed" needs a
        // source that still knows its name.
        Heard.push_back(NameOf(&source) + ":" + EventName(event) +
                        (other ? ":" + NameOf(other) : ""));
    }
    Log Heard;
};

class AccessibilityTest : public DesktopTest {};

TEST_F(AccessibilityTest, ControlsDescribeTheirRoleNameChildrenAndPlaceOnTheDesktop) {
    MakeForm(200, 100);
    FForm->SetBounds(100, 50, 200, 100);
    Probe* panel = Add("Panel", {10, 5, 110, 65});
    // The rectangles give edges, not sizes, and are relative to the parent: {3, 4, 33, 24} inside
    // Panel is 30 wide and 20 high. The accessible bounds checked below are desktop position and
    // size instead.
    Probe* inner = Add("Inner", {3, 4, 33, 24}, panel);
    GraphicProbe* picture = Add<GraphicProbe>("Picture", {120, 10, 140, 30});
    Open();

    EXPECT_EQ(FForm->GetAccessibleRole(), AccessibleRole::Frame);
    EXPECT_EQ(panel->GetAccessibleRole(), AccessibleRole::Panel);
    EXPECT_EQ(picture->GetAccessibleRole(), AccessibleRole::Unknown);
    // Only direct children count: Inner belongs to Panel and is not among the form's two.
    ASSERT_EQ(FForm->GetAccessibleChildCount(), 2);
    EXPECT_EQ(FForm->GetAccessibleChild(0), panel);
    EXPECT_EQ(FForm->GetAccessibleChild(1), picture);
    // An index past either end gives null and does not throw.
    EXPECT_EQ(FForm->GetAccessibleChild(2), nullptr);
    EXPECT_EQ(FForm->GetAccessibleChild(-1), nullptr);
    EXPECT_EQ(picture->GetAccessibleChildCount(), 0);
    EXPECT_EQ(inner->GetAccessibleParent(), panel);
    EXPECT_EQ(FForm->GetAccessibleParent(), nullptr);
    // A plain top-level control's client area starts at its Left and Top.
    EXPECT_EQ(inner->GetAccessibleBounds(),
              (platform::AccessibleBounds{100 + 10 + 3, 50 + 5 + 4, 30, 20}));
    // The form's corner plus the picture's own: 100 + 120 = 220 and 50 + 10 = 60.
    EXPECT_EQ(picture->GetAccessibleBounds(), (platform::AccessibleBounds{220, 60, 20, 20}));

    // The name is the Hint when there is one, else the component's name.
    EXPECT_EQ(inner->GetAccessibleName(), "Inner");
    inner->SetHint("Volume");
    EXPECT_EQ(inner->GetAccessibleName(), "Volume");
    inner->SetHint("");
    EXPECT_EQ(inner->GetAccessibleName(), "Inner");
}

TEST_F(AccessibilityTest, StatesFollowEnabledVisibleTabStopAndFocus) {
    MakeForm(200, 100);
    Probe* panel = Add("Panel", {0, 0, 100, 100});
    Probe* inner = Add("Inner", {0, 0, 20, 20}, panel);
    inner->SetTabStop(true);
    Open();
    auto has = [](Accessible* a, AccessibleState s) {
        return a->GetAccessibleStates().Contains(s);
    };

    EXPECT_TRUE(has(inner, AccessibleState::Enabled));
    EXPECT_TRUE(has(inner, AccessibleState::Showing));
    EXPECT_TRUE(has(inner, AccessibleState::Focusable));
    EXPECT_FALSE(has(panel, AccessibleState::Focusable));
    EXPECT_TRUE(has(FForm, AccessibleState::Active));
    // Opening activates the form but does not put the focus on Inner, although it is a tab stop.
    EXPECT_FALSE(has(inner, AccessibleState::Focused));
    inner->SetFocus();
    EXPECT_TRUE(has(inner, AccessibleState::Focused));

    // A disabled or hidden parent takes its children along.
    panel->SetEnabled(false);
    // Inner's own Enabled was not touched; the state reported takes its parents into account.
    EXPECT_FALSE(has(inner, AccessibleState::Enabled));
    panel->SetEnabled(true);
    panel->SetVisible(false);
    // Visible reflects the control's own setting, while Showing also needs its parents to be
    // visible. Hiding Panel therefore clears only the second.
    EXPECT_TRUE(has(inner, AccessibleState::Visible));
    EXPECT_FALSE(has(inner, AccessibleState::Showing));
}

TEST_F(AccessibilityTest, ChangesAreReportedAsTheyHappen) {
    MakeForm(200, 100);
    Probe* first = Add("First", {0, 0, 20, 20});
    Probe* second = Add("Second", {30, 0, 20, 20});
    // Created after the controls and before Open, so that building the form is not recorded but
    // opening it is.
    Recorder recorder;
    Open();
    EXPECT_THAT(recorder.Heard,
                ::testing::ElementsAre("Form:Opened", "Form:Activated", "Form:Focus"));

    struct Step {
        const char* What;
        std::function<void()> Act;
        Log Expected;
    };
    // Shared by three steps: one creates and places the control, the next takes it off the form
    // and the last frees it. By then it has no parent, so only its destruction is reported and no
    // second removal.
    Probe* late = nullptr;
    // The steps build on one another, so their order matters. First is hidden by the time the form
    // is disabled and must still report. Second holds the focus from the second step on, which is
    // why it gets the focus report when the form is activated or shown again.
    const Step steps[] = {
        {"focus", [&] { first->SetFocus(); }, {"First:Focus"}},
        {"focus moves", [&] { second->SetFocus(); }, {"Second:Focus"}},
        {"disable", [&] { first->SetEnabled(false); }, {"First:State"}},
        {"enable", [&] { first->SetEnabled(true); }, {"First:State"}},
        {"same again", [&] { first->SetEnabled(true); }, {}},
        {"hide", [&] { first->SetVisible(false); }, {"First:State"}},
        // What a parent's Enabled or Visible changes, its descendants' states change with it.
        {"disable the form",
         [&] { FForm->SetEnabled(false); },
         {"Form:State", "First:State", "Second:State"}},
        {"enable the form",
         [&] { FForm->SetEnabled(true); },
         {"Form:State", "First:State", "Second:State"}},
        {"caption", [&] { first->SetCaption("Go"); }, {"First:Name"}},
        {"hint", [&] { first->SetHint("Speed"); }, {"First:Name"}},
        {"place",
         [&] {
             late = Create<Probe>(FForm);
             // Named before it is placed, so that the report of its arrival can be matched by
             // name.
             late->SetName("Late");
             late->SetParent(FForm);
         },
         {"Form:Added:Late"}},
        {"unplace", [&] { late->SetParent(nullptr); }, {"Form:Removed:Late"}},
        {"destroy", [&] { Free(late); }, {"Late:Destroyed"}},
        {"deactivate", [&] { Desktop().ActivateForm(nullptr); }, {"Form:Deactivated"}},
        {"activate", [&] { Desktop().ActivateForm(FForm); }, {"Form:Activated", "Second:Focus"}},
        {"hide window", [&] { FForm->Hide(); }, {"Form:Deactivated", "Form:Closed"}},
        {"show window", [&] { FForm->Show(); }, {"Form:Opened", "Form:Activated", "Second:Focus"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        // Each step is compared with its own reports only, in exact order; for "same again" that
        // means none at all.
        recorder.Heard.clear();
        step.Act();
        EXPECT_EQ(recorder.Heard, step.Expected);
    }
}

TEST_F(AccessibilityTest, WithoutAnObserverNothingIsReported) {
    // Nothing observes: every change still works, and no observer is left behind by one.
    ASSERT_EQ(platform::GetAccessibilityObserver(), nullptr);
    MakeForm(100, 100);
    Probe* probe = Add("Probe", {0, 0, 20, 20});
    Open();
    probe->SetFocus();
    // Disables the control that has just been given the focus, with nobody there to be told.
    probe->SetEnabled(false);
    EXPECT_FALSE(probe->GetAccessibleStates().Contains(AccessibleState::Enabled));
}

TEST_F(AccessibilityTest, PostedCallsRunFromTheLoopAfterTheEventsAtHand) {
    MakeForm(100, 100);
    Open();
    Log order;
    // The first call does two awkward things at once: it posts another call while the queue is
    // being run, and then it throws. Neither may keep the second call from running.
    Desktop().Post([&] {
        order.push_back("first");
        // The inner call refers to the test's own list and not to anything inside the call that
        // posts it, so it can safely run after that one is gone.
        Desktop().Post([&] { order.push_back("posted while running"); });
        throw std::runtime_error("a posted call failed");
    });
    Desktop().Post([&] { order.push_back("second"); });
    // Post only queues; nothing runs before the loop is given a turn.
    EXPECT_TRUE(order.empty());
    Desktop().ProcessMessages(0);
    // The nested call is left for the next pass. If it ran in this one, a call that keeps posting
    // itself could hold up the loop for good.
    EXPECT_THAT(order, ::testing::ElementsAre("first", "second"));
    // The exception does not escape from ProcessMessages; its message turns up in the fixture's
    // error list.
    EXPECT_THAT(FErrors, ::testing::ElementsAre("a posted call failed"));
    FErrors.clear();
    Desktop().ProcessMessages(0);
    EXPECT_THAT(order, ::testing::ElementsAre("first", "second", "posted while running"));
}

} // namespace
