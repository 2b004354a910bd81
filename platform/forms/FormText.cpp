/*
 * Converts between the text of a form description and a tree of FormObject. FormTextParser works
 * by recursive descent: ParseObject reads a header and then properties and nested objects up to
 * 'end', and ParseValue chooses a reader by the value's first character. Its methods share one
 * position and one line counter, and wherever they look ahead and step back they restore both
 * together. In the other direction WriteObject lays out the tree and FormValueText spells each
 * value in a form the parser accepts. Syntax errors leave through ThrowReadError with the source
 * and line.
 */
#include "platform/forms/FormText.h"

#include "platform/graphics/Exceptions.h"
#include <cctype>
#include <limits>

namespace platform {
namespace {

// Keeps a view of the text and a reference to the source name, so both must outlive the parser. It
// reads forward once; ParseFormText makes a new one for each text.
class FormTextParser {
  public:
    FormTextParser(std::string_view text, const std::string& source)
        : FText(text), FSource(source) {}

    // A document is exactly one object, with blanks and comments allowed around it. They are
    // skipped before the second end test, so that a final line break does not count as leftover
    // text.
    FormObject ParseDocument() {
        SkipBlanks();
        if (AtEnd()) Fail("the description is empty");
        FormObject root = ParseObject(1);
        SkipBlanks();
        if (!AtEnd()) Fail("text after the final 'end'");
        return root;
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const { ThrowReadError(FSource, FLine, what); }

    // The next character as an error names it: 'c', #nn for a control character, or the end.
    std::string Found() const {
        if (AtEnd()) return "the end of the text";
        const char c = Peek();
        // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 letters,
        // would otherwise be negative and be taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "#" + std::to_string(static_cast<unsigned char>(c));
        return std::string("'") + c + "'";
    }

    bool AtEnd() const { return FPos >= FText.size(); }
    // Gives '\0' at the end, so callers can test for a certain character without an end check. A
    // NUL in the text looks the same, which is why AtEnd is asked where the two must differ.
    char Peek() const { return AtEnd() ? '\0' : FText[FPos]; }
    // Does not check for the end, so the caller must know that a character is left. Lines are
    // counted here, so code that moves FPos directly has to set FLine as well.
    char Next() {
        char c = FText[FPos++];
        if (c == '\n') ++FLine;
        return c;
    }

    // Spaces, line ends and // comments.
    void SkipBlanks() {
        while (!AtEnd()) {
            char c = Peek();
            // One slash alone is not a comment and is left for the caller to reject. The loop
            // stops at the line break, which the next pass takes as a blank.
            if (c == '/' && FPos + 1 < FText.size() && FText[FPos + 1] == '/') {
                while (!AtEnd() && Peek() != '\n')
                    Next();
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                Next();
            } else {
                break;
            }
        }
    }

    // The cast is required: the ctype functions are undefined for negative values, which a signed
    // char can have. At the end Peek's '\0' fails this test, so Identifier needs no end check of
    // its own.
    static bool IsIdentStart(char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
    }
    static bool IsIdentChar(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    }

    // Skips blanks before the name but not after it, so a caller such as DottedName can tell
    // whether the next character touches it.
    std::string Identifier(const char* what) {
        SkipBlanks();
        if (!IsIdentStart(Peek())) Fail(std::string("expected ") + what);
        std::string id;
        while (!AtEnd() && IsIdentChar(Peek()))
            id += Next();
        return id;
    }

    // A property name: identifiers joined by dots.
    std::string DottedName(std::string first) {
        // The dot must touch the name before it, while blanks after it are skipped by Identifier:
        // "A. B" reads as A.B, but "A .B" stops after A.
        while (Peek() == '.') {
            Next();
            first += '.';
            first += Identifier("a name after '.'");
        }
        return first;
    }

    void Expect(char c, const std::string& what) {
        SkipBlanks();
        if (Peek() != c) Fail("expected " + what);
        Next();
    }

    // The '=' after a property name. Its absence is reported on the name's line: a word that
    // follows a value on the same line is most often the rest of an unquoted text.
    void ExpectEquals(const FormProperty& property, int previousValueLine,
                      const std::string& previousName) {
        SkipBlanks();
        if (Peek() == '=') {
            Next();
            return;
        }
        // In "Caption = Hello World" the value is the name Hello, and World is then taken for a
        // property on the same line; this message points to the missing quotes. The caller passes
        // 0 when there is no previous value, which matches no line because counting starts at 1.
        if (property.Line == previousValueLine)
            ThrowReadError(FSource, property.Line,
                           "'" + property.Name + "' follows the value of " + previousName +
                               " on its line (a text with spaces is written in quotes)");
        ThrowReadError(FSource, property.Line, "expected '=' after " + property.Name);
    }

    // Only the first word is folded to lower case, so the second must be given in lower case. The
    // final length test refuses longer words: "ending" matches three letters of "end" but has six.
    static bool SameWord(const std::string& a, const char* b) {
        std::size_t n = 0;
        for (; b[n]; ++n)
            if (n >= a.size() || std::tolower(static_cast<unsigned char>(a[n])) != b[n])
                return false;
        return n == a.size();
    }

    // The root is depth 1. The limit bounds the recursion, so deeply nested text ends in an error
    // instead of exhausting the stack.
    FormObject ParseObject(int depth) {
        if (depth > MaxFormNesting)
            Fail("objects nested more than " + std::to_string(MaxFormNesting) + " levels deep");
        FormObject object;
        // Callers have already skipped blanks, so this is the line of the word 'object' itself.
        object.Line = FLine;
        std::string keyword = Identifier("'object'");
        if (!SameWord(keyword, "object")) Fail("expected 'object', found '" + keyword + "'");
        object.Name = Identifier("the component's name");
        Expect(':', "':' after the component's name");
        object.ClassName = Identifier("a class name");
        int valueEndLine = 0;
        for (;;) {
            SkipBlanks();
            if (AtEnd())
                Fail("missing 'end' of object " + object.Name + " (opened on line " +
                     std::to_string(object.Line) + ")");
            // The word has to be read before it is clear whether it opens a nested object. If it
            // does, position and line go back to its start, because ParseObject expects to read
            // the keyword itself.
            std::size_t mark = FPos;
            int markLine = FLine;
            if (!IsIdentStart(Peek()))
                Fail("expected a property name, 'object' or 'end', found " + Found());
            std::string word = Identifier("a property name");
            // These two words are tested before the name is taken as a property, so neither can
            // serve as a property name, in any mix of case.
            if (SameWord(word, "end")) return object;
            if (SameWord(word, "object")) {
                FPos = mark;
                FLine = markLine;
                object.Children.push_back(ParseObject(depth + 1));
                continue;
            }
            FormProperty property;
            property.Line = markLine;
            property.Name = DottedName(word);
            ExpectEquals(property, object.Properties.empty() ? 0 : valueEndLine,
                         object.Properties.empty() ? "" : object.Properties.back().Name);
            property.Value = ParseValue();
            // The line where the value ended, not where it began: for a list over several lines it
            // is the line of the ')'. ExpectEquals compares the next name with it.
            valueEndLine = FLine;
            object.Properties.push_back(std::move(property));
        }
    }

    FormValue ParseValue() {
        SkipBlanks();
        char c = Peek();
        // The first character settles the kind. True, False, colour names and handler names all
        // arrive as identifiers here; what they mean is decided later from the property's type.
        if (c == '-' || c == '+' || c == '$' || std::isdigit(static_cast<unsigned char>(c)))
            return ParseInteger();
        if (c == '\'' || c == '#') return {FormValue::ValueKind::String, 0, ParseString(), {}, {}};
        if (c == '[') return ParseSet();
        if (c == '(') return ParseList();
        if (c == '{') return ParseBinary();
        if (IsIdentStart(c)) {
            FormValue v;
            v.Kind = FormValue::ValueKind::Identifier;
            v.Text = DottedName(Identifier("a value"));
            return v;
        }
        if (AtEnd()) Fail("missing value at the end of the text");
        Fail("unexpected character " + Found() + " where a value belongs");
    }

    FormValue ParseInteger() {
        bool negative = false;
        // The sign comes before the '$', so -$10 reads as -16.
        if (Peek() == '-' || Peek() == '+') negative = Next() == '-';
        bool hex = false;
        if (Peek() == '$') {
            Next();
            hex = true;
        }
        std::uint64_t magnitude = 0;
        int digits = 0;
        const std::uint64_t limit =
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        while (!AtEnd()) {
            char d = Peek();
            int value;
            if (std::isdigit(static_cast<unsigned char>(d)))
                value = d - '0';
            else if (hex && std::isxdigit(static_cast<unsigned char>(d)))
                value = std::tolower(static_cast<unsigned char>(d)) - 'a' + 10;
            else
                break;
            Next();
            magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(value);
            if (magnitude > limit) Fail("number out of range");
            ++digits;
        }
        if (digits == 0) Fail("expected digits");
        // Refuses input such as 12abc or 1.5 as a whole; otherwise 12 would be accepted and abc
        // read as the next property name.
        if (IsIdentChar(Peek()) || Peek() == '.') Fail("malformed number");
        FormValue v;
        v.Kind = FormValue::ValueKind::Integer;
        v.Integer =
            negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
        return v;
    }

    // 'text' pieces, '' for a quote, #nn character codes (UTF-8 encoded); pieces join when
    // they touch or with '+' between them. Strings apart in a list stay apart.
    std::string ParseString() {
        std::string out;
        SkipBlanks();
        for (;;) {
            if (Peek() == '\'') {
                ReadQuoted(out);
            } else if (Peek() == '#') {
                ReadCharCode(out);
            } else {
                return out;
            }
            if (Peek() == '\'' || Peek() == '#') continue;
            // Blanks are skipped only to look for a '+'. Without one, position and line return to
            // the end of the string, so that ParseObject records the line where the value really
            // ended and not that of the next word.
            std::size_t mark = FPos;
            int markLine = FLine;
            SkipBlanks();
            if (Peek() == '+') {
                Next();
                SkipBlanks();
                if (Peek() != '\'' && Peek() != '#') Fail("expected a string after '+'");
                continue;
            }
            FPos = mark;
            FLine = markLine;
            return out;
        }
    }

    void ReadQuoted(std::string& out) {
        int startLine = FLine;
        Next();
        for (;;) {
            // A quoted piece cannot run over a line end. Longer text is split into pieces joined
            // with '+', and a line break inside it is written as a code such as #10.
            if (AtEnd() || Peek() == '\n')
                Fail("unterminated string (opened on line " + std::to_string(startLine) + ")");
            char c = Next();
            if (c == '\'') {
                // A quote followed by another stands for one quote character and the string goes
                // on, so 'it''s' gives it's. A quote followed by anything else closes the piece.
                if (Peek() != '\'') return;
                Next();
            }
            out += c;
        }
    }

    void ReadCharCode(std::string& out) {
        Next();
        std::uint32_t code = 0;
        int digits = 0;
        // At most eight digits are taken, so the code stays below 100000000 and cannot overflow 32
        // bits before the range test.
        while (std::isdigit(static_cast<unsigned char>(Peek())) && digits < 8) {
            code = code * 10 + static_cast<std::uint32_t>(Next() - '0');
            ++digits;
        }
        if (digits == 0 || code > 0x10FFFF) Fail("malformed character code after '#'");
        AppendUtf8(out, code);
    }

    // The length follows from the size of the code. For example 233 (0xE9) takes two bytes: 0xC0 |
    // 3 = 0xC3 and 0x80 | 0x29 = 0xA9. 8364 (0x20AC) takes three: 0xE2, 0x82, 0xAC.
    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    FormValue ParseSet() {
        FormValue v;
        v.Kind = FormValue::ValueKind::Set;
        Next(); // [
        SkipBlanks();
        // The empty set needs its own test because the loop demands a member first. For the same
        // reason a comma just before the ']' is an error.
        if (Peek() == ']') {
            Next();
            return v;
        }
        for (;;) {
            v.Items.push_back(Identifier("a set member"));
            SkipBlanks();
            if (Peek() == ',') {
                Next();
                continue;
            }
            if (Peek() == ']') {
                Next();
                return v;
            }
            Fail("expected ',' or ']' in a set");
        }
    }

    // Items are separated by blanks, not commas: ('a' 'b') holds two strings, while ('a' + 'b')
    // holds the single string ab, since ParseString joins the pieces.
    FormValue ParseList() {
        FormValue v;
        v.Kind = FormValue::ValueKind::List;
        int startLine = FLine;
        Next(); // (
        for (;;) {
            SkipBlanks();
            if (AtEnd())
                Fail("missing ')' of the list opened on line " + std::to_string(startLine));
            if (Peek() == ')') {
                Next();
                return v;
            }
            if (Peek() != '\'' && Peek() != '#') Fail("expected a string in the list");
            v.Items.push_back(ParseString());
        }
    }

    FormValue ParseBinary() {
        FormValue v;
        v.Kind = FormValue::ValueKind::Binary;
        int startLine = FLine;
        Next(); // {
        // Holds the first digit of a byte until its partner arrives; -1 means none is waiting. For
        // 4F the digit 4 is kept, then F gives 15, and 4 << 4 | 15 is 79. Blanks and line ends may
        // stand anywhere between digits, even inside a pair.
        int high = -1;
        for (;;) {
            SkipBlanks();
            if (AtEnd())
                Fail("missing '}' of the binary data opened on line " + std::to_string(startLine));
            if (Peek() != '}' && !std::isxdigit(static_cast<unsigned char>(Peek())))
                Fail(Found() + " in binary data");
            // The test above lets through only '}' and hex digits, so the conversion below has no
            // other case to handle.
            char c = Next();
            if (c == '}') break;
            int nibble = std::isdigit(static_cast<unsigned char>(c))
                             ? c - '0'
                             : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
            if (high < 0) {
                high = nibble;
            } else {
                v.Bytes.push_back(static_cast<std::uint8_t>(high << 4 | nibble));
                high = -1;
            }
        }
        if (high >= 0) Fail("binary data with an odd number of hex digits");
        return v;
    }

    std::string_view FText;
    const std::string& FSource;
    std::size_t FPos = 0;
    int FLine = 1;
};

// A control character closes the quotes, is written as a code and opens them again: a, line feed,
// b becomes 'a'#10'b', which ParseString joins because the pieces touch. A raw line break would
// end the string early in ReadQuoted. Bytes from 0x80 up are written unchanged.
std::string QuoteString(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "''";
        else if (static_cast<unsigned char>(c) < 0x20) {
            out += "'#" + std::to_string(static_cast<unsigned char>(c)) + "'";
        } else
            out += c;
    }
    out += "'";
    return out;
}

void WriteObject(const FormObject& object, int depth, std::string& out) {
    std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out += indent + "object " + object.Name + ": " + object.ClassName + "\n";
    for (const FormProperty& p : object.Properties) {
        std::string text = FormValueText(p.Value);
        if (p.Value.Kind == FormValue::ValueKind::List ||
            p.Value.Kind == FormValue::ValueKind::Binary) {
            // Multi-line values continue indented below the property.
            std::string nested;
            // Each line break here comes from the layout, since QuoteString has turned those
            // inside strings into codes; the added indent therefore never alters an item. At depth
            // 1 a list item gets 2 + 4 spaces here plus 2 from FormValueText, 8 in all.
            for (char c : text) {
                nested += c;
                if (c == '\n') nested += indent + "    ";
            }
            text = nested;
        }
        out += indent + "  " + p.Name + " = " + text + "\n";
    }
    for (const FormObject& child : object.Children)
        WriteObject(child, depth + 1, out);
    out += indent + "end\n";
}

} // namespace

// Never returns normally. Control characters in the message are spelled out, so a line feed inside
// a name appears as #10 and does not split the message. ComponentReader reports through it as
// well, which gives syntax and loading errors the same shape.
void ThrowReadError(const std::string& source, int line, const std::string& what) {
    std::string message = "Error reading " + source + " line " + std::to_string(line) + ": ";
    for (char c : what) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            message += "#" + std::to_string(static_cast<unsigned char>(c));
        else
            message += c;
    }
    throw EReadError(message);
}

FormObject ParseFormText(std::string_view text, const std::string& source) {
    return FormTextParser(text, source).ParseDocument();
}

// The reverse of ParseValue. Names and set members are written bare, so they must already be valid
// identifiers to be read back; strings are quoted.
std::string FormValueText(const FormValue& value) {
    switch (value.Kind) {
    case FormValue::ValueKind::Integer:
        return std::to_string(value.Integer);
    case FormValue::ValueKind::Identifier:
        return value.Text;
    case FormValue::ValueKind::String:
        return QuoteString(value.Text);
    case FormValue::ValueKind::Set: {
        std::string out = "[";
        for (std::size_t i = 0; i < value.Items.size(); ++i)
            out += (i ? ", " : "") + value.Items[i];
        return out + "]";
    }
    case FormValue::ValueKind::List: {
        std::string out = "(";
        // Each item goes on a line of its own, and an empty list gives "()". WriteObject adds the
        // indent that fits the depth.
        for (const std::string& item : value.Items)
            out += "\n  " + QuoteString(item);
        return out + ")";
    }
    case FormValue::ValueKind::Binary: {
        static const char digits[] = "0123456789ABCDEF";
        std::string out = "{";
        for (std::size_t i = 0; i < value.Bytes.size(); ++i) {
            // Breaks the line before the first byte and after each further 32, so a full line has
            // 64 hex digits. Without any bytes the result is "{}".
            if (i % 32 == 0) out += "\n  ";
            out += digits[value.Bytes[i] >> 4];
            out += digits[value.Bytes[i] & 15];
        }
        return out + "}";
    }
    }
    return {};
}

std::string WriteFormText(const FormObject& object) {
    std::string out;
    WriteObject(object, 0, out);
    return out;
}

} // namespace platform
