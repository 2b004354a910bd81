/*
 * Carries a top-level window from construction through loading, showing and closing to its
 * release. A form starts hidden, is filled from its description once fully constructed, and gets a
 * native window when HandleNeeded first runs. Show places it, makes it visible, activates it and
 * settles the focus; ShowModal wraps Show in a message loop that watches FModalResult and
 * visibility. Work that must wait for the running handler to return is posted to the Desktop
 * together with the form's alive flag. The forms share one list, which ShowModal walks to disable
 * the others, and the application's main form affects window ownership, placement and closing.
 */
#include "platform/forms/Form.h"

#include "platform/controls/Desktop.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Registry.h"
#include "platform/forms/Application.h"
#include "platform/forms/FormReader.h"
#include "platform/graphics/Exceptions.h"
#include "platform/stdctrls/StdCtrls.h"
#include <algorithm>
#include <cctype>

using namespace platform;

namespace {

// The list is built on first use, so it exists whatever order static objects are initialised in.
// Its pointers own nothing: the constructor appends and the destructor erases, which keeps
// creation order.
std::vector<TForm*>& AllForms() {
    static std::vector<TForm*> forms;
    return forms;
}

// Tool-window styles share the frame of their plain counterparts; what sets them apart is the
// window kind RoleOf chooses.
WindowFrame FrameOf(TFormBorderStyle style) {
    switch (style) {
    case bsNone:
        return WindowFrame::None;
    case bsSingle:
    case bsToolWindow:
        return WindowFrame::Single;
    case bsDialog:
        return WindowFrame::Dialog;
    case bsSizeable:
    case bsSizeToolWin:
        return WindowFrame::Sizeable;
    }
    return WindowFrame::Sizeable;
}

// What the window manager is told a form's window is: a form shown modally is a dialog, the
// tool-window styles give tool windows; a dialog or single border has no maximise button, a
// dialog no minimise button, a tool window neither.
// BorderIcons take buttons away, never add them; without the system menu there are none.
WindowRole RoleOf(TFormBorderStyle style, bool modal, std::uint32_t icons) {
    WindowRole role;
    role.Modal = modal;
    const bool tool = style == bsToolWindow || style == bsSizeToolWin;
    // Modal is tested first, so a bsToolWindow form shown modally is a dialog, not a tool window.
    role.Kind = modal ? WindowKind::Dialog : tool ? WindowKind::Tool : WindowKind::Normal;
    role.Buttons = style == bsSizeable ? fbMinimize | fbMaximize
                   : style == bsSingle ? fbMinimize
                                       : 0;
    if (modal) role.Buttons &= ~fbMinimize;
    if (!(icons & (1u << biMinimize))) role.Buttons &= ~fbMinimize;
    if (!(icons & (1u << biMaximize))) role.Buttons &= ~fbMaximize;
    // The system menu decides last: with it, bsDialog and the default icons give fbSystemMenu
    // alone; without it, a bsSingle form asking only for biMinimize ends with 0, though its
    // minimise bit had survived so far.
    role.Buttons = (icons & (1u << biSystemMenu)) ? role.Buttons | fbSystemMenu : 0;
    return role;
}

// Where a window of `extent` starting at `position` lies inside low..high: moved in as little as
// it takes, or at `low` when it is larger.
int FitInside(int position, int extent, int low, int high) {
    // For 0..1000, an extent of 300 at 900 is clamped to 0..700 and lands at 700; an extent of
    // 1200 gives 0. The size test must come first, because std::clamp is undefined when its upper
    // bound is below its lower one.
    return extent >= high - low ? low : std::clamp(position, low, high - extent);
}

} // namespace

// No description is read here: a derived constructor has yet to publish its fields and handlers,
// and a virtual call to ClassName would still answer "TForm".
TForm::TForm(TComponent* owner) : TWinControl(owner) {
    AllForms().push_back(this);
    SetVisible(false);
    SetCtl3D(true);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
}

TForm::TForm(TComponent* owner, std::string descriptionFile) : TForm(owner) {
    FDescriptionFile = std::move(descriptionFile);
}

TForm::~TForm() {
    std::erase(AllForms(), this);
    if (Application) Application->FormDestroyed(this);
}

const std::vector<TForm*>& TForm::Forms() {
    return AllForms();
}

// By now the object has its final class, so ClassName names the right resource. A file given to
// the constructor wins over the resource.
void TForm::AfterConstruction() {
    TWinControl::AfterConstruction();
    if (!FDescriptionFile.empty())
        ReadComponentFile(*this, FDescriptionFile);
    else if (std::string(ClassName()) != "TForm") // made in code, not described
        ReadComponentResource(*this, ClassName());
    // Raised last, so a handler the description assigned is already in place and finds the
    // published fields filled.
    if (FOnCreate) FOnCreate(this);
}

// The result is stored before the wake, so the loop finds it when it tests its condition again.
// Without the wake the loop could sleep on until some unrelated event came.
void TForm::SetModalResult(TModalResult value) {
    FModalResult = value;
    if (FModal) Desktop::Instance().GetScreen().Wake();
}

void TForm::CMVisibleChanged(TMessage& message) {
    TWinControl::CMVisibleChanged(message);
    if (FModal && !Visible()) Desktop::Instance().GetScreen().Wake();
}

void TForm::BeforeDestruction() {
    if (FModal) SetModalResult(mrCancel);
    if (FOnDestroy) FOnDestroy(this);
    TWinControl::BeforeDestruction();
}

void TForm::Loaded() {
    TWinControl::Loaded();
    // Showing is posted because loading is still under way and OnCreate has not run. The lambda
    // holds its own copy of the alive flag and tests it before touching the form; FShowWhenMade is
    // read again because a Show or Hide in between clears it.
    if (!FShowWhenMade) return;
    Desktop::Instance().Post([this, alive = AliveFlag()] {
        if (*alive && FShowWhenMade) Show();
    });
}

// During loading the wish is only recorded, since properties that affect the window may still
// follow in the description. Loaded acts on it.
void TForm::SetShownOrToBeShown(bool value) {
    if (ComponentState().Contains(csLoading))
        FShowWhenMade = value;
    else if (value)
        Show();
    else
        Hide();
}

FrameMetrics TForm::Frame() const {
    return Desktop::Instance().GetScreen().Frame(FrameOf(FBorderStyle));
}

TRect TForm::ClientRect() const {
    const FrameMetrics f = Frame();
    // A form narrower than its frame has an empty client area, not a negative one: width 5 with
    // borders of 4 and 4 gives 0.
    return {0, 0, std::max(Width() - f.Left - f.Right, 0),
            std::max(Height() - f.Top - f.Bottom, 0)};
}

void TForm::SetClientWidth(int value) {
    const FrameMetrics f = Frame();
    // The sum is made in 64 bits and then limited to the range of int, so a huge width from a
    // description cannot overflow. With borders of 4 and 4, a client width of 300 makes the form
    // 308 wide.
    SetWidth(SaturateToInt(std::int64_t{value} + f.Left + f.Right));
}

void TForm::SetClientHeight(int value) {
    const FrameMetrics f = Frame();
    SetHeight(SaturateToInt(std::int64_t{value} + f.Top + f.Bottom));
}

void TForm::SetBorderStyle(TFormBorderStyle value) {
    if (value == FBorderStyle) return;
    // The client area keeps its size; the frame around it changes.
    const TRect client = ClientRect();
    // Frame reads FBorderStyle, so this assignment has to stand between measuring with the old
    // frame and resizing with the new one.
    FBorderStyle = value;
    SetClientWidth(client.Width());
    SetClientHeight(client.Height());
}

void TForm::SetBorderIcons(std::uint32_t value) {
    if (value == FBorderIcons) return;
    FBorderIcons = value;
    // A hidden form needs no call here, as Show sends the role whenever it makes one visible.
    if (WindowHandle() && Visible())
        Desktop::Instance().GetScreen().SetWindowRole(WindowHandle(),
                                                      RoleOf(FBorderStyle, FModal, FBorderIcons));
}

TWinControl* TForm::FocusedOrFirst() const {
    if (ActiveControl()) return ActiveControl();
    // FFirstFocus does not own the control, which may have been freed since; the flag is tested
    // before the pointer is handed out.
    return FFirstFocusAlive && *FFirstFocusAlive ? FFirstFocus : nullptr;
}

void TForm::SetFirstFocus(TWinControl* control) {
    if (control && control->TopLevel() != this)
        throw EInvalidOperation(
            "Control " +
            (control->Name().empty() ? std::string(control->ClassName()) : control->Name()) +
            " is not on this form");
    // Pointer and flag are replaced together, so the flag belongs to the control remembered. On a
    // hidden form this is all that happens, and Show picks the control up through FocusedOrFirst.
    FFirstFocus = control;
    FFirstFocusAlive = control ? control->AliveFlag() : nullptr;
    if (Visible() && control && control->CanFocus()) control->SetFocus();
}

bool TForm::AcceptsInput() const {
    // The count is kept apart from Enabled, so a modal form never overwrites the program's own
    // setting. Under two nested modal forms it is 2, and input returns only when both have ended.
    return Enabled() && FModalDisabledCount == 0;
}

// Does nothing once a window exists, so callers need not check. The owner is read here, at
// creation: a window made while there is no main form starts without one.
void TForm::HandleNeeded() {
    if (WindowHandle()) return;
    WindowOptions options;
    options.Caption = Caption();
    options.Left = Left();
    options.Top = Top();
    options.Frame = FrameOf(FBorderStyle);
    options.Role = RoleOf(FBorderStyle, FModal, FBorderIcons);
    // Secondary forms stay above the main form, as a modal box must.
    if (Application && Application->MainForm() && Application->MainForm() != this)
        options.Owner = Application->MainForm()->WindowHandle();
    CreateWindowHandle(options);
    if (Application) Application->ApplyIcon(WindowHandle());
}

// Works on the native window, so HandleNeeded must have run, as it has in Show.
void TForm::PlaceOnScreenCentre() {
    // The screen centres the window to its own pixel, which on a scaled screen may lie between
    // two logical ones; the form takes the logical position the window lies in.
    const ScreenPoint centred = Desktop::Instance().GetScreen().CentreWindow(WindowHandle());
    SetBounds(centred.X, centred.Y, Width(), Height());
}

void TForm::PlaceOverForm(const TForm* other) {
    if (!other || other == this) {
        PlaceOnScreenCentre();
        return;
    }
    // Over a form at 100 that is 400 wide, one 300 wide goes to 100 + 50 = 150, and one 600 wide
    // to 100 - 100 = 0. The 64-bit arithmetic keeps extreme positions from overflowing.
    const auto centred = [](int start, int extent, int size) {
        return SaturateToInt(std::int64_t{start} + (std::int64_t{extent} - size) / 2);
    };
    SetBounds(centred(other->Left(), other->Width(), Width()),
              centred(other->Top(), other->Height(), Height()), Width(), Height());
}

void TForm::PlaceInsideWorkArea() {
    const ScreenRect area = Desktop::Instance().GetScreen().WorkArea();
    // An empty work area gives nothing to fit into, so the form stays where it is.
    if (area.Right <= area.Left || area.Bottom <= area.Top) return;
    const int left = FitInside(Left(), Width(), area.Left, area.Right);
    const int top = FitInside(Top(), Height(), area.Top, area.Bottom);
    if (left != Left() || top != Top()) SetBounds(left, top, Width(), Height());
}

void TForm::Show() {
    FShowWhenMade = false;
    HandleNeeded();
    const bool wasVisible = Visible();
    // The role is sent while the window is still hidden, so the window manager knows it before the
    // window appears. It is sent at each showing because FModal may differ from the last one.
    if (!wasVisible)
        Desktop::Instance().GetScreen().SetWindowRole(WindowHandle(),
                                                      RoleOf(FBorderStyle, FModal, FBorderIcons));
    // Placement runs on every call, so Show on a visible form with a centring position centres it
    // again.
    switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
        PlaceOnScreenCentre();
        break;
    case poMainFormCenter:
        PlaceOverForm(Application ? Application->MainForm() : nullptr);
        break;
    case poOwnerFormCenter: {
        // An owner that is not a form, such as the application, gives a null pointer here, and the
        // main form takes its place.
        const auto* owner = dynamic_cast<const TForm*>(Owner());
        PlaceOverForm(owner ? owner : Application ? Application->MainForm() : nullptr);
        break;
    }
    default:
        break;
    }
    // Comes after the placement, so a form centred over another near the screen's edge is pulled
    // in too. A form already visible is left where the user may have moved it.
    if (!wasVisible) PlaceInsideWorkArea();
    SetVisible(true);
    Desktop::Instance().ActivateForm(this);
    // The focus stays with an active control that can take it; otherwise the remembered first
    // control is tried, then the tab order.
    if (!ActiveControl() || !ActiveControl()->CanFocus()) {
        TWinControl* first = FocusedOrFirst();
        if (first && first->CanFocus())
            SetActiveControl(first);
        else
            SelectNext(nullptr, true, true);
    }
    if (!wasVisible && FOnShow) FOnShow(this);
}

void TForm::Hide() {
    // Cleared before the early return, so hiding a form not yet shown also cancels the showing its
    // description asked for.
    FShowWhenMade = false;
    if (!Visible()) return;
    SetVisible(false);
    if (FOnHide) FOnHide(this);
}

void TForm::Close() {
    bool canClose = true;
    if (FOnCloseQuery) FOnCloseQuery(this, canClose);
    if (!canClose) return;
    TCloseAction action = caHide;
    if (FOnClose) FOnClose(this, action);
    if (action == caNone) return;
    // A modal form is neither hidden nor released here: the result ends the loop and ShowModal
    // does the hiding. A result set by a handler, mrOk for example, is kept.
    if (FModal) {
        if (FModalResult == mrNone) SetModalResult(mrCancel);
        return;
    }
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    Hide();
    // Close may be running inside one of this form's own handlers, so the form is freed later,
    // from the message loop.
    if (action == caFree) Release();
}

void TForm::Release() {
    Desktop::Instance().Post([this, alive = AliveFlag()] {
        if (*alive) Free(this);
    });
}

TModalResult TForm::ShowModal() {
    if (FModal || Visible()) throw EInvalidOperation("Cannot make a visible window modal");
    Desktop& desktop = Desktop::Instance();
    desktop.CancelCapture();
    // Taken before Show makes this form the active one, so the focus can go back afterwards.
    TWinControl* previous = desktop.ActiveForm();

    std::vector<TForm*> disabled;
    // Only forms visible now are counted, and `disabled` records exactly those, so restore takes
    // back just what was added here.
    for (TForm* form : AllForms()) {
        if (form == this || !form->Visible()) continue;
        ++form->FModalDisabledCount;
        if (form->WindowHandle()) desktop.GetScreen().SetEnabled(form->WindowHandle(), false);
        disabled.push_back(form);
    }
    auto restore = [&] {
        for (TForm* form : disabled) {
            // A window is enabled again only when its last modal form ends, and then as its own
            // Enabled says. If A is disabled by B and then by C, the end of C lowers its count
            // from 2 to 1 and A stays disabled.
            if (--form->FModalDisabledCount == 0 && form->WindowHandle())
                desktop.GetScreen().SetEnabled(form->WindowHandle(), form->Enabled());
        }
        // Cleared before Hide, so CMVisibleChanged sends no wake for a loop that has already
        // ended.
        FModal = false;
        Hide();
        if (previous && previous->Visible()) desktop.ActivateForm(previous);
    };

    // Set before Show, so that RoleOf reports a dialog. The result is reset as well, since one
    // left from an earlier showing would end the loop at once.
    FModal = true;
    FModalResult = mrNone;
    SetActiveControl(nullptr); // every showing starts on the first control in tab order
    try {
        Show();
        while (FModalResult == mrNone && Visible()) {
            // Tested before each wait, so when the application terminates, nested modal loops end
            // one after another as each returns to its caller.
            if (Application && Application->Terminated()) {
                FModalResult = mrCancel;
                break;
            }
            if (Application)
                Application->HandleMessage();
            else
                desktop.ProcessMessages(-1);
        }
    } catch (...) {
        // An exception from Show or from a message must undo the disabling too, or the other forms
        // would stay without input.
        restore();
        throw;
    }
    if (FModalResult == mrNone) FModalResult = mrCancel; // hidden from outside
    restore();
    // Read after restore, so a result set by an OnHide handler is the one returned.
    return FModalResult;
}

TPoint TForm::ClientOriginOnScreen() const {
    const FrameMetrics f = Frame();
    return {Left() + f.Left, Top() + f.Top};
}

platform::AccessibleBounds TForm::GetAccessibleBounds() const {
    return Desktop::Instance().AccessibleBoundsOf({Left(), Top()}, Width(), Height());
}

platform::AccessibleRole TForm::GetAccessibleRole() const {
    return FBorderStyle == bsDialog ? platform::AccessibleRole::Dialog
                                    : platform::AccessibleRole::Frame;
}

platform::AccessibleStates TForm::GetAccessibleStates() const {
    platform::AccessibleStates states = TWinControl::GetAccessibleStates();
    states.Set(platform::AccessibleState::Modal, FModal);
    states.Set(platform::AccessibleState::Resizable,
               FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin);
    return states;
}

void TForm::CMTextChanged(TMessage& message) {
    TWinControl::CMTextChanged(message);
    // A caption set before the window exists is not lost: HandleNeeded passes it at creation.
    if (WindowHandle()) Desktop::Instance().GetScreen().SetCaption(WindowHandle(), Caption());
}

void TForm::WindowCloseRequested() {
    // A close request is dropped while a modal form has this one disabled, so the user cannot
    // close a form beneath it.
    if (!AcceptsInput()) return;
    Close();
}

void TForm::WindowResized(int clientWidth, int clientHeight) {
    const FrameMetrics f = Frame();
    // The window reports its client size while bounds are outer ones, so the frame is added back:
    // 312 with borders of 4 and 4 is 320.
    SetBounds(Left(), Top(), clientWidth + f.Left + f.Right, clientHeight + f.Top + f.Bottom);
}

void TForm::WindowMoved(int left, int top) {
    SetBounds(left, top, Width(), Height());
}

void TForm::WindowActivated(bool active) {
    const TNotifyEvent& handler = active ? FOnActivate : FOnDeactivate;
    if (handler) handler(this);
}

void TForm::WMSize(TMessage& message) {
    TWinControl::WMSize(message);
    if (FOnResize) FOnResize(this);
}

namespace {

// Descriptions use these spellings, so changing one would stop existing descriptions from being
// understood.
const platform::EnumNames<TFormBorderStyle> BorderStyleNames{
    {bsNone, "bsNone"},     {bsSingle, "bsSingle"},         {bsSizeable, "bsSizeable"},
    {bsDialog, "bsDialog"}, {bsToolWindow, "bsToolWindow"}, {bsSizeToolWin, "bsSizeToolWin"}};
const platform::EnumNames<TPosition> PositionNames{{poDesigned, "poDesigned"},
                                                   {poDefault, "poDefault"},
                                                   {poDefaultPosOnly, "poDefaultPosOnly"},
                                                   {poDefaultSizeOnly, "poDefaultSizeOnly"},
                                                   {poScreenCenter, "poScreenCenter"},
                                                   {poDesktopCenter, "poDesktopCenter"},
                                                   {poMainFormCenter, "poMainFormCenter"},
                                                   {poOwnerFormCenter, "poOwnerFormCenter"}};

} // namespace

// The record is registered on the first call, and the parent's before it, as building it calls the
// parent's StaticClassInfo. ActiveControl and Visible go through the deferring setters, because a
// description can name them before the form is ready. The BorderIcons names must keep the order of
// TBorderIcon, whose members number the bits.
const ClassInfo& TForm::StaticClassInfo() {
    static const ClassInfo& info = RegisterClass({
        .Name = "TForm",
        .Parent = &TWinControl::StaticClassInfo(),
        .Create = [](TComponent* owner) -> TComponent* { return Create<TForm>(owner); },
        .Properties =
            {
                StringProperty<TForm>("Caption", &TForm::Caption, &TForm::SetCaption, ""),
                EnumProperty<TForm>("BorderStyle", BorderStyleNames, &TForm::BorderStyle,
                                    &TForm::SetBorderStyle, bsSizeable),
                IntegerProperty<TForm>("ClientHeight", &TForm::ClientHeight,
                                       &TForm::SetClientHeight),
                IntegerProperty<TForm>("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth),
                EnumProperty<TForm>("Position", PositionNames, &TForm::Position,
                                    &TForm::SetPosition, poDesigned),
                SetProperty<TForm>("BorderIcons",
                                   {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"},
                                   &TForm::BorderIcons, &TForm::SetBorderIcons, DefaultBorderIcons),
                BooleanProperty<TForm>("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview,
                                       false),
                ComponentProperty<TForm, TWinControl>("ActiveControl", &TForm::FocusedOrFirst,
                                                      &TForm::SetFirstFocus),
                IntegerProperty<TForm>("PixelsPerInch", &TForm::PixelsPerInch,
                                       &TForm::SetPixelsPerInch),
                IntegerProperty<TForm>("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight),
                BooleanProperty<TForm>("Ctl3D", &TForm::Ctl3D, &TForm::SetCtl3D, true),
                // A form has its own colour and look (the constructor's), so a new one stores
                // neither of these.
                BooleanProperty<TForm>("ParentColor", &TForm::ParentColor, &TForm::SetParentColor,
                                       false),
                BooleanProperty<TForm>("ParentCtl3D", &TForm::ParentCtl3D, &TForm::SetParentCtl3D,
                                       false),
                BooleanProperty<TForm>("Visible", &TForm::ShownOrToBeShown,
                                       &TForm::SetShownOrToBeShown, false),
                EventProperty<TForm>("OnCreate", &TForm::OnCreate, &TForm::SetOnCreate),
                EventProperty<TForm>("OnShow", &TForm::OnShow, &TForm::SetOnShow),
                EventProperty<TForm>("OnHide", &TForm::OnHide, &TForm::SetOnHide),
                EventProperty<TForm>("OnActivate", &TForm::OnActivate, &TForm::SetOnActivate),
                EventProperty<TForm>("OnDeactivate", &TForm::OnDeactivate, &TForm::SetOnDeactivate),
                EventProperty<TForm>("OnResize", &TForm::OnResize, &TForm::SetOnResize),
                EventProperty<TForm>("OnDestroy", &TForm::OnDestroy, &TForm::SetOnDestroy),
                EventProperty<TForm>("OnClose", &TForm::OnClose, &TForm::SetOnClose),
                EventProperty<TForm>("OnCloseQuery", &TForm::OnCloseQuery, &TForm::SetOnCloseQuery),
            },
    });
    return info;
}

// The StaticClassInfo calls are made for their effect, registration, and their results are
// ignored.
void platform::RegisterStandardClasses() {
    RegisterStandardControls();
    TPopupMenu::StaticClassInfo();
    TMenuItem::StaticClassInfo();
    TForm::StaticClassInfo();
}
