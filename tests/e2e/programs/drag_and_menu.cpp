// drag_and_menu: a form of the tests' own for the end-to-end tests of drag and drop in the real
// window. Two panels: "Source" drags itself (DragMode dmAutomatic), "Target" accepts it. Each
// event the drag raises is written to standard output as one line, in the order it came, so
// the test reads what a handler saw.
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
        Application->Run();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "drag_and_menu: " << error.what() << '\n';
        return 1;
    }
}
