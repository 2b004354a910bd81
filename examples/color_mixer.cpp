// color_mixer: a form class whose description is a file read at run time. Three trackbars mix a
// colour shown on a panel; the description places the controls and names the handler each
// trackbar's OnChange calls, and the reader fills the class's fields by the components' names.
//
//   color_mixer [FILE.dfm]    opens the mixer; FILE defaults to color_mixer.dfm beside the program
//
// VEXO_SCREENSHOT=DIR draws the form on the headless screen into DIR/MixerForm.png instead.
#include "platform/forms/Application.h"
#include "platform/graphics/Color.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Panel.h"
#include "trackbar/VexoTrack.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

class TMixerForm : public TForm {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    TMixerForm(TComponent* owner, const std::string& descriptionFile)
        : TForm(owner, descriptionFile) {
        PublishField("RedBar", RedBar);
        PublishField("GreenBar", GreenBar);
        PublishField("BlueBar", BlueBar);
        PublishField("Swatch", Swatch);
        PublishField("ValueLabel", ValueLabel);
        PublishMethod("ChannelChange",
                      TNotifyEvent([this](TObject* sender) { ChannelChange(sender); }));
        // The fields are filled once the description is read; the first colour is shown then.
        SetOnCreate([this](TObject* sender) { ChannelChange(sender); });
    }

  public:
    const char* ClassName() const override { return "TMixerForm"; }
    static const platform::ClassInfo& StaticClassInfo() {
        return FormClassInfo<TMixerForm>("TMixerForm");
    }

    TVexoTrackBar* RedBar = nullptr;
    TVexoTrackBar* GreenBar = nullptr;
    TVexoTrackBar* BlueBar = nullptr;
    TPanel* Swatch = nullptr;
    TLabel* ValueLabel = nullptr;

    void ChannelChange(TObject* /*sender*/) {
        // Each trackbar's Max is 255, the range of a channel.
        const auto channel = [](const TVexoTrackBar* bar) {
            return static_cast<std::uint8_t>(bar->Position());
        };
        const TColor color = RGB(channel(RedBar), channel(GreenBar), channel(BlueBar));
        Swatch->SetColor(color);
        char text[32];
        std::snprintf(text, sizeof text, "Color = $%08X", static_cast<unsigned>(color));
        ValueLabel->SetCaption(text);
    }
};

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: color_mixer [FILE.dfm]\n";
        return 2;
    }
    const std::string description =
        argc == 2 ? argv[1]
                  : (std::filesystem::path(argv[0]).parent_path() / "color_mixer.dfm").string();
    try {
        Application->Initialize();
        TMixerForm* mixer = nullptr;
        Application->CreateForm(mixer, description);
        Application->Run();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "color_mixer: " << error.what() << '\n';
        return 1;
    }
}
