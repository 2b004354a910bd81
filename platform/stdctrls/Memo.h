#pragma once
// TMemo: a multi-line text box with the window colour and a sunken border. Text wraps at the
// width of the text area when WordWrap is set and there is no horizontal scroll bar; otherwise
// a row is as long as its line and the rows scroll sideways. Moving the caret or typing scrolls
// the rows to keep the caret in view: up and down by whole rows, sideways by a quarter of the
// text area at a time. ScrollBars puts scroll bars inside the border (ControlScrollBar.h),
// which scroll the view without moving the caret; the mouse wheel scrolls WheelRows rows a
// notch. The caret is a one-pixel line shown while the memo has the focus. The mouse and Shift
// with the arrow, Home and End keys select; Ctrl+A selects all, Ctrl+C copies to the screen's
// clipboard. Unless ReadOnly, typing, Backspace, Delete, Enter, Ctrl+X and Ctrl+V edit. It wants
// Enter and Escape for itself, so neither reaches the form's default or cancel button.
#include "platform/controls/Control.h"
#include "platform/controls/WheelNotches.h"
#include "platform/stdctrls/ControlScrollBar.h"
#include "platform/stdctrls/MemoText.h"
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TCustomControl, private platform::ScrollHost {
  public:
    // The published defaults, written once: the fields and the constructor start from them and
    // the registry publishes them, so a form description leaves out what still has them.
    struct Defaults {
        static constexpr bool ReadOnly = false;
        static constexpr bool WordWrap = true;
        static constexpr bool HideSelection = true;
        static constexpr TScrollStyle ScrollBars = ssNone;
        static constexpr bool TabStop = true;
        static constexpr TColor Color = clWindow;
        static constexpr int Width = 185;
        static constexpr int Height = 89;
    };

  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TMemo(TComponent* owner);

  public:
    const char* ClassName() const override { return "TMemo"; }
    static const platform::ClassInfo& StaticClassInfo();

    std::vector<std::string> Lines() const { return FText.Lines(); }
    void SetLines(const std::vector<std::string>& lines);
    // All lines, joined by "\n".
    const std::string& Text() const { return FText.Text(); }
    void SetText(const std::string& text);

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    // The most characters the user may type or paste (0: no limit); text the program sets is
    // not cut.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value) { FMaxLength = std::max(value, 0); }
    // As set; the rows wrap only while there is no horizontal scroll bar as well.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    // Show the selection only while focused.
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);

    // The selection in bytes of Text; the caret is at its end when made by moving forward.
    std::size_t SelStart() const { return FText.SelStart(); }
    std::size_t SelLength() const { return FText.SelEnd() - FText.SelStart(); }
    std::string SelText() const { return FText.SelectedText(); }
    std::size_t CaretPos() const { return FText.Caret(); }
    // Puts the caret at `start` and selects `length` bytes after it.
    void Select(std::size_t start, std::size_t length);
    void SelectAll();
    void CopyToClipboard() const;
    void CutToClipboard();     // not when ReadOnly
    void PasteFromClipboard(); // not when ReadOnly

    // Where the caret for a client point would go (the nearest character boundary).
    std::size_t PositionAt(int x, int y);
    // The client rectangle of the caret at `pos` (one pixel wide, a row high).
    TRect CaretRect(std::size_t pos);
    // The text area: inside the border, less the scroll bars.
    TRect InnerRect() const;
    // The first row shown, and the pixels of the rows scrolled out of view on the left.
    std::size_t TopRow() const { return FTopRow; }
    int ScrollX() const { return FScrollX; }
    // Where a scroll bar stands (empty without it), and the bar.
    TRect ScrollBarRect(platform::ScrollAxis axis) const override;
    platform::ControlScrollBar& ScrollBar(platform::ScrollAxis axis);
    // The rows a notch of the mouse wheel scrolls.
    static constexpr int WheelRows = 3;
    // The I-beam inside the border, the arrow over it.
    TCursor DefaultCursor(TPoint clientPoint) const override {
        return InnerRect().Contains(clientPoint.X, clientPoint.Y) ? crIBeam : crArrow;
    }

    // Raised after every change of the text by the user.
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent value) { FOnChange = std::move(value); }

    // A multi-line text whose content can be read, and changed unless ReadOnly.
    platform::AccessibleRole GetAccessibleRole() const override {
        return platform::AccessibleRole::Text;
    }
    platform::AccessibleStates GetAccessibleStates() const override;
    std::optional<std::string> GetAccessibleText() const override { return Text(); }

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(std::uint16_t& key, TShiftState shift) override;
    void KeyPress(char32_t& key) override;
    // The vertical wheel over the memo: WheelRows rows a notch, up when turned away from the
    // user; the caret stays.
    bool MouseWheel(bool horizontal, TShiftState shift, int wheelDelta, TPoint mousePos) override;
    void DoEnter() override;
    void DoExit() override;

  protected:
    void Paint() override;
    void WMGetDlgCode(TMessage& message) override;
    void WMSize(TMessage& message) override;
    void CMFontChanged(TMessage& message) override;
    void CMCtl3DNotify(TMessage& message) override;

  private:
    TNotifyEvent FOnChange;
    const std::vector<platform::MemoRow>& Rows();
    int LineHeight();
    int TextWidthOf(std::size_t from, std::size_t to);
    TRect InsideBorder() const;
    // Where the first row's text starts, moved by the sideways scroll.
    TPoint TextOrigin() const;
    int VisibleRows();
    int TextAreaWidth() const;
    bool Wraps() const;
    bool HasScrollBar(platform::ScrollAxis axis) const;
    void InvalidateLayout();
    // After the caret moved: scroll it into view and repaint.
    void CaretMoved(bool keepColumn = false);
    void ScrollCaretIntoView();
    // The scroll bars' side (ScrollHost).
    platform::ScrollRange ScrollRangeOf(platform::ScrollAxis axis) override;
    void ScrollTo(platform::ScrollAxis axis, int position) override;
    void ScrollBarChanged(platform::ScrollAxis axis) override;
    // A left press on a scroll bar, taken by it; true when it was on one.
    bool ScrollBarMouseDown(int x, int y);
    platform::ControlScrollBar* PressedScrollBar();
    void PaintScrollBars(TCanvas& canvas);
    // After the text changed, by code or by the user.
    void TextChanged();
    // After the user changed the text.
    void TextEdited();
    // Puts what the user typed or pasted in place of the selection, cut to the room MaxLength
    // leaves; false when that changes nothing.
    bool InsertTyped(std::string_view s);
    void MoveVertically(int rows, bool extend);
    std::size_t RowHome(std::size_t row);
    std::size_t RowEndFor(std::size_t row);
    void PaintRow(TCanvas& canvas, const platform::MemoRow& row, int y, bool showSelection);

    platform::MemoText FText;
    bool FReadOnly = Defaults::ReadOnly;
    int FMaxLength = 0;
    bool FWordWrap = Defaults::WordWrap;
    bool FHideSelection = Defaults::HideSelection;
    TScrollStyle FScrollBars = Defaults::ScrollBars;
    bool FSelecting = false;
    std::size_t FTopRow = 0;
    int FScrollX = 0;
    platform::ControlScrollBar FVertScrollBar{*this, platform::ScrollAxis::Vertical};
    platform::ControlScrollBar FHorzScrollBar{*this, platform::ScrollAxis::Horizontal};
    platform::WheelNotches FWheelNotches;
    int FDesiredX = 0;
    bool FLayoutValid = false;
    std::vector<platform::MemoRow> FRows;
    int FWidestRow = 0; // in pixels, when the rows do not wrap
    int FLineHeight = 0;
    TCanvas FMeasure;
};
