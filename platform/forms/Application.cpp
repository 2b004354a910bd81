#include "platform/forms/Application.h"

#include "platform/access/Accessibility.h"
#include "platform/controls/Desktop.h"
#include "platform/forms/FormReader.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Resources.h"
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
    }
} lifetime;

} // namespace

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

TApplication::~TApplication() {
    platform::StopAccessibility();
    // Owned forms go first, while the desktop still knows their windows.
    while (ComponentCount() > 0)
        Free(Components(ComponentCount() - 1));
    if (reportsDesktopErrors_) Desktop::Instance().SetOnException(nullptr);
}

void TApplication::FormDestroyed(TForm* form) {
    if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::Initialize() {
    RegisterStandardClasses();
    Desktop::Instance().SetOnException([this](const std::exception& e) { ShowException(e); });
    reportsDesktopErrors_ = true;
    if (const ResourceEntry* icon = FindResource("MAINICON", ResourceKind::Icon)) {
        IconImage image = DecodeIcon({icon->data, icon->size}, "MAINICON");
        iconSize_ = image.pixels.Width();
        iconPixels_ = image.pixels.Pixels();
        iconMask_ = std::move(image.mask);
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
    return title_.empty() ? program_invocation_short_name : title_;
}

int TApplication::GetAccessibleChildCount() const {
    return static_cast<int>(ShownForms().size());
}

platform::Accessible* TApplication::GetAccessibleChild(int index) const {
    const std::vector<TForm*> shown = ShownForms();
    return index >= 0 && index < static_cast<int>(shown.size()) ? shown[index] : nullptr;
}

void TApplication::ApplyIcon(WindowId window) const {
    if (window && iconSize_ > 0)
        Desktop::Instance().GetScreen().SetIcon(window, iconPixels_.data(), iconMask_.data(),
                                                iconSize_,
                                                static_cast<int>(iconPixels_.size()) / iconSize_);
}

void TApplication::FormCreated(TForm* form) {
    if (mainForm_) return;
    mainForm_ = form;
    form->HandleNeeded();
}

void TApplication::Run() {
    if (mainForm_) mainForm_->Show();
    while (!terminated_)
        HandleMessage(100);
}

void TApplication::Terminate() {
    terminated_ = true;
    Desktop::Instance().GetScreen().Wake();
}

void TApplication::ProcessMessages() {
    Desktop& desktop = Desktop::Instance();
    while (desktop.ProcessMessages(0)) {
    }
    if (desktop.QuitRequested()) Terminate();
}

void TApplication::HandleMessage(int timeoutMs) {
    Desktop& desktop = Desktop::Instance();
    const bool handled = desktop.ProcessMessages(FOnIdle ? 0 : timeoutMs);
    if (desktop.QuitRequested()) Terminate();
    if (!handled && FOnIdle) {
        FOnIdle();
        if (!terminated_) desktop.ProcessMessages(timeoutMs);
    }
}

void TApplication::ShowException(const std::exception& error) {
    if (FOnException) {
        FOnException(error);
        return;
    }
    std::cerr << error.what() << std::endl;
    MessageBox(error.what(), title_.empty() && mainForm_ ? mainForm_->Caption() : title_);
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
    ok->SetOnClick([box](TObject*) { box->Hide(); });
    const int width = std::max(label->Width() + 32, 150);
    box->SetClientWidth(width);
    box->SetClientHeight(label->Top() + label->Height() + 16 + ok->Height() + 12);
    ok->SetBounds((width - ok->Width()) / 2, label->Top() + label->Height() + 16, ok->Width(),
                  ok->Height());
    box->Show();
}
