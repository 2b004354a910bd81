/*
 * Declares a form that is built through Create, the friend allowed to call its protected
 * constructor, and reached elsewhere through one global pointer.
 */
#pragma once
// The main form of the demonstration program: five trackbars, an About button and Close.
#include "platform/forms/Form.h"
#include "platform/stdctrls/StdCtrls.h"
#include "trackbar/VexoTrack.h"

class TForm1 : public TForm {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TForm1(TComponent* owner);

  public:
    const char* ClassName() const override { return "TForm1"; }
    static const platform::ClassInfo& StaticClassInfo() { return FormClassInfo<TForm1>("TForm1"); }

    // Null until assigned; the constructor itself only publishes them by name.
    TVexoTrackBar* VexoTrackBar1 = nullptr;
    TVexoTrackBar* VexoTrackBar2 = nullptr;
    TVexoTrackBar* VexoTrackBar3 = nullptr;
    TVexoTrackBar* VexoTrackBar4 = nullptr;
    TButton* Button1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TVexoTrackBar* VexoTrackBar5 = nullptr;

    void Button1Click(TObject* sender);
    void BitBtn1Click(TObject* sender);
};

// Starts null; main passes it to Application->CreateForm before using the form.
extern TForm1* Form1;
