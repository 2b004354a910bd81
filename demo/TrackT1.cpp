#include "demo/TrackT1.h"

#include "demo/AbtTrack.h"
#include "platform/controls/Registry.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* owner) : TForm(owner) {
    // The classes the stored description names must be known before it is read.
    StaticClassInfo();
    TVexoTrackBar::StaticClassInfo();
    PublishField("VexoTrackBar1", VexoTrackBar1);
    PublishField("VexoTrackBar2", VexoTrackBar2);
    PublishField("VexoTrackBar3", VexoTrackBar3);
    PublishField("VexoTrackBar4", VexoTrackBar4);
    PublishField("Button1", Button1);
    PublishField("BitBtn1", BitBtn1);
    PublishField("VexoTrackBar5", VexoTrackBar5);
    PublishMethod("Button1Click", TNotifyEvent([this](TObject* sender) { Button1Click(sender); }));
    PublishMethod("BitBtn1Click", TNotifyEvent([this](TObject* sender) { BitBtn1Click(sender); }));
}

const platform::ClassInfo& TForm1::StaticClassInfo() {
    static const platform::ClassInfo& info = platform::RegisterClass(
        {.Name = "TForm1",
         .Parent = &TForm::StaticClassInfo(),
         .Create = [](TComponent* owner) -> TComponent* { return Create<TForm1>(owner); },
         .Properties = {}});
    return info;
}

void TForm1::Button1Click(TObject* /*Sender*/) {
    AboutBox->ShowModal();
}

void TForm1::BitBtn1Click(TObject* /*Sender*/) {
    Close();
}
