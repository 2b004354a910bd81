/*
 * Publishes the About box's control pointers and its click handler by name while the box is
 * constructed; the handler does nothing but close the form.
 */
#include "demo/AbtTrack.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(TComponent* owner) : TForm(owner) {
    PublishField("Panel1", Panel1);
    PublishField("ProgramIcon", ProgramIcon);
    PublishField("ProductName", ProductName);
    PublishField("Version", Version);
    PublishField("OKButton", OKButton);
    PublishField("Memo1", Memo1);
    PublishMethod("OKButtonClick",
                  TNotifyEvent([this](TObject* sender) { OKButtonClick(sender); }));
}

void TAboutBox::OKButtonClick(TObject* /*Sender*/) {
    Close();
}
