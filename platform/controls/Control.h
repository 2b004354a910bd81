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
namespace platform {
class Desktop;
}

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TDragMode : std::uint8_t { dmManual, dmAutomatic };
enum TDragState : std::uint8_t { dsDragEnter, dsDragLeave, dsDragMove };
using TCursor = std::int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crDrag = -12;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TStartDragEvent = std::function<void(TObject* Sender, TObject*& DragObject)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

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
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    // Stores the bounds (negative sizes count as 0) and repaints what moved. After a change of
    // width or height of a control that has a window it sends WM_SIZE and then invalidates the
    // whole control; an aligned control's parent realigns, and a resized container aligns its own
    // children. A top-level window follows its control's bounds; a size its window cannot take
    // raises EOutOfResources and leaves the bounds as they were.
    //
    // Any Integer is a valid position or size: the coordinate arithmetic saturates
    // (Geometry.h), so a control far out of sight is merely not seen.
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    virtual TRect ClientRect() const { return {0, 0, width_, height_}; }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    // Client coordinates of this control to those of its top-level window, and back.
    TPoint ClientToWindow(TPoint p) const;
    TPoint WindowToClient(TPoint p) const;
    // Client coordinates of this control to desktop coordinates.
    TPoint ClientToScreen(TPoint p) const;

    TWinControl* Parent() const { return parent_; }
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

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v); // sends CM_ENABLEDCHANGED on a change
    // Enabled together with every parent: only such a control receives input.
    bool EnabledWithParents() const;
    bool Visible() const { return visible_; }
    void SetVisible(bool v); // sends CM_VISIBLECHANGED on a change
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible with every parent up to a shown top-level window.
    bool Showing() const;
    TAlign Align() const { return align_; }
    void SetAlign(TAlign v); // the parent realigns

    // Colour and font, each following the parent's while ParentColor / ParentFont is set
    // (both are set on a new control; a form clears ParentColor).
    TColor Color() const { return color_; }
    void SetColor(TColor v); // clears ParentColor
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool v);
    TFont& Font() { return font_; } // a change clears ParentFont
    const TFont& Font() const { return font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool v);

    // Not published here: controls that show a caption register it themselves:
    //   StringProperty<TButton>("Caption", &TControl::Caption, &TControl::SetCaption, "")
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v); // sends CM_TEXTCHANGED and repaints on a change
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& v);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v) {
        showHint_ = v;
        parentShowHint_ = false;
    }
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool v) { parentShowHint_ = v; }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor v) { cursor_ = v; }
    TComponent* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TComponent* v) { popupMenu_ = v; }
    TCursor DragCursor() const { return dragCursor_; }
    void SetDragCursor(TCursor v) { dragCursor_ = v; }
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode v) { dragMode_ = v; }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int v) { helpContext_ = v; }

    bool HasStyle(TControlStyleFlag f) const { return controlStyle_ & (1u << f); }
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
    void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }
    const TNotifyEvent& OnDblClick() const { return FOnDblClick; }
    void SetOnDblClick(TNotifyEvent Value) { FOnDblClick = std::move(Value); }
    const TMouseEvent& OnMouseDown() const { return FOnMouseDown; }
    void SetOnMouseDown(TMouseEvent Value) { FOnMouseDown = std::move(Value); }
    const TMouseMoveEvent& OnMouseMove() const { return FOnMouseMove; }
    void SetOnMouseMove(TMouseMoveEvent Value) { FOnMouseMove = std::move(Value); }
    const TMouseEvent& OnMouseUp() const { return FOnMouseUp; }
    void SetOnMouseUp(TMouseEvent Value) { FOnMouseUp = std::move(Value); }
    const TDragDropEvent& OnDragDrop() const { return FOnDragDrop; }
    void SetOnDragDrop(TDragDropEvent Value) { FOnDragDrop = std::move(Value); }
    const TDragOverEvent& OnDragOver() const { return FOnDragOver; }
    void SetOnDragOver(TDragOverEvent Value) { FOnDragOver = std::move(Value); }
    const TStartDragEvent& OnStartDrag() const { return FOnStartDrag; }
    void SetOnStartDrag(TStartDragEvent Value) { FOnStartDrag = std::move(Value); }
    const TEndDragEvent& OnEndDrag() const { return FOnEndDrag; }
    void SetOnEndDrag(TEndDragEvent Value) { FOnEndDrag = std::move(Value); }

    // Paints the control on `canvas`, attached for it and clipped to the area being painted,
    // after the platform erased that area with the control's colour (unless it is transparent).
    virtual void PaintControl(TCanvas& canvas);
    // Transparent controls (a label) are not erased: their parent shows through.
    virtual bool Transparent() const { return false; }

    void Loaded() override; // follows the parent's colour and font once loaded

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
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void Click();
    virtual void DblClick();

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

    std::uint32_t controlStyle_ = 0;

  private:
    TNotifyEvent FOnClick;
    TNotifyEvent FOnDblClick;
    TMouseEvent FOnMouseDown;
    TMouseMoveEvent FOnMouseMove;
    TMouseEvent FOnMouseUp;
    TDragDropEvent FOnDragDrop;
    TDragOverEvent FOnDragOver;
    TStartDragEvent FOnStartDrag;
    TEndDragEvent FOnEndDrag;
    friend class TWinControl;
    friend class ControlCanvas; // attaches a self-painting control's canvas to its window
    void FontChanged();
    void ParentChangedNotify(); // brings colour and font into line with the parent
    bool clicked_ = false;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TWinControl* parent_ = nullptr;
    bool enabled_ = true;
    bool visible_ = true;
    TAlign align_ = alNone;
    TColor color_ = clBtnFace;
    bool parentColor_ = true;
    TFont font_;
    bool parentFont_ = true;
    bool changingFontFromParent_ = false;
    std::string caption_;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TCursor cursor_ = crDefault;
    TComponent* popupMenu_ = nullptr;
    TCursor dragCursor_ = crDrag;
    TDragMode dragMode_ = dmManual;
    int helpContext_ = 0;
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

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(index); }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v) { tabStop_ = v; }
    // Position among the parent's windowed children by tab order; -1 without a parent. Writing
    // moves the control there (out of range: last); without a parent the value is kept until
    // the control is placed.
    int TabOrder() const;
    void SetTabOrder(int v);
    // This control's windowed children in tab order.
    std::vector<TWinControl*> TabList() const { return tabList_; }

    // The 3-D look: follows the parent's while ParentCtl3D is set; writing Ctl3D clears it.
    // Each actual change sends CM_CTL3DCHANGED.
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool v);
    bool ParentCtl3D() const { return parentCtl3D_; }
    void SetParentCtl3D(bool v);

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
    // order of kinds, each kind in creation order, within the client area.
    virtual void AlignControls();

    // --- Top-level controls (no parent): the window, its focus and the screen's requests. ---
    // Creates the screen window (the caption, place and frame of `options`; the client size is
    // taken from ClientRect), sends WM_SIZE to every windowed control in it, paints it all, and
    // shows it when Visible. Raises EInvalidOperation on a control with a parent.
    void CreateWindowHandle(platform::WindowOptions options = {});
    // Destroys the screen window; the control keeps existing.
    void DestroyWindowHandle();
    platform::WindowId WindowHandle() const { return windowId_; }
    // The window's pixels (its client area); nullptr without a window.
    platform::Surface* WindowSurface() const;
    // The form's focused control (nullptr: the form itself). Changing it runs DoExit on the old
    // and DoEnter on the new control; SetFocus is the checked way to do it.
    TWinControl* ActiveControl() const { return activeControl_; }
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

    const TKeyEvent& OnKeyDown() const { return FOnKeyDown; }
    void SetOnKeyDown(TKeyEvent Value) { FOnKeyDown = std::move(Value); }
    const TKeyEvent& OnKeyUp() const { return FOnKeyUp; }
    void SetOnKeyUp(TKeyEvent Value) { FOnKeyUp = std::move(Value); }
    const TKeyPressEvent& OnKeyPress() const { return FOnKeyPress; }
    void SetOnKeyPress(TKeyPressEvent Value) { FOnKeyPress = std::move(Value); }
    const TNotifyEvent& OnEnter() const { return FOnEnter; }
    void SetOnEnter(TNotifyEvent Value) { FOnEnter = std::move(Value); }
    const TNotifyEvent& OnExit() const { return FOnExit; }
    void SetOnExit(TNotifyEvent Value) { FOnExit = std::move(Value); }

    void Loaded() override; // brings Ctl3D into line with the parent once loaded

    // Key and focus hooks; the defaults raise the published events. WM_KEYDOWN, WM_KEYUP and
    // CM_DIALOGKEY carry the key in WParam and the shift bits in LParam; WM_CHAR and
    // CM_DIALOGCHAR the character in WParam (and the shift bits in LParam).
    virtual void KeyDown(std::uint16_t& Key, TShiftState Shift);
    virtual void KeyUp(std::uint16_t& Key, TShiftState Shift);
    virtual void KeyPress(char32_t& Key);
    virtual void DoEnter();
    virtual void DoExit();

  protected:
    void WndProc(TMessage& message) override;
    virtual void WMGetDlgCode(TMessage& message);
    virtual void WMKeyDown(TMessage& message);
    virtual void WMKeyUp(TMessage& message);
    virtual void WMChar(TMessage& message);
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
    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    int pendingTabOrder_ = -1;
    bool tabStop_ = false;
    bool ctl3D_ = false;
    bool parentCtl3D_ = true;
    bool aligning_ = false;
    platform::WindowId windowId_ = 0;
    TWinControl* activeControl_ = nullptr;
};

// The canvas of a control that paints itself: during Paint attached to the area being painted;
// at other times attached to the control's part of its window, so that drawing shows promptly
// (at the end of the current message dispatch at the latest). Without a window drawing goes
// nowhere. Pen, brush and CopyMode persist from one use to the next.
class ControlCanvas {
  public:
    ControlCanvas() = default;
    ~ControlCanvas() { canvas_.OnChange = nullptr; }
    ControlCanvas(const ControlCanvas&) = delete;
    ControlCanvas& operator=(const ControlCanvas&) = delete;

    TCanvas& Of(const TControl& control) {
        if (!painting_) control.AttachToWindow(canvas_);
        return canvas_;
    }
    // Runs `paint` with the canvas on the area that the paint cycle prepared in `area`. The
    // cycle presents the whole painted area afterwards, so the drawing done inside it reports
    // no changes of its own.
    template <class PaintFn> void PaintOn(const TCanvas& area, PaintFn paint) {
        canvas_.Attach(area.Target(), area.Origin(), area.ClipRect());
        canvas_.OnChange = nullptr;
        const platform::ScopedValue painting(painting_, true);
        paint();
    }

  private:
    TCanvas canvas_;
    bool painting_ = false;
};

// A windowed control that paints itself on its Canvas in Paint.
class TCustomControl : public TWinControl {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TCustomControl(TComponent* owner);

  public:
    const char* ClassName() const override { return "TCustomControl"; }
    static const platform::ClassInfo& StaticClassInfo();

    // See ControlCanvas.
    TCanvas& Canvas() { return canvas_.Of(*this); }

  protected:
    virtual void Paint() {}
    void PaintControl(TCanvas& canvas) override {
        canvas_.PaintOn(canvas, [this] { Paint(); });
    }

  private:
    ControlCanvas canvas_;
};

// A control without a window, painted on its parent's surface (labels, images).
class TGraphicControl : public TControl {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TGraphicControl(TComponent* owner);

  public:
    const char* ClassName() const override { return "TGraphicControl"; }
    // As TCustomControl::Canvas, on the parent's surface.
    TCanvas& Canvas() { return canvas_.Of(*this); }

  protected:
    virtual void Paint() {}
    void PaintControl(TCanvas& canvas) override {
        canvas_.PaintOn(canvas, [this] { Paint(); });
    }

  private:
    ControlCanvas canvas_;
};
