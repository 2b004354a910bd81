#pragma once
// TApplication: the program's forms and its message loop.
#include "platform/controls/Component.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormPictures.h"
#include "platform/forms/Hints.h"
#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

// F1 asks for help on the focused control: `sender` is that control, `helpContext` its own
// HelpContext, else the nearest parent's that is not 0 (the form's last). Where every one is
// 0 there is no topic, and nothing is asked.
using THelpEvent = std::function<void(TObject* sender, int helpContext)>;
using TIdleEvent = std::function<void(TObject* sender, bool& done)>;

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
    // "MAINICON" when the program has one, takes over the hints and the help key, and starts
    // the bridge to the desktop's accessibility bus when there is one
    // (platform/access/Accessibility.h). With VEXO_SCREENSHOT=DIR it puts the program on the
    // headless screen to write its forms' pictures (platform/forms/FormPictures.h).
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
    // returns; one writing pictures returns once its main form is drawn. The loop sleeps until
    // an event, a timer, a posted call, a signal or a wake of the screen comes.
    void Run();
    // Ends Run and every modal loop; any thread may call it.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Handles every pending message without waiting, then paints.
    void ProcessMessages();
    // Handles all pending messages, then paints; when none came, runs OnIdle and, unless it
    // asks to be called again, waits for at least one message (up to timeoutMs, and no longer
    // than the next timer's due time; negative: no limit) and handles it. A wake of the screen
    // (Terminate, a posted call, a modal result set) ends the wait at once.
    void HandleMessage(int timeoutMs = -1);
    // Raised when the loop (or a modal form's loop) finds nothing to do. `done` comes in True:
    // the loop then sleeps until something happens, and the handler runs again only after
    // that. A handler with more to do sets it False to be called again at once.
    const TIdleEvent& OnIdle() const { return FOnIdle; }
    void SetOnIdle(TIdleEvent value) { FOnIdle = std::move(value); }

    // --- Hints (after Initialize) ---
    // Whether any hint shows (True); each control's ShowHint decides for itself.
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    // Milliseconds the pointer rests on a control before its hint shows (500), and how long the
    // hint stays (2500). Negative values are taken as 0.
    int HintPause() const { return FHintTimes.Pause; }
    void SetHintPause(int value) { FHintTimes.Pause = std::max(value, 0); }
    int HintHidePause() const { return FHintTimes.HidePause; }
    void SetHintHidePause(int value) { FHintTimes.HidePause = std::max(value, 0); }
    // The hint window's face (clInfoBk).
    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor value) { FHintColor = value; }
    // The long hint of the control under the pointer (the part of its Hint after '|').
    const std::string& Hint() const { return FHint; }
    // Raised whenever Hint changes.
    const TNotifyEvent& OnHint() const { return FOnHint; }
    void SetOnHint(TNotifyEvent value) { FOnHint = std::move(value); }
    // Takes a hint that shows away.
    void CancelHint();
    // The window a hint shows in; nullptr before the first hint.
    THintWindow* HintWindow() const { return FHints ? FHints->Window() : nullptr; }

    // The pointer's shape over every window of the program, over each control's own (an
    // hourglass during long work); crDefault: each control's own.
    TCursor Cursor() const;
    void SetCursor(TCursor value);

    // Raised by F1 (see THelpEvent); without a handler F1 asks for nothing.
    const THelpEvent& OnHelp() const { return FOnHelp; }
    void SetOnHelp(THelpEvent value) { FOnHelp = std::move(value); }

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
    TIdleEvent FOnIdle;
    std::function<void(const std::exception&)> FOnException;
    void FormCreated(TForm* form);
    // Terminates with one line when a signal asked the program to end.
    void EndOnTerminationSignal();
    // Writes the pictures VEXO_SCREENSHOT asks for, after each round of messages.
    void WriteNewPictures();
    std::unique_ptr<FormPictures> FPictures;
    void HelpKeyPressed(TWinControl* focused);
    TNotifyEvent FOnHint;
    THelpEvent FOnHelp;
    bool FShowHint = true;
    platform::HintTimes FHintTimes;
    TColor FHintColor = clInfoBk;
    std::string FHint;
    std::unique_ptr<platform::HintController> FHints;
    TForm* FMainForm = nullptr;
    std::atomic<bool> FTerminated = false;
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
