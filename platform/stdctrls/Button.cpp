/*
 * Turns input into clicks and draws the button's state. The space bar, dialog keys, mnemonics and
 * accessible actions all end in the virtual Click, so a subclass changes them together by
 * overriding it. The mouse and key handlers keep three flags from which Pushed() is derived, and
 * Paint reads that together with IsActiveDefault to choose the frame. Because the active default
 * depends on which control has the focus, entering or leaving one button also repaints others on
 * the form.
 */
#include "platform/stdctrls/Button.h"
#include "platform/graphics/Frame3D.h"
#include "platform/stdctrls/Bevel.h"

namespace {

// Visits the control itself first, then its children depth first. The loop indexes the live child
// list, so action must not add or remove controls.
void ForEachButton(TControl* control, const std::function<void(TButton&)>& action) {
    if (auto* button = dynamic_cast<TButton*>(control)) action(*button);
    if (TWinControl* container = control->AsWinControl())
        for (int i = 0; i < container->ControlCount(); ++i)
            ForEachButton(container->Controls(i), action);
}

} // namespace

std::vector<platform::AccessibleAction> TButton::GetAccessibleActions() const {
    const char32_t mnemonic = CaptionMnemonic(Caption());
    // Folds ASCII capitals alone: 'C' becomes 'c', while a letter such as 'É' passes through
    // unchanged.
    const char32_t lower = mnemonic >= U'A' && mnemonic <= U'Z' ? mnemonic - U'A' + U'a' : mnemonic;
    return {{"click", "Clicks the button", lower}};
}

bool TButton::DoAccessibleAction(int index) {
    // Index 0 is the single action reported above; any other index is refused, and so is a button
    // disabled through one of its parents.
    if (index != 0 || !EnabledWithParents()) return false;
    Click();
    return true;
}

TButton::TButton(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::SetDefault(bool value) {
    if (FDefault == value) return;
    FDefault = value;
    Invalidate();
}

bool TButton::IsActiveDefault() const {
    const TWinControl* form = TopLevel();
    // A focused button takes the role from the one marked Default, so that one answers false here
    // despite FDefault. When the focus is on something else, such as an edit field, the cast gives
    // nullptr and FDefault decides.
    if (form && form != this)
        if (auto* focusedButton = dynamic_cast<const TButton*>(form->ActiveControl()))
            return focusedButton == this;
    return FDefault;
}

IModalHost* TButton::Host() const {
    // A missing form and a form that is no modal host both give nullptr, so callers need one test.
    return dynamic_cast<IModalHost*>(TopLevel());
}

void TButton::Click() {
    // The result is handed over before the inherited click, so an OnClick handler can still
    // replace it on the form.
    if (FModalResult != mrNone)
        if (IModalHost* host = Host()) host->SetModalResult(FModalResult);
    TCustomControl::Click();
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    if (CanFocus() && TopLevel()->ActiveControl() != this) SetFocus();
    FMousePressed = true;
    FMouseInside = true;
    Invalidate();
}

void TButton::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    if (!FMousePressed) return;
    // Dragging off the button while holding the mouse lifts the face and coming back presses it
    // again; a repaint is asked for just when the edge is crossed.
    const bool inside = ClientRect().Contains(x, y);
    if (inside == FMouseInside) return;
    FMouseInside = inside;
    Invalidate();
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseUp(button, shift, x, y);
    if (button != mbLeft || !FMousePressed) return;
    FMousePressed = false;
    Invalidate();
}

void TButton::KeyDown(std::uint16_t& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    // A held key sends repeated key-down messages; after the first, the flag makes them do
    // nothing.
    if (key != VK_SPACE || FSpacePressed) return;
    FSpacePressed = true;
    Invalidate();
}

void TButton::KeyUp(std::uint16_t& key, TShiftState shift) {
    TCustomControl::KeyUp(key, shift);
    if (key != VK_SPACE || !FSpacePressed) return;
    ReleaseSpace();
    Click();
}

void TButton::ReleaseSpace() {
    if (!FSpacePressed) return;
    FSpacePressed = false;
}

void TButton::DoEnter() {
    TCustomControl::DoEnter();
    Invalidate();
    RepaintDefaultButtons();
}

void TButton::DoExit() {
    TCustomControl::DoExit();
    ReleaseSpace(); // leaving while the space bar is held does not click
    Invalidate();
    RepaintDefaultButtons();
}

void TButton::RepaintDefaultButtons() {
    if (TWinControl* form = TopLevel())
        ForEachButton(form, [this](TButton& b) {
            // This button is left out because DoEnter and DoExit have already invalidated it.
            if (&b != this && b.Default()) b.Invalidate();
        });
}

void TButton::WMGetDlgCode(TMessage& message) {
    TCustomControl::WMGetDlgCode(message);
    message.Result |= DLGC_BUTTON | (IsActiveDefault() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

void TButton::CMDialogKey(TMessage& message) {
    const auto key = static_cast<int>(message.WParam);
    const bool mine = (key == VK_RETURN && IsActiveDefault()) || (key == VK_ESCAPE && FCancel);
    // A disabled or hidden button lets the key travel on through the inherited handler; Result 1
    // marks it as used.
    if (mine && EnabledWithParents() && Showing()) {
        Click();
        message.Result = 1;
        return;
    }
    TCustomControl::CMDialogKey(message);
}

void TButton::CMDialogChar(TMessage& message) {
    if (IsAccel(static_cast<char32_t>(message.WParam), Caption()) && CanFocus()) {
        Click();
        message.Result = 1;
        return;
    }
    TCustomControl::CMDialogChar(message);
}

void TButton::CMEnabledNotify(TMessage& message) {
    TCustomControl::CMEnabledNotify(message);
    // A release that arrives after the button was disabled finds no press to finish, so letting go
    // of the space bar then does not click.
    FMousePressed = false;
    FSpacePressed = false;
}

void TButton::Paint() {
    TCanvas& canvas = Canvas();
    const CanvasStateGuard keep(canvas);
    const ButtonLook look{IsActiveDefault(), Pushed()};
    const TRect face = DrawButtonFace(canvas, ClientRect(), look);
    PaintContent(face, ButtonCaptionOffset(look));
    if (Focused()) canvas.DrawFocusRect(ShrinkRect(ClientRect(), 4, 4));
}

void TButton::PaintContent(const TRect& /*face*/, int offset) {
    TCanvas& canvas = Canvas();
    canvas.Font.Assign(Font());
    // Centring uses the whole control, not the face: a caption 30 wide on a button 75 wide starts
    // at 22, or 23 while pushed.
    const int x = (Width() - canvas.CaptionWidth(Caption())) / 2 + offset;
    const int y = (Height() - canvas.TextHeight(Caption())) / 2 + offset;
    DrawCaption(x, y);
}

void TButton::DrawCaption(int x, int y) {
    TCanvas& canvas = Canvas();
    // The colour is changed on the canvas's copy of the font, so the control's own Font keeps its
    // setting. The clear brush lets the face show between the letters.
    canvas.Font.Assign(Font());
    canvas.Brush.SetStyle(bsClear);
    auto draw = [&](int offset, TColor color) {
        canvas.Font.SetColor(color);
        canvas.CaptionOut(x + offset, y + offset, Caption());
    };
    if (EnabledWithParents())
        draw(0, CaptionColor());
    else
        DrawEmbossed(draw);
}

const platform::ClassInfo& TButton::StaticClassInfo() {
    using namespace platform;
    static const ClassInfo& info = RegisterClass({
        .Name = "TButton",
        .Parent = &TCustomControl::StaticClassInfo(),
        .Create = [](TComponent* owner) -> TComponent* { return Create<TButton>(owner); },
        .Properties =
            {
                StringProperty<TButton>("Caption", &TControl::Caption, &TControl::SetCaption, ""),
                BooleanProperty<TButton>("Default", &TButton::Default, &TButton::SetDefault, false),
                BooleanProperty<TButton>("Cancel", &TButton::Cancel, &TButton::SetCancel, false),
                IntegerProperty<TButton>("ModalResult", &TButton::ModalResult,
                                         &TButton::SetModalResult, mrNone),
                BooleanProperty<TButton>("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop,
                                         true),
            },
    });
    return info;
}
