#pragma once
// TButton: the classic 3-D push button. A click (the mouse, the space bar while focused, Enter
// as the form's active default button, Escape as its cancel button, or the caption's "&"
// mnemonic) first hands ModalResult to the form and then raises OnClick.
#include "platform/controls/Control.h"
#include "platform/controls/Mnemonic.h"
#include "platform/stdctrls/ModalHost.h"
#include <string_view>

class TButton : public TCustomControl {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TButton(TComponent* owner);

  public:
    const char* ClassName() const override { return "TButton"; }
    static const platform::ClassInfo& StaticClassInfo();

    // Enter clicks the default button unless another button has the focus.
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    // Escape clicks the cancel button.
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }

    // The button Enter would click now: the focused button when a button of the form has the
    // focus, else the one marked Default. It wears the extra black frame.
    bool IsActiveDefault() const;
    // Held down by the mouse (while the pointer is over it) or by the space bar.
    bool Pushed() const { return (FMousePressed && FMouseInside) || FSpacePressed; }

    void Click() override;

    // A push button named by its caption as shown, with one action, "click", done by the
    // caption's mnemonic with Alt.
    platform::AccessibleRole GetAccessibleRole() const override {
        return platform::AccessibleRole::PushButton;
    }
    std::string GetAccessibleName() const override { return ShownCaption(Caption()); }
    std::vector<platform::AccessibleAction> GetAccessibleActions() const override;
    // Clicks as the mouse does; not while the button is disabled.
    bool DoAccessibleAction(int index) override;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(std::uint16_t& key, TShiftState shift) override;
    void KeyUp(std::uint16_t& key, TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;

  protected:
    void Paint() override;
    // Where the caption (and a bitmap button's glyph) go, inside the frame.
    virtual void PaintContent(const TRect& face, int offset);
    // The caption centred at (x, y), grayed when disabled.
    void DrawCaption(int x, int y);
    // The enabled caption's colour: the system's button text, as a classic push button takes
    // it whatever its Font.Color.
    virtual TColor CaptionColor() const { return clBtnText; }

    void WMGetDlgCode(TMessage& message) override;
    void CMDialogKey(TMessage& message) override;
    void CMDialogChar(TMessage& message) override;
    void CMEnabledNotify(TMessage& message) override;

    // The form this button hands its modal result to, or nullptr.
    IModalHost* Host() const;

  private:
    // A change of the focused button moves the extra frame between buttons of the form.
    void RepaintDefaultButtons();
    void ReleaseSpace();

    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = mrNone;
    bool FMousePressed = false;
    bool FMouseInside = false;
    bool FSpacePressed = false;
};
