// value_text: a form of the tests' own with one trackbar that words its value ("50 %") and
// shows it in the value hint, for the end-to-end tests of value text over AT-SPI and of the
// value hint in the real window.
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "trackbar/VexoTrack.h"

#include <exception>
#include <iostream>
#include <string>

int main() {
    try {
        Application->Initialize();
        TForm* form = nullptr;
        Application->CreateForm(form);
        form->SetCaption("Value text");
        form->SetBounds(0, 0, 300, 120);
        TVexoTrackBar* level = Create<TVexoTrackBar>(form);
        level->SetName("Level");
        level->SetParent(form);
        level->SetBounds(8, 40, 200, 40);
        level->SetMax(100);
        level->SetPosition(50);
        level->SetOnValueText(
            [](TObject*, int value, std::string& text) { text = std::to_string(value) + " %"; });
        level->SetShowValueHint(true);
        form->SetActiveControl(level);
        Application->Run();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "value_text: " << error.what() << '\n';
        return 1;
    }
}
