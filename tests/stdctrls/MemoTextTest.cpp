// The memo's text model: line breaks, character boundaries, editing, and breaking into rows.
#include "platform/stdctrls/MemoText.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using ::testing::ElementsAre;

namespace {

// One unit per character (code point), so row widths can be read off the text.
int CountCharacters(std::string_view s) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C3 A9
    // count as one character.
    for (char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Writes each row as its text plus a mark for how it ended, which makes trailing spaces and empty
// rows visible in the comparison.
std::vector<std::string> RowTexts(const std::string& text, int width, bool wordWrap = true) {
    std::vector<std::string> out;
    for (const MemoRow& r : WrapText(text, width, CountCharacters, wordWrap))
        out.push_back(text.substr(r.Start, r.End - r.Start) + (r.Soft ? "|" : "$"));
    return out;
}

TEST(MemoTextTest, WrapsAfterSpacesAndBreaksWordsLongerThanARow) {
    struct Case {
        std::string Text;
        int Width;
        std::vector<std::string> Rows; // "|" ends a broken row, "$" a line
    };
    // Spaces may hang past the width: "aaa bbb " has 8 characters in a row of 7. A row takes at
    // least one character even at width 0 or below, so wrapping always moves forward. Empty text
    // still has one row, and a final line break opens an empty one.
    const Case cases[] = {
        {"aaa bbb ccc", 7, {"aaa bbb |", "ccc$"}},
        {"aaa bbb ccc", 11, {"aaa bbb ccc$"}},
        {"a bcdefgh", 4, {"a |", "bcde|", "fgh$"}},
        {"abcdefghij", 4, {"abcd|", "efgh|", "ij$"}},
        {"ab\n\ncd", 10, {"ab$", "$", "cd$"}},
        {"", 5, {"$"}},
        {"ab\n", 5, {"ab$", "$"}},
        {"one   two", 4, {"one   |", "two$"}},
        {"ab", 0, {"a|", "b$"}},
        {"ab", -7, {"a|", "b$"}},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, {"\xC3\xA9\xC3\xA9|", "\xC3\xA9$"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowTexts(c.Text, c.Width), c.Rows) << c.Text << " / " << c.Width;
    // Without word wrap the width of 3 has no effect, and rows end at line breaks alone.
    EXPECT_THAT(RowTexts("aaa bbb ccc", 3, false), ElementsAre("aaa bbb ccc$"));
}

TEST(MemoTextTest, CaretRowIsTheLastRowStartingAtOrBeforeIt) {
    const std::string text = "aaa bbb\nc";
    const auto rows = WrapText(text, 4, CountCharacters, true); // "aaa |", "bbb$", "c$"
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(RowOf(rows, 0), 0u);
    EXPECT_EQ(RowOf(rows, 4), 1u); // the end of a broken row shows at the start of the next
    EXPECT_EQ(RowOf(rows, 7), 1u); // before the line break
    EXPECT_EQ(RowOf(rows, 8), 2u);
    // A position past the text belongs to the last row instead of failing.
    EXPECT_EQ(RowOf(rows, 99), 2u);
}

TEST(MemoTextTest, LinesRoundTripAndBreaksAreNormalised) {
    MemoText t;
    t.SetLines({"first", "", "third"});
    EXPECT_EQ(t.Text(), "first\n\nthird");
    EXPECT_THAT(t.Lines(), ElementsAre("first", "", "third"));
    // A CR LF pair and a lone CR each become one LF, so offsets count a line break as one byte.
    t.SetText("a\r\nb\rc\n");
    EXPECT_EQ(t.Text(), "a\nb\nc\n");
    // The break at the end leaves an empty fourth line, which keeps the round trip exact.
    EXPECT_THAT(t.Lines(), ElementsAre("a", "b", "c", ""));
    t.SetLines({});
    EXPECT_TRUE(t.Lines().empty());
}

TEST(MemoTextTest, CaretStaysOnCharacterBoundaries) {
    MemoText t;
    t.SetText("a\xC3\xA9z"); // a, e acute (2 bytes), z
    t.MoveCaret(2, false);   // inside the e acute
    // Offset 2 lies between the two bytes of the accented letter, so the caret goes back to where
    // that letter starts.
    EXPECT_EQ(t.Caret(), 1u);
    EXPECT_EQ(t.NextBoundary(1), 3u);
    EXPECT_EQ(t.PrevBoundary(3), 1u);
    t.MoveCaret(3, false);
    t.DeleteBackward();
    EXPECT_EQ(t.Text(), "az");
    // Positions beyond the text are held to its size, here 2.
    t.MoveCaret(1000, false);
    EXPECT_EQ(t.Caret(), 2u);
    t.DeleteForward(); // at the end: nothing
    EXPECT_EQ(t.Text(), "az");
}

TEST(MemoTextTest, TypingReplacesTheSelection) {
    MemoText t;
    t.SetText("hello world");
    t.MoveCaret(6, false);
    // The second argument keeps the anchor at 6 while the caret moves on, which selects "world".
    t.MoveCaret(11, true);
    EXPECT_EQ(t.SelectedText(), "world");
    t.Insert("there\r\n");
    EXPECT_EQ(t.Text(), "hello there\n");
    // The CR LF is stored as one byte, so six bytes go in at offset 6 and the caret ends at 12.
    EXPECT_EQ(t.Caret(), 12u);
    EXPECT_FALSE(t.HasSelection());
    t.SelectAll();
    t.DeleteBackward();
    EXPECT_EQ(t.Text(), "");
}

TEST(MemoTextTest, WordStepsSkipSpacesAndLineBreaks) {
    MemoText t;
    t.SetText("one two\nthree");
    // The words start at 0, 4 and 8. A step right passes the rest of the word and the gap after
    // it; a step left from inside a word, as from 6, stops at that word's start. Both ends of the
    // text hold the caret.
    EXPECT_EQ(t.WordRight(0), 4u);
    EXPECT_EQ(t.WordRight(4), 8u);
    EXPECT_EQ(t.WordLeft(8), 4u);
    EXPECT_EQ(t.WordLeft(6), 4u);
    EXPECT_EQ(t.WordLeft(0), 0u);
    EXPECT_EQ(t.WordRight(13), 13u);
}

TEST(MemoTextTest, EncodesCodePointsAndRefusesTheImpossible) {
    EXPECT_EQ(EncodeUtf8(U'A'), "A");
    EXPECT_EQ(EncodeUtf8(U'\u00E9'), "\xC3\xA9");
    EXPECT_EQ(EncodeUtf8(U'\u20AC'), "\xE2\x82\xAC");
    EXPECT_EQ(EncodeUtf8(U'\U0001F600'), "\xF0\x9F\x98\x80");
    // A surrogate is no character on its own, and 0x110000 is one past the last code point; both
    // give an empty string.
    EXPECT_EQ(EncodeUtf8(0xD800), "");
    EXPECT_EQ(EncodeUtf8(0x110000), "");
}

} // namespace
