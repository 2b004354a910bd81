#include "demo/AbtTrack.h"

#include "platform/controls/Registry.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(TComponent* owner) : TForm(owner) {
    // The classes the stored description names must be known before it is read.
    StaticClassInfo();
    PublishField("Panel1", Panel1);
    PublishField("ProgramIcon", ProgramIcon);
    PublishField("ProductName", ProductName);
    PublishField("Version", Version);
    PublishField("OKButton", OKButton);
    PublishField("Memo1", Memo1);
    PublishMethod("OKButtonClick",
                  TNotifyEvent([this](TObject* sender) { OKButtonClick(sender); }));
}

const platform::ClassInfo& TAboutBox::StaticClassInfo() {
    static const platform::ClassInfo& info = platform::RegisterClass(
        {.Name = "TAboutBox",
         .Parent = &TForm::StaticClassInfo(),
         .Create = [](TComponent* owner) -> TComponent* { return Create<TAboutBox>(owner); },
         .Properties = {}});
    return info;
}

void TAboutBox::OKButtonClick(TObject* /*Sender*/) {
    Close();
}
