#pragma once
// TMemo: a multi-line text box with the window colour and a sunken border. Text wraps at the
// client width; there are no scroll bars, the rows scroll to keep the caret in view. The caret
// is a one-pixel line shown while the memo has the focus. The mouse and Shift with the arrow,
// Home and End keys select; Ctrl+A selects all, Ctrl+C copies to the screen's clipboard.
// Unless ReadOnly, typing, Backspace, Delete, Enter, Ctrl+X and Ctrl+V edit. It wants Enter and
// Escape for itself, so neither reaches the form's default or cancel button.
#include "platform/controls/Control.h"
#include "platform/stdctrls/MemoText.h"
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TMemo : public TCustomControl {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TMemo(TComponent* owner);

  public:
    const char* ClassName() const override { return "TMemo"; }
    static const platform::ClassInfo& StaticClassInfo();

    std::vector<std::string> Lines() const { return text_.Lines(); }
    void SetLines(const std::vector<std::string>& lines);
    // All lines, joined by "\n".
    const std::string& Text() const { return text_.Text(); }
    void SetText(const std::string& text);

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    // Show the selection only while focused.
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool v);

    // The selection in bytes of Text; the caret is at its end when made by moving forward.
    std::size_t SelStart() const { return text_.SelStart(); }
    std::size_t SelLength() const { return text_.SelEnd() - text_.SelStart(); }
    std::string SelText() const { return text_.SelectedText(); }
    std::size_t CaretPos() const { return text_.Caret(); }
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
    // The area inside the border, and the first row shown.
    TRect InnerRect() const;
    std::size_t TopRow() const { return topRow_; }

    // Raised after every change of the text by the user.
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

    // A multi-line text whose content can be read, and changed unless ReadOnly.
    platform::AccessibleRole GetAccessibleRole() const override {
        return platform::AccessibleRole::Text;
    }
    platform::AccessibleStates GetAccessibleStates() const override;
    std::optional<std::string> GetAccessibleText() const override { return Text(); }

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void DoEnter() override;
    void DoExit() override;

  protected:
    void Paint() override;
    void WMGetDlgCode(TMessage& message) override;
    void WMSize(TMessage& message) override;
    void CMFontChanged(TMessage& message) override;

  private:
    TNotifyEvent FOnChange;
    const std::vector<platform::MemoRow>& Rows();
    int LineHeight();
    int TextWidthOf(std::size_t from, std::size_t to);
    TPoint TextOrigin() const;
    int VisibleRows();
    void InvalidateLayout();
    // After the caret moved: scroll it into view and repaint.
    void CaretMoved(bool keepColumn = false);
    // After the text changed, by code or by the user.
    void TextChanged();
    // After the user changed the text.
    void TextEdited();
    void MoveVertically(int rows, bool extend);
    std::size_t RowHome(std::size_t row);
    std::size_t RowEndFor(std::size_t row);
    void PaintRow(TCanvas& canvas, const platform::MemoRow& row, int y, bool showSelection);

    platform::MemoText text_;
    bool readOnly_ = false;
    bool wordWrap_ = true;
    bool hideSelection_ = true;
    bool selecting_ = false;
    std::size_t topRow_ = 0;
    int desiredX_ = 0;
    bool layoutValid_ = false;
    std::vector<platform::MemoRow> rows_;
    int lineHeight_ = 0;
    TCanvas measure_;
};
