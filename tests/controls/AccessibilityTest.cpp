// How controls describe themselves to assistive technologies, and what they report as it
// changes: the toolkit-neutral side that a bridge to the accessibility bus reads.
#include "ControlProbes.h"

using namespace probes;
using platform::Accessible;
using platform::AccessibleEvent;
using platform::AccessibleRole;
using platform::AccessibleState;

namespace {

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
    auto* component = dynamic_cast<TComponent*>(a);
    return component ? component->Name() : "?";
}

// Records what controls report, as "Source:Event" or "Source:Event:Other".
class Recorder : public platform::AccessibilityObserver {
  public:
    Recorder() { platform::SetAccessibilityObserver(this); }
    ~Recorder() { platform::SetAccessibilityObserver(nullptr); }
    void AccessibleChanged(Accessible& source, AccessibleEvent event, Accessible* other) override {
        heard.push_back(NameOf(&source) + ":" + EventName(event) +
                        (other ? ":" + NameOf(other) : ""));
    }
    Log heard;
};

class AccessibilityTest : public DesktopTest {};

TEST_F(AccessibilityTest, ControlsDescribeTheirRoleNameChildrenAndPlaceOnTheDesktop) {
    MakeForm(200, 100);
    form->SetBounds(100, 50, 200, 100);
    Probe* panel = Add("Panel", {10, 5, 110, 65});
    Probe* inner = Add("Inner", {3, 4, 33, 24}, panel);
    GraphicProbe* picture = Add<GraphicProbe>("Picture", {120, 10, 140, 30});
    Open();

    EXPECT_EQ(form->GetAccessibleRole(), AccessibleRole::Frame);
    EXPECT_EQ(panel->GetAccessibleRole(), AccessibleRole::Panel);
    EXPECT_EQ(picture->GetAccessibleRole(), AccessibleRole::Unknown);
    ASSERT_EQ(form->GetAccessibleChildCount(), 2);
    EXPECT_EQ(form->GetAccessibleChild(0), panel);
    EXPECT_EQ(form->GetAccessibleChild(1), picture);
    EXPECT_EQ(form->GetAccessibleChild(2), nullptr);
    EXPECT_EQ(form->GetAccessibleChild(-1), nullptr);
    EXPECT_EQ(picture->GetAccessibleChildCount(), 0);
    EXPECT_EQ(inner->GetAccessibleParent(), panel);
    EXPECT_EQ(form->GetAccessibleParent(), nullptr);
    // A plain top-level control's client area starts at its Left and Top.
    EXPECT_EQ(inner->GetAccessibleBounds(),
              (platform::AccessibleBounds{100 + 10 + 3, 50 + 5 + 4, 30, 20}));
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
    EXPECT_TRUE(has(form, AccessibleState::Active));
    EXPECT_FALSE(has(inner, AccessibleState::Focused));
    inner->SetFocus();
    EXPECT_TRUE(has(inner, AccessibleState::Focused));

    // A disabled or hidden parent takes its children along.
    panel->SetEnabled(false);
    EXPECT_FALSE(has(inner, AccessibleState::Enabled));
    panel->SetEnabled(true);
    panel->SetVisible(false);
    EXPECT_TRUE(has(inner, AccessibleState::Visible));
    EXPECT_FALSE(has(inner, AccessibleState::Showing));
}

TEST_F(AccessibilityTest, ChangesAreReportedAsTheyHappen) {
    MakeForm(200, 100);
    Probe* first = Add("First", {0, 0, 20, 20});
    Probe* second = Add("Second", {30, 0, 20, 20});
    Recorder recorder;
    Open();
    EXPECT_THAT(recorder.heard,
                ::testing::ElementsAre("Form:Opened", "Form:Activated", "Form:Focus"));

    struct Step {
        const char* what;
        std::function<void()> act;
        Log expected;
    };
    Probe* late = nullptr;
    const Step steps[] = {
        {"focus", [&] { first->SetFocus(); }, {"First:Focus"}},
        {"focus moves", [&] { second->SetFocus(); }, {"Second:Focus"}},
        {"disable", [&] { first->SetEnabled(false); }, {"First:State"}},
        {"enable", [&] { first->SetEnabled(true); }, {"First:State"}},
        {"same again", [&] { first->SetEnabled(true); }, {}},
        {"hide", [&] { first->SetVisible(false); }, {"First:State"}},
        // What a parent's Enabled or Visible changes, its descendants' states change with it.
        {"disable the form",
         [&] { form->SetEnabled(false); },
         {"Form:State", "First:State", "Second:State"}},
        {"enable the form",
         [&] { form->SetEnabled(true); },
         {"Form:State", "First:State", "Second:State"}},
        {"caption", [&] { first->SetCaption("Go"); }, {"First:Name"}},
        {"hint", [&] { first->SetHint("Speed"); }, {"First:Name"}},
        {"place",
         [&] {
             late = Create<Probe>(form);
             late->SetName("Late");
             late->SetParent(form);
         },
         {"Form:Added:Late"}},
        {"unplace", [&] { late->SetParent(nullptr); }, {"Form:Removed:Late"}},
        {"destroy", [&] { Free(late); }, {"Late:Destroyed"}},
        {"deactivate", [&] { desktop().ActivateForm(nullptr); }, {"Form:Deactivated"}},
        {"activate", [&] { desktop().ActivateForm(form); }, {"Form:Activated", "Second:Focus"}},
        {"hide window", [&] { form->Hide(); }, {"Form:Deactivated", "Form:Closed"}},
        {"show window", [&] { form->Show(); }, {"Form:Opened", "Form:Activated", "Second:Focus"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        recorder.heard.clear();
        step.act();
        EXPECT_EQ(recorder.heard, step.expected);
    }
}

TEST_F(AccessibilityTest, WithoutAnObserverNothingIsReported) {
    // Nothing observes: every change still works, and no observer is left behind by one.
    ASSERT_EQ(platform::GetAccessibilityObserver(), nullptr);
    MakeForm(100, 100);
    Probe* probe = Add("Probe", {0, 0, 20, 20});
    Open();
    probe->SetFocus();
    probe->SetEnabled(false);
    EXPECT_FALSE(probe->GetAccessibleStates().Contains(AccessibleState::Enabled));
}

TEST_F(AccessibilityTest, PostedCallsRunFromTheLoopAfterTheEventsAtHand) {
    MakeForm(100, 100);
    Open();
    Log order;
    desktop().Post([&] {
        order.push_back("first");
        desktop().Post([&] { order.push_back("posted while running"); });
        throw std::runtime_error("a posted call failed");
    });
    desktop().Post([&] { order.push_back("second"); });
    EXPECT_TRUE(order.empty());
    desktop().ProcessMessages(0);
    EXPECT_THAT(order, ::testing::ElementsAre("first", "second"));
    EXPECT_THAT(errors, ::testing::ElementsAre("a posted call failed"));
    errors.clear();
    desktop().ProcessMessages(0);
    EXPECT_THAT(order, ::testing::ElementsAre("first", "second", "posted while running"));
}

} // namespace
