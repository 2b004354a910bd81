/*
 * Publishes the main form's controls and two click handlers by name during construction; one
 * handler opens the About box, the other closes this form.
 */
#include "demo/TrackT1.h"

#include "demo/AbtTrack.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* owner) : TForm(owner) {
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

void TForm1::Button1Click(TObject* /*Sender*/) {
    // Uses the global box, so main creates it before any click is processed.
    AboutBox->ShowModal();
}

void TForm1::BitBtn1Click(TObject* /*Sender*/) {
    Close();
}
