// Form loading as the demonstration program does it, on the headless screen: the program's
// main form and About box are loaded from their own descriptions once and the main form is
// shown; each input is then loaded as a third form, through the class its root names (TForm1
// or TAboutBox, whose description the input stands in for, or else a plain TForm), shown,
// painted, resized and freed. The third form has no owner, so that its name cannot clash with
// the program's forms.
//
// Checked: loading either succeeds or raises one EReadError line naming the source and the
// line; a form that fails to load is gone (not shown, not listed); the forms already loaded
// keep their components, the main form stays the main form; nothing raises in the message loop.
// A loaded form larger than the small desktop is not shown, so that runs stay fast.
#include "demo/AbtTrack.h"
#include "demo/TrackT1.h"
#include "fuzz/FuzzSupport.h"
#include "platform/controls/Component.h"
#include "platform/forms/FormReader.h"
#include "platform/graphics/Resources.h"
#include <cstdint>

namespace {

constexpr int DesktopWidth = 640, DesktopHeight = 480;

struct Program {
    platform::HeadlessScreen* Screen = nullptr;
    std::size_t Forms = 0;
    int MainFormComponents = 0;
    int AboutBoxComponents = 0;
};

// The program as its start makes it, with a loop that closes every modal showing (a stored
// handler may open the About box) as soon as it has nothing left to do.
Program& Started() {
    static Program program = [] {
        Program p;
        p.Screen = &fuzz::StartHeadlessApplication(DesktopWidth, DesktopHeight);
        Application->SetOnIdle([](TObject*, bool&) {
            for (TForm* form : TForm::Forms())
                if (form->Modal()) form->SetModalResult(mrCancel);
        });
        Application->CreateForm(Form1);
        Application->CreateForm(AboutBox);
        Form1->Show();
        Application->ProcessMessages();
        p.Forms = TForm::Forms().size();
        p.MainFormComponents = Form1->ComponentCount();
        p.AboutBoxComponents = AboutBox->ComponentCount();
        return p;
    }();
    return program;
}

std::span<const unsigned char> Bytes(std::string_view text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

std::string RootClass(std::string_view text) {
    try {
        return platform::ParseFormText(text, "FUZZ").ClassName;
    } catch (const EReadError&) {
        return {};
    }
}

Owned<TForm> Load(std::string_view text) {
    const std::string root = RootClass(text);
    if (platform::SameText(root, "TForm1")) {
        const platform::ScopedResource standIn("TFORM1", platform::ResourceKind::RawData,
                                               Bytes(text));
        return CreateOwned<TForm1>(nullptr);
    }
    if (platform::SameText(root, "TAboutBox")) {
        const platform::ScopedResource standIn("TABOUTBOX", platform::ResourceKind::RawData,
                                               Bytes(text));
        return CreateOwned<TAboutBox>(nullptr);
    }
    auto form = CreateOwned<TForm>(nullptr);
    platform::ReadComponentText(*form, text, "FUZZ");
    return form;
}

void CheckProgramIntact(const Program& program) {
    if (TForm::Forms().size() != program.Forms)
        fuzz::Fault(std::to_string(TForm::Forms().size()) + " forms after the input, " +
                    std::to_string(program.Forms) + " before");
    if (Application->MainForm() != Form1) fuzz::Fault("the main form changed");
    if (Form1->ComponentCount() != program.MainFormComponents ||
        AboutBox->ComponentCount() != program.AboutBoxComponents)
        fuzz::Fault("a form loaded before lost or gained components");
    if (!Form1->Visible()) fuzz::Fault("the main form was hidden");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Program& program = Started();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Owned<TForm> form;
    try {
        form = Load(text);
    } catch (const EReadError& e) {
        fuzz::CheckErrorMessage(e, "Error reading ");
    }
    if (form) {
        if (form->Width() <= DesktopWidth && form->Height() <= DesktopHeight) {
            form->Show();
            Application->ProcessMessages();
            if (form->WindowHandle()) {
                program.Screen->UserResize(form->WindowHandle(), form->ClientWidth() / 2 + 1,
                                           form->ClientHeight() + 7);
                Application->ProcessMessages();
            }
        }
        form.reset();
        Application->ProcessMessages();
    }
    CheckProgramIntact(program);
    return 0;
}
