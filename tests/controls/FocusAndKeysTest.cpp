// The keyboard focus, its hooks, and how keys and characters reach controls.
#include "ControlProbes.h"

using namespace probes;
using platform::AltKey;
using platform::ShiftKey;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class FocusTest : public DesktopTest {
  protected:
    // Form with A and B side by side, both tab stops.
    void MakeTwo() {
        MakeForm(40, 20);
        a = Add("A", Bounds(0, 0, 20, 20));
        b = Add("B", Bounds(20, 0, 20, 20));
        a->SetTabStop(true);
        b->SetTabStop(true);
    }
    Probe* a = nullptr;
    Probe* b = nullptr;
};

TEST_F(FocusTest, AControlThatCannotTakeTheFocusRaisesTheError) {
    MakeTwo();
    Probe* panel = Add("Panel", Bounds(0, 0, 5, 5));
    Probe* inner = Add("Inner", Bounds(0, 0, 2, 2), panel);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> undo;
    };
    const std::vector<Case> cases{
        {"no window yet", [] {}, [] {}},
        {"disabled", [&] { inner->SetEnabled(false); }, [&] { inner->SetEnabled(true); }},
        {"invisible", [&] { inner->Hide(); }, [&] { inner->Show(); }},
        {"parent disabled", [&] { panel->SetEnabled(false); }, [&] { panel->SetEnabled(true); }},
        {"parent invisible", [&] { panel->Hide(); }, [&] { panel->Show(); }},
        {"form hidden", [&] { form->Hide(); }, [&] { form->Show(); }},
    };
    for (const Case& c : cases) {
        c.arrange();
        try {
            inner->SetFocus();
            ADD_FAILURE() << c.what << ": the focus was taken";
        } catch (const EInvalidOperation& e) {
            EXPECT_STREQ(e.what(), "Cannot focus a disabled or invisible window") << c.what;
        }
        EXPECT_EQ(form->ActiveControl(), nullptr) << c.what;
        c.undo();
        if (c.what == std::string("no window yet")) Open();
    }
    inner->SetFocus();
    EXPECT_TRUE(inner->Focused());
}

TEST_F(FocusTest, EnterAndExitRunOnlyWhenTheFormsFocusedControlChanges) {
    MakeTwo();
    Open();
    log.clear();
    a->SetFocus();
    EXPECT_THAT(log, ElementsAre("A:Enter", "A:SetFocus"));
    log.clear();
    a->SetFocus();
    EXPECT_THAT(log, IsEmpty());
    b->SetFocus();
    EXPECT_THAT(log, ElementsAre("A:KillFocus", "A:Exit", "B:Enter", "B:SetFocus"));
    EXPECT_TRUE(b->Focused());
    EXPECT_FALSE(a->Focused());
    EXPECT_EQ(form->ActiveControl(), b);
}

TEST_F(FocusTest, AnotherActiveWindowTakesTheKeyboardFocusWithoutEnterOrExit) {
    MakeTwo();
    Open();
    log.clear();
    b->SetFocus();
    auto* other = Create<Probe>(nullptr);
    other->SetBounds(50, 50, 10, 10);
    other->CreateWindowHandle({});
    Run();
    EXPECT_FALSE(b->Focused());
    EXPECT_EQ(form->ActiveControl(), b);
    screen->UserActivate(Window());
    Run();
    EXPECT_TRUE(b->Focused());
    EXPECT_THAT(log, ElementsAre("B:Enter", "B:SetFocus", "B:KillFocus", "B:SetFocus"));
    Free(other);
}

// A control's focus look is painted from Focused(), which also depends on its window being the
// active one: every change of it, by Tab or by the window's activation, repaints the control.
TEST_F(FocusTest, TheFocusLookFollowsTheFocusThroughTabAndWindowActivation) {
    MakeTwo();
    for (Probe* p : {a, b})
        p->painter = [p](TCanvas& c) {
            c.Brush.SetColor(p->Focused() ? clBlack : clWhite);
            c.FillRect(p->ClientRect());
        };
    Open();
    auto looks = [&](bool aFocused, bool bFocused) {
        Run();
        const platform::Surface shown = Presented();
        EXPECT_EQ(shown.At(5, 5), aFocused ? 0x000000u : 0xFFFFFFu) << "A";
        EXPECT_EQ(shown.At(25, 5), bFocused ? 0x000000u : 0xFFFFFFu) << "B";
    };
    a->SetFocus();
    looks(true, false);
    screen->PressKey(Window(), VK_TAB, 0);
    looks(false, true);
    auto* other = Create<Probe>(nullptr);
    other->SetBounds(50, 50, 10, 10);
    other->CreateWindowHandle({});
    looks(false, false);
    screen->UserActivate(Window());
    looks(false, true);
    Free(other);
}

TEST_F(FocusTest, DisablingHidingOrDestroyingTheFocusedControlTakesTheFocusAway) {
    MakeTwo();
    Open();
    a->SetFocus();
    log.clear();
    a->SetEnabled(false);
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_THAT(log, ElementsAre("A:KillFocus", "A:Exit", "A:Disabled"));

    b->SetFocus();
    b->Hide();
    EXPECT_EQ(form->ActiveControl(), nullptr);

    a->SetEnabled(true);
    a->SetFocus();
    Free(a);
    a = nullptr;
    EXPECT_EQ(form->ActiveControl(), nullptr);
    screen->PressKey(Window(), VK_TAB);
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
    for (Probe* p : {second, first, inner2, inner1, disabled, hidden})
        p->SetTabStop(true);
    disabled->SetEnabled(false);
    hidden->Hide();
    first->SetTabOrder(0);
    panel->SetTabOrder(1);
    inner1->SetTabOrder(0);
    EXPECT_EQ(second->TabOrder(), 2);
    EXPECT_EQ(noStop->TabOrder(), 5);
    Open();

    auto walk = [&](std::uint32_t shift) {
        std::vector<std::string> names;
        for (int i = 0; i < 5; ++i) {
            screen->PressKey(Window(), VK_TAB, shift);
            Run();
            names.push_back(form->ActiveControl() ? form->ActiveControl()->Name() : "-");
        }
        return names;
    };
    EXPECT_THAT(walk(0), ElementsAre("First", "Inner1", "Inner2", "Second", "First"));
    EXPECT_THAT(walk(ShiftKey), ElementsAre("Second", "Inner2", "Inner1", "First", "Second"));
    EXPECT_THAT(log, ::testing::Not(::testing::Contains(::testing::HasSubstr("KeyDown"))));
}

TEST_F(FocusTest, ATabOrderSetBeforePlacingIsAppliedWhenPlaced) {
    MakeForm(10, 10);
    Probe* a0 = Add("A0", Bounds(0, 0, 1, 1));
    Probe* a1 = Add("A1", Bounds(0, 0, 1, 1));
    auto* late = Create<Probe>(form);
    late->SetTabOrder(0);
    EXPECT_EQ(late->TabOrder(), 0);
    late->SetParent(form);
    EXPECT_THAT(form->TabList(), ElementsAre(late, a0, a1));
    a0->SetTabOrder(99); // beyond the end: last
    EXPECT_THAT(form->TabList(), ElementsAre(late, a1, a0));
}

TEST_F(FocusTest, ArrowsStayWithAControlWantingThemWhileTabStillMovesOn) {
    MakeTwo();
    a->dialogCode = DLGC_WANTARROWS;
    Open();
    a->SetFocus();
    log.clear();
    struct Step {
        int key;
        std::uint32_t shift;
        const char* focusedAfter;
        std::vector<std::string> log;
    };
    const std::vector<Step> steps{
        {VK_RIGHT, 0, "A", {"A:KeyDown 39"}},
        {VK_DOWN, ShiftKey, "A", {"A:KeyDown 40"}},
        {VK_NEXT, 0, "A", {"A:KeyDown 34"}},
        {VK_TAB, 0, "B", {"A:KillFocus", "A:Exit", "B:Enter", "B:SetFocus"}},
        // B wants no arrows: they move the focus.
        {VK_RIGHT, 0, "A", {"B:KillFocus", "B:Exit", "A:Enter", "A:SetFocus"}},
        {VK_HOME, 0, "A", {"A:KeyDown 36"}},
        // Enter and Escape go to the form, which has no use for them here.
        {VK_RETURN, 0, "A", {"A:KeyDown 13"}},
    };
    for (const Step& s : steps) {
        log.clear();
        screen->KeyDown(Window(), s.key, s.shift);
        Run();
        EXPECT_EQ(form->ActiveControl()->Name(), s.focusedAfter) << "key " << s.key;
        EXPECT_EQ(log, s.log) << "key " << s.key;
    }
}

TEST_F(FocusTest, DialogKeysReachTheChildThatAnswersThemUnlessTheControlClaimsThem) {
    MakeTwo();
    Probe* button = Add("Button", Bounds(0, 0, 1, 1));
    button->dialogKey = VK_RETURN;
    Open();
    struct Case {
        std::intptr_t code;
        bool buttonEnabled;
        std::vector<std::string> log;
    };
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
        a->dialogCode = c.code;
        button->SetEnabled(c.buttonEnabled);
        a->SetFocus();
        log.clear();
        screen->KeyDown(Window(), VK_RETURN);
        screen->KeyDown(Window(), VK_TAB);
        Run();
        EXPECT_EQ(log, c.log) << "dialog code " << c.code;
    }
}

TEST_F(FocusTest, CharactersGoToMnemonicsUnlessTheControlWantsCharacters) {
    MakeTwo();
    Probe* close = Add("Close", Bounds(0, 0, 1, 1));
    close->mnemonic = U'c';
    Open();
    a->SetFocus();
    struct Step {
        char32_t ch;
        std::uint32_t shift;
        std::intptr_t code;
        std::vector<std::string> log;
    };
    const std::vector<Step> steps{
        {U'c', 0, 0, {"Close:Mnemonic c"}},
        {U'x', 0, 0, {"A:KeyPress x"}},
        {U'c', AltKey, 0, {"Close:Mnemonic c"}},
        {U'c', 0, DLGC_WANTCHARS, {"A:KeyPress c"}},
        {U'c', AltKey, DLGC_WANTCHARS, {"Close:Mnemonic c"}},
        {U'x', AltKey, 0, {}},
    };
    for (const Step& s : steps) {
        log.clear();
        a->dialogCode = s.code;
        screen->TypeChar(Window(), s.ch, s.shift);
        Run();
        EXPECT_EQ(log, s.log) << static_cast<char>(s.ch) << " shift " << s.shift;
    }
}

TEST_F(FocusTest, ADisabledControlOrFormGetsNoKeys) {
    MakeTwo();
    Open();
    a->SetFocus();
    form->SetEnabled(false);
    log.clear();
    desktop().DispatchEvent(
        {.type = platform::EventType::KeyDown, .window = Window(), .key = VK_HOME});
    desktop().DispatchEvent({.type = platform::EventType::Char, .window = Window(), .ch = U'x'});
    EXPECT_THAT(log, ElementsAre());
    form->SetEnabled(true);
    log.clear();
    desktop().DispatchEvent(
        {.type = platform::EventType::KeyDown, .window = Window(), .key = VK_HOME});
    EXPECT_THAT(log, ElementsAre("A:KeyDown 36"));
}

} // namespace
