#pragma once
// TForm: a top-level window with a frame, a caption and a description it is loaded from.
//
// A descendant declares its components as fields and its handlers as methods, publishes both
// in its constructor, and is then filled from the stored description named after its class in
// upper case ("TFORM1" for TForm1) when it is made through Create<T>:
//
//   TForm1::TForm1(TComponent* owner) : TForm(owner) {
//       PublishField("Button1", Button1);
//       PublishMethod("Button1Click", TNotifyEvent([this](TObject* s) { Button1Click(s); }));
//   }
#include "platform/controls/Control.h"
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
    poScreenCenter
};
enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TWinControl, public IModalHost {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TForm(TComponent* owner);

  public:
    ~TForm() override;
    const char* ClassName() const override { return "TForm"; }
    static const platform::ClassInfo& StaticClassInfo();
    // Loads the description named after the class (not for a plain TForm made in code).
    void AfterConstruction() override;
    void BeforeDestruction() override;

    // Left, Top, Width and Height are the outer bounds, frame and caption included; the client
    // area is what the frame leaves.
    TRect ClientRect() const override;
    void SetClientWidth(int v);
    void SetClientHeight(int v);

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle v);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition v) { position_ = v; }
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int v) { pixelsPerInch_ = v; }
    // The height of the font the layout was made with; kept for the description.
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int v) { textHeight_ = v; }

    // Creates the window (hidden) if there is none yet.
    void HandleNeeded();
    void Show();
    void Hide();
    // Asks OnCloseQuery and OnClose; a modal form ends its modal loop with mrCancel unless a
    // result is set; another form hides; the main form ends the application.
    void Close() override;
    // Shows the form modally: cancels the mouse capture, centres a poScreenCenter form, disables
    // the program's other forms, gives the focus to the first control in tab order, and handles
    // messages until ModalResult becomes non-zero or the form is closed. Then hides the form,
    // enables the others, gives the focus back and returns ModalResult.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult v) override { modalResult_ = v; }
    bool Modal() const { return modal_; }

    // Input reaches the form only while it is enabled and no modal form has disabled it.
    bool AcceptsInput() const override;

    const TNotifyEvent& OnCreate() const { return FOnCreate; }
    void SetOnCreate(TNotifyEvent Value) { FOnCreate = std::move(Value); }
    const TNotifyEvent& OnShow() const { return FOnShow; }
    void SetOnShow(TNotifyEvent Value) { FOnShow = std::move(Value); }
    const TNotifyEvent& OnHide() const { return FOnHide; }
    void SetOnHide(TNotifyEvent Value) { FOnHide = std::move(Value); }
    const TCloseEvent& OnClose() const { return FOnClose; }
    void SetOnClose(TCloseEvent Value) { FOnClose = std::move(Value); }
    const TCloseQueryEvent& OnCloseQuery() const { return FOnCloseQuery; }
    void SetOnCloseQuery(TCloseQueryEvent Value) { FOnCloseQuery = std::move(Value); }

    // Every form in creation order (the program's windows).
    static const std::vector<TForm*>& Forms();

    // The fields the description fills by component name.
    template <class T> void PublishField(const std::string& name, T*& field) {
        fields_.push_back({name, T::StaticClassInfo().name, [&field](TComponent* c) {
                               field = dynamic_cast<T*>(c);
                               return field != nullptr;
                           }});
    }
    struct PublishedField {
        std::string name;
        std::string className;
        std::function<bool(TComponent*)> assign; // false when the component has another class
    };
    const std::vector<PublishedField>& PublishedFields() const { return fields_; }

    void WindowCloseRequested() override;
    void WindowResized(int clientWidth, int clientHeight) override;
    void WindowMoved(int left, int top) override;
    TPoint ClientOriginOnScreen() const override;

    // A dialog when it has the dialog frame, a frame otherwise; named by its caption, with its
    // outer bounds.
    platform::AccessibleRole GetAccessibleRole() const override;
    std::string GetAccessibleName() const override { return Caption(); }
    platform::AccessibleStates GetAccessibleStates() const override;
    platform::AccessibleBounds GetAccessibleBounds() const override;

  protected:
    void CMTextChanged(TMessage& message) override;
    platform::FrameMetrics Frame() const;
    void PlaceOnScreenCentre();

  private:
    TNotifyEvent FOnCreate;
    TNotifyEvent FOnShow;
    TNotifyEvent FOnHide;
    TCloseEvent FOnClose;
    TCloseQueryEvent FOnCloseQuery;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poDesigned;
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    int modalDisabledCount_ = 0; // modal forms that disabled this one
    std::vector<PublishedField> fields_;
};
