// The keyboard focus, its hooks, and how keys and characters reach controls.
#include "ControlProbes.h"

using namespace probes;
using platform::sbAltKey;
using platform::sbShiftKey;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Gives keys, characters and window activations to a form of probes, then checks which control has
// the focus and the order of the notes in FLog. Most input enters through FScreen and needs Run
// before the result is read; events given to Desktop().DispatchEvent are checked straight away.
// Two notions of focus are kept apart: ActiveControl() is the form's choice and survives another
// window becoming active, while Focused() also needs the form's window to be the active one. Enter
// and Exit follow the first, SetFocus and KillFocus the second.
class FocusTest : public DesktopTest {
  protected:
    // Form with A and B side by side, both tab stops.
    void MakeTwo() {
        MakeForm(40, 20);
        FA = Add("A", Bounds(0, 0, 20, 20));
        FB = Add("B", Bounds(20, 0, 20, 20));
        FA->SetTabStop(true);
        FB->SetTabStop(true);
    }
    Probe* FA = nullptr;
    Probe* FB = nullptr;
};

TEST_F(FocusTest, AControlThatCannotTakeTheFocusRaisesTheError) {
    MakeTwo();
    Probe* panel = Add("Panel", Bounds(0, 0, 5, 5));
    Probe* inner = Add("Inner", Bounds(0, 0, 2, 2), panel);
    struct Case {
        const char* What;
        std::function<void()> Arrange;
        std::function<void()> Undo;
    };
    // Each Undo reverses its Arrange, so a case fails for its own reason alone. The first arranges
    // nothing because the form is not open yet when it runs.
    const std::vector<Case> cases{
        {"no window yet", [] {}, [] {}},
        {"disabled", [&] { inner->SetEnabled(false); }, [&] { inner->SetEnabled(true); }},
        {"invisible", [&] { inner->Hide(); }, [&] { inner->Show(); }},
        {"parent disabled", [&] { panel->SetEnabled(false); }, [&] { panel->SetEnabled(true); }},
        {"parent invisible", [&] { panel->Hide(); }, [&] { panel->Show(); }},
        {"form hidden", [&] { FForm->Hide(); }, [&] { FForm->Show(); }},
    };
    for (const Case& c : cases) {
        c.Arrange();
        try {
            inner->SetFocus();
            // Reached only if SetFocus did not throw.
            ADD_FAILURE() << c.What << ": the focus was taken";
        } catch (const EInvalidOperation& e) {
            EXPECT_STREQ(e.what(), "Cannot focus a disabled or invisible window") << c.What;
        }
        // A refused focus must leave the form without an active control, not half changed.
        EXPECT_EQ(FForm->ActiveControl(), nullptr) << c.What;
        c.Undo();
        // Wrapping the literal in std::string compares the text; two char pointers would compare
        // addresses. The form opens only after this case, and the rest need its window.
        if (c.What == std::string("no window yet")) Open();
    }
    // Shows that the refusals came from the arrangements: with all of them undone the same control
    // takes the focus.
    inner->SetFocus();
    EXPECT_TRUE(inner->Focused());
}

TEST_F(FocusTest, EnterAndExitRunOnlyWhenTheFormsFocusedControlChanges) {
    MakeTwo();
    Open();
    FLog.clear();
    FA->SetFocus();
    EXPECT_THAT(FLog, ElementsAre("A:Enter", "A:SetFocus"));
    FLog.clear();
    FA->SetFocus();
    // Focusing the control that already has the focus raises nothing.
    EXPECT_THAT(FLog, IsEmpty());
    FB->SetFocus();
    // The old control finishes first, keyboard focus before Exit; the new one then gets Enter
    // ahead of the keyboard focus.
    EXPECT_THAT(FLog, ElementsAre("A:KillFocus", "A:Exit", "B:Enter", "B:SetFocus"));
    EXPECT_TRUE(FB->Focused());
    EXPECT_FALSE(FA->Focused());
    EXPECT_EQ(FForm->ActiveControl(), FB);
}

TEST_F(FocusTest, AnotherActiveWindowTakesTheKeyboardFocusWithoutEnterOrExit) {
    MakeTwo();
    Open();
    FLog.clear();
    FB->SetFocus();
    auto* other = Create<Probe>(nullptr);
    other->SetBounds(50, 50, 10, 10);
    // A probe without a parent gets a window of its own, and that window becomes the active one.
    other->CreateWindowHandle({});
    Run();
    EXPECT_FALSE(FB->Focused());
    EXPECT_EQ(FForm->ActiveControl(), FB);
    FScreen->UserActivate(Window());
    Run();
    EXPECT_TRUE(FB->Focused());
    // The last two notes are the switch away and back. No Exit or Enter stands between them,
    // because the form's active control stayed B throughout.
    EXPECT_THAT(FLog, ElementsAre("B:Enter", "B:SetFocus", "B:KillFocus", "B:SetFocus"));
    Free(other);
}

// A control's focus look is painted from Focused(), which also depends on its window being the
// active one: every change of it, by Tab or by the window's activation, repaints the control.
TEST_F(FocusTest, TheFocusLookFollowsTheFocusThroughTabAndWindowActivation) {
    MakeTwo();
    for (Probe* p : {FA, FB})
        p->Painter = [p](TCanvas& c) {
            c.Brush.SetColor(p->Focused() ? clBlack : clWhite);
            c.FillRect(p->ClientRect());
        };
    Open();
    // Reads one pixel inside each control, (5, 5) in A and (25, 5) in B, from what is on the
    // screen. No repaint is asked for here, so a focus change that failed to cause one would leave
    // the old colour.
    auto looks = [&](bool aFocused, bool bFocused) {
        Run();
        const platform::Surface shown = Presented();
        EXPECT_EQ(shown.At(5, 5), aFocused ? 0x000000u : 0xFFFFFFu) << "A";
        EXPECT_EQ(shown.At(25, 5), bFocused ? 0x000000u : 0xFFFFFFu) << "B";
    };
    FA->SetFocus();
    looks(true, false);
    FScreen->PressKey(Window(), VK_TAB, 0);
    looks(false, true);
    auto* other = Create<Probe>(nullptr);
    other->SetBounds(50, 50, 10, 10);
    other->CreateWindowHandle({});
    // The form still has B as its active control, yet neither may look focused while another
    // window is active.
    looks(false, false);
    FScreen->UserActivate(Window());
    looks(false, true);
    Free(other);
}

TEST_F(FocusTest, DisablingHidingOrDestroyingTheFocusedControlTakesTheFocusAway) {
    MakeTwo();
    Open();
    FA->SetFocus();
    FLog.clear();
    FA->SetEnabled(false);
    EXPECT_EQ(FForm->ActiveControl(), nullptr);
    // The focus is given up before the disabling is announced, so A hears "Disabled" when it is no
    // longer focused.
    EXPECT_THAT(FLog, ElementsAre("A:KillFocus", "A:Exit", "A:Disabled"));

    FB->SetFocus();
    FB->Hide();
    EXPECT_EQ(FForm->ActiveControl(), nullptr);

    // Needed before SetFocus, which raises an error on a disabled control.
    FA->SetEnabled(true);
    FA->SetFocus();
    Free(FA);
    FA = nullptr;
    EXPECT_EQ(FForm->ActiveControl(), nullptr);
    // Tab is pressed while the form has no active control, just after the one it had was
    // destroyed.
    FScreen->PressKey(Window(), VK_TAB);
    Run(); // no dangling focus to send keys to
}

TEST_F(FocusTest, TabWalksTheEnabledVisibleTabStopsInTabOrderAndWraps) {
    MakeForm(100, 100);
    Probe* second = Add("Second", Bounds(0, 0, 5, 5));
    Probe* panel = Add("Panel", Bounds(10, 10, 50, 50)); // a container, no tab stop
    Probe* first = Add("First", Bounds(0, 0, 5, 5));
    Probe* inner2 = Add("Inner2", Bounds(0, 0, 5, 5), panel);
    Probe* inner1 = Add("Inner1", Bounds(5, 5, 5, 5), panel);
    Probe* disabled = Add("Disabled", Bounds(0, 0, 5, 5));
    Probe* hidden = Add("Hidden", Bounds(0, 0, 5, 5));
    Probe* noStop = Add("NoStop", Bounds(0, 0, 5, 5));
    // Panel and NoStop are left out on purpose: one is walked through to its children, the other
    // is skipped.
    for (Probe* p : {second, first, inner2, inner1, disabled, hidden})
        p->SetTabStop(true);
    disabled->SetEnabled(false);
    hidden->Hide();
    // The form's children start as Second, Panel, First, Disabled, Hidden, NoStop. First to 0 and
    // Panel to 1 give First, Panel, Second, Disabled, Hidden, NoStop, so Second reads 2 and NoStop
    // 5: controls that Tab skips still take a place in the order. Inner1 is moved within the
    // panel's own list.
    first->SetTabOrder(0);
    panel->SetTabOrder(1);
    inner1->SetTabOrder(0);
    EXPECT_EQ(second->TabOrder(), 2);
    EXPECT_EQ(noStop->TabOrder(), 5);
    Open();

    // There are four stops and five presses, so the last one shows the wrap. The walk goes on from
    // the current focus: the backward walk starts at First, where the forward one ended.
    auto walk = [&](std::uint32_t shift) {
        std::vector<std::string> names;
        for (int i = 0; i < 5; ++i) {
            FScreen->PressKey(Window(), VK_TAB, shift);
            Run();
            // A lost focus appears as "-" in the comparison instead of a call through a null
            // pointer.
            names.push_back(FForm->ActiveControl() ? FForm->ActiveControl()->Name() : "-");
        }
        return names;
    };
    EXPECT_THAT(walk(0), ElementsAre("First", "Inner1", "Inner2", "Second", "First"));
    EXPECT_THAT(walk(sbShiftKey), ElementsAre("Second", "Inner2", "Inner1", "First", "Second"));
    // A Tab that moves the focus is used up by the move and reaches no control as a key press.
    EXPECT_THAT(FLog, ::testing::Not(::testing::Contains(::testing::HasSubstr("KeyDown"))));
}

TEST_F(FocusTest, ATabOrderSetBeforePlacingIsAppliedWhenPlaced) {
    MakeForm(10, 10);
    Probe* a0 = Add("A0", Bounds(0, 0, 1, 1));
    Probe* a1 = Add("A1", Bounds(0, 0, 1, 1));
    // The form is only the owner here; until SetParent the control is in no tab list, and the
    // order it was given has to be remembered.
    auto* late = Create<Probe>(FForm);
    late->SetTabOrder(0);
    EXPECT_EQ(late->TabOrder(), 0);
    late->SetParent(FForm);
    // Placed last but with order 0, it goes in front and pushes the two others back.
    EXPECT_THAT(FForm->TabList(), ElementsAre(late, a0, a1));
    a0->SetTabOrder(99); // beyond the end: last
    EXPECT_THAT(FForm->TabList(), ElementsAre(late, a1, a0));
}

TEST_F(FocusTest, ArrowsStayWithAControlWantingThemWhileTabStillMovesOn) {
    MakeTwo();
    FA->DialogCode = DLGC_WANTARROWS;
    Open();
    FA->SetFocus();
    FLog.clear();
    struct Step {
        int Key;
        std::uint32_t Shift;
        const char* FocusedAfter;
        std::vector<std::string> Log;
    };
    // The steps share one form, so each starts from the focus the one before left. Right and Down
    // stay with A because of its dialog code; Tab is not covered by that code and moves on to B.
    const std::vector<Step> steps{
        {VK_RIGHT, 0, "A", {"A:KeyDown 39"}},
        {VK_DOWN, sbShiftKey, "A", {"A:KeyDown 40"}},
        {VK_NEXT, 0, "A", {"A:KeyDown 34"}},
        {VK_TAB, 0, "B", {"A:KillFocus", "A:Exit", "B:Enter", "B:SetFocus"}},
        // B wants no arrows: they move the focus.
        {VK_RIGHT, 0, "A", {"B:KillFocus", "B:Exit", "A:Enter", "A:SetFocus"}},
        {VK_HOME, 0, "A", {"A:KeyDown 36"}},
        // Enter and Escape go to the form, which has no use for them here.
        {VK_RETURN, 0, "A", {"A:KeyDown 13"}},
    };
    for (const Step& s : steps) {
        FLog.clear();
        FScreen->KeyDown(Window(), s.Key, s.Shift);
        Run();
        EXPECT_EQ(FForm->ActiveControl()->Name(), s.FocusedAfter) << "key " << s.Key;
        EXPECT_EQ(FLog, s.Log) << "key " << s.Key;
    }
}

TEST_F(FocusTest, DialogKeysReachTheChildThatAnswersThemUnlessTheControlClaimsThem) {
    MakeTwo();
    Probe* button = Add("Button", Bounds(0, 0, 1, 1));
    button->DialogKey = VK_RETURN;
    Open();
    struct Case {
        std::intptr_t Code;
        bool ButtonEnabled;
        std::vector<std::string> Log;
    };
    // Each case sends Enter and then Tab, and its log covers both. With code 0 the button answers
    // Enter and Tab moves to B; with DLGC_WANTALLKEYS Enter goes to A and the button is not asked;
    // with DLGC_WANTTAB it is the Tab that stays with A.
    const std::vector<Case> cases{
        {0, true, {"Button:DialogKey 13", "A:KillFocus", "A:Exit", "B:Enter", "B:SetFocus"}},
        // All keys but Tab, which only DLGC_WANTTAB claims: a memo still lets Tab move on.
        // clang-format off
        {DLGC_WANTALLKEYS, true, {"A:KeyDown 13", "A:KillFocus", "A:Exit", "B:Enter", "B:SetFocus"}},
        {DLGC_WANTTAB, true, {"Button:DialogKey 13", "A:KeyDown 9"}},
        // clang-format on
        // A disabled button answers nothing; the form has no use for Enter then.
        {DLGC_WANTTAB, false, {"A:KeyDown 13", "A:KeyDown 9"}},
    };
    for (const Case& c : cases) {
        FA->DialogCode = c.Code;
        button->SetEnabled(c.ButtonEnabled);
        // The first two cases leave the focus on B, so it is brought back to A before the log is
        // cleared.
        FA->SetFocus();
        FLog.clear();
        FScreen->KeyDown(Window(), VK_RETURN);
        FScreen->KeyDown(Window(), VK_TAB);
        Run();
        EXPECT_EQ(FLog, c.Log) << "dialog code " << c.Code;
    }
}

TEST_F(FocusTest, CharactersGoToMnemonicsUnlessTheControlWantsCharacters) {
    MakeTwo();
    Probe* close = Add("Close", Bounds(0, 0, 1, 1));
    close->Mnemonic = U'c';
    Open();
    FA->SetFocus();
    struct Step {
        char32_t Ch;
        std::uint32_t Shift;
        std::intptr_t Code;
        std::vector<std::string> Log;
    };
    // A plain c is enough for the mnemonic while A does not want characters. DLGC_WANTCHARS keeps
    // a plain c for A, but with Alt the mnemonic still wins. Alt with x matches no mnemonic and is
    // given to nobody, not even to A.
    const std::vector<Step> steps{
        {U'c', 0, 0, {"Close:Mnemonic c"}},
        {U'x', 0, 0, {"A:KeyPress x"}},
        {U'c', sbAltKey, 0, {"Close:Mnemonic c"}},
        {U'c', 0, DLGC_WANTCHARS, {"A:KeyPress c"}},
        {U'c', sbAltKey, DLGC_WANTCHARS, {"Close:Mnemonic c"}},
        {U'x', sbAltKey, 0, {}},
    };
    for (const Step& s : steps) {
        FLog.clear();
        FA->DialogCode = s.Code;
        FScreen->TypeChar(Window(), s.Ch, s.Shift);
        Run();
        // The cast prints the letter: a char32_t has no character output on a narrow stream.
        EXPECT_EQ(FLog, s.Log) << static_cast<char>(s.Ch) << " shift " << s.Shift;
    }
}

TEST_F(FocusTest, ADisabledControlOrFormGetsNoKeys) {
    MakeTwo();
    Open();
    FA->SetFocus();
    // Only the form is disabled; A itself stays enabled, and its keys must stop all the same.
    FForm->SetEnabled(false);
    FLog.clear();
    // Handed straight to the desktop, so the event is handled within the call and no Run is needed
    // before the check.
    Desktop().DispatchEvent(
        {.Type = platform::EventType::KeyDown, .Window = Window(), .Key = VK_HOME});
    Desktop().DispatchEvent({.Type = platform::EventType::Char, .Window = Window(), .Ch = U'x'});
    EXPECT_THAT(FLog, ElementsAre());
    FForm->SetEnabled(true);
    FLog.clear();
    Desktop().DispatchEvent(
        {.Type = platform::EventType::KeyDown, .Window = Window(), .Key = VK_HOME});
    // No new SetFocus was called: once the form is enabled again, its keys reach A as before.
    EXPECT_THAT(FLog, ElementsAre("A:KeyDown 36"));
}

// Records the keys it sees into the probes' log and consumes those `Consumes` picks.
class RecordingKeyObserver : public platform::KeyObserver {
  public:
    // The log is held by reference, so it must outlive the observer. Sharing it with the probes
    // puts the notes of both in one order.
    explicit RecordingKeyObserver(probes::Log& log) : FLog(log) {}
    // Lets everything through until a test puts in its own choice.
    std::function<bool(const platform::Event&)> Consumes = [](const platform::Event&) {
        return false;
    };
    // The note is made before the decision, so consumed keys are logged too. True keeps the key
    // from the controls.
    bool KeyObserved(const platform::Event& event) override {
        const bool down = event.Type == platform::EventType::KeyDown;
        FLog.push_back(std::string("observer:") + (down ? "down " : "up ") +
                       std::to_string(event.Key));
        return Consumes(event);
    }

  private:
    probes::Log& FLog;
};

// A probe that also notes the releases it receives.
class ReleaseProbe : public Probe {
  public:
    using Probe::Probe;
    // The base runs first, and key is passed by reference, so the note shows the value the base
    // left in it.
    void KeyUp(std::uint16_t& key, TShiftState shift) override {
        Probe::KeyUp(key, shift);
        Note("KeyUp " + std::to_string(key));
    }
};

TEST_F(FocusTest, TheKeyObserverSeesEachKeyFirstAndAKeyItConsumesReachesNoControl) {
    MakeForm(40, 20);
    auto* field = Add<ReleaseProbe>("A", Bounds(0, 0, 20, 20));
    // Makes A take plain characters itself, so a typed x is logged as its KeyPress.
    field->DialogCode = DLGC_WANTCHARS;
    Open();
    field->SetFocus();
    RecordingKeyObserver observer(FLog);
    // The desktop is given the address of a local object, so it has to be taken back before the
    // test ends, as is done after the loop.
    Desktop().SetKeyObserver(&observer);
    using platform::EventType;
    const auto key = [&](EventType type, int vk, bool repeat = false) {
        Desktop().DispatchEvent({.Type = type, .Window = Window(), .Key = vk, .Repeat = repeat});
    };
    // A character is an event of its own that follows the press. The observer is not shown it, as
    // the logs have no observer note for one.
    const auto type = [&](char32_t ch) {
        Desktop().DispatchEvent({.Type = EventType::Char, .Window = Window(), .Ch = ch});
    };
    // Each case presses X (typing x, then x again as the key repeats) and releases it.
    struct Case {
        const char* What;
        std::function<bool(const platform::Event&)> Consumes;
        std::vector<std::string> Log;
    };
    // 88 is the key code of X. Consuming a press also swallows the character typed after it, while
    // the release is decided by itself: it reaches A even when both presses were consumed. In the
    // third case only the repeat goes, so the first x arrives and the second does not.
    const std::vector<Case> cases{
        {"nothing consumed",
         [](const platform::Event&) { return false; },
         {"observer:down 88", "A:KeyDown 88", "A:KeyPress x", "observer:down 88", "A:KeyDown 88",
          "A:KeyPress x", "observer:up 88", "A:KeyUp 88"}},
        {"the presses consumed: their characters go with them, the release arrives",
         [](const platform::Event& e) { return e.Type == EventType::KeyDown; },
         {"observer:down 88", "observer:down 88", "observer:up 88", "A:KeyUp 88"}},
        {"only the repeat consumed: the first character arrives, the repeated one not",
         [](const platform::Event& e) { return e.Repeat; },
         {"observer:down 88", "A:KeyDown 88", "A:KeyPress x", "observer:down 88", "observer:up 88",
          "A:KeyUp 88"}},
        {"the release consumed",
         [](const platform::Event& e) { return e.Type == EventType::KeyUp; },
         {"observer:down 88", "A:KeyDown 88", "A:KeyPress x", "observer:down 88", "A:KeyDown 88",
          "A:KeyPress x", "observer:up 88"}},
    };
    for (const Case& c : cases) {
        // Only the choice changes between cases; the same observer stays registered throughout.
        observer.Consumes = c.Consumes;
        FLog.clear();
        key(EventType::KeyDown, 'X');
        type(U'x');
        key(EventType::KeyDown, 'X', true);
        type(U'x');
        key(EventType::KeyUp, 'X');
        EXPECT_EQ(FLog, c.Log) << c.What;
    }
    // Without an observer the keys go straight to the control.
    Desktop().SetKeyObserver(nullptr);
    FLog.clear();
    key(EventType::KeyDown, 'X');
    type(U'x');
    EXPECT_THAT(FLog, ElementsAre("A:KeyDown 88", "A:KeyPress x"));
}

} // namespace
