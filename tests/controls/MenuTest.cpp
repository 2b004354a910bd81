// Popup menus: the keys and the mouse while a menu is open, how it opens over a control, where
// it stands on the screen, when the chosen item's OnClick runs, and what freeing things while it
// is open does.
#include "ControlProbes.h"
#include "platform/controls/MenuSession.h"
#include "platform/controls/Menus.h"
#include <variant>

using namespace probes;
using platform::MouseButtonId;

namespace {

// Each test opens a menu over a form on the test screen, sends input through FScreen and lets Run
// deal with it, then reads the outcome from State() and FChosen. Time comes from FClock, so a
// submenu's pause passes only when a test advances it.
class MenuTest : public DesktopTest {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        Desktop().SetClock(&FClock);
    }
    void TearDown() override {
        // The menu is closed first, while the form and its items still exist. The desktop holds a
        // pointer to FClock, a member of this fixture, so that pointer is taken back before the
        // fixture goes away.
        Desktop().Menus().CloseAll();
        Desktop().SetClock(nullptr);
        DesktopTest::TearDown();
    }

    platform::MenuSession& Session() { return Desktop().Menus(); }

    // The parent must be a TPopupMenu or a TMenuItem. A popup menu is not an item itself, so its
    // items go under its root, Items().
    TMenuItem* Item(TComponent* parent, const std::string& name, const std::string& caption) {
        auto* item = Create<TMenuItem>(FForm);
        item->SetName(name);
        item->SetCaption(caption);
        if (auto* menu = dynamic_cast<TPopupMenu*>(parent))
            menu->Items()->Add(item);
        else
            dynamic_cast<TMenuItem*>(parent)->Add(item);
        // Names are joined with a space, so an item chosen twice reads "Open1 Open1" and fails a
        // comparison with "Open1". The handler also notes whether the session was still active
        // when it ran.
        item->SetOnClick([this](TObject* sender) {
            FChosen += (FChosen.empty() ? "" : " ") + dynamic_cast<TComponent*>(sender)->Name();
            FOpenAtClick = Session().Active();
        });
        return item;
    }

    // A form 200 x 150 with a focused probe, and a menu of every kind of item:
    //   Open1 "&Open", N1 "-", Disabled1 "&Disabled" (disabled), Hidden1 "&Hidden" (hidden),
    //   More1 "&More" with Alpha1 "&Alpha", Beta1 "&Beta" (disabled), Gamma1 "&Gamma";
    //   Last1 "&Last".
    void MakeMenu() {
        MakeForm(200, 150);
        FFocused = Add("Focused", Bounds(10, 10, 50, 20));
        FFocused->SetTabStop(true);
        FMenu = Create<TPopupMenu>(FForm);
        FMenu->SetName("PopupMenu1");
        Item(FMenu, "Open1", "&Open");
        Item(FMenu, "N1", "-");
        Item(FMenu, "Disabled1", "&Disabled")->SetEnabled(false);
        Item(FMenu, "Hidden1", "&Hidden")->SetVisible(false);
        TMenuItem* more = Item(FMenu, "More1", "&More");
        Item(more, "Alpha1", "&Alpha");
        Item(more, "Beta1", "&Beta")->SetEnabled(false);
        Item(more, "Gamma1", "&Gamma");
        Item(FMenu, "Last1", "&Last");
        // The form has to be open before the probe can take the focus. The log is emptied last, so
        // that what opening and focusing wrote there does not count against tests that expect it
        // empty.
        Open();
        FFocused->SetFocus();
        Run();
        FLog.clear();
    }

    // The open levels with the item selected in each ("More1 > -"), or "closed".
    std::string State() {
        if (!Session().Active()) return "closed";
        std::string text;
        // Selected() counts among the items the level shows, not among all items of the menu, so
        // the name must come through Shown(). A negative index means that nothing is selected.
        for (int i = 0; i < Session().LevelCount(); ++i) {
            const TMenuWindow* level = Session().Level(i);
            text += (i ? " > " : "") +
                    (level->Selected() < 0 ? "-" : level->Shown(level->Selected())->Name());
        }
        return text;
    }

    // A key as the screen delivers it: down, the character it types, up.
    void Key(int key, std::uint32_t shift = 0) {
        // Keys go to the form's window even while a menu is open, since the menu's own windows
        // never take the activation.
        const platform::WindowId window = Window();
        FScreen->KeyDown(window, key, shift);
        // The typed character is the lower-case letter: 'L' (76) gives 76 - 65 + 97 = 108, 'l'.
        // Sending it along with the key shows whether a character slips past the menu to the
        // focused control.
        if (key >= 'A' && key <= 'Z')
            FScreen->TypeChar(window, static_cast<char32_t>(key - 'A' + 'a'));
        // Enter and Escape type the control characters 13 and 27, which equal their key codes, so
        // the key itself serves as the character.
        if (key == VK_SPACE || key == VK_RETURN || key == VK_ESCAPE)
            FScreen->TypeChar(window, static_cast<char32_t>(key == VK_SPACE ? ' ' : key));
        FScreen->KeyUp(window, key, shift);
        Run();
    }

    // The open level that shows `name`, the deepest first, and the item's centre in it.
    std::pair<TMenuWindow*, TPoint> Find(const std::string& name) {
        // Going from the deepest level down to the first finds a submenu's item before one of the
        // same name in a level below it.
        for (int i = Session().LevelCount() - 1; i >= 0; --i) {
            TMenuWindow* level = Session().Level(i);
            for (int j = 0; j < level->ShownCount(); ++j)
                if (level->Shown(j)->Name() == name) {
                    // The centre is relative to the level's own window, so it must be sent to that
                    // level's WindowHandle() and not to the form.
                    const TRect r = level->ItemRect(j);
                    return {level, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}};
                }
        }
        // ADD_FAILURE does not stop the test, so callers have to check the level for null before
        // they use it.
        ADD_FAILURE() << name << " is not shown";
        return {nullptr, {}};
    }

    platform::ManualClock FClock;
    TPopupMenu* FMenu = nullptr;
    Probe* FFocused = nullptr;
    // Names of the items whose OnClick ran, in order. Tests with several cases clear it before
    // each one.
    std::string FChosen;
    bool FOpenAtClick = false;
};

// --- Keys ---

TEST_F(MenuTest, KeysMoveTheSelectionOpenAndCloseLevelsAndChoose) {
    constexpr int down = VK_DOWN, up = VK_UP, right = VK_RIGHT, left = VK_LEFT, esc = VK_ESCAPE,
                  enter = VK_RETURN, space = VK_SPACE;
    // State and Chosen are what must hold after all the keys of a case. Each case starts from a
    // newly opened menu with nothing selected, which is why the first Down lands on Open1 and the
    // first Up on Last1.
    const struct {
        std::vector<int> Keys;
        const char* State;
        const char* Chosen;
    } cases[] = {
        {{}, "-", ""},
        {{down}, "Open1", ""},
        {{down, down}, "More1", ""}, // past the separator, the disabled and the hidden item
        {{down, down, down}, "Last1", ""},
        {{down, down, down, down}, "Open1", ""}, // wraps
        {{up}, "Last1", ""},
        {{up, up, up}, "Open1", ""},
        {{up, up, up, up}, "Last1", ""}, // wraps
        {{right}, "-", ""},
        {{down, right}, "Open1", ""}, // no submenu
        {{down, down, right}, "More1 > Alpha1", ""},
        {{down, down, right, down}, "More1 > Gamma1", ""}, // past the disabled Beta1
        {{down, down, right, up}, "More1 > Gamma1", ""},   // wraps
        {{down, down, right, left}, "More1", ""},
        {{down, down, left}, "More1", ""}, // the first level stays
        {{down, down, right, esc}, "More1", ""},
        {{down, down, right, esc, esc}, "closed", ""},
        {{esc}, "closed", ""},
        {{down, enter}, "closed", "Open1"},
        {{down, space}, "closed", "Open1"},
        {{enter}, "-", ""}, // nothing selected
        {{down, down, enter}, "More1 > Alpha1", ""},
        {{down, down, right, down, enter}, "closed", "Gamma1"},
        {{'L'}, "closed", "Last1"},
        {{'D'}, "-", ""}, // a disabled item's mnemonic
        {{'H'}, "-", ""}, // a hidden item's mnemonic
        {{'Z'}, "-", ""},
        {{'M'}, "More1 > Alpha1", ""},
        {{'M', 'G'}, "closed", "Gamma1"},
        {{'M', 'B'}, "More1 > Alpha1", ""},
        {{'M', 'O'}, "More1 > Alpha1", ""}, // the first level's mnemonics do not reach
    };
    MakeMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Keys));
        FChosen.clear();
        FMenu->Popup(100, 50);
        Run();
        // Key runs the loop after each key, so a level opened by one key is there for the next. In
        // {down, down, right, down, enter}, Right opens More1 with Alpha1 selected, Down skips
        // Beta1 to Gamma1, and Enter chooses it.
        for (int key : c.Keys)
            Key(key);
        EXPECT_EQ(State(), c.State);
        EXPECT_EQ(FChosen, c.Chosen);
        // Many cases end with the menu still open, so it is closed here, after the checks, for the
        // next case to start afresh.
        Session().CloseAll();
    }
    // The focused control kept the focus and saw none of the keys.
    EXPECT_TRUE(FFocused->Focused());
    // The log has not been cleared since MakeMenu, so this one check covers the keys of every case
    // above.
    EXPECT_THAT(FLog, ::testing::IsEmpty());
}

// --- The mouse ---

struct Hover {
    // The steps of a mouse case. Hover and Click name an item, which is looked up when the step
    // runs, so it must be visible by then.
    const char* Name;
};
struct Click {
    const char* Name;
};
// Milliseconds added to the manual clock; no real time passes.
struct Wait {
    int Ms;
};
// A left press on the form, away from the menu; ReleaseOutside is the release alone, without a
// press before it.
struct PressOutside {};
struct ReleaseOutside {};
using Step = std::variant<Hover, Click, Wait, PressOutside, ReleaseOutside>;

TEST_F(MenuTest, TheMouseSelectsOpensSubmenusAfterAPauseAndChooses) {
    // The pause is 400 ms, and the pair 399 and 400 pins it exactly. A submenu opened with the
    // mouse starts with nothing selected ("More1 > -"), while the keyboard selects its first
    // enabled item ("More1 > Alpha1").
    const struct {
        const char* Name;
        std::vector<Step> Steps;
        const char* State;
        const char* Chosen;
    } cases[] = {
        {"hover selects", {Hover{"Open1"}}, "Open1", ""},
        {"a separator selects nothing", {Hover{"Open1"}, Hover{"N1"}}, "-", ""},
        {"a disabled item selects nothing", {Hover{"Open1"}, Hover{"Disabled1"}}, "-", ""},
        {"a submenu waits for the pause", {Hover{"More1"}, Wait{399}}, "More1", ""},
        {"and opens after it", {Hover{"More1"}, Wait{400}}, "More1 > -", ""},
        {"hover in the submenu",
         {Hover{"More1"}, Wait{400}, Hover{"Gamma1"}},
         "More1 > Gamma1",
         ""},
        {"another item closes the submenu after the pause",
         {Hover{"More1"}, Wait{400}, Hover{"Open1"}},
         "Open1 > -",
         ""},
        {"", {Hover{"More1"}, Wait{400}, Hover{"Open1"}, Wait{400}}, "Open1", ""},
        {"back into the submenu before the pause keeps it",
         {Hover{"More1"}, Wait{400}, Hover{"Gamma1"}, Hover{"Open1"}, Wait{100}, Hover{"Alpha1"},
          Wait{400}},
         "More1 > Alpha1",
         ""},
        {"a click chooses", {Click{"Open1"}}, "closed", "Open1"},
        {"in a submenu too", {Hover{"More1"}, Wait{400}, Click{"Gamma1"}}, "closed", "Gamma1"},
        {"a click on a disabled item does nothing", {Click{"Disabled1"}}, "-", ""},
        {"nor on a separator", {Click{"N1"}}, "-", ""},
        {"nor on a disabled item of a submenu", {Click{"More1"}, Click{"Beta1"}}, "More1 > -", ""},
        {"a click on a submenu item opens it at once", {Click{"More1"}}, "More1 > -", ""},
        {"a press outside closes every level",
         {Click{"More1"}, Hover{"Alpha1"}, PressOutside{}},
         "closed",
         ""},
        {"a release outside does nothing", {Hover{"Open1"}, ReleaseOutside{}}, "Open1", ""},
    };
    MakeMenu();
    int probeClicks = 0;
    // The handler sits on the form because the point pressed outside, (20, 140), is bare form:
    // left of the menu, which opens at x = 100, and below the probe, which ends at y = 30. A press
    // that got through the menu would be counted here.
    FForm->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { ++probeClicks; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FChosen.clear();
        FMenu->Popup(100, 50);
        Run();
        for (const Step& step : c.Steps) {
            if (const auto* hover = std::get_if<Hover>(&step)) {
                // Find has already reported a missing item, so the step is then just skipped and
                // the case goes on to its checks.
                const auto [level, at] = Find(hover->Name);
                if (level) FScreen->MouseMove(level->WindowHandle(), at.X, at.Y);
            } else if (const auto* click = std::get_if<Click>(&step)) {
                const auto [level, at] = Find(click->Name);
                if (level) FScreen->Click(level->WindowHandle(), MouseButtonId::Left, at.X, at.Y);
            } else if (const auto* wait = std::get_if<Wait>(&step)) {
                // The clock only moves here; the Run at the end of the step gives the desktop its
                // chance to act on the time that has passed.
                FClock.Advance(wait->Ms);
            } else if (std::holds_alternative<PressOutside>(step)) {
                FScreen->MouseDown(Window(), MouseButtonId::Left, 20, 140);
            } else {
                FScreen->MouseUp(Window(), MouseButtonId::Left, 20, 140);
            }
            // Each step is settled before the next one, since Find can only see the levels that
            // earlier steps have opened.
            Run();
        }
        EXPECT_EQ(State(), c.State);
        EXPECT_EQ(FChosen, c.Chosen);
        Session().CloseAll();
    }
    // The press outside went no further than the menu.
    EXPECT_EQ(probeClicks, 0);
    EXPECT_THAT(FLog, ::testing::IsEmpty());
}

// --- Opening ---

TEST_F(MenuTest, TheRightButtonOpensTheEffectivePopupMenuAtThePointer) {
    MakeForm(200, 150);
    Probe* panel = Add("Panel", Bounds(10, 10, 150, 100));
    Probe* child = Add("Child", Bounds(20, 20, 50, 30), panel);
    Open();
    // Makes a menu with a single item named after it, such as "OwnItem", so that the menu has
    // something to show.
    const auto menu = [&](const char* name) {
        auto* m = Create<TPopupMenu>(FForm);
        m->SetName(name);
        Item(m, std::string(name) + "Item", "Item");
        return m;
    };
    TPopupMenu* own = menu("Own");
    TPopupMenu* parents = menu("Parents");
    // Opens is the menu expected, or null for none. The last case shows that the search ends at
    // the nearest control with a menu: AutoPopup off there opens nothing, and the parent's menu
    // does not step in.
    const struct {
        const char* Name;
        TPopupMenu* ChildMenu;
        TPopupMenu* PanelMenu;
        bool AutoPopup;
        TPopupMenu* Opens;
    } cases[] = {
        {"its own", own, parents, true, own},
        {"its parent's", nullptr, parents, true, parents},
        {"none", nullptr, nullptr, true, nullptr},
        {"its own without AutoPopup, before the parent's", own, parents, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        child->SetPopupMenu(c.ChildMenu);
        panel->SetPopupMenu(c.PanelMenu);
        own->SetAutoPopup(c.AutoPopup);
        FLog.clear();
        // Child's client (5, 6) is window (35, 36): the form stands at the desktop's origin.
        FScreen->Click(Window(), MouseButtonId::Right, 35, 36);
        Run();
        // The control still gets both the press and the release of the right button, in its own
        // coordinates, whether or not a menu opens.
        EXPECT_THAT(FLog, ::testing::ElementsAre("Child:Down R 5,6", "Child:Up R 5,6"));
        // With no menu open Menu() is null, so the same comparison serves the cases that open
        // nothing.
        EXPECT_EQ(Session().Menu(), c.Opens);
        if (c.Opens) {
            // PopupComponent is the control that was clicked, even when the menu came from its
            // parent.
            EXPECT_EQ(c.Opens->PopupComponent(), child);
            EXPECT_EQ(Session().Level(0)->Left(), 35);
            EXPECT_EQ(Session().Level(0)->Top(), 36);
        }
        Session().CloseAll();
    }
}

TEST_F(MenuTest, ShiftF10AndTheMenuKeyOpenItAtTheFocusedControl) {
    MakeMenu();
    FFocused->SetPopupMenu(FMenu);
    int popups = 0;
    // The count tells whether OnPopup ran exactly once for each opening, and not at all for keys
    // that open nothing.
    FMenu->SetOnPopup([&](TObject*) {
        ++popups;
        EXPECT_FALSE(Session().Active()); // before it shows
    });
    // The modifiers matter both ways: F10 needs Shift, and the menu key must come without Ctrl.
    const struct {
        int Key;
        std::uint32_t Shift;
        bool Opens;
    } cases[] = {
        {platform::VK_F10, platform::sbShiftKey, true},
        {platform::VK_APPS, 0, true},
        {platform::VK_F10, 0, false},
        {platform::VK_APPS, platform::sbCtrlKey, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key);
        popups = 0;
        // Down and up are sent apart so that the checks run while the key is still held: the menu
        // opens on the press, and the release that follows must find it well behaved.
        FScreen->KeyDown(Window(), c.Key, c.Shift);
        Run();
        EXPECT_EQ(Session().Active(), c.Opens);
        EXPECT_EQ(popups, c.Opens ? 1 : 0);
        if (c.Opens) {
            EXPECT_EQ(Session().Level(0)->Left(), 10); // the control's client origin
            EXPECT_EQ(Session().Level(0)->Top(), 10);
            EXPECT_EQ(FMenu->PopupComponent(), FFocused);
        }
        FScreen->KeyUp(Window(), c.Key, c.Shift);
        Run();
        Session().CloseAll();
    }
    EXPECT_TRUE(FFocused->Focused());
}

// Kept inside the work area: moved left of the point, or above it, where it would leave it;
// a submenu goes left of its parent level, or up from its item.
TEST_F(MenuTest, TheMenuStaysOnTheScreen) {
    MakeMenu();
    // The size depends on the font and the captions, so it is measured on a first opening and the
    // expected places are worked out from it.
    FMenu->Popup(0, 0);
    Run();
    const int w = Session().Level(0)->Width(), h = Session().Level(0)->Height();
    Session().CloseAll();
    // An empty WorkArea stands for the whole screen, 1024 x 768. A menu that does not fit is
    // placed with its far edge at the point rather than pushed back to the screen's edge: at x =
    // 1020 it goes to 1020 - w, not 1024 - w. Right aligned at x = 10 it would start left of the
    // screen, so it is held at 0.
    const struct {
        const char* Name;
        TPoint At;
        TPopupAlignment Alignment;
        platform::ScreenRect WorkArea;
        TPoint Expected;
    } cases[] = {
        {"room everywhere", {100, 50}, paLeft, {}, {100, 50}},
        {"right aligned", {500, 50}, paRight, {}, {500 - w, 50}},
        {"centred", {500, 50}, paCenter, {}, {500 - w / 2, 50}},
        {"at the right edge", {1020, 50}, paLeft, {}, {1020 - w, 50}},
        {"at the bottom edge", {100, 760}, paLeft, {}, {100, 760 - h}},
        {"in the corner", {1020, 760}, paLeft, {}, {1020 - w, 760 - h}},
        {"right aligned at the left edge", {10, 50}, paRight, {}, {0, 50}},
        {"inside a smaller work area", {790, 590}, paLeft, {0, 0, 800, 600}, {790 - w, 590 - h}},
        {"just fitting", {1024 - w, 768 - h}, paLeft, {}, {1024 - w, 768 - h}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FScreen->SetWorkArea(c.WorkArea);
        FMenu->SetAlignment(c.Alignment);
        FMenu->Popup(c.At.X, c.At.Y);
        Run();
        EXPECT_EQ(Session().Level(0)->Left(), c.Expected.X);
        EXPECT_EQ(Session().Level(0)->Top(), c.Expected.Y);
        Session().CloseAll();
    }
    // The submenu checks below count on the full screen and on left alignment, so both are put
    // back first.
    FScreen->SetWorkArea({});
    FMenu->SetAlignment(paLeft);

    // Submenus.
    struct Submenu {
        TPoint Place; // against the first level, less the top of the item that opened it
        int Width, Height, ItemHeight;
    };
    // Opens the menu at the point and then More1 through its mnemonic, which leaves More1 selected
    // in the first level; its rectangle is what the submenu's place is measured from. The result
    // is copied out before the levels are closed.
    const auto submenuAt = [&](TPoint at) {
        FMenu->Popup(at.X, at.Y);
        Run();
        Key('M');
        const TMenuWindow* first = Session().Level(0);
        const TMenuWindow* sub = Session().Level(1);
        const TRect item = first->ItemRect(first->Selected());
        const Submenu result{{sub->Left() - first->Left(), sub->Top() - first->Top() - item.Top},
                             sub->Width(),
                             sub->Height(),
                             item.Height()};
        Session().CloseAll();
        return result;
    };
    using menumetrics::Inset;
    const Submenu room = submenuAt({100, 50});
    // The submenu overlaps its parent's frame by Inset. It also starts Inset higher than the item,
    // so that its own frame lies above and its first item lines up with More1.
    EXPECT_EQ(room.Place, (TPoint{w - Inset, -Inset})); // beside, first item level with the item
    // Only 5 pixels are left to the right of the first level here, too few for the submenu.
    const Submenu right = submenuAt({1024 - w - 5, 50});
    EXPECT_EQ(right.Place.X, Inset - right.Width); // left of the parent level
    // The first level ends at the bottom of the screen with just More1 and Last1 from the item's
    // top down, while the submenu has three items. It therefore turns upwards, and its last item
    // lines up with More1.
    const Submenu low = submenuAt({100, 768 - h});
    EXPECT_EQ(low.Place.Y, low.ItemHeight + Inset - low.Height); // up from the item
}

// --- Choosing, freeing and the activation ---

TEST_F(MenuTest, OnClickRunsFromTheLoopOnceTheMenuHasClosed) {
    MakeMenu();
    TMenuItem* open = FForm->FindComponent<TMenuItem>("Open1");
    open->SetRadioItem(true);
    FMenu->Popup(100, 50);
    Run();
    // Both keys are queued before any message is handled, so a single pass has to select, choose,
    // close and then run the click.
    FScreen->KeyDown(Window(), VK_DOWN);
    FScreen->KeyDown(Window(), VK_RETURN);
    Desktop().ProcessMessages(0); // the events and, after them, the posted click
    EXPECT_EQ(FChosen, "Open1");
    // This is also the flag's starting value; it means something because FChosen above proves that
    // the handler ran.
    EXPECT_FALSE(FOpenAtClick);
    EXPECT_FALSE(open->Checked()); // the handler checks it, if it will
    EXPECT_TRUE(FFocused->Focused());
}

TEST_F(MenuTest, FreeingWhatTheMenuShowsClosesItSafely) {
    // The lambdas look up their items when they run, not when the table is built, because no form
    // exists yet at this point and each case makes its own.
    const struct {
        const char* Name;
        std::function<void()> FreeIt;
    } cases[] = {
        {"the menu", [this] { Free(FMenu); }},
        {"an item of the first level", [this] { Free(FForm->FindComponent<TMenuItem>("Last1")); }},
        {"the item whose submenu is open",
         [this] { Free(FForm->FindComponent<TMenuItem>("More1")); }},
        {"an item of the submenu", [this] { Free(FForm->FindComponent<TMenuItem>("Gamma1")); }},
        {"the control it was opened for", [this] { Free(FFocused); }},
        {"the form", [this] { Free(std::exchange(FForm, nullptr)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeMenu();
        FFocused->SetPopupMenu(FMenu);
        // Opening with the menu key makes FFocused the component the menu was opened for, which
        // the case that frees that control depends on.
        FScreen->PressKey(Window(), VK_APPS);
        Run();
        Key('M');
        // An ASSERT, since freeing things tells nothing about an open menu unless both levels are
        // really open.
        ASSERT_EQ(State(), "More1 > Alpha1");
        c.FreeIt();
        Run();
        EXPECT_EQ(State(), "closed");
        if (FForm) { // keys and the mouse reach the form again
            FLog.clear();
            // (5, 5) lies outside the probe at (10, 10), so the move belongs to the form itself.
            FScreen->MouseMove(Window(), 5, 5);
            Run();
            EXPECT_THAT(FLog, ::testing::Contains("Form:Move 5,5"));
        }
        // FForm is set to null before the form goes, and in the last case it is null already.
        // FMenu and FFocused must not be used again until the next MakeMenu sets them.
        Free(std::exchange(FForm, nullptr));
    }
}

TEST_F(MenuTest, ItemsFreedLeaveTheirParentAndFreeTheirOwn) {
    MakeMenu();
    TMenuItem* more = FForm->FindComponent<TMenuItem>("More1");
    // Count() takes in the separator and the disabled and hidden items too: Open1, N1, Disabled1,
    // Hidden1, More1 and Last1.
    EXPECT_EQ(FMenu->Items()->Count(), 6);
    Free(FForm->FindComponent<TMenuItem>("Beta1"));
    EXPECT_EQ(more->Count(), 2);
    // The items after a freed one move up: Gamma1 goes from index 2 to 1.
    EXPECT_EQ(more->Items(1)->Name(), "Gamma1");
    Free(more);
    EXPECT_EQ(FMenu->Items()->Count(), 5);
    // The form owns the submenu's items as components, yet they are freed together with the item
    // they hang under.
    EXPECT_EQ(FForm->FindComponent("Alpha1"), nullptr);
    EXPECT_EQ(FForm->FindComponent("Gamma1"), nullptr);
    try {
        FMenu->Items()->Add(FForm->FindComponent<TMenuItem>("Last1"));
        // Reached only if Add did not throw; an item already in a menu must be refused, even by
        // the same menu.
        ADD_FAILURE() << "added twice";
    } catch (const EMenuError& e) {
        EXPECT_STREQ(e.what(), "Menu item Last1 is in a menu already");
    }
}

TEST_F(MenuTest, CheckingARadioItemUnchecksItsGroupAmongItsSiblings) {
    MakeForm(100, 100);
    FMenu = Create<TPopupMenu>(FForm);
    TMenuItem* sub = Item(FMenu, "Sub", "Sub");
    // The radio flag and the group are set before the check, because checking is what unchecks the
    // others and both decide which ones those are.
    const auto radio = [&](TComponent* parent, const char* name, int group) {
        TMenuItem* item = Item(parent, name, name);
        item->SetRadioItem(true);
        item->SetGroupIndex(static_cast<std::uint8_t>(group));
        item->SetChecked(true);
        return item;
    };
    // Checking B unchecks A, both being in group 1 under the same parent. C is in group 2 and D
    // under another parent, so neither touches B.
    TMenuItem* a = radio(FMenu, "A", 1);
    TMenuItem* b = radio(FMenu, "B", 1);
    TMenuItem* c = radio(FMenu, "C", 2);
    TMenuItem* d = radio(sub, "D", 1); // another parent: not a sibling
    TMenuItem* plain = Item(FMenu, "Plain", "Plain");
    plain->SetChecked(true); // a check mark, in no group
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(c->Checked());
    EXPECT_TRUE(d->Checked());
    EXPECT_TRUE(plain->Checked());
    // Checking A again turns the pair round, so the rule does not depend on the order of the
    // items.
    a->SetChecked(true);
    EXPECT_TRUE(a->Checked());
    EXPECT_FALSE(b->Checked());
}

TEST_F(MenuTest, TheMenuClosesWhenTheActivationMoves) {
    MakeMenu();
    // Made without an owner, so the form does not free it; the test holds it itself.
    auto other = CreateOwned<TWinControl>(nullptr);
    other->SetBounds(300, 300, 50, 50);
    FMenu->Popup(100, 50);
    Run();
    ASSERT_TRUE(Session().Active());
    EXPECT_EQ(FScreen->ActiveWindow(), Window()); // the menu took no activation
    // First way: the program shows another window, which takes the activation from the form.
    other->CreateWindowHandle({.Caption = "Other"});
    Run();
    EXPECT_FALSE(Session().Active());

    // The form must be active again before the menu reopens, so that the second way, the user
    // activating the other window, starts from the same state.
    Desktop().ActivateForm(FForm);
    FMenu->Popup(100, 50);
    Run();
    FScreen->UserActivate(other->WindowHandle());
    Run();
    EXPECT_FALSE(Session().Active());
}

TEST_F(MenuTest, EachLevelIsAPopupAboveTheFormAndAnotherMenuClosesIt) {
    MakeMenu();
    FFocused->SetPopupMenu(FMenu);
    FScreen->PressKey(Window(), VK_APPS);
    Run();
    Key('M');
    ASSERT_EQ(Session().LevelCount(), 2);
    // The window ids are kept because the level objects cannot be asked for them once the other
    // menu has replaced them.
    std::vector<platform::WindowId> levels;
    for (int i = 0; i < Session().LevelCount(); ++i) {
        const auto& window = FScreen->Window(Session().Level(i)->WindowHandle());
        EXPECT_EQ(window.Role.Kind, platform::WindowKind::Popup);
        // The submenu's window belongs to the form's window as well, not to the level it opened
        // from.
        EXPECT_EQ(window.Options.Owner, Window());
        EXPECT_EQ(window.Options.Frame, platform::WindowFrame::None);
        EXPECT_TRUE(window.Visible);
        levels.push_back(Session().Level(i)->WindowHandle());
    }
    auto* other = Create<TPopupMenu>(FForm);
    Item(other, "OtherItem", "Other");
    other->Popup(300, 300);
    Run();
    EXPECT_EQ(Session().Menu(), other);
    EXPECT_EQ(Session().LevelCount(), 1);
    for (platform::WindowId id : levels)
        EXPECT_FALSE(FScreen->HasWindow(id));
}

TEST_F(MenuTest, NothingOpensOnAScreenThatShowsNoPopups) {
    MakeMenu();
    FScreen->SetShowsPopups(false);
    int popups = 0;
    FMenu->SetOnPopup([&](TObject*) { ++popups; });
    // Comparing the number of windows shows that no popup window was left behind, not merely that
    // the session is inactive.
    const std::size_t windows = FScreen->Windows().size();
    FMenu->Popup(100, 50);
    Run();
    // OnPopup still runs, as it comes before any window is shown.
    EXPECT_EQ(popups, 1);
    EXPECT_FALSE(Session().Active());
    EXPECT_EQ(FScreen->Windows().size(), windows);
    // With no session to take the keys they go the usual way; 65 is the code of 'A'.
    Key('A'); // the keys reach the focused control
    EXPECT_THAT(FLog, ::testing::Contains("Focused:KeyDown 65"));
}

TEST_F(MenuTest, AShortCutChoosesItsItemWhileTheFocusIsOnTheMenusControl) {
    MakeMenu();
    FForm->FindComponent<TMenuItem>("Open1")->SetShortCut(ShortCut('O', {ssCtrl}));
    FForm->FindComponent<TMenuItem>("Gamma1")->SetShortCut(ShortCut(platform::VK_F5, {}));
    FForm->FindComponent<TMenuItem>("Disabled1")->SetShortCut(ShortCut('D', {ssCtrl}));
    // Returns the names chosen by this one key press and leaves the log holding only that press,
    // so it can be checked right afterwards.
    const auto press = [&](int key, std::uint32_t shift) {
        FChosen.clear();
        FLog.clear();
        FScreen->PressKey(Window(), key, shift);
        Run();
        return FChosen;
    };
    EXPECT_EQ(press('O', platform::sbCtrlKey), ""); // nobody uses the menu yet
    FForm->SetPopupMenu(FMenu);                     // the focused control's parent does
    // The probe has no menu of its own, so the search goes up to the form's. The menu is not
    // opened for this.
    EXPECT_EQ(press('O', platform::sbCtrlKey), "Open1");
    EXPECT_THAT(FLog, ::testing::IsEmpty());        // the key was the item's
    EXPECT_EQ(press(platform::VK_F5, 0), "Gamma1"); // in a submenu
    EXPECT_EQ(press('O', 0), "");                   // without Ctrl
    EXPECT_EQ(press('D', platform::sbCtrlKey), ""); // a disabled item
    // Gamma1 itself stays enabled; its disabled parent is enough to put its shortcut out of reach,
    // and the key, 116 for F5, then goes to the focused control.
    FForm->FindComponent<TMenuItem>("More1")->SetEnabled(false);
    EXPECT_EQ(press(platform::VK_F5, 0), ""); // under a disabled item
    EXPECT_THAT(FLog, ::testing::Contains("Focused:KeyDown 116"));
}

TEST_F(MenuTest, ShortCutsReadAsTheMenuShowsThem) {
    // A shortcut is a key code plus modifier bits: 16463 is $404F, that is $4000 for Ctrl and $4F
    // for 'O'. The modifiers read in the fixed order Shift, Ctrl, Alt. A key without a name gives
    // an empty text, not a lone "Ctrl+".
    const struct {
        TShortCut ShortCut;
        const char* Text;
    } cases[] = {
        {16463, "Ctrl+O"}, // as descriptions store it: $4000 + 'O'
        {ShortCut('S', {ssCtrl}), "Ctrl+S"},
        {ShortCut(platform::VK_F10, {ssShift}), "Shift+F10"},
        {ShortCut(VK_DELETE, {ssShift, ssCtrl, ssAlt}), "Shift+Ctrl+Alt+Del"},
        {ShortCut('1', {ssAlt}), "Alt+1"},
        {ShortCut(VK_RETURN, {}), "Enter"},
        {scNone, ""},
        {ShortCut(0xE5, {ssCtrl}), ""}, // a key without a name
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortCutToText(c.ShortCut), c.Text) << c.ShortCut;
    // The reverse direction: Ctrl, $4000, plus 'S', $53.
    EXPECT_EQ(ShortCut('S', {ssCtrl}), 0x4053);
}

} // namespace
