// Every published property and event of every class the library registers acts: set through the
// registry away from its default (an event bound by name and then raised), it changes something
// a user or a program sees: pixels, a window, the pointer, the focus, an event, a child's bounds.
// A row without an effect to see says why instead. A property without a row fails the test, so
// a newly published one needs a row. And a fresh instance stores nothing but what is always
// stored.
#include "FormsFixture.h"

#include "platform/controls/HintWindow.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Registry.h"
#include "platform/forms/FormReader.h"
#include "trackbar/VexoTrack.h"

#include <any>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::MouseButtonId;
using platform::PropertyValue;
using I = std::int64_t;
using S = std::string;

// The classes the library registers (the standard classes and the trackbar) and their
// ancestors: the test program's own classes are left out.
std::vector<const platform::ClassInfo*> LibraryClasses() {
    // Registration comes before any lookup by name: Subject::Write finds the item's class through
    // FindClass and uses the result at once.
    platform::RegisterStandardClasses();
    std::set<const platform::ClassInfo*> found;
    std::vector<const platform::ClassInfo*> classes;
    const platform::ClassInfo* roots[] = {
        &TVexoTrackBar::StaticClassInfo(), &TForm::StaticClassInfo(),
        &TButton::StaticClassInfo(),       &TBitBtn::StaticClassInfo(),
        &TPanel::StaticClassInfo(),        &TImage::StaticClassInfo(),
        &TLabel::StaticClassInfo(),        &TMemo::StaticClassInfo(),
        &TPopupMenu::StaticClassInfo(),    &TMenuItem::StaticClassInfo()};
    // Each root is followed up its Parent chain. Chains meet at shared ancestors, so the set lets
    // a class in once, while the vector keeps the order of discovery, which does not depend on
    // pointer addresses.
    for (const platform::ClassInfo* root : roots)
        for (const platform::ClassInfo* c = root; c; c = c->Parent)
            if (found.insert(c).second) classes.push_back(c);
    return classes;
}

// One instance of a class on a shown form (or a shown form itself), with what it shows made
// visible: a red colour of its own, a caption, a line of text, a picture. Rows set the property
// through the registry and look at the window, the screen and the events.
class Subject {
  public:
    // The item is built up while the form is still hidden; then the form shows and the queue runs,
    // so a row starts from a painted window. The property, screen and clock are held by reference
    // and must outlive the subject.
    Subject(const platform::ClassInfo& cls, const platform::PropertyInfo& property,
            platform::HeadlessScreen& screen, platform::ManualClock& clock)
        : FProperty(property), FScreen(screen), FClock(clock) {
        // A class is recognised by the address of its ClassInfo. For TForm itself the host form is
        // the item, so nothing is created through the registry and Item and Form are the same
        // object.
        const bool isForm = &cls == &TForm::StaticClassInfo();
        Form = Create<TForm>(Application);
        Form->SetBounds(100, 100, 300, 200);
        Form->SetName("Host");
        if (isForm) {
            // What a form passes on shows on a label and a memo that follow it.
            auto* label = Create<TLabel>(Form);
            label->SetParent(Form);
            label->SetBounds(10, 10, 40, 13);
            label->SetCaption("Ab");
            auto* memo = Create<TMemo>(Form);
            // The memo is given its parent after the label, and the TForm.KeyPreview row fetches
            // it as Controls(1). Another control put in between would break that row.
            memo->SetParent(Form);
            memo->SetBounds(10, 40, 80, 40);
            memo->SetTabStop(false); // the form itself takes the keys
            Item = Form;
        } else {
            // The form owns the item, so freeing the form in the destructor frees the item too.
            // Create returns a component, not a control: menus and menu items also come through
            // here.
            Item = cls.Create(Form);
            Item->SetName("Item");
            if (auto* control = dynamic_cast<TControl*>(Item)) {
                control->SetParent(Form);
                control->SetBounds(20, 20, 80, 40);
                // Red stands out from the form behind it. Moving, resizing, hiding or aligning the
                // item then shows in the pixels, and ParentColor has a colour of the item's own to
                // replace.
                control->SetColor(clRed);
            }
            // Classes without a published Caption are passed over. The ampersand makes A the
            // mnemonic: ShowAccelChar needs one to show a difference, and the FocusControl row
            // presses Alt+A to use it.
            if (platform::FindProperty(cls, "Caption")) Write("Caption", S("&Ab"));
            // The text is exactly two characters long. The MaxLength row sets the limit to 2 to
            // find the memo already full, and it and the ReadOnly row expect to read back "Ab"
            // unchanged.
            if (auto* memo = dynamic_cast<TMemo*>(Item)) memo->SetText("Ab");
            if (auto* image = dynamic_cast<TImage*>(Item)) {
                // At 4 by 4 the picture is far smaller than the 80 by 40 image, so Stretch and
                // Center have room to show. The TImage.AutoSize row expects the control to shrink
                // to these same 4 by 4 pixels.
                TBitmap picture;
                picture.SetSize(4, 4);
                picture.Canvas().Brush.SetColor(clBlue);
                picture.Canvas().FillRect(Rect(0, 0, 2, 4));
                image->SetPicture(picture);
            }
        }
        Form->Show();
        Run();
    }
    ~Subject() {
        // The menu session belongs to the Desktop singleton and outlasts the subject. A menu that
        // a row left open is closed before the form that owns its items is freed.
        platform::Desktop::Instance().Menus().CloseAll();
        Free(Form);
    }

    // Null for an item that is no control, such as a popup menu or a menu item. RightClick tests
    // for that; WindowPoint does not, so the mouse helpers built on it need a control.
    TControl* Control() const { return dynamic_cast<TControl*>(Item); }
    TWinControl* WinControl() const { return dynamic_cast<TWinControl*>(Item); }
    platform::WindowId Window() const { return Form->WindowHandle(); }
    void Run() { Application->ProcessMessages(); }

    void Write(const std::string& name, const PropertyValue& value) {
        // Looks the property up by the item's run-time class, for rows that must prepare a second
        // property before setting their own. The name has to be a published one, since the result
        // is used without a test.
        const platform::PropertyInfo* p =
            platform::FindProperty(*platform::FindClass(Item->ClassName()), name);
        p->Write(*Item, value, platform::ReadContext{.Root = Form, .Deferred = nullptr});
        Run();
    }
    // Sets the property of the row.
    void Set(const PropertyValue& value) {
        // With Deferred null there is no list to put an unresolved name off to. Rows that pass a
        // component's name, such as "Menu1" for PopupMenu, therefore create and name that
        // component before they set the property.
        FProperty.Write(*Item, value, platform::ReadContext{.Root = Form, .Deferred = nullptr});
        Run();
    }
    // Copies the window row by row, so the result stays as it was when the window is painted
    // again. A window of another size gives a vector of another length and so also compares as
    // different.
    std::vector<Pixel> Pixels() const {
        const platform::Surface& s = *Form->WindowSurface();
        std::vector<Pixel> all;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                all.push_back(s.At(x, y));
        return all;
    }
    // Whether setting the property to `value` changes the window's pixels.
    bool ChangesPixels(const PropertyValue& value) {
        // The first picture must be of a settled window. A row that prepares the item calls Run
        // before coming here; otherwise the pending repaint would happen inside Set and pass for
        // the effect of the property.
        const std::vector<Pixel> before = Pixels();
        Set(value);
        return Pixels() != before;
    }
    // Whether the event, bound by name to a published method of the form, is raised by
    // `trigger`.
    template <class E> bool Raises(const std::function<void()>& trigger) {
        // The generic lambda takes whatever arguments the event type E has, so one body serves all
        // signatures. The handler is published before Set, because the property is given its name,
        // "Handler", and not the function.
        bool raised = false;
        Form->PublishMethod("Handler", E([&raised](auto&&...) { raised = true; }));
        Set(S("Handler"));
        trigger();
        Run();
        // The first handler refers to the local flag, so the published name gets one that captures
        // nothing before the flag goes out of scope.
        Form->PublishMethod("Handler", E([](auto&&...) {}));
        return raised;
    }

    // Input at the item's centre, or `at` in its client coordinates.
    TPoint WindowPoint(TPoint at = {-1, -1}) const {
        const TControl* c = Control();
        // A negative X alone asks for the centre; Y is not looked at. An 80 by 40 item gives (40,
        // 20) in its own coordinates, which ClientToWindow then turns into the window coordinates
        // the screen takes.
        if (at.X < 0) at = {c->Width() / 2, c->Height() / 2};
        return c->ClientToWindow(at);
    }
    // The queue runs after the press, so the item has handled it before a following Release sends
    // the button up.
    void Press(TPoint at = {-1, -1}) {
        const TPoint p = WindowPoint(at);
        FScreen.MouseDown(Window(), MouseButtonId::Left, p.X, p.Y);
        Run();
    }
    void Release(TPoint at = {-1, -1}) {
        const TPoint p = WindowPoint(at);
        FScreen.MouseUp(Window(), MouseButtonId::Left, p.X, p.Y);
        Run();
    }
    void Click(TPoint at = {-1, -1}) {
        Press(at);
        Release(at);
    }
    void Hover(TPoint at = {-1, -1}) {
        const TPoint p = WindowPoint(at);
        FScreen.MouseMove(Window(), p.X, p.Y);
        Run();
    }
    // The key goes to the form's window, and the focus decides which control gets it, so rows
    // about a control call SetFocus first. One PressKey covers both down and up: the OnKeyDown and
    // OnKeyUp rows share this call.
    void Key(int key, std::uint32_t shift = 0) {
        FScreen.PressKey(Window(), key, shift);
        Run();
    }
    void Type(char32_t ch, std::uint32_t shift = 0) {
        FScreen.TypeChar(Window(), ch, shift);
        Run();
    }
    void Wait(int ms) {
        // No real time passes. The manual clock jumps ahead, and the Run after it lets whatever
        // has come due take effect.
        FClock.Advance(ms);
        Run();
    }
    // Whether the hint window shows after the pointer rests on the item (and then leaves).
    bool HintShows() {
        // Two moves, to a corner and then to the centre, bring the pointer onto the item and move
        // it there even if it was already inside. The 600 ms of manual time then have to be enough
        // for the hint to appear.
        Hover({1, 1});
        Hover();
        Wait(600);
        const THintWindow* w = Application->HintWindow();
        // The hint has to be visible both to the library and to the screen. A window object that
        // believes it shows but has no visible screen window does not count.
        const bool shows = w && w->Visible() && FScreen.Window(w->WindowHandle()).Visible;
        // (299, 199) is the last pixel of the 300 by 200 form, well away from the item at 20 to
        // 100 by 20 to 60. Leaving and waiting lets the hint go, so that a second call, as in the
        // ParentShowHint row, starts without one.
        FScreen.MouseMove(Window(), 299, 199);
        Run();
        Wait(3000);
        return shows;
    }
    // A left-button drag of `source` from its centre to `to` (window coordinates), released
    // there.
    void DragTo(const TControl* source, TPoint to) {
        const TPoint from = source->ClientToWindow({source->Width() / 2, source->Height() / 2});
        FScreen.MouseDown(Window(), MouseButtonId::Left, from.X, from.Y);
        // The ten-pixel step takes the pointer off the press point before the jump to the target,
        // and the last one-pixel step is a move over the target with the drag under way. From (60,
        // 40) to (190, 120) the pointer passes (70, 40), (190, 120) and (191, 120), where it is
        // released.
        FScreen.MouseMove(Window(), from.X + 10, from.Y);
        FScreen.MouseMove(Window(), to.X, to.Y);
        Run();
        FScreen.MouseMove(Window(), to.X + 1, to.Y);
        Run();
        FScreen.MouseUp(Window(), MouseButtonId::Left, to.X + 1, to.Y);
        Run();
    }
    // A panel beside the item that accepts whatever is dragged over it.
    TPanel* AcceptingTarget() {
        auto* target = Create<TPanel>(Form);
        target->SetParent(Form);
        // The panel covers 150 to 230 by 100 to 140, clear of the item, so its centre (190, 120)
        // can only be reached by leaving the item.
        target->SetBounds(150, 100, 80, 40);
        target->SetOnDragOver(
            [](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; });
        return target;
    }
    TPoint Centre(const TControl* c) const {
        return c->ClientToWindow({c->Width() / 2, c->Height() / 2});
    }
    // A button that drags itself, to drag over the item.
    TButton* DraggedButton() {
        auto* source = Create<TButton>(Form);
        source->SetParent(Form);
        source->SetBounds(150, 20, 75, 25);
        // In automatic mode a press with the left button is enough to start the drag, so DragTo
        // needs no call to begin one. The button sits to the right of the item, and the drag has
        // to cross over to reach it.
        source->SetDragMode(dmAutomatic);
        return source;
    }

    // A popup menu of the form holding the item (first) and another, opened at (150, 150).
    void OpenMenuOfItem() {
        auto* item = dynamic_cast<TMenuItem*>(Item);
        // The first call puts the item in a menu; later calls find it has a parent and open the
        // same menu again. Without this the pictures in ChangesMenu would be of two different
        // menus. The second entry keeps the menu from being empty when the item is made invisible.
        if (!item->Parent()) {
            auto* menu = Create<TPopupMenu>(Form);
            menu->Items()->Add(item);
            auto* other = Create<TMenuItem>(Form);
            other->SetCaption("Other");
            menu->Items()->Add(other);
        }
        item->GetParentMenu()->Popup(150, 150);
        Run();
    }
    // The open menu's pixels (none when closed), and then it closes.
    std::vector<Pixel> MenuPixels() {
        std::vector<Pixel> all;
        platform::MenuSession& menus = platform::Desktop::Instance().Menus();
        // An empty result means that no menu was open. The pixels are copied before CloseAll,
        // since the surface belongs to the menu window that the call closes.
        if (!menus.Active()) return all;
        const platform::Surface& s = *menus.Level(0)->WindowSurface();
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                all.push_back(s.At(x, y));
        menus.CloseAll();
        return all;
    }
    // Whether the item's menu looks otherwise with the property set to `value`.
    bool ChangesMenu(const PropertyValue& value) {
        // MenuPixels closes the menu after the first picture, so the property changes while no
        // menu is open and the second opening shows the menu with the new value.
        OpenMenuOfItem();
        const std::vector<Pixel> before = MenuPixels();
        Set(value);
        OpenMenuOfItem();
        return MenuPixels() != before;
    }
    bool MenuOpen() const { return platform::Desktop::Instance().Menus().Active(); }
    // A menu of the form with one item, named `name`.
    TPopupMenu* OtherMenu(const std::string& name) {
        auto* menu = Create<TPopupMenu>(Form);
        // The name is what a row passes to the PopupMenu property, so it has to be set before the
        // property is. The one item gives the menu something to show.
        menu->SetName(name);
        auto* item = Create<TMenuItem>(Form);
        item->SetCaption("Item");
        menu->Items()->Add(item);
        return menu;
    }
    // A right click on the item, or at `at` on the form when the item is no control.
    void RightClick(TPoint at = {-1, -1}) {
        // For an item that is a control, `at` is in its client coordinates and the default means
        // its centre. For a menu, `at` is used as a window position just as it is, so the caller
        // has to give one.
        const TPoint p = Control() ? WindowPoint(at) : at;
        FScreen.Click(Window(), MouseButtonId::Right, p.X, p.Y);
        Run();
    }

    // The control Tab goes to first, from nothing focused.
    TWinControl* FirstInTabOrder() const { return Form->FindNextControl(nullptr, true, true); }

    TForm* Form = nullptr;
    TComponent* Item = nullptr;
    platform::HeadlessScreen& Screen() { return FScreen; }

  private:
    // None of these three is owned: the property comes from the registry, and the screen and the
    // clock from the test fixture, which outlives the subjects made in its test.
    const platform::PropertyInfo& FProperty;
    platform::HeadlessScreen& FScreen;
    platform::ManualClock& FClock;
};

// A row has either Acts or Why, never both: Check, Pixels and Raised fill the first, Because the
// second. The test looks at Why first and calls Acts when it is null.
struct Row {
    std::function<bool(Subject&)> Acts; // sets the property and says whether its effect shows
    const char* Why = nullptr;          // instead: why no effect can be seen
};
using Rows = std::map<std::string, Row>;

Row Check(std::function<bool(Subject&)> acts) {
    return {std::move(acts), nullptr};
}
// The value is captured by copy, because the row runs long after the call that built it has
// returned.
Row Pixels(PropertyValue value) {
    return {[value](Subject& s) { return s.ChangesPixels(value); }};
}
// The text is kept as a pointer and not copied, so it must be a string literal or something that
// lives as long. The local pointers in AllRows are fine here because they point to literals.
Row Because(const char* why) {
    return {nullptr, why};
}
// The stored row keeps its own copy of the trigger. The inner lambda may use references, since
// Raises calls it before it returns.
template <class E> Row Raised(std::function<void(Subject&)> trigger) {
    return {[trigger](Subject& s) { return s.Raises<E>([&] { trigger(s); }); }};
}

bool TabStopActs(Subject& s) {
    // The item is the only control on its form, so it is either first in the Tab order or not in
    // it at all. Turning TabStop over must change which, whatever the default: a control that
    // starts with false goes from not first to first.
    TWinControl* c = s.WinControl();
    const bool before = s.FirstInTabOrder() == c;
    s.Set(!c->TabStop());
    return (s.FirstInTabOrder() == c) != before;
}

// Keys of rows: "Class.Property" for one class, "Property" for every class without its own.
Rows AllRows() {
    const char* noText = "shows no text of its own; the controls on it that follow its font "
                         "take it (the form's row shows that)";
    Rows rows{
        {"Tag", Because("the program's own number; the library never reads it")},
        {"Left", Pixels(I{30})},
        {"Top", Pixels(I{30})},
        {"Width", Pixels(I{60})},
        {"Height", Pixels(I{30})},
        {"Visible", Pixels(false)},
        {"Align", Pixels(S("alClient"))},
        {"Color", Pixels(I{clBlue})},
        {"ParentColor", Pixels(true)},
        {"Font.Color", Pixels(I{clBlue})},
        {"Font.Height", Pixels(I{-20})},
        {"Font.Name", Pixels(S("Courier New"))},
        {"Font.Style", Pixels(std::vector<std::string>{"fsBold"})},
        {"ParentFont", Check([](Subject& s) {
             // The item stops following the form, and then the form's font turns blue. The row
             // passes if the item's font did not turn blue with it, so the property shows through
             // what no longer happens.
             s.Set(false);
             s.Form->Font().SetColor(clBlue);
             return s.Control()->Font().Color() != clBlue;
         })},
        {"Enabled", Check([](Subject& s) {
             // The click before the change proves that the handler is reached at all; the one
             // after it must add nothing. A count of 0 or 2 fails the row.
             int clicks = 0;
             s.Control()->SetOnClick([&](TObject*) { ++clicks; });
             s.Click();
             s.Set(false);
             s.Click();
             return clicks == 1;
         })},
        {"Hint", Check([](Subject& s) {
             s.Control()->SetShowHint(true);
             s.Set(S("Tip"));
             return s.HintShows();
         })},
        {"ShowHint", Check([](Subject& s) {
             s.Control()->SetHint("Tip");
             s.Set(true);
             return s.HintShows();
         })},
        {"ParentShowHint", Check([](Subject& s) {
             // The item never sets ShowHint itself. The hint first has to show through the form's
             // ShowHint and then has to stay away once the item no longer follows the form.
             s.Control()->SetHint("Tip");
             s.Form->SetShowHint(true);
             const bool inherited = s.HintShows();
             s.Set(false);
             return inherited && !s.HintShows();
         })},
        {"Cursor", Check([](Subject& s) {
             s.Set(I{crHandPoint});
             // The pointer has to move over the item after the change, so that the screen is given
             // the cursor for that place.
             s.Hover();
             return s.Screen().Cursor() == platform::CursorShape::HandPoint;
         })},
        {"DragCursor", Check([](Subject& s) {
             // DragTo would not do here, because it ends the drag before it returns. The cursor is
             // read between the last move and the release, over a panel that accepts the drag, and
             // the release then ends the drag as usual.
             s.Control()->SetDragMode(dmAutomatic);
             s.Set(I{crHandPoint});
             TPanel* target = s.AcceptingTarget();
             const TPoint from = s.Centre(s.Control()), to = s.Centre(target);
             s.Screen().MouseDown(s.Window(), MouseButtonId::Left, from.X, from.Y);
             s.Screen().MouseMove(s.Window(), from.X + 10, from.Y);
             s.Screen().MouseMove(s.Window(), to.X, to.Y);
             s.Run();
             const bool hand = s.Screen().Cursor() == platform::CursorShape::HandPoint;
             s.Screen().MouseUp(s.Window(), MouseButtonId::Left, to.X, to.Y);
             s.Run();
             return hand;
         })},
        {"DragMode", Check([](Subject& s) {
             int starts = 0;
             s.Control()->SetOnStartDrag([&](TObject*, TObject*&) { ++starts; });
             s.Set(S("dmAutomatic"));
             s.DragTo(s.Control(), s.Centre(s.AcceptingTarget()));
             return starts == 1;
         })},
        {"HelpContext", Check([](Subject& s) {
             int asked = 0;
             // Application outlives the row and the handler refers to a local variable, so the
             // handler is taken off again before the row returns.
             Application->SetOnHelp([&](TObject*, int context) { asked = context; });
             s.Set(I{7});
             s.WinControl()->SetFocus();
             s.Key(platform::VK_F1);
             Application->SetOnHelp(nullptr);
             return asked == 7;
         })},
        {"OnClick", Raised<TNotifyEvent>([](Subject& s) { s.Click(); })},
        {"OnDblClick", Raised<TNotifyEvent>([](Subject& s) {
             // A double click is a whole click followed by a second press of its own kind and a
             // release. The row sends the messages in that order.
             s.Click();
             const TPoint p = s.WindowPoint();
             s.Screen().DoubleClickPress(s.Window(), MouseButtonId::Left, p.X, p.Y);
             s.Release();
         })},
        {"OnMouseDown", Raised<TMouseEvent>([](Subject& s) { s.Press(); })},
        {"OnMouseMove", Raised<TMouseMoveEvent>([](Subject& s) { s.Hover(); })},
        {"OnMouseUp", Raised<TMouseEvent>([](Subject& s) { s.Click(); })},
        {"OnDragDrop", Raised<TDragDropEvent>([](Subject& s) {
             // A drop is delivered to a control that has accepted the drag, so the item needs a
             // drag-over handler that says yes. The OnDragOver row does without, as being asked is
             // all it looks for.
             s.Control()->SetOnDragOver(
                 [](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; });
             s.DragTo(s.DraggedButton(), s.WindowPoint());
         })},
        {"OnDragOver",
         Raised<TDragOverEvent>([](Subject& s) { s.DragTo(s.DraggedButton(), s.WindowPoint()); })},
        {"OnStartDrag", Raised<TStartDragEvent>([](Subject& s) {
             s.Control()->SetDragMode(dmAutomatic);
             s.DragTo(s.Control(), s.Centre(s.AcceptingTarget()));
         })},
        {"OnEndDrag", Raised<TEndDragEvent>([](Subject& s) {
             s.Control()->SetDragMode(dmAutomatic);
             s.DragTo(s.Control(), s.Centre(s.AcceptingTarget()));
         })},
        {"TabOrder", Check([](Subject& s) {
             // The item was given its parent first and so comes before the button. Moving it to
             // place 1 makes the button first. TabStop is turned on because Tab passes over a
             // control without it, and then the order could not be seen.
             s.WinControl()->SetTabStop(true);
             auto* other = Create<TButton>(s.Form);
             other->SetParent(s.Form);
             const bool itemFirst = s.FirstInTabOrder() == s.WinControl();
             s.Set(I{1});
             return itemFirst && s.FirstInTabOrder() == other;
         })},
        {"TabStop", Check(TabStopActs)},
        {"Ctl3D", Check([](Subject& s) { return s.ChangesPixels(!s.WinControl()->Ctl3D()); })},
        {"ParentCtl3D", Check([](Subject& s) {
             // As with ParentFont, the item is cut loose first and the form changed afterwards;
             // the item's Ctl3D must stay what it was.
             s.Set(false);
             const bool before = s.WinControl()->Ctl3D();
             s.Form->SetCtl3D(!s.Form->Ctl3D());
             return s.WinControl()->Ctl3D() == before;
         })},
        {"OnEnter", Raised<TNotifyEvent>([](Subject& s) {
             auto* other = Create<TButton>(s.Form);
             other->SetParent(s.Form);
             // The item may already have the focus once the form has shown. Giving the focus to
             // the button first makes the next SetFocus a real move into the item.
             other->SetFocus();
             s.WinControl()->SetFocus();
         })},
        {"OnExit", Raised<TNotifyEvent>([](Subject& s) {
             s.WinControl()->SetFocus();
             auto* other = Create<TButton>(s.Form);
             other->SetParent(s.Form);
             other->SetFocus();
         })},
        {"OnKeyDown", Raised<TKeyEvent>([](Subject& s) {
             s.WinControl()->SetFocus();
             s.Key('A');
         })},
        {"OnKeyUp", Raised<TKeyEvent>([](Subject& s) {
             s.WinControl()->SetFocus();
             s.Key('A');
         })},
        {"OnKeyPress", Raised<TKeyPressEvent>([](Subject& s) {
             s.WinControl()->SetFocus();
             s.Type(U'z'); // no mnemonic of the caption "&Ab"
         })},
        {"Caption", Pixels(S("Other"))},
        {"IsControl", Because("kept for the descriptions that store it; it changes nothing at "
                              "run time")},
    };
    // The bare ancestors draw only their colour.
    for (const char* cls : {"TControl", "TGraphicControl", "TWinControl", "TCustomControl"}) {
        // These two loops make 4 times 4, or 16, keys. Each has to name a property its class
        // really publishes, because the first test also fails on a row that no property has used.
        for (const char* font : {"Font.Color", "Font.Height", "Font.Name", "Font.Style"})
            rows[std::string(cls) + "." + font] = Because(noText);
    }
    for (const char* cls : {"TWinControl", "TCustomControl"})
        rows[std::string(cls) + ".Ctl3D"] =
            Because("draws no frame of its own; the controls on it that follow it take it");
    for (const char* cls : {"TControl", "TGraphicControl", "TLabel", "TImage"})
        rows[std::string(cls) + ".HelpContext"] =
            Because("a control without a window never has the focus that F1 asks help for");
    for (const char* font : {"Font.Color", "Font.Height", "Font.Name", "Font.Style"}) {
        rows[std::string("TImage.") + font] = Because("an image shows no text");
        rows[std::string("TVexoTrackBar.") + font] = Because("the trackbar shows no text");
    }

    // The form: its window and what it passes on.
    rows["TForm.Left"] = Check([](Subject& s) {
        // Moving the form leaves its pixels as they are, so the row asks the screen for the
        // window's place. Subject put the form at (100, 100), so 150 is a change.
        s.Set(I{150});
        return s.Screen().Window(s.Window()).Left == 150;
    });
    rows["TForm.Top"] = Check([](Subject& s) {
        s.Set(I{150});
        return s.Screen().Window(s.Window()).Top == 150;
    });
    rows["TForm.Width"] = Check([](Subject& s) {
        // The outer width goes from 300 to 400, so the client area must grow by the same 100.
        // Comparing the growth keeps the width of the frame out of the sum.
        const int before = s.Screen().Window(s.Window()).ClientWidth;
        s.Set(I{400});
        return s.Screen().Window(s.Window()).ClientWidth == before + 100;
    });
    rows["TForm.Height"] = Check([](Subject& s) {
        const int before = s.Screen().Window(s.Window()).ClientHeight;
        s.Set(I{250});
        return s.Screen().Window(s.Window()).ClientHeight == before + 50;
    });
    rows["TForm.ClientWidth"] = Check([](Subject& s) {
        s.Set(I{222});
        return s.Screen().Window(s.Window()).ClientWidth == 222;
    });
    rows["TForm.ClientHeight"] = Check([](Subject& s) {
        s.Set(I{111});
        return s.Screen().Window(s.Window()).ClientHeight == 111;
    });
    rows["TForm.Visible"] = Check([](Subject& s) {
        s.Set(false);
        return !s.Screen().Window(s.Window()).Visible;
    });
    rows["TForm.Align"] = Because("a form has no parent to be aligned in");
    rows["TForm.ParentColor"] = Because("a form has no parent to take a colour from");
    rows["TForm.ParentFont"] = Because("a form has no parent to take a font from");
    rows["TForm.ParentShowHint"] = Because("a form has no parent to take ShowHint from");
    rows["TForm.ParentCtl3D"] = Because("a form has no parent to take Ctl3D from");
    rows["TForm.TabOrder"] = Because("a form is in no parent's Tab order");
    rows["TForm.TabStop"] = Because("a form is in no parent's Tab order");
    rows["TForm.Enabled"] = Check([](Subject& s) {
        int clicks = 0;
        s.Form->SetOnClick([&](TObject*) { ++clicks; });
        // (250, 150) is bare form: the label ends at (50, 23) and the memo at (90, 80). A click on
        // either would go to that control and not to the form, so the other form rows with a mouse
        // use this point too.
        s.Click({250, 150});
        s.Set(false);
        s.Click({250, 150});
        return clicks == 1;
    });
    rows["TForm.Caption"] = Check([](Subject& s) {
        s.Set(S("Other"));
        return s.Screen().Window(s.Window()).Caption == "Other";
    });
    rows["TForm.BorderStyle"] = Check([](Subject& s) {
        // The style is set while the form is hidden and read from the window once it shows again,
        // so the row does not depend on a shown window changing its kind.
        s.Form->Hide();
        s.Set(S("bsToolWindow"));
        s.Form->Show();
        return s.Screen().Window(s.Window()).Role.Kind == platform::WindowKind::Tool;
    });
    rows["TForm.BorderIcons"] = Check([](Subject& s) {
        s.Set(std::vector<std::string>{"biSystemMenu"});
        return s.Screen().Window(s.Window()).Role.Buttons == platform::fbSystemMenu;
    });
    rows["TForm.Position"] = Check([](Subject& s) {
        // The form starts at Left 100. Shown again on the 1024-pixel-wide headless screen, it has
        // to be at (1024 - 300) / 2 = 362.
        s.Form->Hide();
        s.Set(S("poScreenCenter"));
        s.Form->Show();
        return s.Form->Left() == (1024 - 300) / 2;
    });
    rows["TForm.PixelsPerInch"] =
        Because("the resolution the form was laid out at, kept for the description");
    rows["TForm.TextHeight"] =
        Because("the font height the form was laid out with, kept for the description");
    rows["TForm.KeyPreview"] = Check([](Subject& s) {
        auto* memo = dynamic_cast<TMemo*>(s.Form->Controls(1));
        bool seen = false;
        s.Form->SetOnKeyPress([&](TObject*, char32_t&) { seen = true; });
        s.Set(true);
        // The key goes to the memo, which has the focus. The form's own handler sees it because
        // the form previews the keys of its controls.
        memo->SetFocus();
        s.Type(U'a');
        return seen;
    });
    rows["TForm.ActiveControl"] = Check([](Subject& s) {
        s.Form->Hide();
        auto* button = Create<TButton>(s.Form);
        button->SetParent(s.Form);
        button->SetName("Second");
        auto* first = Create<TButton>(s.Form);
        first->SetParent(s.Form);
        // At place 0 this button is the one the form would focus by Tab order. If "Second" has the
        // focus after the form shows, it has it through ActiveControl.
        first->SetTabOrder(0);
        s.Set(S("Second"));
        s.Form->Show();
        s.Run();
        return button->Focused();
    });
    rows["TForm.HelpContext"] = Check([](Subject& s) {
        int asked = 0;
        Application->SetOnHelp([&](TObject*, int context) { asked = context; });
        s.Set(I{7});
        s.Key(platform::VK_F1);
        Application->SetOnHelp(nullptr);
        return asked == 7;
    });
    rows["TForm.OnClick"] = Raised<TNotifyEvent>([](Subject& s) { s.Click({250, 150}); });
    rows["TForm.OnDblClick"] = Raised<TNotifyEvent>([](Subject& s) {
        s.Click({250, 150});
        const TPoint p = s.WindowPoint({250, 150});
        s.Screen().DoubleClickPress(s.Window(), MouseButtonId::Left, p.X, p.Y);
        s.Release({250, 150});
    });
    rows["TForm.OnMouseDown"] = Raised<TMouseEvent>([](Subject& s) { s.Press({250, 150}); });
    rows["TForm.OnMouseMove"] = Raised<TMouseMoveEvent>([](Subject& s) { s.Hover({250, 150}); });
    rows["TForm.OnMouseUp"] = Raised<TMouseEvent>([](Subject& s) { s.Click({250, 150}); });
    rows["TForm.Cursor"] = Check([](Subject& s) {
        s.Set(I{crHandPoint});
        s.Hover({250, 150});
        return s.Screen().Cursor() == platform::CursorShape::HandPoint;
    });
    rows["TForm.Hint"] = Check([](Subject& s) {
        s.Form->SetShowHint(true);
        s.Set(S("Tip"));
        // HintShows does not fit a form: the point it leaves for, (299, 199), is still on the
        // form. This row hovers over bare form and waits by itself.
        s.Hover({250, 150});
        s.Wait(600);
        const THintWindow* w = Application->HintWindow();
        return w && w->Visible();
    });
    rows["TForm.ShowHint"] = Check([](Subject& s) {
        s.Form->SetHint("Tip");
        s.Set(true);
        s.Hover({250, 150});
        s.Wait(600);
        const THintWindow* w = Application->HintWindow();
        return w && w->Visible();
    });
    const char* window = "a form is a window, moved by its frame, never dragged";
    for (const char* key :
         {"TForm.DragMode", "TForm.DragCursor", "TForm.OnStartDrag", "TForm.OnEndDrag"})
        rows[key] = Because(window);
    rows["TForm.OnDragOver"] = Raised<TDragOverEvent>([](Subject& s) {
        s.DragTo(s.DraggedButton(), s.WindowPoint({250, 150}));
    });
    rows["TForm.OnDragDrop"] = Raised<TDragDropEvent>([](Subject& s) {
        s.Form->SetOnDragOver(
            [](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; });
        s.DragTo(s.DraggedButton(), s.WindowPoint({250, 150}));
    });
    rows["TForm.OnEnter"] = Because("a form is never entered: the focus moves within it");
    rows["TForm.OnExit"] = Because("a form is never left: the focus moves within it");
    rows["TForm.OnKeyDown"] = Raised<TKeyEvent>([](Subject& s) { s.Key('A'); });
    rows["TForm.OnKeyUp"] = Raised<TKeyEvent>([](Subject& s) { s.Key('A'); });
    rows["TForm.OnKeyPress"] = Raised<TKeyPressEvent>([](Subject& s) { s.Type(U'a'); });
    rows["TForm.OnCreate"] = Because(
        "raised as a form class is made from its description, before any row could bind it");
    rows["TForm.OnShow"] = Raised<TNotifyEvent>([](Subject& s) {
        // Subject showed the form before the event was bound, so it has to be hidden and shown
        // again to raise it.
        s.Form->Hide();
        s.Form->Show();
    });
    rows["TForm.OnHide"] = Raised<TNotifyEvent>([](Subject& s) { s.Form->Hide(); });
    rows["TForm.OnActivate"] = Raised<TNotifyEvent>([](Subject& s) {
        // The second form takes the activation, and showing the first again brings it back. The
        // second form is owned by the first and is freed with it.
        TForm* other = Create<TForm>(s.Form);
        other->Show();
        s.Form->Show();
    });
    rows["TForm.OnDeactivate"] = Raised<TNotifyEvent>([](Subject& s) {
        TForm* other = Create<TForm>(s.Form);
        other->Show();
    });
    rows["TForm.OnResize"] =
        Raised<TNotifyEvent>([](Subject& s) { s.Screen().UserResize(s.Window(), 200, 100); });
    rows["TForm.OnDestroy"] =
        Because("raised as the form is freed, when nothing of the row's form is left to look at; a "
                "form's own test frees one and sees it");
    rows["TForm.OnClose"] = Raised<TCloseEvent>([](Subject& s) { s.Form->Close(); });
    rows["TForm.OnCloseQuery"] = Raised<TCloseQueryEvent>([](Subject& s) { s.Form->Close(); });

    // Buttons: the classic push button keeps the system's face and text colour.
    const char* systemFace = "a push button's face is the system's button face, as on the "
                             "classic platform";
    const char* systemFrame = "a push button's frame is the system's, the same either way, as "
                              "on the classic platform";
    for (const char* cls : {"TButton", "TBitBtn"}) {
        rows[std::string(cls) + ".Color"] = Because(systemFace);
        rows[std::string(cls) + ".ParentColor"] = Because(systemFace);
        rows[std::string(cls) + ".Ctl3D"] = Because(systemFrame);
    }
    rows["TButton.Font.Color"] = Because("a push button's caption is in the system's button "
                                         "text colour, as on the classic platform");
    rows["Default"] = Check([](Subject& s) {
        int clicks = 0;
        s.Control()->SetOnClick([&](TObject*) { ++clicks; });
        auto* other = Create<TVexoTrackBar>(s.Form);
        other->SetParent(s.Form);
        other->SetBounds(150, 20, 100, 30);
        // The focus is put on a trackbar because a focused push button takes Return as its own
        // click. With the focus elsewhere, the click can come from Default alone.
        other->SetFocus();
        s.Set(true);
        s.Key(platform::VK_RETURN);
        return clicks == 1;
    });
    rows["Cancel"] = Check([](Subject& s) {
        int clicks = 0;
        s.Control()->SetOnClick([&](TObject*) { ++clicks; });
        s.Set(true);
        s.Key(VK_ESCAPE);
        return clicks == 1;
    });
    rows["ModalResult"] = Check([](Subject& s) {
        s.Set(I{mrOk});
        int idles = 0;
        // ShowModal does not return until the form is done, so the click has to come from inside
        // its message loop. Setting `done` to false asks for further idle calls: the first clicks
        // the button, and the later ones count towards the limit.
        Application->SetOnIdle([&](TObject*, bool& done) {
            done = false;
            if (++idles == 1) {
                const TPoint p = s.WindowPoint();
                s.Screen().Click(s.Window(), MouseButtonId::Left, p.X, p.Y);
            } else if (idles > 50) {
                s.Form->Close(); // never hang: the click did not end the showing
            }
        });
        // Subject has already shown the form, and a form is hidden before it is shown modally.
        s.Form->Hide();
        const TModalResult result = s.Form->ShowModal();
        Application->SetOnIdle(nullptr);
        return result == mrOk;
    });
    rows["Kind"] = Pixels(S("bkOK"));
    rows["Glyph.Data"] = Check([](Subject& s) {
        // The kind gives the button a glyph, and Run paints it. Writing empty data then takes the
        // glyph away, which is the change looked for. Margin and Spacing prepare the button in the
        // same way, as they place the glyph and the caption.
        dynamic_cast<TBitBtn*>(s.Item)->SetKind(bkOK);
        s.Run();
        return s.ChangesPixels(std::vector<std::uint8_t>{});
    });
    rows["Margin"] = Check([](Subject& s) {
        dynamic_cast<TBitBtn*>(s.Item)->SetKind(bkOK);
        s.Run();
        return s.ChangesPixels(I{2});
    });
    rows["Spacing"] = Check([](Subject& s) {
        dynamic_cast<TBitBtn*>(s.Item)->SetKind(bkOK);
        s.Run();
        return s.ChangesPixels(I{10});
    });

    // The panel.
    rows["BevelInner"] = Pixels(S("bvLowered"));
    rows["BevelOuter"] = Pixels(S("bvLowered"));
    rows["BevelWidth"] = Pixels(I{3});
    rows["BorderWidth"] = Check([](Subject& s) {
        // The border lies between the outer and the inner bevel. With an inner bevel drawn, a
        // wider border moves that bevel inwards and shows in the pixels.
        dynamic_cast<TPanel*>(s.Item)->SetBevelInner(bvRaised);
        s.Run();
        return s.ChangesPixels(I{3});
    });
    rows["TPanel.Alignment"] = Pixels(S("taLeftJustify"));
    rows["TPanel.Ctl3D"] = Because("a panel's look is its bevels' either way, as on the classic "
                                   "platform; the controls on it that follow it take it");

    // The image.
    rows["TImage.Color"] = Because("an image fills nothing: the parent shows where the picture "
                                   "does not reach");
    rows["TImage.ParentColor"] = Because("an image fills nothing with its colour");
    rows["Picture.Data"] = Pixels(std::vector<std::uint8_t>{});
    rows["Stretch"] = Pixels(true);
    rows["Center"] = Pixels(true);
    for (const char* size : {"TImage.Width", "TImage.Height"})
        rows[size] = Check([](Subject& s) {
            // Unstretched, the 4 by 4 picture looks the same in an image of 80 pixels or of 20.
            // Stretched, it fills the control, so a change of either side shows.
            dynamic_cast<TImage*>(s.Item)->SetStretch(true);
            s.Run();
            return s.ChangesPixels(I{20});
        });
    rows["TImage.AutoSize"] = Check([](Subject& s) {
        s.Set(true);
        return s.Control()->Width() == 4 && s.Control()->Height() == 4;
    });

    // The label.
    rows["TLabel.AutoSize"] = Check([](Subject& s) {
        // A label that sized itself would grow with the longer caption. With AutoSize off it has
        // to keep the width of 5 that it was given.
        s.Set(false);
        s.Control()->SetBounds(20, 20, 5, 5);
        s.Write("Caption", S("A longer caption"));
        return s.Control()->Width() == 5;
    });
    rows["TLabel.Alignment"] = Check([](Subject& s) {
        // A label that fits its text has no spare room in which to align it. AutoSize goes off and
        // the size back to 80 by 40 before the first picture is taken; the Layout row needs the
        // same room in height.
        s.Write("AutoSize", false);
        s.Control()->SetBounds(20, 20, 80, 40);
        s.Run();
        return s.ChangesPixels(S("taRightJustify"));
    });
    rows["ShowAccelChar"] = Pixels(false);
    rows["Transparent"] = Pixels(true);
    rows["Layout"] = Check([](Subject& s) {
        s.Write("AutoSize", false);
        s.Control()->SetBounds(20, 20, 80, 40);
        s.Run();
        return s.ChangesPixels(S("tlBottom"));
    });
    rows["TLabel.WordWrap"] = Check([](Subject& s) {
        // The label first fits the three words on one line and is then cut to half that width.
        // Wrapped, the words need further lines, so the height must go beyond 13.
        s.Write("Caption", S("one two three"));
        const int width = s.Control()->Width();
        s.Control()->SetWidth(width / 2);
        s.Set(true);
        return s.Control()->Height() > 13;
    });
    rows["FocusControl"] = Check([](Subject& s) {
        auto* memo = Create<TMemo>(s.Form);
        memo->SetParent(s.Form);
        memo->SetName("Target");
        memo->SetBounds(150, 20, 80, 40);
        s.Set(S("Target"));
        // Alt+A is the mnemonic of the caption "&Ab". A label cannot take the focus itself, so it
        // passes it to the memo named by FocusControl.
        s.Type(U'a', platform::sbAltKey);
        return memo->Focused();
    });

    // The memo.
    rows["Lines"] = Pixels(std::vector<std::string>{"Other", "lines"});
    rows["Lines.Strings"] = Pixels(std::vector<std::string>{"Other", "lines"});
    rows["ReadOnly"] = Check([](Subject& s) {
        s.Set(true);
        s.WinControl()->SetFocus();
        s.Type(U'x');
        return dynamic_cast<TMemo*>(s.Item)->Text() == "Ab";
    });
    rows["HideSelection"] = Check([](Subject& s) {
        auto* other = Create<TButton>(s.Form);
        other->SetParent(s.Form);
        other->SetBounds(150, 20, 75, 25);
        // The memo must not have the focus, as a focused memo shows its selection either way. With
        // the focus on the button the selection is hidden until the property is set to false.
        other->SetFocus();
        dynamic_cast<TMemo*>(s.Item)->SelectAll();
        s.Run();
        return s.ChangesPixels(false);
    });
    rows["MaxLength"] = Check([](Subject& s) {
        // The memo already holds the two characters "Ab", so the limit is reached and the typed x
        // must be refused.
        s.Set(I{2});
        s.WinControl()->SetFocus();
        s.Type(U'x');
        return dynamic_cast<TMemo*>(s.Item)->Text() == "Ab";
    });
    rows["TMemo.WordWrap"] = Check([](Subject& s) {
        // The text is too long for one line of the 80-pixel-wide memo, so it is wrapped and
        // painted first. Turning WordWrap off lays it out anew.
        dynamic_cast<TMemo*>(s.Item)->SetText("one two three four five six");
        s.Run();
        return s.ChangesPixels(false);
    });
    rows["ScrollBars"] = Pixels(S("ssBoth"));
    rows["TMemo.OnChange"] = Raised<TNotifyEvent>([](Subject& s) {
        s.WinControl()->SetFocus();
        s.Type(U'x');
    });

    // The trackbar.
    rows["Max"] = Pixels(I{5});
    rows["Min"] = Pixels(I{5});
    rows["TVexoTrackBar.Position"] = Pixels(I{5});
    rows["SmallChange"] = Check([](Subject& s) {
        // The bar starts at position 0, so one press of the right arrow must bring it to exactly
        // 3. In the LargeChange row one Page Down must bring it to 4 in the same way.
        s.Set(I{3});
        s.WinControl()->SetFocus();
        s.Key(VK_RIGHT);
        return dynamic_cast<TVexoTrackBar*>(s.Item)->Position() == 3;
    });
    rows["LargeChange"] = Check([](Subject& s) {
        s.Set(I{4});
        s.WinControl()->SetFocus();
        s.Key(VK_NEXT);
        return dynamic_cast<TVexoTrackBar*>(s.Item)->Position() == 4;
    });
    rows["Orientation"] = Pixels(S("toVertical"));
    rows["TrackSize"] = Pixels(I{4});
    rows["TrackStyle"] = Pixels(S("trRaised"));
    rows["TrackColor"] = Pixels(I{clBlue});
    rows["ThumbSize"] = Pixels(I{10});
    rows["ThumbStyle"] = Pixels(S("tsLoweredRectangle"));
    rows["ThumbColor"] = Pixels(I{clBlue});
    rows["TickSize"] = Pixels(I{3});
    rows["TickStyle"] = Pixels(S("tiLine"));
    rows["TickColor"] = Pixels(I{clBlue});
    rows["TickOrientation"] = Pixels(S("toTopLeft"));
    rows["TickInterval"] = Pixels(I{5});
    rows["DitherThumb"] = Check([](Subject& s) {
        // The thumb is dithered while the trackbar is disabled. The bar is therefore disabled and
        // painted first, and then the dithering is turned off.
        s.Control()->SetEnabled(false);
        s.Run();
        return s.ChangesPixels(false);
    });
    rows["TVexoTrackBar.Ctl3D"] = Check([](Subject& s) {
        auto* bar = dynamic_cast<TVexoTrackBar*>(s.Item);
        // The bar is prepared with Ctl3D off and a flat track and painted that way. Turning Ctl3D
        // on through the registry must then change the picture.
        bar->SetCtl3D(false);
        bar->SetTrackStyle(trFlat);
        s.Run();
        return s.ChangesPixels(true);
    });
    rows["ShowValueHint"] = Check([](Subject& s) {
        auto* bar = dynamic_cast<TVexoTrackBar*>(s.Item);
        s.Set(true);
        bar->SetFocus();
        // The key moves the thumb, and that brings up the value hint. It is the trackbar's own
        // hint window, not the one of Application that HintShows looks at.
        s.Key(VK_RIGHT);
        const THintWindow* w = bar->ValueHintWindow();
        return w && w->Visible() && s.Screen().Window(w->WindowHandle()).Visible;
    });
    rows["Tracking"] = Because("read only: true while the thumb is dragged");
    rows["WheelMode"] = Check([](Subject& s) {
        s.Set(S("wmHover"));
        const TPoint p = s.WindowPoint();
        // One wheel step of 120 over the bar must move it from 0 to 1. The row does not call
        // SetFocus, because in this mode the pointer being over the bar is what counts.
        s.Screen().Wheel(s.Window(), p.X, p.Y, 120);
        s.Run();
        return dynamic_cast<TVexoTrackBar*>(s.Item)->Position() == 1;
    });
    rows["ClickMode"] = Check([](Subject& s) {
        s.Set(S("cmJump"));
        // x = 70 of 80 is near the far end of the bar. A jump to the pointer lands well beyond 2,
        // which is what the row asks for.
        s.Click({70, 20});
        return dynamic_cast<TVexoTrackBar*>(s.Item)->Position() > 2;
    });
    rows["TVexoTrackBar.OnChange"] = Raised<TNotifyEvent>([](Subject& s) {
        s.WinControl()->SetFocus();
        s.Key(VK_RIGHT);
    });
    rows["OnValueText"] = Check([](Subject& s) {
        // Raises would only tell that the handler ran. This handler also has to give a text back,
        // so the row asks ValueText for 5 and checks that it returns the handler's "five".
        bool asked = false;
        s.Form->PublishMethod("Handler", TValueTextEvent([&](TObject*, int, std::string& text) {
                                  asked = true;
                                  text = "five";
                              }));
        s.Set(S("Handler"));
        const std::string text = dynamic_cast<TVexoTrackBar*>(s.Item)->ValueText(5);
        return asked && text == "five";
    });
    rows["OnMouseWheel"] = Raised<TMouseWheelEvent>([](Subject& s) {
        s.WinControl()->SetFocus();
        const TPoint p = s.WindowPoint();
        s.Screen().Wheel(s.Window(), p.X, p.Y, 120);
    });
    // Invalidate only marks the control for painting; the Run in Raises that follows the trigger
    // does the painting and raises the event.
    rows["OnPaint"] = Raised<TNotifyEvent>([](Subject& s) { s.Control()->Invalidate(); });
    // The handler is bound first and the style changed to user-drawn after it. The repaint that
    // follows the change then has to call the handler; the thumb and tick rows work the same way.
    rows["OnDrawTrack"] = Raised<TDrawTrackEvent>(
        [](Subject& s) { dynamic_cast<TVexoTrackBar*>(s.Item)->SetTrackStyle(trUserDrawn); });
    rows["OnDrawThumb"] = Raised<TDrawThumbEvent>(
        [](Subject& s) { dynamic_cast<TVexoTrackBar*>(s.Item)->SetThumbStyle(tsUserDrawn); });
    rows["OnDrawTick"] = Raised<TDrawTickEvent>(
        [](Subject& s) { dynamic_cast<TVexoTrackBar*>(s.Item)->SetTickStyle(tiUserDrawn); });

    // Every control's popup menu.
    rows["PopupMenu"] = Check([](Subject& s) {
        s.OtherMenu("Menu1");
        s.Set(S("Menu1"));
        s.RightClick();
        return s.MenuOpen();
    });
    rows["TForm.PopupMenu"] = Check([](Subject& s) {
        s.OtherMenu("Menu1");
        s.Set(S("Menu1"));
        s.RightClick({250, 150});
        return s.MenuOpen();
    });

    // The popup menu and its items.
    const char* designPlace = "where a form designer shows the menu, kept for the description";
    rows["TPopupMenu.Left"] = Because(designPlace);
    rows["TPopupMenu.Top"] = Because(designPlace);
    rows["TPopupMenu.Alignment"] = Check([](Subject& s) {
        auto* menu = dynamic_cast<TPopupMenu*>(s.Item);
        // The menu starts without items, so one is added to give it something to show. With
        // paRight the given x is the menu's right edge: Left plus Width must be 500.
        menu->Items()->Add(Create<TMenuItem>(s.Form));
        s.Set(S("paRight"));
        menu->Popup(500, 100);
        s.Run();
        const TMenuWindow* level = platform::Desktop::Instance().Menus().Level(0);
        return level->Left() + level->Width() == 500;
    });
    rows["AutoPopup"] = Check([](Subject& s) {
        auto* menu = dynamic_cast<TPopupMenu*>(s.Item);
        menu->Items()->Add(Create<TMenuItem>(s.Form));
        // The first right click shows that the menu does open by itself while AutoPopup is on. It
        // is closed again, so that an open menu after the second click could only come from that
        // click.
        s.Form->SetPopupMenu(menu);
        s.RightClick({250, 150});
        const bool opened = s.MenuOpen();
        platform::Desktop::Instance().Menus().CloseAll();
        s.Set(false);
        s.RightClick({250, 150});
        return opened && !s.MenuOpen();
    });
    rows["OnPopup"] = Raised<TNotifyEvent>([](Subject& s) {
        auto* menu = dynamic_cast<TPopupMenu*>(s.Item);
        menu->Items()->Add(Create<TMenuItem>(s.Form));
        menu->Popup(100, 100);
    });
    rows["TMenuItem.Caption"] = Check([](Subject& s) { return s.ChangesMenu(S("Other")); });
    rows["TMenuItem.Checked"] = Check([](Subject& s) { return s.ChangesMenu(true); });
    rows["TMenuItem.Default"] = Check([](Subject& s) { return s.ChangesMenu(true); });
    rows["TMenuItem.Enabled"] = Check([](Subject& s) { return s.ChangesMenu(false); });
    rows["TMenuItem.ShortCut"] = Check([](Subject& s) { return s.ChangesMenu(I{16463}); });
    rows["TMenuItem.Visible"] = Check([](Subject& s) { return s.ChangesMenu(false); });
    rows["RadioItem"] = Check([](Subject& s) {
        // The radio mark takes the place of the check mark, and an unchecked item shows neither,
        // so the item is checked first.
        dynamic_cast<TMenuItem*>(s.Item)->SetChecked(true);
        return s.ChangesMenu(true);
    });
    rows["GroupIndex"] = Check([](Subject& s) {
        auto* item = dynamic_cast<TMenuItem*>(s.Item);
        // Opening and closing the menu serves to put the item and "Other" under one parent;
        // "Other" is then Items(1). Both become radio items, since a group lets one of its radio
        // items be checked at a time.
        s.OpenMenuOfItem();
        platform::Desktop::Instance().Menus().CloseAll();
        TMenuItem* other = item->Parent()->Items(1);
        other->SetRadioItem(true);
        other->SetGroupIndex(1);
        other->SetChecked(true);
        item->SetRadioItem(true);
        item->SetChecked(true); // group 0: the other stays checked
        const bool kept = other->Checked();
        // The item is unchecked before it joins group 1, so that checking it again is a real
        // change. That change has to take the check from the other item, which is now in the same
        // group.
        item->SetChecked(false);
        s.Set(I{1});
        item->SetChecked(true);
        return kept && !other->Checked();
    });
    rows["TMenuItem.Hint"] = Check([](Subject& s) {
        // Choosing the item with Down tells its long hint, the part after the bar, and closing the
        // menu clears it again. The list must be exactly "Long" and then an empty text, so an
        // extra or missing notice fails too.
        std::vector<std::string> told;
        Application->SetOnHint([&](TObject*) { told.push_back(Application->Hint()); });
        s.Set(S("Short|Long"));
        s.OpenMenuOfItem();
        s.Key(VK_DOWN);
        platform::Desktop::Instance().Menus().CloseAll();
        Application->SetOnHint(nullptr);
        return told == std::vector<std::string>{"Long", ""};
    });
    rows["TMenuItem.OnClick"] = Raised<TNotifyEvent>([](Subject& s) {
        s.OpenMenuOfItem();
        // Down moves to the first entry, which is the item, and Return chooses it. Both keys are
        // sent to the form's window while the menu is open.
        s.Key(VK_DOWN);
        s.Key(VK_RETURN);
    });
    return rows;
}

class PublishedPropertiesTest : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        // Hints and other waits now follow the manual clock, which moves when Subject::Wait
        // advances it.
        platform::Desktop::Instance().SetClock(&FClock);
    }
    void TearDown() override {
        // The clock is a member of this fixture, while Desktop is a singleton that lives on. It is
        // detached before the base class tears down, so Desktop is not left with a pointer to a
        // clock that is gone.
        platform::Desktop::Instance().SetClock(nullptr);
        FormsTest::TearDown();
    }
    platform::ManualClock FClock;
};

TEST_F(PublishedPropertiesTest, EveryPublishedPropertyAndEventActsOrSaysWhyNot) {
    const Rows rows = AllRows();
    std::set<std::string> used;
    for (const platform::ClassInfo* cls : LibraryClasses()) {
        if (!cls->Create) continue; // abstract: never made, never set
        for (const platform::PropertyInfo* p : platform::AllProperties(*cls)) {
            // The row for one class wins over the general one: for TButton and Color,
            // "TButton.Color" is found first and "Color" is not looked at. A class without such a
            // row falls back to the bare property name.
            const std::string key = cls->Name + "." + p->Name;
            auto row = rows.find(key);
            if (row == rows.end()) row = rows.find(p->Name);
            if (row == rows.end()) {
                ADD_FAILURE() << "no row for " << key;
                continue;
            }
            // A row counts as used here even if it merely gives a reason, since this comes before
            // the test of Why. What is recorded is the key that matched, which may be the general
            // one.
            used.insert(row->first);
            if (row->second.Why) continue;
            SCOPED_TRACE(key);
            try {
                // Every property gets a new form and item, so nothing that one row changes reaches
                // the next. The subject is made inside the try, so an exception while building it
                // fails this property and the loop goes on.
                Subject subject(*cls, *p, *FScreen, FClock);
                EXPECT_TRUE(row->second.Acts(subject)) << key << " shows no effect";
            } catch (const std::exception& e) {
                ADD_FAILURE() << key << ": " << e.what();
            }
        }
    }
    // The check also runs the other way: a key that is misspelt, or whose property is no longer
    // published, is reported and not passed over in silence.
    for (const auto& [key, row] : rows)
        EXPECT_TRUE(used.contains(key)) << "the row " << key << " is for no published property";
}

// A fresh instance of every class the library registers, made as a description makes it, reads
// back the default of every published property (those stored by a rule of their own follow the
// parent instead), and a description written of it stores only the properties always stored.
TEST_F(PublishedPropertiesTest, AFreshInstanceReadsBackEveryDefaultAndStoresNothing) {
    for (const platform::ClassInfo* cls : LibraryClasses()) {
        if (!cls->Create) continue; // abstract: never made from a description
        SCOPED_TRACE(cls->Name);
        const bool isForm = cls == &TForm::StaticClassInfo();
        // A form is owned by Application and has no host; any other class gets a new form as its
        // owner. Nothing but the name and the parent is set, so the values read back are those of
        // a fresh instance.
        TForm* form = isForm ? nullptr : NewForm();
        TComponent* fresh = cls->Create(isForm ? static_cast<TComponent*>(Application) : form);
        fresh->SetName("Fresh");
        if (auto* control = dynamic_cast<TControl*>(fresh); control && form)
            control->SetParent(form);

        std::set<std::string> alwaysStored;
        for (const platform::PropertyInfo* p : platform::AllProperties(*cls)) {
            // A property with neither a default nor a rule is always written. One with a default
            // and no rule must read back that default. One with a rule is not compared here, but
            // it fails below if its rule has it stored.
            if (!p->DefaultValue && !p->IsStored) alwaysStored.insert(p->Name);
            // A property whose storage follows the parent (Color with ParentColor) has the
            // parent's value, which the storage rule covers instead.
            if (p->DefaultValue && !p->IsStored) {
                EXPECT_TRUE(p->Read(*fresh) == *p->DefaultValue)
                    << p->Name << " reads back otherwise than its default";
            }
        }
        const platform::FormObject described = platform::DescribeComponent(*fresh);
        for (const platform::FormProperty& stored : described.Properties)
            EXPECT_TRUE(alwaysStored.contains(stored.Name)) << stored.Name << " is stored";
        // Freeing the host form frees the component it owns, so the fresh instance is freed
        // directly only when it is a form itself.
        Free(isForm ? fresh : form);
    }
}

} // namespace
