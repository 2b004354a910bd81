// hello_trackbar: a window with one trackbar and a label that shows its Position, made in code.
//
//   hello_trackbar                      opens the window (VEXO_SCREEN=headless: no window)
//   hello_trackbar --screenshot FILE    draws the window on the headless screen into FILE (PNG)
#include "platform/controls/Desktop.h"
#include "platform/forms/Application.h"
#include "platform/graphics/Dib.h"
#include "platform/stdctrls/Label.h"
#include "trackbar/VexoTrack.h"

#include <cstring>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const bool screenshot = argc == 3 && std::strcmp(argv[1], "--screenshot") == 0;
    if (argc != 1 && !screenshot) {
        std::cerr << "usage: hello_trackbar [--screenshot FILE.png]\n";
        return 2;
    }
    try {
        if (screenshot) platform::Desktop::Instance().SetScreen(platform::CreateHeadlessScreen());
        Application->Initialize();
        TForm* form = nullptr;
        Application->CreateForm(form);
        form->SetCaption("Hello, trackbar");
        form->SetClientWidth(260);
        form->SetClientHeight(90);

        TVexoTrackBar* bar = Create<TVexoTrackBar>(form);
        bar->SetParent(form);
        bar->SetBounds(10, 10, 240, 50);
        bar->SetThumbStyle(tsMediumPointer);
        TLabel* label = Create<TLabel>(form);
        label->SetParent(form);
        label->SetBounds(14, 66, 200, 16);

        bar->SetOnChange([bar, label](TObject*) {
            label->SetCaption("Position: " + std::to_string(bar->Position()));
        });
        bar->SetPosition(3); // the label shows the first value too

        if (!screenshot) {
            Application->Run();
            return 0;
        }
        form->Show();
        Application->ProcessMessages();
        return platform::WritePng(*form->WindowSurface(), argv[2]) ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "hello_trackbar: " << error.what() << '\n';
        return 1;
    }
}
