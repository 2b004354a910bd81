/*
 * Keeps a tree of controls and handles what concerns several of them at once: alignment, tab
 * order, focus, the 3-D look and keys. The control without a parent, the form, holds the window
 * and the focused control for its whole tree, so questions about either go through TopLevel().
 * Messages enter at WndProc, which passes keys to a previewing form before the control itself.
 * Changes of look travel downwards as messages that children following their parent take up.
 * Handlers can change the tree while it is being walked, so loops that send messages or set bounds
 * mostly run over a copy of FControls.
 */
#include "platform/controls/Control.h"
#include "platform/controls/Desktop.h"
#include "platform/controls/ScopedValue.h"
#include <algorithm>

using platform::Desktop;

namespace {

bool IsArrow(std::uintptr_t key) {
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

// Sends WM_SIZE to `control` and every windowed control inside it, parents first.
void SendSizeToTree(TWinControl* control) {
    control->Perform(WM_SIZE, 0, MakeSizeLParam(control->Width(), control->Height()));
    for (int i = 0; i < control->ControlCount(); ++i)
        if (TWinControl* child = control->Controls(i)->AsWinControl()) SendSizeToTree(child);
}

} // namespace

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // The window goes while the children are still linked, so what runs during its destruction
    // finds the tree complete.
    if (FWindowId) DestroyWindowHandle();
    // Children stay with their owner; they only lose their place here.
    for (TControl* c : FControls)
        c->FParent = nullptr;
    FControls.clear();
    FTabList.clear();
    FActiveControl = nullptr;
}

// --- Children ---

void TWinControl::InsertControl(TControl* control) {
    if (!control || control->FParent == this) return;
    // Here `this` lies inside `control`. Linking them would close a ring, and walks up the
    // parents, such as the one in CanFocus, would not end.
    if (IsWithin(control))
        throw EInvalidOperation("A control cannot be placed on itself or on one of its children");
    if (control->FParent) control->FParent->RemoveControl(control);
    FControls.push_back(control);
    control->FParent = this;
    TWinControl* windowed = control->AsWinControl();
    if (windowed) {
        FTabList.push_back(windowed);
        // A tab order set before there was a parent is applied now that there are siblings to
        // count. The wish is cleared first, so a later move to another parent does not apply it
        // again. With a wish of 0 and three siblings, the control is appended at index 3 and then
        // moved to the front.
        if (windowed->FPendingTabOrder >= 0) {
            const int order = windowed->FPendingTabOrder;
            windowed->FPendingTabOrder = -1;
            windowed->SetTabOrder(order);
        }
    }
    // A control still being loaded skips this; its Loaded() asks for the parent's 3-D look later.
    if (!control->ComponentState().Contains(csLoading)) {
        control->ParentChangedNotify();
        if (windowed) windowed->Perform(CM_PARENTCTL3DCHANGED);
    }
    if (control->FAlign != alNone) AlignControls();
    // The control has just come under an existing window, so its tree gets the WM_SIZE that
    // CreateWindowHandle sends to controls placed earlier.
    if (windowed && HandleAllocated()) SendSizeToTree(windowed);
    control->Invalidate();
    platform::NotifyAccessible(*this, platform::AccessibleEvent::ChildAdded, control);
}

void TWinControl::RemoveControl(TControl* control) {
    auto it = std::find(FControls.begin(), FControls.end(), control);
    if (it == FControls.end()) return;
    // This has to happen while the control is still linked to the parent whose area it covers.
    control->InvalidateParentArea(control->ClientRect());
    // The focus may sit deep inside the removed control. The pointer is cleared directly, without
    // SetActiveControl, so neither OnExit nor WM_KILLFOCUS is triggered here.
    if (TWinControl* form = TopLevel();
        form && form->FActiveControl && form->FActiveControl->IsWithin(control))
        form->FActiveControl = nullptr;
    FControls.erase(it);
    std::erase(FTabList, control);
    control->FParent = nullptr;
    Desktop::Instance().EndCaptureIfLost(); // a control taken off its window loses the capture
    if (control->FAlign != alNone) AlignControls();
    platform::NotifyAccessible(*this, platform::AccessibleEvent::ChildRemoved, control);
}

void TWinControl::NotifyControls(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
    const std::vector<TControl*> children = FControls; // a handler may change the list
    for (TControl* c : children)
        c->Perform(msg, wParam, lParam);
}

// --- Tab order ---

int TWinControl::TabOrder() const {
    // Without a parent there is no list to look in, and the answer is the order wished for, or -1.
    if (!FParent) return FPendingTabOrder;
    const auto& list = FParent->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value) {
    if (!FParent) {
        FPendingTabOrder = value < 0 ? -1 : value;
        return;
    }
    auto& list = FParent->FTabList;
    // The control is taken out first, so `value` counts places among the others. In A, B, C,
    // giving A the order 1 leaves B, C and yields B, A, C; order 2 equals the remaining size and
    // appends, giving B, C, A.
    std::erase(list, this);
    if (value < 0 || value >= static_cast<int>(list.size()))
        list.push_back(this);
    else
        list.insert(list.begin() + value, this);
}

void TWinControl::TabOrderList(std::vector<TWinControl*>& list) const {
    // A control comes before what lies inside it: a panel P with B and C, followed by D, gives P,
    // B, C, D. FindNextControl walks the tree in this flat order.
    for (TWinControl* c : FTabList) {
        list.push_back(c);
        c->TabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward,
                                          bool checkTabStop) const {
    std::vector<TWinControl*> list;
    TabOrderList(list);
    const int n = static_cast<int>(list.size());
    if (n == 0) return nullptr;
    auto found = std::find(list.begin(), list.end(), current);
    // A control that is not in the list, null included, starts just outside it, so that the first
    // step lands on index 0 going forward or n - 1 going back.
    int index = found == list.end() ? (forward ? -1 : n) : static_cast<int>(found - list.begin());
    for (int step = 0; step < n; ++step) {
        // Adding n before the second remainder keeps the index in range when going back: with n =
        // 3 and index 0, -1 % 3 is -1, and (-1 + 3) % 3 is 2.
        index = ((forward ? index + 1 : index - 1) % n + n) % n;
        TWinControl* c = list[index];
        // Coming round to the start means that no other control qualifies; the current one is not
        // offered as its own successor.
        if (c == current) break;
        if (c->CanFocus() && (!checkTabStop || c->TabStop())) return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
    if (TWinControl* next = FindNextControl(current, forward, checkTabStop)) next->SetFocus();
}

// --- Alignment ---

void TWinControl::AlignControls() {
    // SetBounds on a child can lead back here. The flag ends such a nested call, and the scope
    // resets it even when a handler throws.
    if (FAligning) return;
    const platform::ScopedValue aligning(FAligning, true);
    TRect r = AlignRect();
    // Children may ask for more room than there is and push the edges past each other; the size
    // left is then 0.
    auto width = [&] { return std::max(r.Width(), 0); };
    auto height = [&] { return std::max(r.Height(), 0); };
    // Sizes are never negative; the edges saturate, so huge children cannot overflow them.
    auto plus = [](int edge, int size) { return SaturateToInt(std::int64_t{edge} + size); };
    const std::vector<TControl*> children = FControls;
    // The order of the kinds decides who gets the corners: top and bottom take the full width
    // before left and right share the height that remains. In a 300 x 200 area, a top child 30
    // high gets (0, 0, 300, 30), a left child 80 wide gets (0, 30, 80, 170), and a client child
    // gets the remaining (80, 30, 220, 170).
    for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : children) {
            if (c->FAlign != kind || !c->FVisible) continue;
            switch (kind) {
            case alTop:
                c->SetBounds(r.Left, r.Top, width(), c->FHeight);
                // The height is read again after SetBounds, so the room used up is what the child
                // really ended up with.
                r.Top = plus(r.Top, c->FHeight);
                break;
            case alBottom:
                c->SetBounds(r.Left, plus(r.Bottom, -c->FHeight), width(), c->FHeight);
                r.Bottom = plus(r.Bottom, -c->FHeight);
                break;
            case alLeft:
                c->SetBounds(r.Left, r.Top, c->FWidth, height());
                r.Left = plus(r.Left, c->FWidth);
                break;
            case alRight:
                c->SetBounds(plus(r.Right, -c->FWidth), r.Top, c->FWidth, height());
                r.Right = plus(r.Right, -c->FWidth);
                break;
            case alClient:
                // A client child does not shrink the rectangle, so several of them get the same
                // bounds.
                c->SetBounds(r.Left, r.Top, width(), height());
                break;
            case alNone:
                break;
            }
        }
    }
}

// --- 3-D look ---

void TWinControl::SetCtl3D(bool value) {
    // Setting the look directly stops the control from following its parent, even when the value
    // stays the same.
    FParentCtl3D = false;
    if (value == FCtl3D) return;
    FCtl3D = value;
    Perform(CM_CTL3DCHANGED);
}

void TWinControl::SetParentCtl3D(bool value) {
    if (value == FParentCtl3D) return;
    FParentCtl3D = value;
    if (value && FParent && !ComponentState().Contains(csLoading)) Perform(CM_PARENTCTL3DCHANGED);
}

void TWinControl::CMCtl3DNotify(TMessage&) {
    // This carries a change down the tree: a child that follows its parent copies the value and
    // sends itself CM_CTL3DCHANGED, which reaches its own children here. The chain ends at a child
    // that does not follow or already has the value.
    NotifyControls(CM_PARENTCTL3DCHANGED);
}

void TWinControl::CMParentCtl3DChanged(TMessage&) {
    if (!FParentCtl3D || !FParent || ComponentState().Contains(csLoading)) return;
    if (FCtl3D == FParent->FCtl3D) return;
    FCtl3D = FParent->FCtl3D;
    Perform(CM_CTL3DCHANGED);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // Makes up for the parent's look, which CMParentCtl3DChanged ignores while the control is
    // loading.
    if (FParent && FParentCtl3D) Perform(CM_PARENTCTL3DCHANGED);
}

// --- Window ---

bool TWinControl::HandleAllocated() const {
    const TWinControl* form = TopLevel();
    return form && form->FWindowId != 0;
}

void TWinControl::CreateWindowHandle(platform::WindowOptions options) {
    if (FParent)
        throw EInvalidOperation(std::string("Control ") + (Name().empty() ? ClassName() : Name()) +
                                " has a parent and no window of its own");
    if (FWindowId) return;
    Desktop::Instance().CreateWindowFor(this, std::move(options));
    // Controls inserted before the window existed have had no WM_SIZE from InsertControl; they get
    // it now.
    SendSizeToTree(this);
    Invalidate();
}

void TWinControl::DestroyWindowHandle() {
    if (FWindowId) Desktop::Instance().DestroyWindowFor(this);
}

platform::Surface* TWinControl::WindowSurface() const {
    const TWinControl* form = TopLevel();
    return form ? Desktop::Instance().SurfaceOf(form) : nullptr;
}

void TWinControl::WindowResized(int clientWidth, int clientHeight) {
    // The form's bounds hold the size of its client area, not that of the window with its frame.
    SetBounds(Left(), Top(), clientWidth, clientHeight);
}

void TWinControl::WindowMoved(int left, int top) {
    SetBounds(left, top, Width(), Height());
}

// --- Focus ---

bool TWinControl::CanFocus() const {
    // One hidden or disabled ancestor is enough to refuse the focus.
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FVisible || !c->FEnabled) return false;
    const TWinControl* form = TopLevel();
    return form && form->FWindowId != 0;
}

void TWinControl::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    TWinControl* form = TopLevel();
    auto& desktop = Desktop::Instance();
    // The form is activated first, because SetActiveControl sends the focus messages only within
    // the active form.
    if (desktop.ActiveForm() != form) desktop.ActivateForm(form);
    // Focusing the form itself keeps whichever control was active in it.
    form->SetActiveControl(form == this ? form->FActiveControl : this);
}

void TWinControl::SetActiveControl(TWinControl* control) {
    if (control == FActiveControl) return;
    if (control && control->TopLevel() != this)
        throw EInvalidOperation(std::string("Control ") +
                                (control->Name().empty() ? control->ClassName() : control->Name()) +
                                " is not on this form");
    TWinControl* old = FActiveControl;
    // The new control is recorded before any handler runs, so handlers see the new state and can
    // move the focus again. The checks below notice that and stop. In an inactive form, OnExit and
    // OnEnter still run, but the focus messages are left out.
    FActiveControl = control;
    const bool windowActive = Desktop::Instance().ActiveForm() == this;
    if (old) {
        if (windowActive) old->Perform(WM_KILLFOCUS);
        old->DoExit();
        if (FActiveControl != control) return; // a handler moved the focus elsewhere
    }
    if (control) {
        control->DoEnter();
        if (windowActive && FActiveControl == control) {
            control->Perform(WM_SETFOCUS);
            platform::NotifyAccessible(*control, platform::AccessibleEvent::FocusGained);
        }
    }
}

bool TWinControl::Focused() const {
    const TWinControl* form = TopLevel();
    if (!form || Desktop::Instance().ActiveForm() != form) return false;
    // A form has the focus itself only while none of its controls is active.
    return form->FActiveControl == this || (form == this && !FActiveControl);
}

void TWinControl::RemoveFocusFromWithin() {
    TWinControl* form = TopLevel();
    // Unlike RemoveControl, this goes through SetActiveControl, so the control losing the focus
    // gets its exit handling.
    if (form && form->FActiveControl && form->FActiveControl->IsWithin(this))
        form->SetActiveControl(nullptr);
}

// --- Accessibility ---

platform::AccessibleRole TWinControl::GetAccessibleRole() const {
    return FParent ? platform::AccessibleRole::Panel : platform::AccessibleRole::Frame;
}

platform::AccessibleStates TWinControl::GetAccessibleStates() const {
    using platform::AccessibleState;
    platform::AccessibleStates states = TControl::GetAccessibleStates();
    if (FParent) {
        states.Set(AccessibleState::Focusable, FTabStop);
        states.Set(AccessibleState::Focused, Focused());
    } else {
        states.Set(AccessibleState::Active, Desktop::Instance().ActiveForm() == this);
    }
    return states;
}

platform::Accessible* TWinControl::GetAccessibleChild(int index) const {
    return index >= 0 && index < ControlCount() ? FControls[index] : nullptr;
}

bool TWinControl::FocusForAccess() {
    if (!FParent || !CanFocus()) return false;
    SetFocus();
    // Handlers run by SetFocus may have moved the focus on, so the result is looked up afresh.
    return Focused();
}

void TWinControl::DoEnter() {
    if (FOnEnter) FOnEnter(this);
}

void TWinControl::DoExit() {
    if (FOnExit) FOnExit(this);
}

// --- Messages ---

void TWinControl::WndProc(TMessage& message) {
    switch (message.Msg) {
    case WM_GETDLGCODE:
        WMGetDlgCode(message);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        WMKeyDown(message);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        WMKeyUp(message);
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        WMChar(message);
        break;
    case WM_SETFOCUS:
        WMSetFocus(message);
        break;
    case WM_KILLFOCUS:
        WMKillFocus(message);
        break;
    case CM_CTL3DCHANGED:
        CMCtl3DNotify(message);
        break;
    case CM_PARENTCTL3DCHANGED:
        CMParentCtl3DChanged(message);
        break;
    default:
        TControl::WndProc(message);
        break;
    }
}

void TWinControl::WMGetDlgCode(TMessage& message) {
    message.Result = 0;
}

TWinControl* TWinControl::KeyPreviewer() {
    TWinControl* form = TopLevel();
    // Null for the form itself, which would otherwise handle its own keys twice.
    return form && form != this && form->PreviewsKeys() ? form : nullptr;
}

void TWinControl::WMKeyDown(TMessage& message) {
    auto key = static_cast<std::uint16_t>(message.WParam);
    const TShiftState shift = BitsToShift(static_cast<std::uintptr_t>(message.LParam));
    // The key is passed by reference: a previewing form that sets it to 0 keeps it from the
    // control. What is left becomes the result, so 0 tells the sender that the key was used up,
    // and any other value that it is still free.
    if (TWinControl* form = KeyPreviewer()) form->KeyDown(key, shift);
    if (key) KeyDown(key, shift);
    message.Result = key;
}

void TWinControl::WMKeyUp(TMessage& message) {
    auto key = static_cast<std::uint16_t>(message.WParam);
    const TShiftState shift = BitsToShift(static_cast<std::uintptr_t>(message.LParam));
    if (TWinControl* form = KeyPreviewer()) form->KeyUp(key, shift);
    if (key) KeyUp(key, shift);
    message.Result = key;
}

void TWinControl::WMChar(TMessage& message) {
    auto ch = static_cast<char32_t>(message.WParam);
    // As with WMKeyDown, the form can swallow the character by setting it to 0.
    if (TWinControl* form = KeyPreviewer()) form->KeyPress(ch);
    if (ch) KeyPress(ch);
    message.Result = static_cast<std::intptr_t>(ch);
}

// A control's focus look (an outline, a focus rectangle) follows these two messages, which come
// whenever it gains or loses the focus of the active window, by Tab or by its window's activation.
void TWinControl::WMSetFocus(TMessage&) {
    if (FParent) Invalidate();
}

void TWinControl::WMKillFocus(TMessage&) {
    if (FParent) Invalidate();
}

void TWinControl::CMEnabledNotify(TMessage& message) {
    // A disabled form keeps its focused control for when it is enabled again (a modal form
    // disables the others meanwhile).
    if (!Enabled() && FParent) RemoveFocusFromWithin();
    if (!FParent && FWindowId) Desktop::Instance().GetScreen().SetEnabled(FWindowId, Enabled());
    TControl::CMEnabledNotify(message);
}

void TWinControl::CMVisibleChanged(TMessage& message) {
    if (!FParent) {
        // A form's visibility is that of its window, so the desktop deals with it and the steps
        // for child controls are left out.
        Desktop::Instance().FormVisibleChanged(this);
        return;
    }
    // A hidden control cannot hold the focus, nor can anything inside it.
    if (!Visible()) RemoveFocusFromWithin();
    TControl::CMVisibleChanged(message);
    Invalidate();
}

void TWinControl::CMColorChanged(TMessage& message) {
    TControl::CMColorChanged(message);
    NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& message) {
    TControl::CMFontChanged(message);
    // Runs after the control's own handling, so children that follow its font find the new one.
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMDialogKey(TMessage& message) {
    const std::uintptr_t key = message.WParam;
    const TShiftState shift = BitsToShift(static_cast<std::uintptr_t>(message.LParam));
    // Shift is left out of this test because Shift+Tab moves backwards.
    const bool plain = !shift.Contains(ssAlt) && !shift.Contains(ssCtrl);
    // Only the form moves the focus, and it does so before its children are asked. Tab and the
    // arrows count as handled even when there is no other control to go to.
    if (!FParent && plain) {
        if (key == VK_TAB) {
            SelectNext(FActiveControl, !shift.Contains(ssShift), true);
            message.Result = 1;
            return;
        }
        if (IsArrow(key)) {
            SelectNext(FActiveControl, key == VK_RIGHT || key == VK_DOWN, true);
            message.Result = 1;
            return;
        }
    }
    const std::vector<TControl*> children = FControls;
    for (TControl* c : children) {
        // Hidden and disabled children must not react to keys. The first child with a nonzero
        // result ends the search, and its result becomes this control's own.
        if (!c->Visible() || !c->EnabledWithParents()) continue;
        message.Result = c->Perform(CM_DIALOGKEY, message.WParam, message.LParam);
        if (message.Result) return;
    }
}

void TWinControl::CMDialogChar(TMessage& message) {
    const std::vector<TControl*> children = FControls;
    for (TControl* c : children) {
        if (!c->Visible() || !c->EnabledWithParents()) continue;
        message.Result = c->Perform(CM_DIALOGCHAR, message.WParam, message.LParam);
        if (message.Result) return;
    }
}

void TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) {
    if (FOnKeyDown) FOnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(std::uint16_t& key, TShiftState shift) {
    if (FOnKeyUp) FOnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char32_t& key) {
    if (FOnKeyPress) FOnKeyPress(this, key);
}
