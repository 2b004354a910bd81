#pragma once
// The text of a memo and its editing, apart from drawing: lines joined by "\n", a caret and a
// selection anchor as byte offsets that always lie on UTF-8 character boundaries, and the
// breaking of the text into the rows that fit a width.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class MemoText {
  public:
    const std::string& Text() const { return FText; }
    // "\r\n" and "\r" become "\n". Caret and anchor go to the start.
    void SetText(std::string_view text);
    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);

    std::size_t Caret() const { return FCaret; }
    std::size_t Anchor() const { return FAnchor; }
    std::size_t SelStart() const { return FCaret < FAnchor ? FCaret : FAnchor; }
    std::size_t SelEnd() const { return FCaret < FAnchor ? FAnchor : FCaret; }
    bool HasSelection() const { return FCaret != FAnchor; }
    std::string SelectedText() const { return FText.substr(SelStart(), SelEnd() - SelStart()); }

    // Puts the caret at `pos` (limited to the text, moved back onto a character boundary);
    // `extend` keeps the anchor, so the selection runs from it to the caret.
    void MoveCaret(std::size_t pos, bool extend);
    void SelectAll();

    // Replaces the selection by `s` (line breaks normalised) and puts the caret after it.
    void Insert(std::string_view s);
    // Removes the selection, or else the character before (after) the caret.
    void DeleteBackward();
    void DeleteForward();

    // The character boundaries next to `pos`.
    std::size_t NextBoundary(std::size_t pos) const;
    std::size_t PrevBoundary(std::size_t pos) const;
    // The start of the word at or before `pos`, and the end of the word at or after it, for
    // Ctrl with the arrow keys: words are runs of anything but spaces and line breaks.
    std::size_t WordLeft(std::size_t pos) const;
    std::size_t WordRight(std::size_t pos) const;

  private:
    void ReplaceSelection(std::string_view s);
    std::string FText;
    std::size_t FCaret = 0;
    std::size_t FAnchor = 0;
};

// One row as shown: text bytes [start, end). A row ended by a line break does not include
// the "\n"; a row broken to fit (soft) ends where the next row starts.
struct MemoRow {
    std::size_t Start = 0;
    std::size_t End = 0;
    bool Soft = false;
    friend bool operator==(const MemoRow&, const MemoRow&) = default;
};

// Breaks `text` into rows no wider than `width` as `measure` counts it, after the spaces that
// follow a word; a word longer than a row is broken between characters, and every row holds at
// least one character, so any width (even 0 or less) gives a finite list. Without wordWrap
// only line breaks end rows. There is always at least one row.
std::vector<MemoRow> WrapText(const std::string& text, int width,
                              const std::function<int(std::string_view)>& measure, bool wordWrap);

// The row showing the caret at `pos`: the last one starting at or before it.
std::size_t RowOf(const std::vector<MemoRow>& rows, std::size_t pos);

// UTF-8 for a code point; empty for surrogates and values beyond U+10FFFF.
std::string EncodeUtf8(char32_t ch);

} // namespace platform
