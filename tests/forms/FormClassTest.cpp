// A form class as a program writes one: registered by its first Create, filled from a
// description file named by its constructor, with errors that name the file as given.
#include "FormsFixture.h"
#include "platform/forms/FormReader.h"
#include "platform/graphics/Exceptions.h"
#include "trackbar/VexoTrack.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A form class of the tests' own, as a program declares one: its record in one line and its
// description in a file.
class TMixerForm : public TForm {
  protected:
    // Qualified: in this unnamed namespace a plain friend would name another Create.
    template <class C, class... A> friend C* ::Create(A&&...);
    TMixerForm(TComponent* owner, const std::string& file) : TForm(owner, file) {
        PublishField("RedBar", RedBar);
        PublishField("Swatch", Swatch);
        PublishMethod("ChannelChange",
                      TNotifyEvent([this](TObject* sender) { Changes.push_back(sender); }));
    }

  public:
    const char* ClassName() const override { return "TMixerForm"; }
    static const platform::ClassInfo& StaticClassInfo() {
        return FormClassInfo<TMixerForm>("TMixerForm");
    }
    TVexoTrackBar* RedBar = nullptr;
    TPanel* Swatch = nullptr;
    std::vector<TObject*> Changes;
};

const char* const MixerText = R"(object MixerForm: TMixerForm
  Caption = 'Mixer'
  object RedBar: TVexoTrackBar
    Max = 255
    OnChange = ChannelChange
  end
  object Swatch: TPanel
    Color = $0080FF
  end
end
)";

class FormClass : public FormsTest {
  protected:
    void TearDown() override {
        FormsTest::TearDown();
        std::filesystem::remove_all(FFolder);
    }
    // Writes `text` to a file of the test's folder and returns its path.
    std::string WriteFile(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(FFolder);
        const std::string path = (FFolder / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // The message of the error that making a mixer from `path` raises; empty when none.
    static std::string MixerError(const std::string& path) {
        try {
            TMixerForm* mixer = nullptr;
            Application->CreateForm(mixer, path);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    const std::filesystem::path FFolder =
        std::filesystem::temp_directory_path() / ("vexo_form_class_" + std::to_string(::getpid()));
};

} // namespace

TEST_F(FormClass, IsRegisteredByItsFirstCreateAndFilledFromItsFile) {
    TMixerForm* mixer = nullptr;
    Application->CreateForm(mixer, WriteFile("mixer.dfm", MixerText));
    ASSERT_NE(mixer, nullptr);
    const platform::ClassInfo* record = platform::FindClass("TMixerForm");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Parent, &TForm::StaticClassInfo());
    EXPECT_EQ(mixer->Name(), "MixerForm");
    EXPECT_EQ(mixer->Caption(), "Mixer");
    ASSERT_NE(mixer->RedBar, nullptr);
    ASSERT_NE(mixer->Swatch, nullptr);
    EXPECT_EQ(mixer->Swatch->Color(), 0x0080FFu);
    mixer->RedBar->SetPosition(200);
    EXPECT_EQ(mixer->Changes, std::vector<TObject*>{mixer->RedBar}) << "the stored handler";
    EXPECT_EQ(Application->MainForm(), mixer);
}

TEST_F(FormClass, ErrorsNameTheFileAsGivenAndLeaveNoFormBehind) {
    const std::string broken =
        WriteFile("broken.dfm",
                  std::string(MixerText).replace(std::string(MixerText).find("Max"), 3, "Maxx"));
    const std::string nested = WriteFile("nested.dfm", R"(object MixerForm: TMixerForm
  object Inner: TMixerForm
  end
end
)");
    const std::string missing = (FFolder / "missing.dfm").string();
    const std::string folder = FFolder.string();
    struct Case {
        std::string Path;
        std::string Message;
    };
    const Case cases[] = {
        {broken, "Error reading " + broken + " line 4: TVexoTrackBar has no property Maxx"},
        {nested, "Error reading " + nested +
                     " line 2: Inner is a form (TMixerForm), and a form cannot be stored inside "
                     "another"},
        {missing, "Cannot open file \"" + missing + "\". No such file or directory"},
        {folder, "Cannot open file \"" + folder + "\". Is a directory"},
    };
    for (const Case& c : cases) {
        const std::size_t formsBefore = TForm::Forms().size();
        EXPECT_EQ(MixerError(c.Path), c.Message);
        EXPECT_EQ(TForm::Forms().size(), formsBefore) << c.Path;
        EXPECT_EQ(Application->MainForm(), nullptr) << c.Path;
    }
}
