#pragma once
// TControl, TWinControl, TCustomControl and TGraphicControl: the control hierarchy.
//
// Every control draws on the surface of its top-level window, through a canvas whose origin is
// the control's client origin and whose clip is the control's visible part. A top-level control
// (a form) owns a window of the screen; children are regions of it, painted parent first and
// then in creation order.
//
// Top-level windows, the paint cycle, input routing, focus and capture are run by
// platform::Desktop (Desktop.h), which also shows how tests drive controls.
#include "platform/controls/Accessible.h"
#include "platform/controls/Component.h"
#include "platform/controls/Cursors.h"
#include "platform/controls/Messages.h"
#include "platform/controls/Registry.h"
#include "platform/controls/ScopedValue.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/screen/Screen.h"
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TWinControl;
class TPopupMenu;
namespace platform {
class Desktop;
class DragSession;
} // namespace platform

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TDragMode : std::uint8_t { dmManual, dmAutomatic };
enum TDragState : std::uint8_t { dsDragEnter, dsDragLeave, dsDragMove };

using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
// The wheel: `wheelDelta` in platform::WheelDeltaPerNotch units (positive up, away from the
// user), `mousePos` the pointer on the screen; a handler that takes the wheel sets `handled`.
using TMouseWheelEvent = std::function<void(TObject* sender, TShiftState shift, int wheelDelta,
                                            TPoint mousePos, bool& handled)>;
using TKeyEvent = std::function<void(TObject* sender, std::uint16_t& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char32_t& key)>;
using TDragDropEvent = std::function<void(TObject* sender, TObject* source, int x, int y)>;
using TDragOverEvent = std::function<void(TObject* sender, TObject* source, int x, int y,
                                          TDragState state, bool& accept)>;
using TStartDragEvent = std::function<void(TObject* sender, TObject*& dragObject)>;
using TEndDragEvent = std::function<void(TObject* sender, TObject* target, int x, int y)>;

// Control style flags. A new control has csCaptureMouse, csClickEvents, csDoubleClicks and
// csSetCaption. csOpaque marks a windowless control that covers its whole area when painting.
enum TControlStyleFlag : std::uint8_t {
    csAcceptsControls,
    csCaptureMouse,
    csClickEvents,
    csDoubleClicks,
    csOpaque,
    csSetCaption
};

// The shift state as the key and mouse messages carry it (in WParam, or in LParam for
// CM_DIALOGKEY and CM_DIALOGCHAR).
inline std::uintptr_t ShiftToBits(TShiftState s) {
    return s.Bits;
}
inline TShiftState BitsToShift(std::uintptr_t bits) {
    TShiftState s;
    s.Bits = static_cast<std::uint8_t>(bits & 0x7F);
    return s;
}
// Two signed 32-bit numbers in one LParam: `low` in the low 32 bits, `high` in the high ones.
inline std::intptr_t PackLParam(int low, int high) {
    return static_cast<std::intptr_t>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) |
        static_cast<std::uint32_t>(low));
}
inline int LowOfLParam(std::intptr_t lParam) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(lParam)));
}
inline int HighOfLParam(std::intptr_t lParam) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(lParam) >> 32));
}
// Mouse positions in LParam: x low, y high.
inline std::intptr_t MakeMouseLParam(int x, int y) {
    return PackLParam(x, y);
}
inline int MouseX(std::intptr_t lParam) {
    return LowOfLParam(lParam);
}
inline int MouseY(std::intptr_t lParam) {
    return HighOfLParam(lParam);
}
// WM_SIZE's LParam: the new width low, the new height high.
inline std::intptr_t MakeSizeLParam(int width, int height) {
    return PackLParam(width, height);
}
inline int SizeWidth(std::intptr_t lParam) {
    return LowOfLParam(lParam);
}
inline int SizeHeight(std::intptr_t lParam) {
    return HighOfLParam(lParam);
}

class TControl : public TComponent, public platform::Accessible {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TControl(TComponent* owner);

  public:
    ~TControl() override;
    // A capture held by this control or one inside it is cancelled while all of it still lives.
    void BeforeDestruction() override;
    const char* ClassName() const override { return "TControl"; }
    static const platform::ClassInfo& StaticClassInfo();

    // Position and size relative to the parent's client area, all set through SetBounds.
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    // Stores the bounds (negative sizes count as 0) and repaints what moved. After a change of
    // width or height of a control that has a window it sends WM_SIZE and then invalidates the
    // whole control; an aligned control's parent realigns, and a resized container aligns its own
    // children. A top-level window follows its control's bounds; a size its window cannot take
    // raises EOutOfResources and leaves the bounds as they were.
    //
    // Any Integer is a valid position or size: the coordinate arithmetic saturates
    // (Geometry.h), so a control far out of sight is merely not seen.
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    virtual TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    // Client coordinates of this control to those of its top-level window, and back.
    TPoint ClientToWindow(TPoint p) const;
    TPoint WindowToClient(TPoint p) const;
    // Client coordinates of this control to desktop coordinates.
    TPoint ClientToScreen(TPoint p) const;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);
    // The top-level control (the form) this control is shown on; itself when top-level.
    TWinControl* TopLevel() const;
    // This control if it is windowed, else null: what a dynamic_cast gives, without its cost
    // on the paths that every drawing and every mouse move take.
    virtual TWinControl* AsWinControl() const { return nullptr; }
    // Whether `ancestor` is this control or one of its parents.
    bool IsWithin(const TControl* ancestor) const;
    // The part of the control that can be seen within all its parents, in the coordinates of
    // its top-level window's surface; empty when the control is not showing.
    TRect VisibleWindowRect() const;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value); // sends CM_ENABLEDCHANGED on a change
    // Enabled together with every parent: only such a control receives input.
    bool EnabledWithParents() const;
    bool Visible() const { return FVisible; }
    void SetVisible(bool value); // sends CM_VISIBLECHANGED on a change
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible with every parent up to a shown top-level window.
    bool Showing() const;
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value); // the parent realigns

    // Colour and font, each following the parent's while ParentColor / ParentFont is set
    // (both are set on a new control; a form clears ParentColor).
    TColor Color() const { return FColor; }
    void SetColor(TColor value); // clears ParentColor
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    TFont& Font() { return FFont; } // a change clears ParentFont
    const TFont& Font() const { return FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);

    // Not published here: controls that show a caption register it themselves:
    //   StringProperty<TButton>("Caption", &TControl::Caption, &TControl::SetCaption, "")
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value); // sends CM_TEXTCHANGED and repaints on a change
    // The hint shows the part of Hint before a '|' (all of it without one); the application's
    // Hint takes the part after it.
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value);
    // While ParentShowHint is set (on a new control), ShowHint is the parent's; writing it
    // clears ParentShowHint.
    bool ShowHint() const;
    void SetShowHint(bool value) {
        FShowHint = value;
        FParentShowHint = false;
    }
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value) { FParentShowHint = value; }
    // The pointer's shape over the control (and while it holds the capture); crDefault shows
    // DefaultCursor, or on a control without a window its parent's Cursor when that is set.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);
    // The shape crDefault shows at a point of the client area: the arrow.
    virtual TCursor DefaultCursor(TPoint /*clientPoint*/) const { return crArrow; }
    // The menu that the right button and the menu keys open over this control (Menus.h);
    // cleared when the menu is freed.
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* value);
    // The menu that opens over this control: its own PopupMenu, else the nearest parent's.
    TPopupMenu* EffectivePopupMenu() const;
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor value) { FDragCursor = value; }
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode value) { FDragMode = value; }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value) { FHelpContext = value; }

    bool HasStyle(TControlStyleFlag f) const { return FControlStyle & (1u << f); }
    void SetStyle(TControlStyleFlag f, bool on);

    // Sends a message to the control at once and returns its result.
    std::intptr_t Perform(std::uint32_t msg, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    // Every message passes here; the default dispatches it to the handler named after it.
    virtual void WndProc(TMessage& message);

    // Marks the whole control for repainting; the paint follows from the message loop. Nothing
    // happens while the control has no window or is not showing.
    virtual void Invalidate();
    // Marks part of the control (client coordinates). A windowed control repaints itself and
    // what lies above it there; a windowless one (unless csOpaque) its parent's area under it.
    void InvalidateRect(const TRect& rect);
    // Paints what is marked in this control's window at once, and shows it.
    void Update();
    void Repaint() {
        Invalidate();
        Update();
    }

    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent value) { FOnClick = std::move(value); }
    const TNotifyEvent& OnDblClick() const { return FOnDblClick; }
    void SetOnDblClick(TNotifyEvent value) { FOnDblClick = std::move(value); }
    const TMouseEvent& OnMouseDown() const { return FOnMouseDown; }
    void SetOnMouseDown(TMouseEvent value) { FOnMouseDown = std::move(value); }
    const TMouseMoveEvent& OnMouseMove() const { return FOnMouseMove; }
    void SetOnMouseMove(TMouseMoveEvent value) { FOnMouseMove = std::move(value); }
    const TMouseEvent& OnMouseUp() const { return FOnMouseUp; }
    void SetOnMouseUp(TMouseEvent value) { FOnMouseUp = std::move(value); }
    const TMouseWheelEvent& OnMouseWheel() const { return FOnMouseWheel; }
    void SetOnMouseWheel(TMouseWheelEvent value) { FOnMouseWheel = std::move(value); }
    const TDragDropEvent& OnDragDrop() const { return FOnDragDrop; }
    void SetOnDragDrop(TDragDropEvent value) { FOnDragDrop = std::move(value); }
    const TDragOverEvent& OnDragOver() const { return FOnDragOver; }
    void SetOnDragOver(TDragOverEvent value) { FOnDragOver = std::move(value); }
    const TStartDragEvent& OnStartDrag() const { return FOnStartDrag; }
    void SetOnStartDrag(TStartDragEvent value) { FOnStartDrag = std::move(value); }
    const TEndDragEvent& OnEndDrag() const { return FOnEndDrag; }
    void SetOnEndDrag(TEndDragEvent value) { FOnEndDrag = std::move(value); }

    // Paints the control on `canvas`, attached for it and clipped to the area being painted,
    // after the platform erased that area with the control's colour (unless it is transparent).
    virtual void PaintControl(TCanvas& canvas);
    // Transparent controls (a label) are not erased: their parent shows through.
    virtual bool Transparent() const { return false; }

    void Loaded() override; // follows the parent's colour and font once loaded
    // A description nests a control inside its parent, which must be a windowed control.
    TComponent* ParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

    // How assistive technologies see the control (Accessible.h). By default: no particular
    // role, named by its Hint or else its Name, its children in creation order, and its
    // place on the desktop.
    platform::AccessibleRole GetAccessibleRole() const override;
    std::string GetAccessibleName() const override;
    platform::AccessibleStates GetAccessibleStates() const override;
    platform::Accessible* GetAccessibleParent() const override; // nullptr at the top
    int GetAccessibleChildCount() const override { return 0; }
    platform::Accessible* GetAccessibleChild(int /*index*/) const override { return nullptr; }
    platform::AccessibleBounds GetAccessibleBounds() const override;

    // The mouse hooks; the defaults raise the published events.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // A wheel turned while this control is offered it (the focused control and its parents
    // first, then the control under the pointer and its parents); true when the control took it,
    // which ends the offer. The default raises OnMouseWheel for the vertical wheel; the
    // horizontal one has no event and is taken only by an override.
    virtual bool MouseWheel(bool horizontal, TShiftState shift, int wheelDelta, TPoint mousePos);
    virtual void Click();
    virtual void DblClick();

    // --- Drag and drop within the program ---
    // Begins a drag with this control as its source: at once when `immediate`, else once the
    // pointer has moved more than `threshold` pixels (negative: DefaultDragThreshold, 5) across
    // or down from where it is now. With DragMode dmAutomatic a left press begins one itself.
    void BeginDrag(bool immediate, int threshold = -1);
    // Ends this control's drag: on the target under the pointer when `drop` and it accepts,
    // else with no target.
    void EndDrag(bool drop);
    // Whether a drag begun by this control is under way (also while it waits to start).
    bool Dragging() const;
    // The drag's hooks; the defaults raise the events. DragOver accepts only where an
    // OnDragOver handler is assigned (it comes in with Accept true and may refuse).
    virtual void DoStartDrag(TObject*& dragObject);
    virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
    virtual void DragDrop(TObject* source, int x, int y);
    virtual void DoEndDrag(TObject* target, int x, int y);

  protected:
    // Message handlers named after their messages; each override calls the inherited one first.
    virtual void WMSize(TMessage& message);
    virtual void WMCancelMode(TMessage& message);
    virtual void CMEnabledNotify(TMessage& message);
    virtual void CMVisibleChanged(TMessage& message);
    virtual void CMColorChanged(TMessage& message);
    virtual void CMFontChanged(TMessage& message);
    virtual void CMTextChanged(TMessage& message);
    virtual void CMParentColorChanged(TMessage& message);
    virtual void CMParentFontChanged(TMessage& message);
    virtual void CMDialogKey(TMessage& message);
    virtual void CMDialogChar(TMessage& message);
    // Opens the effective PopupMenu when its AutoPopup is set: at the pointer, or at the
    // client origin when asked for from the keyboard. The message is sent after the right
    // button's release (WMMouse) and for Shift+F10 or the Menu key on the focused control.
    virtual void WMContextMenu(TMessage& message);
    void Notification(TComponent* component, TOperation operation) override;
    // The mouse messages: call the hooks with client coordinates and the shift state. A left
    // press captures the mouse (csCaptureMouse), the left release ends the capture and, over the
    // control that had the press, clicks (csClickEvents). The second press of a double click is
    // a MouseDown with ssDouble, followed by DblClick.
    virtual void WMMouse(TMessage& message);

    // Attaches `canvas` to this control's part of its window surface, clipped to what can be
    // seen, reporting its drawing so that it is shown; without a window, to nothing at all.
    void AttachToWindow(TCanvas& canvas) const;
    // Repaints the parent's area under `rect` (this control's client coordinates).
    void InvalidateParentArea(const TRect& rect);
    // The same with `rect` in the coordinates of the top-level window.
    void InvalidateParentWindowArea(const TRect& windowRect);
    // Repaints the parent where the control was (`oldBounds`) and no longer is.
    void UncoverParentArea(const TRect& oldBounds);

    std::uint32_t FControlStyle = 0;

  private:
    TNotifyEvent FOnClick;
    TNotifyEvent FOnDblClick;
    TMouseEvent FOnMouseDown;
    TMouseMoveEvent FOnMouseMove;
    TMouseEvent FOnMouseUp;
    TMouseWheelEvent FOnMouseWheel;
    TDragDropEvent FOnDragDrop;
    TDragOverEvent FOnDragOver;
    TStartDragEvent FOnStartDrag;
    TEndDragEvent FOnEndDrag;
    friend class TWinControl;
    friend class ControlCanvas;         // attaches a self-painting control's canvas to its window
    friend class platform::DragSession; // takes and gives back the press of a drag
    void FontChanged();
    void ParentChangedNotify(); // brings colour and font into line with the parent
    bool FClicked = false;
    bool FGivingBackPress = false; // an automatic drag's press comes back as an ordinary one
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TWinControl* FParent = nullptr;
    bool FEnabled = true;
    bool FVisible = true;
    TAlign FAlign = alNone;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
    TFont FFont;
    bool FParentFont = true;
    bool FChangingFontFromParent = false;
    std::string FCaption;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    TPopupMenu* FPopupMenu = nullptr;
    TCursor FDragCursor = crDrag;
    TDragMode FDragMode = dmManual;
    int FHelpContext = 0;
};

// A control with a window: it can hold children, take the keyboard focus and receive keys.
class TWinControl : public TControl {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TWinControl(TComponent* owner);

  public:
    ~TWinControl() override;
    const char* ClassName() const override { return "TWinControl"; }
    static const platform::ClassInfo& StaticClassInfo();
    TWinControl* AsWinControl() const override { return const_cast<TWinControl*>(this); }

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(index); }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value) { FTabStop = value; }
    // Position among the parent's windowed children by tab order; -1 without a parent. Writing
    // moves the control there (out of range: last); without a parent the value is kept until
    // the control is placed.
    int TabOrder() const;
    void SetTabOrder(int value);
    // This control's windowed children in tab order.
    std::vector<TWinControl*> TabList() const { return FTabList; }

    // The 3-D look: follows the parent's while ParentCtl3D is set; writing Ctl3D clears it.
    // Each actual change sends CM_CTL3DCHANGED.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool value);

    // Whether this control's window exists (its top-level window has been created).
    bool HandleAllocated() const;
    // Visible and enabled with every parent, on a top-level window that exists and is shown.
    virtual bool CanFocus() const;
    // Makes this the focused control of its form and gives its window the keyboard focus.
    // Raises EInvalidOperation "Cannot focus a disabled or invisible window" when it cannot.
    virtual void SetFocus();
    // Whether this control's window has the keyboard focus now: it is its form's focused control
    // and the form's window is the active window.
    bool Focused() const;
    // A panel inside a form, a frame at the top; focusable when a tab stop.
    platform::AccessibleRole GetAccessibleRole() const override;
    platform::AccessibleStates GetAccessibleStates() const override;
    int GetAccessibleChildCount() const override { return ControlCount(); }
    platform::Accessible* GetAccessibleChild(int index) const override;
    bool FocusForAccess() override;
    // Moves the focus to the next (or previous) control after `current` that can take it (and
    // is a tab stop when checkTabStop), over all descendants depth-first in tab order, wrapping.
    // `current` may be nullptr: then the first (or last) such control.
    void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
    // The candidate SelectNext would choose, or nullptr.
    TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop) const;
    // Lays out the children by their Align: alTop, alBottom, alLeft, alRight, alClient in that
    // order of kinds, each kind in creation order, within AlignRect.
    virtual void AlignControls();
    // The area aligned children share: the client area less what the control draws around
    // it (a panel's bevels and border).
    virtual TRect AlignRect() const { return ClientRect(); }

    // --- Top-level controls (no parent): the window, its focus and the screen's requests. ---
    // Creates the screen window (the caption, place and frame of `options`; the client size is
    // taken from ClientRect), sends WM_SIZE to every windowed control in it, paints it all, and
    // shows it when Visible. Raises EInvalidOperation on a control with a parent.
    void CreateWindowHandle(platform::WindowOptions options = {});
    // Destroys the screen window; the control keeps existing.
    void DestroyWindowHandle();
    platform::WindowId WindowHandle() const { return FWindowId; }
    // The window's pixels (its client area); nullptr without a window.
    platform::Surface* WindowSurface() const;
    // The form's focused control (nullptr: the form itself). Changing it runs DoExit on the old
    // and DoEnter on the new control; SetFocus is the checked way to do it.
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* control);
    // The screen's requests for this window, passed on by the desktop. The defaults: close
    // hides, a resize gives the control the new client size, a move stores the new place.
    virtual void WindowCloseRequested() { Hide(); }
    virtual void WindowResized(int clientWidth, int clientHeight);
    virtual void WindowMoved(int left, int top);
    // Whether input reaches this top-level window: it is enabled and nothing (a modal form)
    // has taken the window's input away for a while.
    virtual bool AcceptsInput() const { return Enabled(); }
    // The window became (or stopped being) the active window.
    virtual void WindowActivated(bool /*active*/) {}
    // Where the client area's top-left lies on the desktop (a top-level control).
    virtual TPoint ClientOriginOnScreen() const { return {Left(), Top()}; }
    // A top-level window that previews keys (a form's KeyPreview) sees each key message of its
    // controls before they do; a key it sets to 0 goes no further.
    virtual bool PreviewsKeys() const { return false; }

    const TKeyEvent& OnKeyDown() const { return FOnKeyDown; }
    void SetOnKeyDown(TKeyEvent value) { FOnKeyDown = std::move(value); }
    const TKeyEvent& OnKeyUp() const { return FOnKeyUp; }
    void SetOnKeyUp(TKeyEvent value) { FOnKeyUp = std::move(value); }
    const TKeyPressEvent& OnKeyPress() const { return FOnKeyPress; }
    void SetOnKeyPress(TKeyPressEvent value) { FOnKeyPress = std::move(value); }
    const TNotifyEvent& OnEnter() const { return FOnEnter; }
    void SetOnEnter(TNotifyEvent value) { FOnEnter = std::move(value); }
    const TNotifyEvent& OnExit() const { return FOnExit; }
    void SetOnExit(TNotifyEvent value) { FOnExit = std::move(value); }

    void Loaded() override; // brings Ctl3D into line with the parent once loaded

    // Key and focus hooks; the defaults raise the published events. WM_KEYDOWN, WM_KEYUP and
    // CM_DIALOGKEY carry the key in WParam and the shift bits in LParam; WM_CHAR and
    // CM_DIALOGCHAR the character in WParam (and the shift bits in LParam).
    virtual void KeyDown(std::uint16_t& key, TShiftState shift);
    virtual void KeyUp(std::uint16_t& key, TShiftState shift);
    virtual void KeyPress(char32_t& key);
    virtual void DoEnter();
    virtual void DoExit();

  protected:
    void WndProc(TMessage& message) override;
    virtual void WMGetDlgCode(TMessage& message);
    virtual void WMKeyDown(TMessage& message);
    virtual void WMKeyUp(TMessage& message);
    virtual void WMChar(TMessage& message);
    // The form that previews this control's keys, if any.
    TWinControl* KeyPreviewer();
    virtual void WMSetFocus(TMessage& message);
    virtual void WMKillFocus(TMessage& message);
    virtual void CMCtl3DNotify(TMessage& message);
    virtual void CMParentCtl3DChanged(TMessage& message);
    void CMEnabledNotify(TMessage& message) override;
    void CMDialogKey(TMessage& message) override;
    void CMDialogChar(TMessage& message) override;

    void CMVisibleChanged(TMessage& message) override;
    // Pass the change on to the children that follow this control's colour or font.
    void CMColorChanged(TMessage& message) override;
    void CMFontChanged(TMessage& message) override;
    // Sends `msg` to every child, in creation order.
    void NotifyControls(std::uint32_t msg, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

  private:
    TKeyEvent FOnKeyDown;
    TKeyEvent FOnKeyUp;
    TKeyPressEvent FOnKeyPress;
    TNotifyEvent FOnEnter;
    TNotifyEvent FOnExit;
    friend class TControl;
    friend class platform::Desktop;
    // Takes the form's focus away when it lies on this control or inside it.
    void RemoveFocusFromWithin();
    void TabOrderList(std::vector<TWinControl*>& list) const;
    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;
    int FPendingTabOrder = -1;
    bool FTabStop = false;
    bool FCtl3D = false;
    bool FParentCtl3D = true;
    bool FAligning = false;
    platform::WindowId FWindowId = 0;
    TWinControl* FActiveControl = nullptr;
};

// The canvas of a control that paints itself: during Paint attached to the area being painted;
// at other times attached to the control's part of its window, so that drawing shows promptly
// (at the end of the current message dispatch at the latest). Without a window drawing goes
// nowhere. Pen, brush and CopyMode persist from one use to the next.
class ControlCanvas {
  public:
    ControlCanvas() = default;
    ~ControlCanvas() { FCanvas.OnChange = nullptr; }
    ControlCanvas(const ControlCanvas&) = delete;
    ControlCanvas& operator=(const ControlCanvas&) = delete;

    TCanvas& Of(const TControl& control) {
        if (!FPainting) control.AttachToWindow(FCanvas);
        return FCanvas;
    }
    // Runs `paint` with the canvas on the area that the paint cycle prepared in `area`. The
    // cycle presents the whole painted area afterwards, so the drawing done inside it reports
    // no changes of its own.
    template <class PaintFn> void PaintOn(const TCanvas& area, PaintFn paint) {
        FCanvas.Attach(area.Target(), area.Origin(), area.ClipRect());
        FCanvas.OnChange = nullptr;
        const platform::ScopedValue painting(FPainting, true);
        paint();
    }

  private:
    TCanvas FCanvas;
    bool FPainting = false;
};

// What every control that paints itself in Paint has, windowed or not: its Canvas, and the
// paint cycle's call that runs Paint on it.
template <class Base> class SelfPainting : public Base {
  public:
    // See ControlCanvas.
    TCanvas& Canvas() { return FCanvas.Of(*this); }

  protected:
    using Base::Base;
    virtual void Paint() {}
    void PaintControl(TCanvas& canvas) override {
        FCanvas.PaintOn(canvas, [this] { Paint(); });
    }

  private:
    ControlCanvas FCanvas;
};

// A windowed control that paints itself on its Canvas in Paint.
class TCustomControl : public SelfPainting<TWinControl> {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TCustomControl(TComponent* owner);

  public:
    const char* ClassName() const override { return "TCustomControl"; }
    static const platform::ClassInfo& StaticClassInfo();
};

// A control without a window, painted on its parent's surface (labels, images).
class TGraphicControl : public SelfPainting<TControl> {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TGraphicControl(TComponent* owner);

  public:
    const char* ClassName() const override { return "TGraphicControl"; }
    static const platform::ClassInfo& StaticClassInfo();
};
