/*
 * Writes each visible form that has a window to a PNG in one folder, once per path.
 * WriteNewlyShown walks the existing forms, skips the paths already in FWritten and hands the
 * others to WriteShownForm, which copies the headless window's pixels into a Surface. A path
 * enters FWritten only after its file is written, since a failure throws first.
 */
#include "platform/forms/FormPictures.h"

#include "platform/controls/Desktop.h"
#include "platform/graphics/Dib.h"
#include "platform/screen/HeadlessScreen.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

using namespace platform;

FormPictures::FormPictures(std::string folder) : FFolder(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(FFolder, error);
    // A folder that already exists sets no error, so it is simply used again.
    if (error)
        throw std::runtime_error("cannot make the picture folder " + FFolder + ": " +
                                 error.message());
}

std::unique_ptr<FormPictures> FormPictures::FromEnvironment() {
    const char* folder = std::getenv("VEXO_SCREENSHOT");
    if (!folder || !*folder) return nullptr;
    return std::make_unique<FormPictures>(folder);
}

std::string FormPictures::PathOf(const TForm& form) const {
    const std::string name = form.Name().empty() ? form.ClassName() : form.Name();
    return (std::filesystem::path(FFolder) / (name + ".png")).string();
}

void FormPictures::WriteNewlyShown() {
    for (TForm* form : TForm::Forms()) {
        if (!form->Visible() || !form->HandleAllocated()) continue;
        const std::string path = PathOf(*form);
        if (FWritten.contains(path)) continue;
        if (!WriteShownForm(*form, path)) throw std::runtime_error("cannot write " + path);
        FWritten.insert(path);
        if (form->Modal()) form->SetModalResult(mrCancel);
    }
}

bool WriteShownForm(const TForm& form, const std::string& path) {
    // On another kind of screen the cast gives null and the function returns false instead of
    // throwing.
    auto* headless = dynamic_cast<HeadlessScreen*>(&Desktop::Instance().GetScreen());
    if (!headless || !form.HandleAllocated() || !headless->HasWindow(form.WindowHandle()))
        return false;
    const HeadlessScreen::WindowState& window = headless->Window(form.WindowHandle());
    Surface shown(window.ClientWidth, window.ClientHeight);
    // Pixels holds the rows back to back, so row y starts at y * width: at width 300, row 2 starts
    // at 600.
    for (int y = 0; y < shown.Height(); ++y)
        std::copy_n(window.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * shown.Width(),
                    shown.Width(), shown.Row(y));
    return WritePng(shown, path);
}
