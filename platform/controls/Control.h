#pragma once
// TControl, TWinControl, TCustomControl and TGraphicControl: the control hierarchy.
//
// Every control draws on the surface of its top-level window, through a canvas whose origin is
// the control's client origin and whose clip is the control's visible part. A top-level control
// (a form) owns a window of the screen; children are regions of it, painted parent first and
// then in creation order.
#include "platform/controls/Component.h"
#include "platform/controls/Messages.h"
#include "platform/controls/Registry.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TWinControl;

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

// Control style flags.
enum TControlStyleFlag : std::uint8_t {
    csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque, csSetCaption
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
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
    // Stores the bounds; after a change of width or height of a control that has a window it
    // sends WM_SIZE and then repaints the whole control; the parent realigns its children.
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
    virtual TRect ClientRect() const { return {0, 0, width_, height_}; }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    // Client coordinates of this control to those of its top-level window, and back.
    TPoint ClientToWindow(TPoint p) const;
    TPoint WindowToClient(TPoint p) const;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    // The top-level control (the form) this control is shown on; itself when top-level.
    TWinControl* TopLevel() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);   // sends CM_ENABLEDCHANGED on a change
    bool Visible() const { return visible_; }
    void SetVisible(bool v);   // sends CM_VISIBLECHANGED on a change
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible with every parent up to a shown top-level window.
    bool Showing() const;
    TAlign Align() const { return align_; }
    void SetAlign(TAlign v);

    // Colour and font, each following the parent's while ParentColor / ParentFont is set.
    TColor Color() const { return color_; }
    void SetColor(TColor v);   // clears ParentColor
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool v);
    TFont& Font() { return font_; } // a change clears ParentFont
    const TFont& Font() const { return font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool v);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v); // sends CM_TEXTCHANGED and repaints on a change
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& v) { hint_ = v; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v) { showHint_ = v; parentShowHint_ = false; }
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

    // Marks the whole control for repainting; the paint follows from the message loop.
    virtual void Invalidate();
    // Paints what is marked at once.
    void Update();
    void Repaint() { Invalidate(); Update(); }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TStartDragEvent OnStartDrag;
    TEndDragEvent OnEndDrag;

    // Paints the control on `canvas`, attached for it and clipped to the area being painted,
    // after the platform erased that area with the control's colour (unless it is transparent).
    virtual void PaintControl(TCanvas& canvas);
    // Transparent controls (a label) are not erased: their parent shows through.
    virtual bool Transparent() const { return false; }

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
    // The mouse messages: call the hooks with client coordinates and the shift state.
    virtual void WMMouse(TMessage& message);

    std::uint32_t controlStyle_ = 0;

private:
    friend class TWinControl;
    void FontChanged();
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TWinControl* parent_ = nullptr;
    bool enabled_ = true;
    bool visible_ = true;
    TAlign align_ = alNone;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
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
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    const char* ClassName() const override { return "TWinControl"; }
    static const platform::ClassInfo& StaticClassInfo();

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(index); }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v) { tabStop_ = v; }
    int TabOrder() const; // position among the parent's windowed children by tab order
    void SetTabOrder(int v);
    // The parent's windowed children sorted by TabOrder.
    std::vector<TWinControl*> TabList() const;

    // The 3-D look: follows the parent's while ParentCtl3D is set; writing Ctl3D clears it.
    // Each actual change sends CM_CTL3DCHANGED.
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool v);
    bool ParentCtl3D() const { return parentCtl3D_; }
    void SetParentCtl3D(bool v);

    // Whether this control's window exists (its top-level window has been created).
    bool HandleAllocated() const;
    // Visible and enabled, with every parent.
    virtual bool CanFocus() const;
    // Makes this the focused control of its form and gives its window the keyboard focus.
    // Raises EInvalidOperation "Cannot focus a disabled or invisible window" when it cannot.
    virtual void SetFocus();
    // Whether this control's window has the keyboard focus now.
    bool Focused() const;
    // Moves the focus to the next (or previous) tab stop after `current` among the children.
    void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
    // Lays out the children by their Align, in creation order.
    virtual void AlignControls();

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    void Loaded() override; // brings Ctl3D into line with the parent once loaded

    // Key and focus hooks; the defaults raise the published events.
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

private:
    friend class TControl;
    std::vector<TControl*> controls_;
    bool tabStop_ = false;
    bool ctl3D_ = false;
    bool parentCtl3D_ = true;
};

// A windowed control that paints itself on its Canvas in Paint.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;
    const char* ClassName() const override { return "TCustomControl"; }

    // The control's canvas: during Paint attached to the area being painted; at other times
    // attached to the control's part of its window, so that drawing shows promptly.
    TCanvas& Canvas();

protected:
    virtual void Paint() {}
    void PaintControl(TCanvas& canvas) override;

private:
    TCanvas canvas_;
    bool painting_ = false;
};

// A control without a window, painted on its parent's surface (labels, images).
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    const char* ClassName() const override { return "TGraphicControl"; }
    TCanvas& Canvas() { return canvas_; }

protected:
    virtual void Paint() {}
    void PaintControl(TCanvas& canvas) override;

private:
    TCanvas canvas_;
};
