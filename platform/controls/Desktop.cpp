/*
 * Connects controls to the screen: a form gets a screen window and a pixel surface here, and
 * input, focus, capture, timers and painting run through the same object. ProcessMessages drives
 * it: screen events become messages to controls, then due timers and posted calls run, then
 * PaintAll draws. Invalidating merely queues a control and a rectangle; painting fills the surface
 * and notes changed areas; Flush presents those. Handlers can close windows or destroy controls in
 * the middle of this, so windows are looked up again after calls out, and ControlDestroyed drops
 * the pointers held here.
 */
#include "platform/controls/Desktop.h"
#include "platform/controls/Accessible.h"
#include "platform/controls/Menus.h"
#include "platform/controls/ScopedValue.h"
#include <algorithm>
#include <cstdio>
#include <string>

namespace platform {
namespace {

// Rectangles that overlap or touch are presented as one.
bool Adjoins(const TRect& a, const TRect& b) {
    // The comparisons include equality, so shared edges and corners count: (0,0,10,10) and
    // (10,10,20,20) adjoin, and their union is (0,0,20,20).
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

// The screen's modifier bits and the shift state share their layout; mouse buttons held and
// the double-click flag are kept too.
std::uintptr_t ShiftBitsOf(const Event& event) {
    return event.Shift & 0x7F;
}

// Keys the form may use for itself. DispatchKeyDown first asks the focused control whether it
// wants them; other keys go to the control without that question.
bool IsDialogKey(int key) {
    return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_LEFT ||
           key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

// The topmost visible control at `p` (container coordinates): an enabled one for input, any
// for the pointer's shape and hints.
TControl* HitTest(TWinControl* container, TPoint p, bool withDisabled = false) {
    // Children are painted from index 0 up, so the last one lies on top and the search runs
    // backwards.
    for (int i = container->ControlCount() - 1; i >= 0; --i) {
        TControl* c = container->Controls(i);
        // A disabled control is passed over for input, so a click on it reaches whatever lies
        // beneath it, in the end the container.
        if (!c->Visible() || !(withDisabled || c->Enabled()) || !c->BoundsRect().Contains(p.X, p.Y))
            continue;
        if (TWinControl* w = c->AsWinControl()) {
            // The point moves into the child's coordinates before the search goes deeper: with a
            // child at (20,10), the point (25,12) becomes (5,2). A point on the child's frame,
            // outside its client area, belongs to the child itself.
            const TPoint inner{p.X - c->Left(), p.Y - c->Top()};
            return w->ClientRect().Contains(inner.X, inner.Y) ? HitTest(w, inner, withDisabled) : w;
        }
        return c;
    }
    // With no child there the container is the answer, even for a point outside it. Callers that
    // care about that test the client area first.
    return container;
}

// A window's client area is limited to what the screen can show (MaxClientExtent of its own
// pixels a side, so a screen of factor k takes a k-th of it); a larger one is refused before
// anything is made or changed.
void CheckClientSize(const TWinControl* form, int width, int height, const Screen& screen) {
    // The division rounds down, so a width at the limit times the scale still fits
    // MaxClientExtent. Negative sizes pass here and are raised to 0 by the callers.
    const int limit = MaxClientExtent / screen.Scale();
    if (width <= limit && height <= limit) return;
    const std::string name = form->Name().empty() ? form->ClassName() : form->Name();
    throw EOutOfResources("Window of " + name + " cannot be " + std::to_string(width) + " x " +
                          std::to_string(height) + " pixels: the limit is " +
                          std::to_string(limit) + " a side");
}

} // namespace

Desktop& Desktop::Instance() {
    // Never destroyed: controls held in static storage may outlive any ordering of destructors.
    static Desktop* desktop = new Desktop;
    return *desktop;
}

// Forms survive the change but lose their windows; none are made on the new screen here. Focus and
// capture are forgotten without a message to the controls that held them. A null screen is
// allowed, and GetScreen then makes the default one when it is next needed.
void Desktop::SetScreen(std::unique_ptr<Screen> screen) {
    FMenus.CloseAll(); // its windows go with the old screen
    for (auto& [id, window] : FWindows) {
        // Cleared before the screen's window goes, so that WindowOf already answers null for the
        // form.
        window.Form->FWindowId = 0;
        if (FScreen) FScreen->DestroyWindow(id);
    }
    FWindows.Clear();
    FActiveForm = nullptr;
    FCapture = nullptr;
    FPointerForm = nullptr;
    FPointerControl = nullptr;
    // The new screen has not been told any shape, so the next ShowCursorShape must send one even
    // if it is the same as before.
    FShownCursor.reset();
    FQuitRequested = false;
    FScreen = std::move(screen);
    if (FScreen) FScreen->SetWaitSource(FWaitSource);
}

// Makes the default screen on first need. Code that must not bring one into being tests FScreen
// instead of calling this.
Screen& Desktop::GetScreen() {
    if (!FScreen) {
        FScreen = CreateDefaultScreen();
        FScreen->SetWaitSource(FWaitSource);
    }
    return *FScreen;
}

// The pointer is kept so that a screen set or made later gets it as well; the source must
// therefore stay valid until it is replaced.
void Desktop::SetWaitSource(WaitSource* source) {
    FWaitSource = source;
    if (FScreen) FScreen->SetWaitSource(source);
}

// --- Windows ---

Desktop::Window* Desktop::FindWindow(WindowId id) const {
    return FWindows.Find(id);
}

Desktop::Window* Desktop::WindowOf(const TWinControl* form) {
    // Id 0 marks a form without a window, and a null form is accepted, so callers need a single
    // null test.
    return form && form->FWindowId ? FindWindow(form->FWindowId) : nullptr;
}

const Desktop::Window* Desktop::WindowOf(const TWinControl* form) const {
    return const_cast<Desktop*>(this)->WindowOf(form);
}

// The form's client size replaces whatever size the options carried. The size check comes first
// because it throws, and at that point neither the screen nor the form has changed. A hidden form
// gets its window now and is shown later by FormVisibleChanged.
void Desktop::CreateWindowFor(TWinControl* form, WindowOptions options) {
    const TRect client = form->ClientRect();
    options.ClientWidth = std::max(client.Width(), 0);
    options.ClientHeight = std::max(client.Height(), 0);
    CheckClientSize(form, options.ClientWidth, options.ClientHeight, GetScreen());
    const WindowId id = GetScreen().CreateWindow(options);
    Window& window = FWindows.Add(id);
    window.Form = form;
    window.Popup = options.Role.Kind == WindowKind::Popup;
    window.Surface.Resize(options.ClientWidth, options.ClientHeight, ColorToPixel(form->Color()));
    form->FWindowId = id;
    if (!form->Enabled()) FScreen->SetEnabled(id, false);
    if (form->Visible()) {
        FScreen->ShowWindow(id, true);
        // A popup is shown without being activated: SetActiveForm would take the focus from the
        // current form and close the open menus.
        if (window.Popup) return;
        NotifyAccessible(*form, AccessibleEvent::WindowOpened);
        ActivateForm(form);
    }
}

void Desktop::DestroyWindowFor(TWinControl* form) {
    Window* window = WindowOf(form);
    if (!window) return;
    // Capture ends while the window still exists, because the control is sent WM_CANCELMODE and
    // its handler may still use the window.
    if (FCapture && FCapture->TopLevel() == form) CancelCapture();
    window = WindowOf(form); // the release may have destroyed the window already
    if (!window) return;
    if (FActiveForm == form) FActiveForm = nullptr;
    if (FPointerForm == form) FPointerForm = nullptr, FPointerControl = nullptr;
    // Popup flag and id are copied out, as the entry they come from is erased before their last
    // use.
    const bool popup = window->Popup;
    const WindowId id = form->FWindowId;
    if (!popup) FMenus.WindowDestroyed(id);
    // The form is detached and its entry erased before the screen and the accessibility side are
    // called, so nothing they trigger can find a half-destroyed window.
    form->FWindowId = 0;
    FWindows.Erase(id);
    if (FScreen) FScreen->DestroyWindow(id);
    if (form->Visible() && !popup) NotifyAccessible(*form, AccessibleEvent::WindowClosed);
}

Surface* Desktop::SurfaceOf(const TWinControl* form) {
    Window* window = WindowOf(form);
    return window ? &window->Surface : nullptr;
}

TWinControl* Desktop::FormOfWindow(WindowId id) const {
    const Window* window = FindWindow(id);
    return window ? window->Form : nullptr;
}

// A size over the limit throws before the screen's window or the surface is touched.
void Desktop::FormBoundsChanged(TWinControl* form) {
    Window* window = WindowOf(form);
    if (!window) return;
    const TRect client = form->ClientRect();
    CheckClientSize(form, client.Width(), client.Height(), GetScreen());
    // While a Resized or Moved event is being handled the screen already has these bounds, and
    // sending them back would echo its own change.
    if (!FFollowingScreen)
        GetScreen().SetWindowBounds(form->FWindowId, form->Left(), form->Top(),
                                    std::max(client.Width(), 0), std::max(client.Height(), 0));
    SyncSurfaceSize(*window);
}

void Desktop::SyncSurfaceSize(Window& window) {
    const TRect client = window.Form->ClientRect();
    const int w = std::max(client.Width(), 0), h = std::max(client.Height(), 0);
    // A form that merely moved keeps its pixels and needs no repaint.
    if (w == window.Surface.Width() && h == window.Surface.Height()) return;
    window.Surface.Resize(w, h, ColorToPixel(window.Form->Color()));
    // The noted areas belong to the old size. They can go, since the whole surface is queued for
    // painting and will be noted again.
    window.Changed.clear();
    InvalidateWindowRect(window.Form, window.Form, window.Surface.Bounds());
}

void Desktop::FormVisibleChanged(TWinControl* form) {
    Window* window = WindowOf(form);
    if (!window) return;
    GetScreen().ShowWindow(form->FWindowId, form->Visible());
    if (form->Visible()) InvalidateWindowRect(form, form, window->Surface.Bounds());
    if (window->Popup) return;
    if (form->Visible()) {
        NotifyAccessible(*form, AccessibleEvent::WindowOpened);
        ActivateForm(form);
    } else {
        // Hiding the active form takes the focus from it before the closing is announced. No other
        // form is chosen here.
        if (FActiveForm == form) SetActiveForm(nullptr);
        NotifyAccessible(*form, AccessibleEvent::WindowClosed);
    }
}

// Gives null when the form is hidden or refuses input. It does not test whether the point is
// inside the form, so ControlAtDesktopPoint does that before calling.
TControl* Desktop::ControlAt(TWinControl* form, TPoint windowPoint) const {
    if (!form || !form->Visible() || !form->AcceptsInput()) return nullptr;
    return HitTest(form, windowPoint);
}

// Forgets a control that is going away, so that later events and painting do not follow a dead
// pointer.
void Desktop::ControlDestroyed(TControl* control) {
    FDrag.ControlDestroyed(control);
    FMenus.ControlDestroyed(control);
    // This has to precede the release of capture, which works out the cursor again from
    // FPointerControl.
    if (FPointerControl == control) FPointerControl = nullptr;
    if (FPointerForm == control) FPointerForm = nullptr;
    // SetCaptureControl and not CancelCapture, because a control being destroyed must not be sent
    // WM_CANCELMODE.
    if (FCapture == control) SetCaptureControl(nullptr);
    if (FActiveForm == control) FActiveForm = nullptr;
    if (FPointerWatcher) FPointerWatcher->ControlDestroyed(control);
    for (auto& [id, window] : FWindows)
        std::erase_if(window.Invalid, [&](const auto& entry) { return entry.first == control; });
}

// --- Focus and capture ---

void Desktop::ActivateForm(TWinControl* form) {
    // The desktop switches at once and does not wait for the screen's answer; a FocusGained event
    // that follows for the same form then changes nothing.
    if (form && form->FWindowId) GetScreen().Activate(form->FWindowId);
    SetActiveForm(form);
}

// Moves activation from one form to another, or to none with null. The old form hears of its loss
// before the new one hears of its gain, and a form without an active control takes the focus
// messages itself.
void Desktop::SetActiveForm(TWinControl* form) {
    if (form == FActiveForm) return;
    FMenus.CloseAll(); // an open menu belongs to the activation it was opened in
    TWinControl* old = FActiveForm;
    // Set before any message goes out, so that handlers see the new state and may themselves
    // activate another form.
    FActiveForm = form;
    if (old) {
        TWinControl* focused = old->ActiveControl() ? old->ActiveControl() : old;
        focused->Perform(WM_KILLFOCUS);
        old->WindowActivated(false);
        NotifyAccessible(*old, AccessibleEvent::WindowDeactivated);
    }
    // If a handler of the old form activated yet another one, the nested call has already done
    // this work and the form here must not claim the focus.
    if (form && FActiveForm == form) {
        TWinControl* focused = form->ActiveControl() ? form->ActiveControl() : form;
        focused->Perform(WM_SETFOCUS);
        form->WindowActivated(true);
        NotifyAccessible(*form, AccessibleEvent::WindowActivated);
        // Unless activating moved the focus on (and told so), it stays where it was.
        TWinControl* now = form->ActiveControl() ? form->ActiveControl() : form;
        if (FActiveForm == form && now == focused)
            NotifyAccessible(*focused, AccessibleEvent::FocusGained);
    }
}

void Desktop::SetCaptureControl(TControl* control) {
    // Records the holder without telling the previous one; CancelCapture is the way that sends a
    // message. It is set first because the cursor shape below depends on it.
    FCapture = control;
    if (!FScreen) return;
    ShowCursorShape(); // the capture's shape, or again that of the control under the pointer
    const TWinControl* form = control ? control->TopLevel() : nullptr;
    if (form && form->FWindowId)
        FScreen->SetCapture(form->FWindowId);
    else
        FScreen->ReleaseCapture();
}

void Desktop::CancelCapture() {
    FDrag.End(false); // a drag that loses the mouse ends with no target
    // Read after the drag has ended, since ending it may release the capture or hand it on.
    TControl* captured = FCapture;
    if (!captured) return;
    captured->Perform(WM_CANCELMODE);
    // The WM_CANCELMODE handler may have released the capture or given it to another control; a
    // new holder is left alone.
    if (FCapture == captured) SetCaptureControl(nullptr);
}

// Takes the capture away once its holder can no longer use the mouse. A control passed as leaving
// counts as gone already, with everything inside it, although the tree may still show it. With
// null the present state alone decides, which is how DispatchMouse asks before each mouse event.
void Desktop::EndCaptureIfLost(const TControl* leaving) {
    if (!FCapture) return;
    const TWinControl* form = FCapture->TopLevel();
    const bool held = !(leaving && FCapture->IsWithin(leaving)) && FCapture->EnabledWithParents() &&
                      FCapture->Showing() && form && form->AcceptsInput();
    if (!held) CancelCapture();
}

AccessibleBounds Desktop::AccessibleBoundsOf(TPoint screenOrigin, int width, int height) const {
    // Sizes are multiplied by the screen's factor: at 2, a 30 x 10 control at (100,50) becomes 60
    // x 20 at (200,100). The 64-bit factor keeps the products from overflowing before they are
    // brought back to int.
    const std::int64_t k = FScreen ? FScreen->Scale() : 1;
    return {SaturateToInt(k * screenOrigin.X), SaturateToInt(k * screenOrigin.Y),
            SaturateToInt(k * width), SaturateToInt(k * height)};
}

// --- The pointer ---

void Desktop::TrackPointer(TWinControl* form, TPoint windowPoint) {
    const bool inside =
        form && form->Visible() && form->ClientRect().Contains(windowPoint.X, windowPoint.Y);
    FPointerForm = form;
    FPointerPoint = windowPoint;
    // A captured mouse can report points outside the window. Those are over no control, whereas
    // HitTest alone would answer with the form.
    FPointerControl = inside ? HitTest(form, windowPoint, true) : nullptr;
    ShowCursorShape();
    if (FPointerWatcher) {
        // Without a form the origin is zero and the point is passed on as it came.
        const TPoint origin = form ? form->ClientOriginOnScreen() : TPoint{};
        FPointerWatcher->PointerMoved(FPointerControl,
                                      {SaturateToInt(std::int64_t{origin.X} + windowPoint.X),
                                       SaturateToInt(std::int64_t{origin.Y} + windowPoint.Y)});
    }
}

// Outranks all other cursors until crDefault is set, which lifts it.
void Desktop::SetCursorOverride(TCursor cursor) {
    FCursorOverride = cursor;
    ShowCursorShape();
}

// The first that applies wins: the override, a started drag, the cursor of the capturing control
// or else of the one under the pointer. A drag still waiting for its threshold leaves the shape
// alone.
TCursor Desktop::EffectiveCursor() const {
    if (FCursorOverride != crDefault) return FCursorOverride;
    if (FDrag.Started()) return FDrag.Cursor();
    const TControl* control = FCapture ? FCapture : FPointerControl;
    if (!control) return crArrow;
    if (control->Cursor() != crDefault) return control->Cursor();
    // A control without a window of its own shows its parent's shape, as the parent's window
    // is the one under the pointer.
    const TWinControl* parent = control->Parent();
    if (!control->AsWinControl() && parent && parent->Cursor() != crDefault)
        return parent->Cursor();
    // The point is passed in the control's own coordinates, so the default can differ from one
    // part of it to another.
    return control->DefaultCursor(control->WindowToClient(FPointerPoint));
}

void Desktop::ShowCursorShape() {
    if (!FScreen) return;
    const TCursor cursor = EffectiveCursor();
    const CursorShape shape = cursor == crDefault ? CursorShape::Arrow : CursorShapeOf(cursor);
    // Runs on every pointer report, so the screen is called only when the shape differs. Shapes
    // are compared, not cursor numbers: going from crArrow to an unknown number sends nothing.
    if (FShownCursor == shape) return;
    FShownCursor = shape;
    FScreen->SetCursorShape(shape);
}

// Works from the last point reported by an event and does not ask the screen. The sum is made in
// 64 bits so that it cannot overflow.
TPoint Desktop::PointerOnDesktop() const {
    const TPoint origin = FPointerForm ? FPointerForm->ClientOriginOnScreen() : TPoint{};
    return {SaturateToInt(std::int64_t{origin.X} + FPointerPoint.X),
            SaturateToInt(std::int64_t{origin.Y} + FPointerPoint.Y)};
}

// --- Drag and drop ---

void Desktop::BeginDrag(TControl* source, TPoint desktopStart, bool immediate, int threshold,
                        std::optional<TMessage> heldPress) {
    FDrag.Begin(source, desktopStart, immediate, threshold, heldPress);
    // An immediate drag gets a first move on the spot, so the control under the pointer learns of
    // it before the mouse moves. Otherwise the first move comes from DragMouse.
    if (immediate) FDrag.PointerMoved(ControlAtDesktopPoint(desktopStart), desktopStart);
}

// Stands in for normal mouse dispatch while a drag is active. Points become desktop coordinates
// because the target may lie in another form. Moves and the left button's release count; other
// presses and releases are swallowed.
void Desktop::DragMouse(TWinControl* form, const Event& event) {
    const TPoint origin = form->ClientOriginOnScreen();
    const TPoint at{SaturateToInt(std::int64_t{origin.X} + event.X),
                    SaturateToInt(std::int64_t{origin.Y} + event.Y)};
    if (event.Type == EventType::MouseMove)
        FDrag.PointerMoved(ControlAtDesktopPoint(at), at);
    else if (event.Type == EventType::MouseUp && event.Button == MouseButtonId::Left)
        FDrag.Released(ControlAtDesktopPoint(at), at, ShiftBitsOf(event));
}

TControl* Desktop::ControlAtDesktopPoint(TPoint desktopPoint) const {
    const auto under = [&](TWinControl* form) -> TControl* {
        if (!form || !form->Visible()) return nullptr;
        const TPoint origin = form->ClientOriginOnScreen();
        // From desktop to client coordinates: with the form's origin at (300,200), the point
        // (310,205) becomes (10,5).
        const TPoint p{SaturateToInt(std::int64_t{desktopPoint.X} - origin.X),
                       SaturateToInt(std::int64_t{desktopPoint.Y} - origin.Y)};
        return form->ClientRect().Contains(p.X, p.Y) ? ControlAt(form, p) : nullptr;
    };
    // The loop below follows the order of FWindows, not which window lies on top, so the form the
    // pointer was last reported over is tried first.
    if (TControl* found = under(FPointerForm)) return found;
    for (const auto& [id, window] : FWindows)
        if (!window.Popup && window.Form != FPointerForm)
            if (TControl* found = under(window.Form)) return found;
    return nullptr;
}

// --- Painting ---

void Desktop::InvalidateWindowRect(TWinControl* form, TControl* start, const TRect& windowRect) {
    Window* window = WindowOf(form);
    // Nothing is drawn here; the entry waits for PaintAll. A form without a window queues nothing.
    if (!window || windowRect.IsEmpty()) return;
    auto& invalid = window->Invalid;
    // Painting from a control over a rectangle repaints everything after it there, so an entry
    // starting at or above another one and holding its rectangle makes that one redundant.
    auto covers = [](const std::pair<TControl*, TRect>& outer, TControl* innerStart,
                     const TRect& inner) {
        // If the union with the inner rectangle leaves the outer one unchanged, the inner lies
        // wholly inside it.
        return innerStart->IsWithin(outer.first) && outer.second.Union(inner) == outer.second;
    };
    for (const auto& entry : invalid)
        if (covers(entry, start, windowRect)) return;
    std::erase_if(invalid, [&](const auto& entry) {
        return covers({start, windowRect}, entry.first, entry.second);
    });
    // Overlapping requests from the same control become one: (0,0,10,10) and (5,5,20,20) give
    // (0,0,20,20). The grown entry is not compared with the others again, which costs a repeated
    // repaint at most.
    for (auto& [control, rect] : invalid)
        if (control == start && !rect.Intersect(windowRect).IsEmpty()) {
            rect = rect.Union(windowRect);
            return;
        }
    invalid.emplace_back(start, windowRect);
}

void Desktop::SurfaceChanged(TWinControl* form, const TRect& surfaceRect) {
    if (Window* window = WindowOf(form)) AddChanged(*window, surfaceRect);
}

// The areas held never adjoin one another, so an area that one of them holds adjoins no other:
// merging it takes that one alone and puts it last, which is done in place. Most reports of a
// drawing, the thumb's outline put right over the thumb just drawn, are of that kind.
void Desktop::AddChanged(Window& window, const TRect& rect) {
    // Clipped to the surface, as Present reads pixels by these rectangles.
    TRect merged = rect.Intersect(window.Surface.Bounds());
    if (merged.IsEmpty()) return;
    auto& held = window.Changed;
    // A union can reach areas that the new one did not, so the search starts over after each
    // merge. With (0,0,10,10) and (25,0,40,10) held, adding (10,0,20,20) first gives (0,0,20,20),
    // which touches nothing more; adding (10,0,25,10) ends as (0,0,40,10). Each round removes an
    // area, so the loop ends.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = held.begin(); it != held.end(); ++it) {
            if (!Adjoins(*it, merged)) continue;
            if (it->Union(merged) == *it) {
                // Moves the holding area to the end without erasing it: A, B, C with B holding
                // becomes A, C, B.
                std::rotate(it, it + 1, held.end());
                return;
            }
            merged = merged.Union(*it);
            held.erase(it);
            grew = true;
            break;
        }
    }
    held.push_back(merged);
}

bool Desktop::HasInvalidAreas() const {
    return std::any_of(FWindows.begin(), FWindows.end(),
                       [](const auto& entry) { return !entry.second.Invalid.empty(); });
}

void Desktop::PaintAll() {
    if (!HasInvalidAreas()) { // the usual case between input events
        // Handlers may have drawn straight on a surface without invalidating anything, so there
        // can still be areas to present.
        Flush();
        return;
    }
    // The forms are listed beforehand because painting can open or close windows, which would
    // upset a walk over FWindows.
    std::vector<TWinControl*> forms;
    for (auto& [id, window] : FWindows)
        forms.push_back(window.Form);
    for (TWinControl* form : forms)
        if (WindowOf(form)) PaintWindow(form);
    Flush();
}

void Desktop::PaintWindow(TWinControl* form) {
    // Painting may ask for more painting; a control that always does cannot hang the loop.
    for (int round = 0; round < 16; ++round) {
        Window* window = WindowOf(form);
        if (!window || window->Invalid.empty()) break;
        // Taken out before painting, so that requests made meanwhile collect in a fresh list for
        // the next round. The clear below is needed because a moved-from vector has no guaranteed
        // content. What remains after 16 rounds waits for the next PaintAll.
        auto entries = std::move(window->Invalid);
        window->Invalid.clear();
        for (const auto& [start, rect] : entries) {
            window = WindowOf(form);
            if (!window) return;
            // Since the request was queued, the control may have been hidden or moved to another
            // form.
            if (start->TopLevel() != form || !start->Showing()) continue;
            PaintFrom(*window, start, rect);
        }
    }
    Flush();
}

void Desktop::PaintFrom(Window& window, TControl* start, const TRect& rect) {
    // The start control, then everything painted after it: its later siblings and those of
    // each parent, which all lie above it.
    PaintTree(window, start, rect);
    // Climbs to the top control, painting at each level what follows the branch it came from. In a
    // form with children A, B, C, a start at the first of A's two children paints that child, its
    // sibling, then B and C.
    for (TControl* node = start; node->Parent(); node = node->Parent()) {
        TWinControl* parent = node->Parent();
        bool after = false;
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* sibling = parent->Controls(i);
            if (after) PaintTree(window, sibling, rect);
            if (sibling == node) after = true;
        }
    }
}

void Desktop::PaintTree(Window& window, TControl* control, const TRect& rect) {
    if (!control->Visible()) return;
    const TRect visible = control->VisibleWindowRect().Intersect(rect);
    // A container with nothing visible in the rectangle ends its whole branch, children included.
    if (visible.IsEmpty()) return;
    // The control goes before its children so that they land on top of it.
    PaintOne(window, control, visible);
    if (TWinControl* container = control->AsWinControl())
        for (int i = 0; i < container->ControlCount(); ++i)
            PaintTree(window, container->Controls(i), rect);
}

void Desktop::PaintOne(Window& window, TControl* control, const TRect& visible) {
    // A transparent control is not filled, so what was painted beneath it shows through.
    if (!control->Transparent()) window.Surface.FillRect(visible, ColorToPixel(control->Color()));
    const TPoint origin = control->ClientToWindow({0, 0});
    TCanvas canvas;
    // The canvas has its zero point at the control's client origin, and the clip is moved to
    // match: with the origin at (40,30), a visible area of (50,30,90,60) becomes (10,0,50,30).
    canvas.Attach(&window.Surface, origin,
                  visible.Offset(-std::int64_t{origin.X}, -std::int64_t{origin.Y}));
    try {
        control->PaintControl(canvas);
    } catch (const std::exception& error) {
        // A failing control is reported and the rest of the window is still painted. Its area is
        // noted as changed all the same, as its background may have been filled.
        HandleException(error);
    }
    AddChanged(window, visible);
}

// Presents finished pixels and runs no painting code, so it can follow any event or call.
void Desktop::Flush() {
    if (!FScreen) return;
    for (auto& [id, window] : FWindows) {
        if (window.Changed.empty()) continue;
        // Cleared after presenting rather than moved away first, so that the list keeps its
        // memory from one thumb move to the next; a screen that fails presents it all again.
        if (!window.Surface.Empty())
            for (const TRect& r : window.Changed)
                FScreen->Present(id, window.Surface.Pixels().data(), window.Surface.Width(),
                                 window.Surface.Height(), {r.Left, r.Top, r.Right, r.Bottom});
        window.Changed.clear();
    }
}

// --- Events ---

void Desktop::HandleException(const std::exception& error) {
    if (FOnException)
        FOnException(error);
    else
        std::fprintf(stderr, "%s\n", error.what());
}

// One turn of the loop; the result tells whether an event, a timer or a posted call was handled.
// Painting comes last so that it shows the outcome of all of them at once.
bool Desktop::ProcessMessages(int timeoutMs) {
    Screen& screen = GetScreen();
    // A negative answer means no timer is waiting. The wait is cut to the nearer of the two: 100
    // ms with a timer due in 30 waits 30, and so does an unlimited wait (-1), while 10 ms stays
    // 10.
    const std::int64_t untilTimer = FTimers.MsUntilNext(NowMs());
    if (untilTimer >= 0 && (timeoutMs < 0 || untilTimer < timeoutMs))
        timeoutMs = static_cast<int>(untilTimer); // below timeoutMs or INT_MAX
    // Also decides the waiting: until the first event NextEvent may block for the timeout, after
    // it the queue is merely emptied.
    bool any = false;
    Event event;
    // A bound keeps a handler that posts events for ever from starving the painting.
    for (int count = 0; count < 10000 && screen.NextEvent(event, any ? 0 : timeoutMs); ++count) {
        any = true;
        DispatchEvent(event);
    }
    // The call stands left of the || so that it runs even when events were handled. The time is
    // read afresh, as waiting and handlers have used some up.
    any = FTimers.RunDue(NowMs()) || any;
    any = RunPosted() || any;
    PaintAll();
    return any;
}

void Desktop::SetClock(Clock* clock) {
    // Null goes back to the built-in steady clock.
    FClock = clock ? clock : &FSteadyClock;
}

TimerId Desktop::StartTimer(std::int64_t delayMs, std::function<void()> call) {
    // Wrapped so that a timer's call gets the same exception handling and flush as an event.
    return FTimers.Start(NowMs(), delayMs, [this, call = std::move(call)] { RunFromLoop(call); });
}

void Desktop::Post(std::function<void()> call) {
    {
        // The lock lets other threads post. It is released before Wake, so the loop that wakes up
        // can take the list at once.
        const std::lock_guard lock(FPostedMutex);
        FPosted.push_back(std::move(call));
    }
    if (FScreen) FScreen->Wake();
}

bool Desktop::RunPosted() {
    // Calls posted while these run wait for the next round.
    std::vector<std::function<void()>> calls;
    {
        // Held just for the swap. The calls run without it, so they can call Post themselves
        // without a deadlock.
        const std::lock_guard lock(FPostedMutex);
        calls.swap(FPosted);
    }
    if (calls.empty()) return false;
    for (auto& call : calls)
        RunFromLoop(call);
    return !calls.empty();
}

void Desktop::RunFromLoop(const std::function<void()>& call) {
    {
        // The old depth is back when the block ends, so the test after it sees 0 in the outermost
        // call alone. A call made inside a handler's own loop leaves the flush to the outer level.
        const ScopedValue depth(FDispatchDepth, FDispatchDepth + 1);
        try {
            call();
        } catch (const std::exception& error) {
            HandleException(error);
        }
    }
    if (FDispatchDepth == 0) Flush();
}

// Runs turns without waiting until one handles nothing and leaves nothing to paint. Timers not yet
// due are not waited for, and the bound stops handlers that keep making work.
void Desktop::RunUntilIdle() {
    for (int round = 0; round < 1000; ++round)
        if (!ProcessMessages(0) && !HasInvalidAreas()) break;
}

void Desktop::DispatchEvent(const Event& event) {
    {
        const ScopedValue depth(FDispatchDepth, FDispatchDepth + 1);
        try {
            Dispatch(event);
        } catch (const std::exception& error) {
            HandleException(error);
        }
    }
    // What the handlers drew appears after each outermost event, not after the whole queue.
    if (FDispatchDepth == 0) Flush();
}

// Sorts an event by who may take it first: the key observer, then an open menu, then the form
// whose window it names. Quit belongs to no window and is dealt with before any of them.
void Desktop::Dispatch(const Event& event) {
    if (event.Type == EventType::Quit) {
        FQuitRequested = true;
        return;
    }
    if (KeyConsumed(event)) return;
    if (FMenus.TakeEvent(event)) return;
    // Looked up after the key observer, which may serve the accessibility bus meanwhile.
    TWinControl* form = FormOfWindow(event.Window);
    // Events still queued for a window that is gone are dropped.
    if (!form) return;
    switch (event.Type) {
    case EventType::CloseRequest:
        form->WindowCloseRequested();
        break;
    case EventType::Resized: {
        // Tells FormBoundsChanged that the size comes from the screen and must not be sent back to
        // it.
        const ScopedValue following(FFollowingScreen, true);
        form->WindowResized(event.X, event.Y);
        break;
    }
    case EventType::Moved: {
        const ScopedValue following(FFollowingScreen, true);
        form->WindowMoved(event.X, event.Y);
        break;
    }
    case EventType::FocusGained:
        SetActiveForm(form);
        break;
    case EventType::FocusLost:
        // The loss can arrive after another form has become active, and must not deactivate that
        // one.
        if (FActiveForm == form) SetActiveForm(nullptr);
        break;
    case EventType::Expose:
        // The surface still holds the picture, so it is presented again and no control repaints.
        if (Window* window = WindowOf(form)) AddChanged(*window, window->Surface.Bounds());
        break;
    case EventType::MouseWheel:
        if (form->AcceptsInput()) DispatchWheel(form, event);
        break;
    case EventType::MouseDown:
    case EventType::MouseUp:
    case EventType::MouseMove:
        // A form that refuses input counts as no form at all, which gives the arrow and no control
        // under the pointer.
        TrackPointer(form->AcceptsInput() ? form : nullptr, {event.X, event.Y});
        if (event.Type == EventType::MouseDown && FPointerWatcher) FPointerWatcher->InputStarted();
        if (form->AcceptsInput()) DispatchMouse(form, event);
        break;
    case EventType::MouseLeave:
        // If the pointer has already been reported over another form, the late leave of this one
        // is ignored.
        if (FPointerForm == form) TrackPointer(nullptr, {});
        break;
    case EventType::KeyDown:
        if (FPointerWatcher) FPointerWatcher->InputStarted();
        // Escape ends the drag and goes no further, so it cannot also close a dialog.
        if (FDrag.Active() && event.Key == VK_ESCAPE) {
            FDrag.End(false);
            break;
        }
        if (form->AcceptsInput()) DispatchKeyDown(form, event);
        break;
    case EventType::KeyUp:
        if (form->AcceptsInput()) DispatchKeyUp(form, event);
        break;
    case EventType::Char:
        if (form->AcceptsInput()) DispatchChar(form, event);
        break;
    case EventType::Quit:
        break;
    }
}

// When the observer takes a key press, the characters it produces must go too, or the key would
// still type. The flag set at KeyDown drops Char events until a KeyUp or an untaken KeyDown clears
// it.
bool Desktop::KeyConsumed(const Event& event) {
    switch (event.Type) {
    case EventType::KeyDown:
        FDroppingChars = FKeyObserver && FKeyObserver->KeyObserved(event);
        return FDroppingChars;
    case EventType::KeyUp:
        FDroppingChars = false;
        return FKeyObserver && FKeyObserver->KeyObserved(event);
    case EventType::Char:
        return FDroppingChars;
    default:
        return false;
    }
}

void Desktop::DispatchMouse(TWinControl* form, const Event& event) {
    // The holder may have been hidden or disabled since the last event, so this is settled before
    // the target is chosen.
    EndCaptureIfLost();
    if (FDrag.Active()) {
        DragMouse(form, event);
        return;
    }
    // A capturing control gets the event wherever the pointer is, so its coordinates may be
    // negative or beyond its size.
    TControl* target = FCapture ? FCapture : ControlAt(form, {event.X, event.Y});
    if (!target || !target->EnabledWithParents()) return;
    const TPoint p = target->WindowToClient({event.X, event.Y});
    std::uintptr_t shift = ShiftBitsOf(event) & ~static_cast<std::uintptr_t>(sbDoubleClick);
    // The second press is a double click just for controls with csDoubleClicks; others get an
    // ordinary press. The flag is taken out of the shift state, as the message itself says it.
    const bool dbl = (event.Shift & sbDoubleClick) && target->HasStyle(csDoubleClicks);
    std::uint32_t msg = WM_MOUSEMOVE;
    if (event.Type == EventType::MouseDown) {
        switch (event.Button) {
        case MouseButtonId::Left:
            msg = dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
            break;
        case MouseButtonId::Right:
            msg = dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
            break;
        case MouseButtonId::Middle:
            msg = dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
            break;
        }
    } else if (event.Type == EventType::MouseUp) {
        switch (event.Button) {
        case MouseButtonId::Left:
            msg = WM_LBUTTONUP;
            break;
        case MouseButtonId::Right:
            msg = WM_RBUTTONUP;
            break;
        case MouseButtonId::Middle:
            msg = WM_MBUTTONUP;
            break;
        }
    }
    if (msg != WM_RBUTTONUP) {
        target->Perform(msg, shift, MakeMouseLParam(p.X, p.Y));
        return;
    }
    // After the right button's release the control is asked for its context menu.
    const auto alive = target->AliveFlag();
    target->Perform(msg, shift, MakeMouseLParam(p.X, p.Y));
    const TPoint at = form->ClientToScreen({event.X, event.Y});
    // The handler of the release may have destroyed the control; the flag, fetched before that
    // message, tells. The position is in screen coordinates, unlike that of the mouse messages.
    if (*alive) target->Perform(WM_CONTEXTMENU, 0, PackLParam(at.X, at.Y));
}

// The wheel goes to the focused control and up through its parents, as keys do, then to the
// control under the pointer and up through its parents short of those already offered it,
// until one takes it.
void Desktop::DispatchWheel(TWinControl* form, const Event& event) {
    const TShiftState shift = BitsToShift(ShiftBitsOf(event));
    const TPoint mousePos = form->ClientToScreen({event.X, event.Y});
    TControl* focused = form->ActiveControl() ? form->ActiveControl() : form;
    const auto offeredFirst = [focused](const TControl* control) {
        for (const TControl* c = focused; c; c = c->Parent())
            if (c == control) return true;
        return false;
    };
    // The second pass stops at the first control already asked. With the focus in a memo and the
    // pointer over a list in the same panel, the order is memo, panel, form, then the list alone.
    // Disabled controls are skipped, but their parents are still asked.
    const auto offer = [&](TControl* from, bool second) {
        for (TControl* c = from; c && !(second && offeredFirst(c)); c = c->Parent())
            if (c->EnabledWithParents() &&
                c->MouseWheel(event.Horizontal, shift, event.WheelDelta, mousePos))
                return true;
        return false;
    };
    if (!offer(focused, false)) offer(ControlAt(form, {event.X, event.Y}), true);
}

namespace {
// The active control, or the form if there is none. A disabled target gives null, and the key is
// then dropped and not handed to a parent.
TWinControl* KeyTarget(TWinControl* form) {
    TWinControl* target = form->ActiveControl() ? form->ActiveControl() : form;
    return target->EnabledWithParents() ? target : nullptr;
}
} // namespace

// Offers a key in a fixed order: menu shortcut, the form's dialog handling, the control. The
// context menu, help and close keys are acted on after the control has had its message, and do not
// depend on how it answered.
void Desktop::DispatchKeyDown(TWinControl* form, const Event& event) {
    TWinControl* target = KeyTarget(form);
    if (!target) return;
    const std::uintptr_t key = static_cast<std::uintptr_t>(event.Key);
    const auto shift = static_cast<std::intptr_t>(ShiftBitsOf(event));
    // A menu's shortcut goes before the control: the key is the item's then.
    if (ClickMenuShortCut(target, event.Key, BitsToShift(ShiftBitsOf(event)))) return;
    if (IsDialogKey(event.Key)) {
        const std::intptr_t code = target->Perform(WM_GETDLGCODE, key);
        // Tab is claimed only by DLGC_WANTTAB, so that a control taking all other keys (a
        // memo) still lets Tab move the focus on.
        const bool isTab = event.Key == VK_TAB;
        // IsDialogKey has let through Tab, Enter, Escape and the arrows, so what is none of the
        // first three is an arrow.
        const bool isArrow = !isTab && event.Key != VK_RETURN && event.Key != VK_ESCAPE;
        // A control answering only DLGC_WANTARROWS keeps Left for itself, while Enter is offered
        // to the form.
        const bool wanted =
            isTab ? (code & DLGC_WANTTAB) != 0
                  : (code & DLGC_WANTALLKEYS) || (isArrow && (code & DLGC_WANTARROWS));
        // A nonzero answer means the form used the key; on zero it still reaches the control as an
        // ordinary key.
        if (!wanted && form->Perform(CM_DIALOGKEY, key, shift) != 0) return;
    }
    target->Perform((event.Shift & sbAltKey) ? WM_SYSKEYDOWN : WM_KEYDOWN, key, shift);
    // The menu keys ask the control that has the focus now for its context menu.
    const std::uint32_t modifiers = event.Shift & (sbAltKey | sbCtrlKey | sbShiftKey);
    // The modifiers must match exactly: the menu key with none, F10 with Shift alone. The position
    // (-1,-1) sent below marks a request made by keyboard.
    const bool menuKey = (event.Key == VK_APPS && modifiers == 0) ||
                         (event.Key == platform::VK_F10 && modifiers == sbShiftKey);
    if (menuKey)
        if (TWinControl* focused = KeyTarget(form))
            focused->Perform(WM_CONTEXTMENU, 0, PackLParam(-1, -1));
    // Help for the control that has the focus now (the key's handler may have moved it).
    if (event.Key == VK_F1 && !(event.Shift & (sbAltKey | sbCtrlKey | sbShiftKey)) && FOnHelpKey)
        if (TWinControl* focused = KeyTarget(form)) FOnHelpKey(focused);
    // The system's close keystroke closes the window as its title bar's close command does.
    if (event.Key == platform::VK_F4 && (event.Shift & sbAltKey) &&
        !(event.Shift & (sbCtrlKey | sbShiftKey)))
        form->WindowCloseRequested();
}

// Releases go straight to the target, with no dialog handling, even if the form took the press.
void Desktop::DispatchKeyUp(TWinControl* form, const Event& event) {
    if (TWinControl* target = KeyTarget(form))
        target->Perform((event.Shift & sbAltKey) ? WM_SYSKEYUP : WM_KEYUP,
                        static_cast<std::uintptr_t>(event.Key),
                        static_cast<std::intptr_t>(ShiftBitsOf(event)));
}

void Desktop::DispatchChar(TWinControl* form, const Event& event) {
    TWinControl* target = KeyTarget(form);
    if (!target) return;
    const auto ch = static_cast<std::uintptr_t>(event.Ch);
    const auto shift = static_cast<std::intptr_t>(ShiftBitsOf(event));
    // With Alt held the character can only be a mnemonic. It goes to the form and is not typed,
    // whether or not a control answers to it.
    if (event.Shift & sbAltKey) {
        form->Perform(CM_DIALOGCHAR, ch, shift);
        return;
    }
    // Control characters (Tab, Enter, Backspace...) are no mnemonics.
    if (ch >= 0x20 && ch != 0x7F) {
        // A control that wants characters gets them as text. For others a plain letter is first
        // tried as a mnemonic, and WM_CHAR follows if the form has no use for it.
        const std::intptr_t code = target->Perform(WM_GETDLGCODE, ch);
        if (!(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) &&
            form->Perform(CM_DIALOGCHAR, ch, shift) != 0)
            return;
    }
    target->Perform(WM_CHAR, ch, shift);
}

} // namespace platform
