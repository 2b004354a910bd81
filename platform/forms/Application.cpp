/*
 * Runs the program's message loop and holds what the program has one of: the main form, icon,
 * hints, help key and error display. Initialize connects these to the shared Desktop with
 * callbacks that capture the application, so the destructor has to disconnect them. The first form
 * reported to FormCreated becomes the main form; Run shows it and handles messages until
 * FTerminated is set. ProcessMessages and HandleMessage both look for quit requests and
 * termination signals after handling messages.
 */
#include "platform/forms/Application.h"

#include "platform/access/Accessibility.h"
#include "platform/controls/Desktop.h"
#include "platform/forms/FormReader.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Resources.h"
#include "platform/screen/HeadlessScreen.h"
#include "platform/screen/SessionEnd.h"
#include "platform/stdctrls/StdCtrls.h"
#include <algorithm>
#include <cerrno>
#include <iostream>

using namespace platform;

TApplication* Application = nullptr;

namespace {

// The application object exists from start-up to the end of the program, like the library's
// other globals. The desktop and the list of forms are made first, so that they outlive the
// forms the application frees at the end.
struct ApplicationLifetime {
    ApplicationLifetime() {
        Desktop::Instance();
        TForm::Forms();
        Application = Create<TApplication>(nullptr);
    }
    ~ApplicationLifetime() {
        Free(Application);
        Application = nullptr;
        // A program a signal ended has let go of its windows; it ends as the signal would.
        platform::EndByTerminationSignal();
    }
} lifetime;

} // namespace

void ReplaceApplication() {
    // The old application and the forms it owns are gone before the new one exists. The new one
    // has no connection to the desktop until Initialize is called on it.
    Free(Application);
    Application = Create<TApplication>(nullptr);
}

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

TApplication::~TApplication() {
    platform::StopAccessibility();
    if (FHints) {
        // The desktop holds a plain pointer to the hint controller, so it has to let go before the
        // controller is destroyed.
        Desktop::Instance().SetPointerWatcher(nullptr);
        Desktop::Instance().SetOnHelpKey(nullptr);
        Desktop::Instance().Menus().SetOnHint(nullptr);
        FHints.reset();
    }
    // Owned forms go first, while the desktop still knows their windows.
    while (ComponentCount() > 0)
        Free(Components(ComponentCount() - 1));
    // The error handler stays until the forms are gone, so errors the desktop reports meanwhile
    // still arrive. An application that was not initialized leaves the handler alone.
    if (FReportsDesktopErrors) Desktop::Instance().SetOnException(nullptr);
}

void TApplication::FormDestroyed(TForm* form) {
    if (FMainForm == form) FMainForm = nullptr;
}

void TApplication::Initialize() {
    RegisterStandardClasses();
    FPictures = FormPictures::FromEnvironment();
    // The screen is replaced before forms make windows on it.
    if (FPictures) Desktop::Instance().SetScreen(CreateHeadlessScreen());
    Desktop::Instance().SetOnException([this](const std::exception& e) { ShowException(e); });
    FReportsDesktopErrors = true;
    if (!FHints) {
        const auto hintChanged = [this](const std::string& hint) {
            FHint = hint;
            if (FOnHint) FOnHint(this);
        };
        // The settings are passed as functions, so a later change of colour or times needs no new
        // controller.
        FHints = std::make_unique<HintController>([this] { return FShowHint; },
                                                  [this] { return FHintTimes; },
                                                  [this] { return FHintColor; }, hintChanged);
        Desktop::Instance().SetPointerWatcher(FHints.get());
        // The selected menu item's hint is the application's while a menu is open.
        Desktop::Instance().Menus().SetOnHint(
            [hintChanged](const std::string& hint) { hintChanged(LongHint(hint)); });
        Desktop::Instance().SetOnHelpKey([this](TWinControl* focused) { HelpKeyPressed(focused); });
    }
    // Without this resource FIconSize keeps its value and ApplyIcon has nothing to set while that
    // is 0.
    if (const ResourceEntry* icon = FindResource("MAINICON", ResourceKind::Icon)) {
        IconImage image = DecodeIcon({icon->Data, icon->Size}, "MAINICON");
        FIconSize = image.Pixels.Width();
        FIconPixels = image.Pixels.Pixels();
        FIconMask = std::move(image.Mask);
    }
    platform::StartAccessibility(*this);
}

namespace {
std::vector<TForm*> ShownForms() {
    std::vector<TForm*> shown;
    for (TForm* form : TForm::Forms())
        if (form->Visible() && form->HandleAllocated()) shown.push_back(form);
    return shown;
}
} // namespace

std::string TApplication::GetAccessibleName() const {
    return FTitle.empty() ? program_invocation_short_name : FTitle;
}

int TApplication::GetAccessibleChildCount() const {
    return static_cast<int>(ShownForms().size());
}

// The index counts the forms shown at the moment of the call, so it may mean another form once one
// is shown or hidden.
platform::Accessible* TApplication::GetAccessibleChild(int index) const {
    const std::vector<TForm*> shown = ShownForms();
    return index >= 0 && index < static_cast<int>(shown.size()) ? shown[index] : nullptr;
}

void TApplication::ApplyIcon(WindowId window) const {
    // The height follows from the number of pixels: 1024 pixels at a width of 32 make 32 rows.
    if (window && FIconSize > 0)
        Desktop::Instance().GetScreen().SetIcon(window, FIconPixels.data(), FIconMask.data(),
                                                FIconSize,
                                                static_cast<int>(FIconPixels.size()) / FIconSize);
}

void TApplication::FormCreated(TForm* form) {
    if (FMainForm) return;
    FMainForm = form;
    // The main form's window is made at once, though Run is what shows it.
    form->HandleNeeded();
}

void TApplication::Run() {
    // SIGINT and SIGTERM end the loop (and a modal form's) instead of the process, so that the
    // program lets go of its windows in order; once the loop is left they end it at once.
    struct WatchedSignals {
        explicit WatchedSignals(platform::Screen& screen) {
            // A signal can arrive while the loop waits for input; waking the screen lets it
            // notice. The destructor ends the watch on each way out of Run.
            platform::WatchTerminationSignals(true, [&screen] { screen.Wake(); });
        }
        ~WatchedSignals() { platform::WatchTerminationSignals(false); }
    } watched(Desktop::Instance().GetScreen());
    if (FMainForm) FMainForm->Show();
    ProcessMessages();
    if (FPictures) return; // the main form is drawn, and written with every form shown so far
    // With no form, no idle handler and no input, the loop below would wait without end.
    if (!FTerminated && ShownForms().empty() && !FOnIdle &&
        dynamic_cast<HeadlessScreen*>(&Desktop::Instance().GetScreen())) {
        std::cerr << program_invocation_short_name
                  << ": no form is shown on the headless screen, and no input can come; ending"
                  << std::endl;
        return;
    }
    while (!FTerminated)
        HandleMessage();
}

void TApplication::SetShowHint(bool value) {
    FShowHint = value;
    if (!value) CancelHint();
}

void TApplication::CancelHint() {
    if (FHints) FHints->CancelHint();
}

TCursor TApplication::Cursor() const {
    return Desktop::Instance().CursorOverride();
}

void TApplication::SetCursor(TCursor value) {
    Desktop::Instance().SetCursorOverride(value);
}

void TApplication::HelpKeyPressed(TWinControl* focused) {
    if (!FOnHelp) return;
    // The nearest control with a help context wins: for a button with 0 on a panel with 20 in a
    // form with 5, the handler gets 20, together with the button. If none has one, nothing
    // happens.
    for (const TControl* c = focused; c; c = c->Parent())
        if (c->HelpContext() != 0) {
            FOnHelp(focused, c->HelpContext());
            return;
        }
}

void TApplication::Terminate() {
    // The flag is set before the wake-up, so a loop that was waiting finds it when it looks.
    FTerminated = true;
    Desktop::Instance().GetScreen().Wake();
}

void TApplication::ProcessMessages() {
    Desktop& desktop = Desktop::Instance();
    // A timeout of 0 handles what is there without waiting, until a pass finds nothing.
    while (desktop.ProcessMessages(0)) {
    }
    if (desktop.QuitRequested()) Terminate();
    EndOnTerminationSignal();
    WriteNewPictures();
}

void TApplication::WriteNewPictures() {
    if (FPictures) FPictures->WriteNewlyShown();
}

void TApplication::EndOnTerminationSignal() {
    const int signal = platform::TerminationSignal();
    // Once the program is ending, the signal is not reported again on later passes.
    if (signal == 0 || FTerminated) return;
    std::cerr << program_invocation_short_name << ": " << platform::TerminationSignalName(signal)
              << " received; ending" << std::endl;
    Terminate();
}

void TApplication::HandleMessage(int timeoutMs) {
    Desktop& desktop = Desktop::Instance();
    // With an idle handler this must not wait, or the idle work would be held up by the timeout.
    const bool handled = desktop.ProcessMessages(FOnIdle ? 0 : timeoutMs);
    if (desktop.QuitRequested()) Terminate();
    EndOnTerminationSignal();
    WriteNewPictures();
    if (handled || !FOnIdle) return;
    // Idle work counts as finished unless the handler says otherwise. When it sets `done` to
    // false, the method returns at once and Run can call it again; otherwise the loop waits here
    // for the next message.
    bool done = true;
    FOnIdle(this, done);
    if (done && !FTerminated) desktop.ProcessMessages(timeoutMs);
}

void TApplication::ShowException(const std::exception& error) {
    // A handler replaces both the error output and the box.
    if (FOnException) {
        FOnException(error);
        return;
    }
    std::cerr << error.what() << std::endl;
    MessageBox(error.what(), FTitle.empty() && FMainForm ? FMainForm->Caption() : FTitle);
}

void TApplication::MessageBox(const std::string& text, const std::string& caption) {
    // A small box of its own, shown without blocking so that the loop goes on.
    TForm* box = Create<TForm>(this);
    box->SetBorderStyle(bsDialog);
    box->SetPosition(poScreenCenter);
    box->SetCaption(caption);
    TLabel* label = Create<TLabel>(box);
    label->SetParent(box);
    label->SetCaption(text);
    label->SetLeft(16);
    label->SetTop(16);
    TButton* ok = Create<TButton>(box);
    ok->SetParent(box);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    // The box is only hidden: freeing it here would destroy the button whose handler is running.
    // It belongs to the application, which frees it with its other components.
    ok->SetOnClick([box](TObject*) { box->Hide(); });
    // The label gets 16 on either side, and the box is at least 150 wide: a label of 200 gives
    // 232, one of 80 gives 150 instead of 112.
    const int width = std::max(label->Width() + 32, 150);
    box->SetClientWidth(width);
    box->SetClientHeight(label->Top() + label->Height() + 16 + ok->Height() + 12);
    ok->SetBounds((width - ok->Width()) / 2, label->Top() + label->Height() + 16, ok->Width(),
                  ok->Height());
    box->Show();
}
