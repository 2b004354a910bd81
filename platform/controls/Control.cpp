/*
 * Implements the base control: its geometry, inherited state, message dispatch, mouse and drag
 * events, and the marking of areas for repainting. Setters such as SetEnabled store the new value
 * and then send the control a message through Perform and WndProc, so a derived class reacts by
 * overriding a handler. Positions are relative to the parent; conversion and clipping walk up the
 * parent chain to the top-level control, whose window supplies the surface. Capture, drags and
 * pending paints are kept by the Desktop instance, which the control asks and informs.
 */
#include "platform/controls/Control.h"
#include "platform/controls/Desktop.h"
#include "platform/controls/Menus.h"
#include "platform/controls/ScopedValue.h"
#include <algorithm>
#include <stdexcept>

using platform::Desktop;

namespace {

// A control's client origin in its window's coordinates, exact: no chain of parents can
// overflow 64 bits. Conversions go through it so that each result is held to the Integer
// range once, at the end.
struct WideOrigin {
    std::int64_t X = 0;
    std::int64_t Y = 0;
};

// Adds up positions while there is still a parent, so the top-level control's own Left and Top,
// which place it on the desktop, stay out. A button at (10, 20) on a panel at (100, 50) of a form
// gives (110, 70), wherever the form stands.
WideOrigin WindowOriginOf(const TControl* control) {
    WideOrigin origin;
    for (const TControl* c = control; c->Parent(); c = c->Parent()) {
        origin.X += c->Left();
        origin.Y += c->Top();
    }
    return origin;
}

// What a control's canvas reports as drawn is shown by its window.
struct ReportChanges {
    // A borrowed pointer, which AttachToWindow also compares to tell whether a canvas already
    // reports for the same control.
    const TControl* Control;
    // The top-level control is looked up at each report, so a control moved to another form
    // reports to its present window.
    void operator()(const TRect& changed) const {
        if (TWinControl* top = Control->TopLevel())
            Desktop::Instance().SurfaceChanged(top, changed);
    }
};

// The part of a showing control within all its parents, in its window's coordinates, from its
// origin there. A parent's origin is its child's less the child's position, so one walk up
// gives them all.
TRect VisibleFrom(const TControl* control, WideOrigin origin) {
    TRect visible = Bounds(SaturateToInt(origin.X), SaturateToInt(origin.Y), control->Width(),
                           control->Height());
    // With the control at 110 to 190 across and its panel at 100 to 150, the first step takes the
    // control's Left of 10 from 110, finds the panel's origin at 100 and cuts the visible part to
    // 110 to 150. Each further parent can only narrow it.
    for (const TControl* c = control; c->Parent(); c = c->Parent()) {
        origin.X -= c->Left();
        origin.Y -= c->Top();
        visible = visible.Intersect(
            c->Parent()->ClientRect().Offset(SaturateToInt(origin.X), SaturateToInt(origin.Y)));
    }
    return visible;
}

} // namespace

TControl::TControl(TComponent* owner) : TComponent(owner) {
    // Each flag is a bit number, not a mask: these four are bits 1, 2, 3 and 5, so a new control's
    // style word is 2 + 4 + 8 + 32 = 46.
    for (auto f : {csCaptureMouse, csClickEvents, csDoubleClicks, csSetCaption})
        SetStyle(f, true);
    // The font calls back into this object through a captured pointer, which is why the destructor
    // clears the callback again.
    FFont.OnChange = [this] { FontChanged(); };
}

void TControl::BeforeDestruction() {
    Desktop::Instance().EndCaptureIfLost(this);
    TComponent::BeforeDestruction();
}

// Derived parts are already destroyed here, so virtual calls on this object resolve to TControl's
// own versions; AsWinControl, for one, returns null even for a windowed control. The accessibility
// layer and the desktop are told while FParent is still set, and the parent lets go of the control
// afterwards.
TControl::~TControl() {
    platform::NotifyAccessible(*this, platform::AccessibleEvent::Destroyed);
    Desktop::Instance().ControlDestroyed(this);
    if (FParent) FParent->RemoveControl(this);
    FFont.OnChange = nullptr;
}

void TControl::SetStyle(TControlStyleFlag f, bool on) {
    if (on)
        FControlStyle |= 1u << f;
    else
        FControlStyle &= ~(1u << f);
}

// --- Geometry ---

void TControl::SetBounds(int left, int top, int width, int height) {
    // Clamping comes before the comparison, so asking for a width of -5 on a control already 0
    // wide counts as no change.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    const bool resized = width != FWidth || height != FHeight;
    // The old place and whether it was in sight are recorded before the fields change, because
    // BoundsRect answers from those fields.
    const TRect oldBounds = BoundsRect();
    const bool showing = FParent && Showing();
    const int oldLeft = FLeft, oldTop = FTop, oldWidth = FWidth, oldHeight = FHeight;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;

    TWinControl* self = AsWinControl();
    // The screen window is asked before any message, alignment or repaint. If it refuses, putting
    // the four fields back is enough to undo the call, and the exception goes on to the caller.
    if (self && !FParent && self->HandleAllocated()) {
        try {
            Desktop::Instance().FormBoundsChanged(self);
        } catch (...) {
            FLeft = oldLeft;
            FTop = oldTop;
            FWidth = oldWidth;
            FHeight = oldHeight;
            throw;
        }
    }
    // Needs the new bounds stored already: UncoverParentArea compares the old place with
    // BoundsRect to find what was left bare.
    if (showing) UncoverParentArea(oldBounds);
    // WM_SIZE goes out before the children are aligned, so a size handler runs first and the
    // layout that follows can take its changes into account. The message carries the clamped
    // sizes.
    if (resized && self && self->HandleAllocated())
        Perform(WM_SIZE, 0, MakeSizeLParam(width, height));
    if (resized && self) self->AlignControls();
    // This runs on a plain move as well as on a resize, so the parent gets to lay out an aligned
    // control that was placed by hand.
    if (FParent && FAlign != alNone) FParent->AlignControls();
    // A top-level control repaints on a resize only (its window's surface is remade then).
    if (FParent) Invalidate();
}

TPoint TControl::ClientToWindow(TPoint p) const {
    const WideOrigin origin = WindowOriginOf(this);
    return {SaturateToInt(origin.X + p.X), SaturateToInt(origin.Y + p.Y)};
}

TPoint TControl::ClientToScreen(TPoint p) const {
    const TPoint inWindow = ClientToWindow(p);
    // The form's place on the desktop enters here, through the virtual ClientOriginOnScreen.
    // Without a windowed control at the top, the result is simply the point in window coordinates.
    const TWinControl* top = TopLevel();
    const TPoint origin = top ? top->ClientOriginOnScreen() : TPoint{0, 0};
    return {inWindow.X + origin.X, inWindow.Y + origin.Y};
}

// The reverse of ClientToWindow as long as nothing saturates: with the origin at (110, 70), window
// point (115, 75) becomes (5, 5).
TPoint TControl::WindowToClient(TPoint p) const {
    const WideOrigin origin = WindowOriginOf(this);
    return {SaturateToInt(p.X - origin.X), SaturateToInt(p.Y - origin.Y)};
}

// Null when the topmost control is windowless, as with a label that has not been placed on
// anything; callers must check.
TWinControl* TControl::TopLevel() const {
    const TControl* c = this;
    while (c->FParent)
        c = c->FParent;
    return c->AsWinControl();
}

// The control counts as within itself, which lets SetParent refuse both cases with one test. A
// null ancestor gives false, since the loop ends before it could compare equal.
bool TControl::IsWithin(const TControl* ancestor) const {
    for (const TControl* c = this; c; c = c->FParent)
        if (c == ancestor) return true;
    return false;
}

// The loop tests every control below the top; the top one is tested separately because it must
// also be windowed and have a window that exists.
bool TControl::Showing() const {
    const TControl* c = this;
    for (; c->FParent; c = c->FParent)
        if (!c->FVisible) return false;
    const TWinControl* form = c->AsWinControl();
    return form && form->FVisible && form->HandleAllocated();
}

TRect TControl::VisibleWindowRect() const {
    return Showing() ? VisibleFrom(this, WindowOriginOf(this)) : TRect{};
}

// The check for a cycle comes before the removal, so a refused move leaves the control with its
// old parent. A null parent just takes the control out of its present one.
void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    if (parent && parent->IsWithin(this))
        throw EInvalidOperation("A control cannot be placed on itself or on one of its children");
    if (FParent) FParent->RemoveControl(this);
    if (parent) parent->InsertControl(this);
}

// --- State ---

bool TControl::EnabledWithParents() const {
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FEnabled) return false;
    return true;
}

// The flag changes before the message, so handlers already see the new state. Controls inside this
// one report their Enabled state through EnabledWithParents, so theirs can change too. The capture
// is looked at last, once the handlers have run.
void TControl::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    Perform(CM_ENABLEDCHANGED);
    platform::NotifyAccessibleWithin(*this, platform::AccessibleEvent::StateChanged);
    Desktop::Instance().EndCaptureIfLost();
}

void TControl::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    Perform(CM_VISIBLECHANGED, value ? 1 : 0);
    if (FParent) platform::NotifyAccessibleWithin(*this, platform::AccessibleEvent::StateChanged);
    Desktop::Instance().EndCaptureIfLost();
}

// Changing to alNone realigns as well, so the siblings can take up the space given back; the
// control's own bounds are not touched here.
void TControl::SetAlign(TAlign value) {
    if (value == FAlign) return;
    FAlign = value;
    if (FParent) FParent->AlignControls();
}

void TControl::SetColor(TColor value) {
    // Cleared before the comparison: setting the very colour the control already has still
    // detaches it from its parent's.
    FParentColor = false;
    if (value == FColor) return;
    FColor = value;
    Perform(CM_COLORCHANGED);
}

// Switching it on takes over the parent's colour at once; switching it off keeps the colour as it
// is. While the component is loading the step is put off, and Loaded makes up for it.
void TControl::SetParentColor(bool value) {
    if (value == FParentColor) return;
    FParentColor = value;
    if (value && FParent && !ComponentState().Contains(csLoading)) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentFont(bool value) {
    if (value == FParentFont) return;
    FParentFont = value;
    if (value && FParent && !ComponentState().Contains(csLoading)) Perform(CM_PARENTFONTCHANGED);
}

// Called for each change the font reports. The flag set by CMParentFontChanged tells a font taken
// from the parent from one set directly, and only the latter ends ParentFont.
void TControl::FontChanged() {
    if (!FChangingFontFromParent) FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetCaption(const std::string& value) {
    if (value == FCaption) return;
    FCaption = value;
    Perform(CM_TEXTCHANGED);
    platform::NotifyAccessible(*this, platform::AccessibleEvent::NameChanged);
}

// The hint serves as the default accessible name, hence the name event; no message is sent and
// nothing is repainted.
void TControl::SetHint(const std::string& value) {
    if (value == FHint) return;
    FHint = value;
    platform::NotifyAccessible(*this, platform::AccessibleEvent::NameChanged);
}

// Climbs until it meets a control that does not follow its parent. At the top there is nothing to
// follow, so the control's own value counts even with ParentShowHint set.
bool TControl::ShowHint() const {
    return FParentShowHint && FParent ? FParent->ShowHint() : FShowHint;
}

void TControl::SetCursor(TCursor value) {
    if (value == FCursor) return;
    FCursor = value;
    platform::Desktop::Instance().CursorChanged();
}

// Both messages can go out unconditionally because each handler checks its own follow flag.
void TControl::ParentChangedNotify() {
    Perform(CM_PARENTCOLORCHANGED);
    Perform(CM_PARENTFONTCHANGED);
}

void TControl::Loaded() {
    TComponent::Loaded();
    if (FParent) ParentChangedNotify();
}

// --- Accessibility ---

platform::AccessibleRole TControl::GetAccessibleRole() const {
    return platform::AccessibleRole::Unknown;
}

std::string TControl::GetAccessibleName() const {
    return FHint.empty() ? Name() : FHint;
}

platform::AccessibleStates TControl::GetAccessibleStates() const {
    using platform::AccessibleState;
    platform::AccessibleStates states;
    states.Set(AccessibleState::Enabled, EnabledWithParents());
    // Visible is the control's own flag and Showing takes in the whole chain: a visible button on
    // a hidden panel reports the first without the second.
    states.Set(AccessibleState::Visible, FVisible);
    states.Set(AccessibleState::Showing, Showing());
    return states;
}

platform::Accessible* TControl::GetAccessibleParent() const {
    return FParent;
}

platform::AccessibleBounds TControl::GetAccessibleBounds() const {
    return Desktop::Instance().AccessibleBoundsOf(ClientToScreen({0, 0}), FWidth, FHeight);
}

// --- Messages ---

std::intptr_t TControl::Perform(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
    // The result starts at 0, so a message that no handler answers returns 0.
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message) {
    switch (message.Msg) {
    case WM_SIZE:
        WMSize(message);
        break;
    case WM_CANCELMODE:
        WMCancelMode(message);
        break;
    case CM_ENABLEDCHANGED:
        CMEnabledNotify(message);
        break;
    case CM_VISIBLECHANGED:
        CMVisibleChanged(message);
        break;
    case CM_COLORCHANGED:
        CMColorChanged(message);
        break;
    case CM_FONTCHANGED:
        CMFontChanged(message);
        break;
    case CM_TEXTCHANGED:
        CMTextChanged(message);
        break;
    case CM_PARENTCOLORCHANGED:
        CMParentColorChanged(message);
        break;
    case CM_PARENTFONTCHANGED:
        CMParentFontChanged(message);
        break;
    case CM_DIALOGKEY:
        CMDialogKey(message);
        break;
    case CM_DIALOGCHAR:
        CMDialogChar(message);
        break;
    case WM_CONTEXTMENU:
        WMContextMenu(message);
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        WMMouse(message);
        break;
    default:
        break;
    }
}

void TControl::WMSize(TMessage&) {}

void TControl::SetPopupMenu(TPopupMenu* value) {
    if (value == FPopupMenu) return;
    // The request for notice of the menu's destruction moves along with the pointer. Notification
    // relies on it to clear FPopupMenu when the menu is freed.
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = value;
    if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

TPopupMenu* TControl::EffectivePopupMenu() const {
    for (const TControl* c = this; c; c = c->Parent())
        if (c->FPopupMenu) return c->FPopupMenu;
    return nullptr;
}

void TControl::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component == FPopupMenu) FPopupMenu = nullptr;
    TComponent::Notification(component, operation);
}

void TControl::WMContextMenu(TMessage& message) {
    TPopupMenu* menu = EffectivePopupMenu();
    // Leaving here keeps the result at 0, which tells the sender that no menu was opened.
    if (!menu || !menu->AutoPopup() || IsDesigning()) return;
    // Both halves of LParam at -1 mark a request from the keyboard, which has no pointer position.
    // Otherwise they already hold desktop coordinates and need no conversion.
    const bool fromKeyboard =
        LowOfLParam(message.LParam) == -1 && HighOfLParam(message.LParam) == -1;
    const TPoint at = fromKeyboard
                          ? ClientToScreen({0, 0})
                          : TPoint{LowOfLParam(message.LParam), HighOfLParam(message.LParam)};
    menu->SetPopupComponent(this);
    menu->Popup(at.X, at.Y);
    message.Result = 1;
}

TComponent* TControl::ParentComponent() const {
    return FParent;
}

void TControl::SetParentComponent(TComponent* parent) {
    // Two steps, because a control without a window passes the cast but cannot hold children;
    // AsWinControl then gives null and it is refused like any other component.
    auto* control = dynamic_cast<TControl*>(parent);
    TWinControl* container = control ? control->AsWinControl() : nullptr;
    if (!container)
        throw std::invalid_argument(Name() + " is a control, and " + parent->Name() +
                                    " cannot hold controls");
    SetParent(container);
}

void TControl::WMCancelMode(TMessage&) {
    auto& desktop = Desktop::Instance();
    if (desktop.CaptureControl() != this) return;
    // A release at (-1, -1) lies outside the client area, so the pending click is dropped without
    // Click, while MouseUp still runs and lets the control finish what the press began.
    Perform(WM_LBUTTONUP, 0, MakeMouseLParam(-1, -1));
    // The default release has given up the capture already; this covers an override or a handler
    // that leaves it with the control.
    if (desktop.CaptureControl() == this) desktop.SetCaptureControl(nullptr);
}

void TControl::CMEnabledNotify(TMessage&) {
    Invalidate();
}

void TControl::CMVisibleChanged(TMessage&) {
    if (FParent) {
        // Invalidate would do nothing for a control just hidden, since it is no longer showing.
        // Going through the parent repaints the place in both directions.
        InvalidateParentArea(ClientRect());
        if (FAlign != alNone) FParent->AlignControls();
    }
}

void TControl::CMColorChanged(TMessage&) {
    Invalidate();
}

void TControl::CMFontChanged(TMessage&) {
    Invalidate();
}

void TControl::CMTextChanged(TMessage&) {
    Invalidate();
}

void TControl::CMParentColorChanged(TMessage&) {
    if (!FParentColor || !FParent) return;
    // Stopping on an equal colour keeps the change from travelling further down where nothing
    // differs.
    if (FColor == FParent->FColor) return;
    // Written directly, because SetColor would clear ParentColor and cut the control off from
    // later changes.
    FColor = FParent->FColor;
    Perform(CM_COLORCHANGED);
}

void TControl::CMParentFontChanged(TMessage&) {
    if (!FParentFont || !FParent) return;
    if (FFont.SameAs(FParent->FFont)) return;
    // Assign reports back through FontChanged, which must not take this for a direct change. The
    // flag is restored on leaving the scope, also when an exception passes through, and
    // FontChanged sends CM_FONTCHANGED.
    const platform::ScopedValue fromParent(FChangingFontFromParent, true);
    FFont.Assign(FParent->FFont);
}

void TControl::CMDialogKey(TMessage&) {}

void TControl::CMDialogChar(TMessage&) {}

void TControl::WMMouse(TMessage& message) {
    TShiftState shift = BitsToShift(message.WParam);
    const int x = MouseX(message.LParam);
    const int y = MouseY(message.LParam);
    auto& desktop = Desktop::Instance();
    switch (message.Msg) {
    case WM_MOUSEMOVE:
        MouseMove(shift, x, y);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const bool dbl = message.Msg == WM_LBUTTONDBLCLK;
        // A press handed back by the drag must not begin another drag, hence FGivingBackPress.
        // When a drag does begin, the capture, the pending click and MouseDown are all skipped.
        if (FDragMode == dmAutomatic && !dbl && !FGivingBackPress && !IsDesigning()) {
            // The drag takes the press; if the pointer never leaves the threshold, the press
            // comes back with the release as an ordinary click.
            desktop.BeginDrag(this, ClientToScreen({x, y}), false, -1, message);
            break;
        }
        // Taken before MouseDown, so a handler may still release the capture or pass it on.
        if (HasStyle(csCaptureMouse)) desktop.SetCaptureControl(this);
        if (dbl) shift.Bits |= 1u << ssDouble;
        // The press of a double click is not the start of a click.
        if (HasStyle(csClickEvents) && !dbl) FClicked = true;
        MouseDown(mbLeft, shift, x, y);
        if (dbl) DblClick();
        break;
    }
    case WM_LBUTTONUP: {
        // The capture ends before Click and MouseUp, so a handler that opens a window or takes a
        // new capture is not disturbed afterwards.
        if (desktop.CaptureControl() == this) desktop.SetCaptureControl(nullptr);
        if (FClicked) {
            // Reset before Click, so a release that arrives while the handler runs cannot click a
            // second time. With a client area of 80 by 25, a release at (90, 10) uses up the press
            // without a click, yet MouseUp below still follows.
            FClicked = false;
            if (ClientRect().Contains(x, y)) Click();
        }
        MouseUp(mbLeft, shift, x, y);
        break;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: {
        // The right and middle buttons neither capture the mouse nor raise Click or DblClick; a
        // second press shows solely as ssDouble in the shift state.
        if (message.Msg == WM_RBUTTONDBLCLK || message.Msg == WM_MBUTTONDBLCLK)
            shift.Bits |= 1u << ssDouble;
        const bool right = message.Msg == WM_RBUTTONDOWN || message.Msg == WM_RBUTTONDBLCLK;
        MouseDown(right ? mbRight : mbMiddle, shift, x, y);
        break;
    }
    case WM_RBUTTONUP:
        MouseUp(mbRight, shift, x, y);
        break;
    case WM_MBUTTONUP:
        MouseUp(mbMiddle, shift, x, y);
        break;
    default:
        break;
    }
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (FOnMouseDown) FOnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (FOnMouseMove) FOnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (FOnMouseUp) FOnMouseUp(this, button, shift, x, y);
}

bool TControl::MouseWheel(bool horizontal, TShiftState shift, int wheelDelta, TPoint mousePos) {
    bool handled = false;
    // Handled starts out false, so a handler that leaves it alone lets the wheel be offered
    // further.
    if (!horizontal && FOnMouseWheel) FOnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    return handled;
}

void TControl::BeginDrag(bool immediate, int threshold) {
    auto& desktop = Desktop::Instance();
    // No press message stands behind this drag, so the distance is measured from where the pointer
    // is now.
    desktop.BeginDrag(this, desktop.PointerOnDesktop(), immediate, threshold);
}

void TControl::EndDrag(bool drop) {
    // The check keeps a control from ending a drag that another one began.
    if (Dragging()) Desktop::Instance().EndDrag(drop);
}

bool TControl::Dragging() const {
    return Desktop::Instance().Drag().Source() == this;
}

void TControl::DoStartDrag(TObject*& dragObject) {
    if (FOnStartDrag) FOnStartDrag(this, dragObject);
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    accept = static_cast<bool>(FOnDragOver);
    if (FOnDragOver) FOnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y) {
    if (FOnDragDrop) FOnDragDrop(this, source, x, y);
}

void TControl::DoEndDrag(TObject* target, int x, int y) {
    if (FOnEndDrag) FOnEndDrag(this, target, x, y);
}

void TControl::Click() {
    if (FOnClick) FOnClick(this);
}

void TControl::DblClick() {
    if (FOnDblClick) FOnDblClick(this);
}

// --- Painting ---

void TControl::Invalidate() {
    InvalidateRect(ClientRect());
}

void TControl::InvalidateRect(const TRect& rect) {
    if (!Showing()) return;
    // A control that fills its own area can be repainted from itself; any other needs what lies
    // behind it painted first, which is the parent's task. A transparent control at the top has no
    // parent and carries on below.
    const bool opaque = (AsWinControl() && !Transparent()) || HasStyle(csOpaque);
    if (!opaque && FParent) {
        InvalidateParentArea(rect);
        return;
    }
    const WideOrigin origin = WindowOriginOf(this);
    const TRect area = rect.Offset(origin.X, origin.Y).Intersect(VisibleWindowRect());
    if (area.IsEmpty()) return;
    Desktop::Instance().InvalidateWindowRect(TopLevel(), this, area);
}

void TControl::InvalidateParentArea(const TRect& rect) {
    const WideOrigin origin = WindowOriginOf(this);
    InvalidateParentWindowArea(rect.Offset(origin.X, origin.Y));
}

void TControl::InvalidateParentWindowArea(const TRect& windowRect) {
    // The parent's state is tested, not this control's, so that the place of a control just hidden
    // is still repainted.
    if (!FParent || !FParent->Showing()) return;
    const TRect area = windowRect.Intersect(FParent->VisibleWindowRect());
    if (area.IsEmpty()) return;
    // Start from the nearest ancestor that paints its whole area.
    TWinControl* start = FParent;
    while (start->Transparent() && start->FParent)
        start = start->FParent;
    Desktop::Instance().InvalidateWindowRect(TopLevel(), start, area);
}

void TControl::UncoverParentArea(const TRect& oldBounds) {
    // The parts of the old place that the new one does not cover, in the parent's client
    // coordinates, taken straight to the window's: a detour through this control's new place
    // could leave the Integer range even where the old place is in sight.
    const TRect now = BoundsRect();
    // Moving a 100 by 50 control from (0, 0) to (20, 10) leaves an overlap from (20, 10) to (100,
    // 50). The strips left bare are the top one, 100 by 10, and the left one, 20 by 40; the bottom
    // and right strips come out empty and are skipped. With no overlap the whole old place is one
    // piece.
    const TRect both = oldBounds.Intersect(now);
    const TRect pieces[] = {
        both.IsEmpty() ? oldBounds
                       : TRect{oldBounds.Left, oldBounds.Top, oldBounds.Right, both.Top},
        both.IsEmpty() ? TRect{}
                       : TRect{oldBounds.Left, both.Bottom, oldBounds.Right, oldBounds.Bottom},
        both.IsEmpty() ? TRect{} : TRect{oldBounds.Left, both.Top, both.Left, both.Bottom},
        both.IsEmpty() ? TRect{} : TRect{both.Right, both.Top, oldBounds.Right, both.Bottom},
    };
    // FParent must be set here; SetBounds ensures it by calling this for a control that was
    // showing on a parent.
    const WideOrigin parentOrigin = WindowOriginOf(FParent);
    for (const TRect& piece : pieces)
        if (!piece.IsEmpty())
            InvalidateParentWindowArea(piece.Offset(parentOrigin.X, parentOrigin.Y));
}

void TControl::Update() {
    if (TWinControl* form = TopLevel(); form && form->HandleAllocated())
        Desktop::Instance().PaintWindow(form);
}

void TControl::PaintControl(TCanvas&) {}

void TControl::AttachToWindow(TCanvas& canvas) const {
    TWinControl* form = TopLevel();
    platform::Surface* surface = form ? Desktop::Instance().SurfaceOf(form) : nullptr;
    if (!surface) {
        // Nowhere to draw: an empty clip keeps every operation off any surface.
        static platform::Surface nothing;
        canvas.Attach(&nothing, {0, 0}, TRect{});
        // Drops a report left from an earlier attachment, so nothing is announced for a window
        // that is not there.
        canvas.OnChange = nullptr;
        return;
    }
    const WideOrigin origin = WindowOriginOf(this);
    // The visible part is found in window coordinates and moved back by the origin, since the clip
    // is in the control's own: 110 to 150 with the origin at 110 becomes 0 to 40. A control that
    // is not showing gets an empty clip.
    const TRect visible =
        Showing() ? VisibleFrom(this, origin).Offset(-origin.X, -origin.Y) : TRect{};
    canvas.Attach(surface, {SaturateToInt(origin.X), SaturateToInt(origin.Y)},
                  visible.IsEmpty() ? TRect{} : visible);
    // A canvas used again and again (every thumb move) keeps the report it has already:
    // assigning the same one anew costs more than checking.
    const auto* report = canvas.OnChange.target<ReportChanges>();
    // The lookup gives null for an empty callback or one of another kind, so both are replaced, as
    // is a report made for a different control.
    if (!report || report->Control != this) canvas.OnChange = ReportChanges{this};
}
