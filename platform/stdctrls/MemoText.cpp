/*
 * Holds a memo's text as one UTF-8 string with byte offsets for caret and anchor, and splits that
 * string into display rows. Text set or inserted first has its line breaks reduced to "\n", which
 * the line splitting, word movement and row breaking here rely on. Insertion and both deletions
 * end in one replacement of the selected range, which leaves caret and anchor together. The row
 * functions keep no state, so rows computed earlier do not follow a later edit.
 */
#include "platform/stdctrls/MemoText.h"
#include <algorithm>

namespace platform {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx: in "é" (C3 A9), A9 & C0 gives 80, while the
// lead byte C3 gives C0.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string NormaliseBreaks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r') {
            out += s[i];
            continue;
        }
        out += '\n';
        // Skips the "\n" of a "\r\n" pair, which would otherwise count as a second break:
        // "a\r\nb\rc" becomes "a\nb\nc".
        if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    }
    return out;
}

// Both separators are ASCII and never occur inside a multi-byte character, so word moves can step
// by bytes and still stop on a boundary. A tab counts as part of a word.
bool IsWordChar(char c) {
    return c != ' ' && c != '\n';
}

} // namespace

void MemoText::SetText(std::string_view text) {
    FText = NormaliseBreaks(text);
    FCaret = FAnchor = 0;
}

std::vector<std::string> MemoText::Lines() const {
    std::vector<std::string> lines;
    // Empty text gives no lines, whereas "a\n" gives two, "a" and "". A list holding one empty
    // string therefore reads back as an empty list.
    if (FText.empty()) return lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t br = FText.find('\n', start);
        lines.push_back(
            FText.substr(start, br == std::string::npos ? std::string::npos : br - start));
        if (br == std::string::npos) break;
        start = br + 1;
    }
    return lines;
}

void MemoText::SetLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) joined += '\n';
        joined += lines[i];
    }
    SetText(joined);
}

std::size_t MemoText::NextBoundary(std::size_t pos) const {
    if (pos >= FText.size()) return FText.size();
    ++pos;
    while (pos < FText.size() && IsContinuation(FText[pos]))
        ++pos;
    return pos;
}

std::size_t MemoText::PrevBoundary(std::size_t pos) const {
    pos = std::min(pos, FText.size());
    if (pos == 0) return 0;
    --pos;
    while (pos > 0 && IsContinuation(FText[pos]))
        --pos;
    return pos;
}

std::size_t MemoText::WordLeft(std::size_t pos) const {
    pos = std::min(pos, FText.size());
    while (pos > 0 && !IsWordChar(FText[pos - 1]))
        --pos;
    while (pos > 0 && IsWordChar(FText[pos - 1]))
        --pos;
    return pos;
}

// Passes the rest of the current word and then the separators, so it stops where the next word
// starts: from 0 in "ab  cd" it returns 4.
std::size_t MemoText::WordRight(std::size_t pos) const {
    pos = std::min(pos, FText.size());
    while (pos < FText.size() && IsWordChar(FText[pos]))
        ++pos;
    while (pos < FText.size() && !IsWordChar(FText[pos]))
        ++pos;
    return pos;
}

void MemoText::MoveCaret(std::size_t pos, bool extend) {
    pos = std::min(pos, FText.size());
    while (pos > 0 && pos < FText.size() && IsContinuation(FText[pos]))
        --pos;
    FCaret = pos;
    if (!extend) FAnchor = pos;
}

void MemoText::SelectAll() {
    FAnchor = 0;
    FCaret = FText.size();
}

void MemoText::ReplaceSelection(std::string_view s) {
    const std::size_t start = SelStart();
    FText.replace(start, SelEnd() - start, s);
    FCaret = FAnchor = start + s.size();
}

void MemoText::Insert(std::string_view s) {
    ReplaceSelection(NormaliseBreaks(s));
}

void MemoText::DeleteBackward() {
    // Selects the neighbouring character so that the replacement below removes it; at the start of
    // the text the range stays empty and nothing changes.
    if (!HasSelection()) FAnchor = PrevBoundary(FCaret);
    ReplaceSelection({});
}

void MemoText::DeleteForward() {
    if (!HasSelection()) FAnchor = NextBoundary(FCaret);
    ReplaceSelection({});
}

std::vector<MemoRow> WrapText(const std::string& text, int width,
                              const std::function<int(std::string_view)>& measure, bool wordWrap) {
    std::vector<MemoRow> rows;
    auto next = [&](std::size_t p) {
        ++p;
        while (p < text.size() && IsContinuation(text[p]))
            ++p;
        return p;
    };
    auto fits = [&](std::size_t from, std::size_t to) {
        return measure(std::string_view(text).substr(from, to - from)) <= width;
    };
    std::size_t lineStart = 0;
    for (;;) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        std::size_t s = lineStart;
        // Each pass splits off one soft row; the remainder that fits becomes the line's last row
        // after the loop.
        while (wordWrap && s < lineEnd && !fits(s, lineEnd)) {
            // The longest run of whole characters from s that fits, and the last place after a
            // space within it.
            std::size_t p = s, afterSpace = std::string::npos;
            while (p < lineEnd) {
                const std::size_t n = next(p);
                if (!fits(s, n)) break;
                p = n;
                if (text[p - 1] == ' ') afterSpace = p;
            }
            std::size_t end;
            // With room for three characters, "abc de" breaks into [0, 4) and [4, 6), so the next
            // row does not begin with the space.
            if (p < lineEnd && text[p] == ' ') { // spaces may hang over the edge
                end = p;
                while (end < lineEnd && text[end] == ' ')
                    ++end;
            } else if (afterSpace != std::string::npos) {
                // With room for four characters, "ab cd" stops at p = 4 inside "cd" and goes back
                // to 3, after the space.
                end = afterSpace;
            } else {
                // Taking one character even when it is too wide keeps s advancing, so the loop
                // ends.
                end = p > s ? p : next(s);
            }
            if (end >= lineEnd) break;
            rows.push_back({s, end, true});
            s = end;
        }
        rows.push_back({s, lineEnd, false});
        // Text ending in "\n" passes this test once more and gets a final empty row, where the
        // caret can stand after the break.
        if (lineEnd >= text.size()) break;
        lineStart = lineEnd + 1;
    }
    return rows;
}

// Needs rows in ascending order of Start. An offset where a soft row ends belongs to the next row,
// while the offset of a "\n" stays on the row it ends.
std::size_t RowOf(const std::vector<MemoRow>& rows, std::size_t pos) {
    std::size_t row = 0;
    for (std::size_t i = 0; i < rows.size() && rows[i].Start <= pos; ++i)
        row = i;
    return row;
}

// The lead byte carries the top bits and each further byte six more: U+20AC becomes E2 82 AC.
std::string EncodeUtf8(char32_t ch) {
    std::string out;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        if (ch >= 0xD800 && ch <= 0xDFFF) return {};
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

} // namespace platform
