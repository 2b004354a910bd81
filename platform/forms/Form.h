#pragma once
// TForm: a top-level window with a frame, a caption and a description it is loaded from.
//
// A form class declares its components as fields and its handlers as methods, publishes both in
// its constructor, and gives its registry record in StaticClassInfo (FormClassInfo makes it;
// Create registers the class before the description naming it is read). Made through Create<T>
// (or Application->CreateForm), it is filled from its description: the stored resource named
// after its class in upper case ("TFORM1" for TForm1), or the file its constructor names.
//
//   class TForm1 : public TForm {
//     protected:
//       template <class C, class... A> friend C* Create(A&&...);
//       explicit TForm1(TComponent* owner) : TForm(owner) {  // or TForm(owner, "form1.dfm")
//           PublishField("Button1", Button1);
//           PublishMethod("Button1Click", TNotifyEvent([this](TObject* s) { Button1Click(s); }));
//       }
//     public:
//       const char* ClassName() const override { return "TForm1"; }
//       static const platform::ClassInfo& StaticClassInfo() {
//           return FormClassInfo<TForm1>("TForm1");
//       }
//       TButton* Button1 = nullptr;
//       void Button1Click(TObject* sender);
//   };
#include "platform/controls/Control.h"
#include "platform/controls/Registry.h"
#include "platform/stdctrls/ModalHost.h"
#include <functional>
#include <string>
#include <utility>
#include <vector>

enum TFormBorderStyle : std::uint8_t {
    bsNone,
    bsSingle,
    bsSizeable,
    bsDialog,
    bsToolWindow,
    bsSizeToolWin
};
enum TPosition : std::uint8_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
// The frame's buttons a form asks for, as bits (bit n for member n).
enum TBorderIcon : std::uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
constexpr std::uint32_t DefaultBorderIcons =
    (1u << biSystemMenu) | (1u << biMinimize) | (1u << biMaximize);
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

class TForm : public TWinControl, public IModalHost {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TForm(TComponent* owner);
    // A form class whose description is the file at `descriptionFile`, read when the form is
    // made; its errors name the file as given.
    TForm(TComponent* owner, std::string descriptionFile);

  public:
    ~TForm() override;
    const char* ClassName() const override { return "TForm"; }
    static const platform::ClassInfo& StaticClassInfo();
    // Loads the form's description: its file, else the resource named after the class (none for
    // a plain TForm made in code).
    void AfterConstruction() override;
    void BeforeDestruction() override;
    void Loaded() override;

    // Left, Top, Width and Height are the outer bounds, frame and caption included; the client
    // area is what the frame leaves.
    TRect ClientRect() const override;
    void SetClientWidth(int value);
    void SetClientHeight(int value);

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    // Which frame buttons the window manager is asked for, within what the border style allows:
    // without biSystemMenu none at all (no close button either). biHelp has no frame button.
    std::uint32_t BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(std::uint32_t value);
    // True: the form's OnKeyDown, OnKeyPress and OnKeyUp see each key before the focused
    // control does; a handler that sets the key to 0 keeps it from the control.
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }
    bool PreviewsKeys() const override { return FKeyPreview; }
    // The control that has the focus, or before the form is first shown the one that will:
    // each showing (a modal one too) starts there, else on the first control in tab order.
    TWinControl* FocusedOrFirst() const;
    // A control of this form (EInvalidOperation otherwise), or nullptr; it takes the focus at
    // once when the form is shown.
    void SetFirstFocus(TWinControl* control);
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
    // The height of the font the layout was made with; kept for the description.
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int value) { FTextHeight = value; }

    // Creates the window (hidden) if there is none yet.
    void HandleNeeded();
    // Shows the form where its Position says (centred on the screen, or over the main form or
    // the form that owns it). A hidden one is first told what it is to the window manager (a
    // form shown modally is a dialog) and kept inside the work area.
    void Show();
    void Hide();
    // Published as Visible: a description's Visible = True shows the form once the program next
    // handles messages, unless the program shows or hides it first (ShowModal among them).
    bool ShownOrToBeShown() const { return Visible() || FShowWhenMade; }
    void SetShownOrToBeShown(bool value);
    // Asks OnCloseQuery and OnClose; a modal form ends its modal loop with mrCancel unless a
    // result is set; another form hides, and is released when OnClose says caFree; the main
    // form ends the application.
    void Close() override;
    // Frees the form once the program next handles messages, outside the handler that asks.
    void Release();
    // Shows the form modally: cancels the mouse capture, centres a poScreenCenter form, disables
    // the program's other forms, gives the focus to the first control in tab order, and handles
    // messages until ModalResult becomes non-zero or the form is closed. Then hides the form,
    // enables the others, gives the focus back and returns ModalResult.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    // Set while modal, it wakes the modal loop, which ends at once. Other threads post the
    // call (Desktop::Post) instead of setting it themselves.
    void SetModalResult(TModalResult value) override;
    bool Modal() const { return FModal; }

    // Input reaches the form only while it is enabled and no modal form has disabled it.
    bool AcceptsInput() const override;

    const TNotifyEvent& OnCreate() const { return FOnCreate; }
    void SetOnCreate(TNotifyEvent value) { FOnCreate = std::move(value); }
    const TNotifyEvent& OnShow() const { return FOnShow; }
    void SetOnShow(TNotifyEvent value) { FOnShow = std::move(value); }
    const TNotifyEvent& OnHide() const { return FOnHide; }
    void SetOnHide(TNotifyEvent value) { FOnHide = std::move(value); }
    const TNotifyEvent& OnActivate() const { return FOnActivate; }
    void SetOnActivate(TNotifyEvent value) { FOnActivate = std::move(value); }
    const TNotifyEvent& OnDeactivate() const { return FOnDeactivate; }
    void SetOnDeactivate(TNotifyEvent value) { FOnDeactivate = std::move(value); }
    // Raised when the client area changes size, by the program or by the user, and when the
    // window is first made.
    const TNotifyEvent& OnResize() const { return FOnResize; }
    void SetOnResize(TNotifyEvent value) { FOnResize = std::move(value); }
    // Raised as the form is being freed, before its components are.
    const TNotifyEvent& OnDestroy() const { return FOnDestroy; }
    void SetOnDestroy(TNotifyEvent value) { FOnDestroy = std::move(value); }
    const TCloseEvent& OnClose() const { return FOnClose; }
    void SetOnClose(TCloseEvent value) { FOnClose = std::move(value); }
    const TCloseQueryEvent& OnCloseQuery() const { return FOnCloseQuery; }
    void SetOnCloseQuery(TCloseQueryEvent value) { FOnCloseQuery = std::move(value); }

    // Every form in creation order (the program's windows).
    static const std::vector<TForm*>& Forms();

    // The fields the description fills by component name.
    template <class T> void PublishField(const std::string& name, T*& field) {
        FFields.push_back({name, T::StaticClassInfo().Name, [&field](TComponent* c) {
                               field = dynamic_cast<T*>(c);
                               return field != nullptr;
                           }});
    }
    struct PublishedField {
        std::string Name;
        std::string ClassName;
        std::function<bool(TComponent*)> Assign; // false when the component has another class
    };
    const std::vector<PublishedField>& PublishedFields() const { return FFields; }

    void WindowCloseRequested() override;
    void WindowResized(int clientWidth, int clientHeight) override;
    void WindowMoved(int left, int top) override;
    void WindowActivated(bool active) override;
    TPoint ClientOriginOnScreen() const override;

    // A dialog when it has the dialog frame, a frame otherwise; named by its caption, with its
    // outer bounds.
    platform::AccessibleRole GetAccessibleRole() const override;
    std::string GetAccessibleName() const override { return Caption(); }
    platform::AccessibleStates GetAccessibleStates() const override;
    platform::AccessibleBounds GetAccessibleBounds() const override;

  protected:
    void CMTextChanged(TMessage& message) override;
    // Hidden while modal: wakes the modal loop, which ends.
    void CMVisibleChanged(TMessage& message) override;
    void WMSize(TMessage& message) override;
    platform::FrameMetrics Frame() const;
    void PlaceOnScreenCentre();
    // Centred over `other`'s outer bounds (on the screen when there is none, or it is this one).
    void PlaceOverForm(const TForm* other);
    // Moves the window, frame included, inside the screen's work area where it fits there; one
    // larger than the work area starts at its left or top edge.
    void PlaceInsideWorkArea();

  private:
    TNotifyEvent FOnCreate;
    TNotifyEvent FOnShow;
    TNotifyEvent FOnHide;
    TNotifyEvent FOnActivate;
    TNotifyEvent FOnDeactivate;
    TNotifyEvent FOnResize;
    TNotifyEvent FOnDestroy;
    TCloseEvent FOnClose;
    TCloseQueryEvent FOnCloseQuery;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TPosition FPosition = poDesigned;
    std::uint32_t FBorderIcons = DefaultBorderIcons;
    bool FKeyPreview = false;
    TWinControl* FFirstFocus = nullptr;
    std::shared_ptr<const bool> FFirstFocusAlive;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    bool FShowWhenMade = false;  // a description asked for the form to be shown
    int FModalDisabledCount = 0; // modal forms that disabled this one
    std::vector<PublishedField> FFields;
    std::string FDescriptionFile;
};

// The registry record of the form class T (derived from Base), registered on the first call:
// what a form class's StaticClassInfo returns. A form class publishes no properties of its own
// and is never stored inside another description, so the record needs no constructor.
template <class T, class Base = TForm> const platform::ClassInfo& FormClassInfo(const char* name) {
    static const platform::ClassInfo& info = platform::RegisterClass(
        {.Name = name, .Parent = &Base::StaticClassInfo(), .Create = nullptr, .Properties = {}});
    return info;
}
