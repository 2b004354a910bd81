#pragma once
// The About box: a framed panel with the picture, the product name, the version and a note,
// and the OK button below.
#include "platform/forms/Form.h"
#include "platform/stdctrls/StdCtrls.h"

class TAboutBox : public TForm {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TAboutBox(TComponent* owner);

  public:
    const char* ClassName() const override { return "TAboutBox"; }
    static const platform::ClassInfo& StaticClassInfo() {
        return FormClassInfo<TAboutBox>("TAboutBox");
    }

    TPanel* Panel1 = nullptr;
    TImage* ProgramIcon = nullptr;
    TLabel* ProductName = nullptr;
    TLabel* Version = nullptr;
    TButton* OKButton = nullptr;
    TMemo* Memo1 = nullptr;

    void OKButtonClick(TObject* sender);
};

extern TAboutBox* AboutBox;
