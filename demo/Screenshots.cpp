/*
 * Installs the desktop's screen, headless or display, and on a headless one writes a picture of
 * each of the two forms. WriteScreenshots needs a headless screen installed and both Form1 and
 * AboutBox created beforehand, as it works through those globals.
 */
#include "demo/Screenshots.h"

#include "demo/AbtTrack.h"
#include "demo/TrackT1.h"
#include "platform/controls/Desktop.h"
#include "platform/forms/Application.h"
#include "platform/forms/FormPictures.h"
#include "platform/graphics/Text.h"
#include "platform/screen/HeadlessScreen.h"
#include "platform/screen/ScreenChoice.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>

using namespace platform;

namespace {

// A variable set to an empty string counts as not set.
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// The reference cast throws std::bad_cast when the current screen is of another kind.
HeadlessScreen& Headless() {
    return dynamic_cast<HeadlessScreen&>(Desktop::Instance().GetScreen());
}

bool Write(const TForm& form, const std::string& path) {
    if (!WriteShownForm(form, path)) {
        std::cerr << "trackdemo: cannot write " << path << std::endl;
        return false;
    }
    return true;
}

} // namespace

bool DisplayAvailable() {
    return ChosenScreenKind() == ScreenKind::Sdl;
}

std::string WhyHeadless() {
    return EnvSet("VEXO_SCREEN")
               ? "VEXO_SCREEN is \"headless\""
               : "no display to open (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

void UseHeadlessScreen(int scale) {
    Desktop::Instance().SetScreen(CreateScaledHeadlessScreen(scale));
}

void UseDisplayScreen(int scale) {
    Desktop::Instance().SetScreen(CreateSdlScreen(scale));
}

void ReportFontFallback() {
    const FaceReport face = ReportFace("MS Sans Serif");
    if (face.FellBack) std::cerr << "trackdemo: " << face.Describe() << std::endl;
}

bool WriteScreenshots(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::cerr << "trackdemo: cannot make " << dir << ": " << error.message() << std::endl;
        return false;
    }
    Form1->Show();
    Application->ProcessMessages();
    bool ok = Write(*Form1, dir + "/main.png");

    // The About box runs its own loop; its picture is taken once it has been painted, then the
    // box is closed as its OK button would.
    bool aboutWritten = false;
    // The flag is raised before the write, so later idle calls neither repeat nor retry the
    // picture.
    Application->SetOnIdle([&](TObject*, bool&) {
        if (!AboutBox->Visible() || aboutWritten) return;
        aboutWritten = true;
        // Write comes first in the expression, so about.png is attempted even after main.png
        // failed, while ok still stays false.
        ok = Write(*AboutBox, dir + "/about.png") && ok;
        AboutBox->SetModalResult(mrOk);
    });
    // The click lands in device pixels, as a user's would.
    const TRect about = Form1->Button1->BoundsRect();
    // The centre is found in form pixels, then scaled: edges 10 and 85 at factor 2 give 95 / 2 =
    // 47, then 94.
    const int k = Headless().Scale();
    Headless().Click(Form1->WindowHandle(), MouseButtonId::Left, (about.Left + about.Right) / 2 * k,
                     (about.Top + about.Bottom) / 2 * k);
    Application->ProcessMessages();
    // The handler refers to local variables, so it is removed before they go out of scope.
    Application->SetOnIdle(nullptr);
    if (!aboutWritten) {
        std::cerr << "trackdemo: the About box did not open" << std::endl;
        return false;
    }
    return ok;
}
