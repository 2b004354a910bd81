// VEXO_SCREENSHOT: any program writes its forms' pictures as the headless screen shows them,
// and a program with nothing to show on the headless screen ends instead of waiting forever.
#include "FormsFixture.h"
#include "common/PngFile.h"
#include "common/ScopedEnv.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class FormPicturesTest : public FormsTest {
  protected:
    void TearDown() override {
        FormsTest::TearDown();
        std::filesystem::remove_all(FFolder);
    }
    std::string Picture(const std::string& name) const { return (FFolder / name).string(); }
    // What the headless screen shows of the form's client area.
    static platform::Surface Shown(const TForm& form) {
        auto& screen =
            dynamic_cast<platform::HeadlessScreen&>(platform::Desktop::Instance().GetScreen());
        const auto& window = screen.Window(form.WindowHandle());
        platform::Surface shown(window.ClientWidth, window.ClientHeight);
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x)
                shown.At(x, y) = screen.PixelAt(form.WindowHandle(), x, y);
        return shown;
    }
    const std::filesystem::path FFolder = std::filesystem::temp_directory_path() /
                                          ("vexo_pictures_" + std::to_string(::getpid())) / "new";
};

bool SamePixels(const platform::Surface& a, const platform::Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Empty()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y)) return false;
    return true;
}

} // namespace

// The main form shows a second form and a modal box on its way up: each is written once drawn,
// the box is closed so that the program goes on, and Run returns once the main form is drawn.
TEST_F(FormPicturesTest, RunWritesEveryFormShownAndEndsOnceTheMainFormIsDrawn) {
    const ScopedEnv pictures("VEXO_SCREENSHOT", FFolder.string());
    ReplaceApplication();
    Application->Initialize();
    ASSERT_NE(dynamic_cast<platform::HeadlessScreen*>(&platform::Desktop::Instance().GetScreen()),
              nullptr);
    TForm* main = nullptr;
    Application->CreateForm(main);
    main->SetName("Mixer");
    main->SetColor(clRed);
    TForm* palette = NewForm(120, 90);
    palette->SetName("Palette");
    TForm* question = NewForm(200, 100);
    question->SetName("Question");
    question->SetColor(clBlue);
    TModalResult answer = mrNone;
    main->SetOnShow([&](TObject*) {
        palette->Show();
        answer = question->ShowModal();
    });

    Application->Run();

    EXPECT_EQ(answer, mrCancel);
    EXPECT_FALSE(question->Visible());
    EXPECT_TRUE(SamePixels(pngfile::ReadPng(Picture("Mixer.png")), Shown(*main)));
    EXPECT_TRUE(SamePixels(pngfile::ReadPng(Picture("Palette.png")), Shown(*palette)));
    const platform::Surface box = pngfile::ReadPng(Picture("Question.png"));
    EXPECT_EQ(box.Width(), question->ClientWidth());
    EXPECT_EQ(box.Height(), question->ClientHeight());
    EXPECT_EQ(box.At(box.Width() / 2, box.Height() / 2), ColorToPixel(clBlue));
}

TEST_F(FormPicturesTest, AFolderThatCannotBeMadeIsAnErrorOfInitialize) {
    const std::string file = Picture("file");
    std::filesystem::create_directories(FFolder);
    std::ofstream(file) << "x";
    const ScopedEnv pictures("VEXO_SCREENSHOT", file + "/below");
    ReplaceApplication();
    try {
        Application->Initialize();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(
            std::string(e.what()).rfind("cannot make the picture folder " + file + "/below: ", 0),
            0u)
            << e.what();
    }
}

TEST_F(FormPicturesTest, AProgramWithNothingToShowOnTheHeadlessScreenSaysSoAndEnds) {
    ::testing::internal::CaptureStderr();
    Application->Run(); // no main form: would wait forever
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        said.find(": no form is shown on the headless screen, and no input can come; ending\n"),
        std::string::npos)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}
