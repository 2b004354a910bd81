// form_viewer: shows a text form description ("object Form1: TForm1 ... end") read from a file,
// with the standard controls and TVexoTrackBar available to it.
//
//   form_viewer FILE.dfm                      opens the form in a window
//   form_viewer FILE.dfm --screenshot OUT.png draws it on the headless screen into OUT.png
//
// The viewer has no code behind the form, so stored event handlers are left unbound. A file
// that cannot be read or understood gives one line naming the file, the line and the fault, and
// exit status 1.
#include "platform/controls/Desktop.h"
#include "platform/controls/Registry.h"
#include "platform/forms/Application.h"
#include "platform/forms/FormReader.h"
#include "platform/graphics/Dib.h"
#include "trackbar/VexoTrack.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Drops the stored handler names of `object` and its children: there are no methods to bind.
void DropEvents(platform::FormObject& object) {
    if (const platform::ClassInfo* cls = platform::FindClass(object.ClassName)) {
        std::erase_if(object.Properties, [cls](const platform::FormProperty& property) {
            const platform::PropertyInfo* info = platform::FindProperty(*cls, property.Name);
            return info && info->Type == platform::PropertyType::Event;
        });
    }
    for (platform::FormObject& child : object.Children)
        DropEvents(child);
}

} // namespace

int main(int argc, char** argv) {
    const bool screenshot = argc == 4 && std::strcmp(argv[2], "--screenshot") == 0;
    if (argc != 2 && !screenshot) {
        std::cerr << "usage: form_viewer FILE.dfm [--screenshot OUT.png]\n";
        return 2;
    }
    const std::string path = argv[1];
    try {
        if (screenshot) platform::Desktop::Instance().SetScreen(platform::CreateHeadlessScreen());
        Application->Initialize();
        TVexoTrackBar::StaticClassInfo(); // registers the trackbar for the reader

        platform::FormObject description = platform::ParseFormText(ReadFile(path), path);
        // Whatever its class in the file, the root is shown as a plain form.
        description.ClassName = "TForm";
        DropEvents(description);
        TForm* form = nullptr;
        Application->CreateForm(form);
        platform::ReadComponent(*form, description, path);

        if (!screenshot) {
            Application->Run();
            return 0;
        }
        form->Show();
        Application->ProcessMessages();
        if (!platform::WritePng(*form->WindowSurface(), argv[3]))
            throw std::runtime_error("cannot write " + std::string(argv[3]));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "form_viewer: " << error.what() << '\n';
        return 1;
    }
}
