#pragma once
// TApplication: the program's forms and its message loop.
#include "platform/controls/Component.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormPictures.h"
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

// The application is also the root its windows show under to assistive technologies: its
// children are the forms being shown.
class TApplication : public TComponent, public platform::Accessible {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TApplication(TComponent* owner);

  public:
    ~TApplication() override;
    const char* ClassName() const override { return "TApplication"; }

    // Registers the platform's own component classes for the form reader, takes the icon
    // "MAINICON" when the program has one, and starts the bridge to the desktop's
    // accessibility bus when there is one (platform/access/Accessibility.h). With
    // VEXO_SCREENSHOT=DIR it puts the program on the headless screen to write its forms'
    // pictures (platform/forms/FormPictures.h).
    void Initialize();
    // Makes a form owned by the application (its constructor gets the application and `args`)
    // and stores it in `reference` before it is loaded. The first form created becomes the main
    // form; its window is created at once and hidden.
    template <class T, class... A> void CreateForm(T*& reference, A&&... args) {
        reference = nullptr;
        T* form = Create<T>(this, std::forward<A>(args)...);
        reference = form;
        try {
            FormCreated(form);
        } catch (...) { // a main form whose window cannot be made is not kept half-built
            reference = nullptr;
            Free(form);
            throw;
        }
    }
    // Shows the main form and handles messages until Terminate. While it runs, SIGINT and
    // SIGTERM terminate it with one line on standard error, a modal form's loop included, and
    // once the application is freed the process ends by that signal. On the headless screen,
    // where no input comes, a program with no form shown and no idle handler says so and
    // returns; one writing pictures returns once its main form is drawn.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Handles every pending message without waiting, then paints.
    void ProcessMessages();
    // Waits for at least one message (up to timeoutMs), handles all pending ones, then paints;
    // runs OnIdle when none came.
    void HandleMessage(int timeoutMs = 100);
    // Raised when the loop (or a modal form's loop) finds nothing to do.
    const std::function<void()>& OnIdle() const { return FOnIdle; }
    void SetOnIdle(std::function<void()> value) { FOnIdle = std::move(value); }

    TForm* MainForm() const { return FMainForm; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value) { FTitle = value; }

    // An exception raised by a handler inside the loop: one line on standard error and a
    // message box; the loop goes on. Replaceable (tests record instead).
    const std::function<void(const std::exception&)>& OnException() const { return FOnException; }
    void SetOnException(std::function<void(const std::exception&)> value) {
        FOnException = std::move(value);
    }
    void ShowException(const std::exception& error);
    // A modal box with a message and an OK button.
    void MessageBox(const std::string& text, const std::string& caption);

    // A form is going away: the main form reference does not outlive it.
    void FormDestroyed(TForm* form);

    // The icon pixels every window of the program gets ($00RRGGBB and a mask), when any.
    void ApplyIcon(platform::WindowId window) const;

    // Named by Title, or else by the program's file name.
    platform::AccessibleRole GetAccessibleRole() const override {
        return platform::AccessibleRole::Application;
    }
    std::string GetAccessibleName() const override;
    platform::AccessibleStates GetAccessibleStates() const override { return {}; }
    platform::Accessible* GetAccessibleParent() const override { return nullptr; }
    int GetAccessibleChildCount() const override;
    platform::Accessible* GetAccessibleChild(int index) const override;
    platform::AccessibleBounds GetAccessibleBounds() const override { return {}; }

  private:
    std::function<void()> FOnIdle;
    std::function<void(const std::exception&)> FOnException;
    void FormCreated(TForm* form);
    // Terminates with one line when a signal asked the program to end.
    void EndOnTerminationSignal();
    // Writes the pictures VEXO_SCREENSHOT asks for, after each round of messages.
    void WriteNewPictures();
    std::unique_ptr<FormPictures> FPictures;
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FReportsDesktopErrors = false;
    std::string FTitle;
    std::vector<std::uint32_t> FIconPixels;
    std::vector<std::uint8_t> FIconMask;
    int FIconSize = 0;
};

// The application object of the program.
extern TApplication* Application;

// Frees the application object, with the forms it owns, and puts a fresh one in its place: for
// a program that starts over within one process (a soak run, a fuzz target, a test fixture).
void ReplaceApplication();
