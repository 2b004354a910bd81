// drag_and_menu: a form of the tests' own for the end-to-end tests of drag and drop and of popup
// menus in the real window. Two panels: "Source" drags itself (DragMode dmAutomatic), "Target"
// accepts it and has a popup menu (First, Second, a separator, More with Inner). Each event the
// drag raises and each item chosen is written to standard output as one line, in the order it
// came, so the test reads what a handler saw.
#include "platform/controls/Menus.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/stdctrls/Panel.h"

#include <exception>
#include <iostream>
#include <string>

namespace {

const char* StateName(TDragState state) {
    switch (state) {
    case dsDragEnter:
        return "enter";
    case dsDragLeave:
        return "leave";
    case dsDragMove:
        return "move";
    }
    return "?";
}

std::string NameOf(TObject* object) {
    auto* component = dynamic_cast<TComponent*>(object);
    return component ? component->Name() : std::string("nil");
}

TPanel* AddPanel(TForm* form, const char* name, int left) {
    TPanel* panel = Create<TPanel>(form);
    panel->SetName(name);
    panel->SetParent(form);
    panel->SetBounds(left, 8, 100, 60);
    return panel;
}

// An item of `parent` whose OnClick writes "Click <Name>".
TMenuItem* AddItem(TForm* form, TMenuItem* parent, const char* name, const char* caption) {
    TMenuItem* item = Create<TMenuItem>(form);
    item->SetName(name);
    item->SetCaption(caption);
    item->SetOnClick([](TObject* sender) { std::cout << "Click " << NameOf(sender) << std::endl; });
    parent->Add(item);
    return item;
}

TPopupMenu* TargetMenu(TForm* form) {
    TPopupMenu* menu = Create<TPopupMenu>(form);
    menu->SetName("TargetMenu");
    AddItem(form, menu->Items(), "First", "&First");
    AddItem(form, menu->Items(), "Second", "&Second");
    AddItem(form, menu->Items(), "Line", "-");
    TMenuItem* more = AddItem(form, menu->Items(), "More", "&More");
    AddItem(form, more, "Inner", "&Inner");
    return menu;
}

} // namespace

int main() {
    try {
        Application->Initialize();
        TForm* form = nullptr;
        Application->CreateForm(form);
        form->SetCaption("Drag and menu");
        form->SetBounds(0, 0, 300, 120);
        TPanel* source = AddPanel(form, "Source", 8);
        TPanel* target = AddPanel(form, "Target", 180);
        source->SetDragMode(dmAutomatic);
        source->SetOnStartDrag([](TObject* sender, TObject*&) {
            std::cout << "StartDrag " << NameOf(sender) << std::endl;
        });
        source->SetOnEndDrag([](TObject* sender, TObject* to, int x, int y) {
            std::cout << "EndDrag " << NameOf(sender) << " on " << NameOf(to) << " at " << x << ','
                      << y << std::endl;
        });
        // Only a change of state is written: the moves within the target would be many.
        target->SetOnDragOver([last = -1](TObject* sender, TObject* from, int, int,
                                          TDragState state, bool& accept) mutable {
            accept = NameOf(from) == "Source";
            if (state == last) return;
            last = state;
            std::cout << "DragOver " << NameOf(sender) << ' ' << StateName(state) << " from "
                      << NameOf(from) << std::endl;
        });
        target->SetOnDragDrop([](TObject* sender, TObject* from, int x, int y) {
            std::cout << "DragDrop " << NameOf(sender) << " from " << NameOf(from) << " at " << x
                      << ',' << y << std::endl;
        });
        target->SetPopupMenu(TargetMenu(form));
        Application->Run();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "drag_and_menu: " << error.what() << '\n';
        return 1;
    }
}
