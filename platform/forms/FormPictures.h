#pragma once
// Pictures of a program's forms as the headless screen shows them, for any program built on
// the library: with VEXO_SCREENSHOT=DIR, Application->Initialize puts the program on the
// headless screen, and Application->Run writes each form as it is first drawn to DIR/NAME.png
// (NAME the form's Name, else its class; a later form of the same name is not
// written again) and ends once the main form is drawn. A modal form is
// closed once written (mrCancel), so that a program showing one on its way to the main form
// goes on.
#include "platform/forms/Form.h"
#include <memory>
#include <set>
#include <string>

class FormPictures {
  public:
    // Makes the folder when missing; raises std::runtime_error naming it when it cannot.
    explicit FormPictures(std::string folder);
    // From VEXO_SCREENSHOT; nullptr when it is unset or empty.
    static std::unique_ptr<FormPictures> FromEnvironment();

    // Writes every form shown and drawn on the headless screen that has not been written yet;
    // raises std::runtime_error naming the file when one cannot be written.
    void WriteNewlyShown();
    // Whether a form of this one's name has been written.
    bool Written(const TForm& form) const { return FWritten.contains(PathOf(form)); }

  private:
    std::string PathOf(const TForm& form) const;
    std::string FFolder;
    std::set<std::string> FWritten; // the files written, by path
};

// Writes what the headless screen shows of the form's client area (device pixels: k times
// larger on a screen of factor k) to `path` as PNG; false when the form has no window on the
// headless screen or the file cannot be written.
bool WriteShownForm(const TForm& form, const std::string& path);
