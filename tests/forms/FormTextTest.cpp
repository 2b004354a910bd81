/*
 * Checks the reader and writer of form descriptions, the text that stores a form as nested objects
 * with properties. Small texts go through ParseFormText, and the tests look at the resulting
 * FormObject tree or, by way of ErrorOf, at the exact message of the EReadError. The program's own
 * descriptions come from the resources folder, are written with WriteFormText and read again, and
 * ExpectSameTree compares the two trees.
 */
#include "platform/forms/FormText.h"
#include "platform/graphics/Exceptions.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using platform::FormObject;
using platform::FormValue;
using platform::ParseFormText;
using platform::WriteFormText;

namespace {

// A file that cannot be opened gives an empty string, not an exception; the parser then refuses it
// as an empty description, so a wrong path still fails the test.
std::string ReadSource(const std::string& name) {
    std::ifstream in(std::string(VEXO_SOURCE_DIR) + "/resources/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns the message of the EReadError that parsing throws. Text that parses gives "no error",
// which matches no expected message, so a fault the parser lets through shows up as a plain
// mismatch.
std::string ErrorOf(const std::string& text) {
    try {
        ParseFormText(text, "TEST");
    } catch (const EReadError& e) {
        return e.what();
    }
    return "no error";
}

// Compares names, classes, properties and children in order, going down recursively. The Line
// fields are left out, so trees read from differently laid out text can still be equal.
void ExpectSameTree(const FormObject& a, const FormObject& b) {
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.ClassName, b.ClassName);
    // A fatal assertion returns from this call only, before the loop could index past the shorter
    // list; the callers further up carry on with the next child.
    ASSERT_EQ(a.Properties.size(), b.Properties.size()) << a.Name;
    for (std::size_t i = 0; i < a.Properties.size(); ++i) {
        EXPECT_EQ(a.Properties[i].Name, b.Properties[i].Name);
        EXPECT_EQ(a.Properties[i].Value, b.Properties[i].Value) << a.Properties[i].Name;
    }
    ASSERT_EQ(a.Children.size(), b.Children.size()) << a.Name;
    for (std::size_t i = 0; i < a.Children.size(); ++i)
        ExpectSameTree(a.Children[i], b.Children[i]);
}

} // namespace

TEST(FormText, ReadsEveryKindOfValueInStoredOrder) {
    FormObject form = ParseFormText(R"(object Form1: TForm1
  Left = -12
  Caption = 'It''s'#32'fine' + '!'
  Font.Style = [fsBold, fsItalic]
  Font.Color = clWindowText
  Lines = ('one' 'two')
  Data = { 0aFF 10 }
  object Button1: TButton
    OnClick = Button1Click
  end
end
)",
                                    "TFORM1");
    EXPECT_EQ(form.Name, "Form1");
    EXPECT_EQ(form.ClassName, "TForm1");
    ASSERT_EQ(form.Properties.size(), 6u);
    EXPECT_EQ(form.Properties[0].Value.Integer, -12);
    // Inside quotes '' is one quote, #32 is the character with code 32, a space, and + joins the
    // pieces.
    EXPECT_EQ(form.Properties[1].Value.Text, "It's fine!");
    EXPECT_EQ(form.Properties[2].Name, "Font.Style");
    EXPECT_EQ(form.Properties[2].Value.Items, (std::vector<std::string>{"fsBold", "fsItalic"}));
    EXPECT_EQ(form.Properties[3].Value.Kind, FormValue::ValueKind::Identifier);
    EXPECT_EQ(form.Properties[4].Value.Items, (std::vector<std::string>{"one", "two"}));
    // Each byte is two hex digits in either case, and the space between groups does not count:
    // 0aFF 10 gives 0A, FF, 10.
    EXPECT_EQ(form.Properties[5].Value.Bytes, (std::vector<std::uint8_t>{0x0A, 0xFF, 0x10}));
    EXPECT_EQ(form.Properties[5].Line, 7);
    ASSERT_EQ(form.Children.size(), 1u);
    EXPECT_EQ(form.Children[0].Properties[0].Value.Text, "Button1Click");
    EXPECT_EQ(form.Children[0].Line, 8);
}

TEST(FormText, MalformedTextNamesTheSourceTheLineAndTheFault) {
    using namespace std::string_literals;
    struct Case {
        // A std::string because some cases hold a zero byte; the s suffix on those literals keeps
        // the full length, where a plain const char* would end the text at the zero.
        std::string Text;
        const char* Message;
    };
    // clang-format off
    const Case cases[] = {
        {"", "Error reading TEST line 1: the description is empty"},
        {"object Form1: TForm1\n  Left = 1\n", "Error reading TEST line 3: missing 'end' of object Form1 (opened on line 1)"},
        {"object Form1: TForm1\nend\nend\n", "Error reading TEST line 3: text after the final 'end'"},
        {"object Form1 TForm1\nend", "Error reading TEST line 1: expected ':' after the component's name"},
        {"thing Form1: TForm1\nend", "Error reading TEST line 1: expected 'object', found 'thing'"},
        {"object Form1: TForm1\n  Left 5\nend", "Error reading TEST line 2: expected '=' after Left"},
        {"object Form1: TForm1\n  Left\n  Top = 5\nend", "Error reading TEST line 2: expected '=' after Left"},
        {"object Form1: TForm1\n  Hint = Red channel\n  Left = 3\nend", "Error reading TEST line 2: 'channel' follows the value of Hint on its line (a text with spaces is written in quotes)"},
        {"object Form1: TForm1\n  Caption = 'open\nend", "Error reading TEST line 2: unterminated string (opened on line 2)"},
        {"object Form1: TForm1\n  Left = 12abc\nend", "Error reading TEST line 2: malformed number"},
        {"object Form1: TForm1\n  Left = 99999999999999999999\nend", "Error reading TEST line 2: number out of range"},
        {"object Form1: TForm1\n  Font.Style = [fsBold fsItalic]\nend", "Error reading TEST line 2: expected ',' or ']' in a set"},
        {"object Form1: TForm1\n  Data = { 0A1 }\nend", "Error reading TEST line 2: binary data with an odd number of hex digits"},
        {"object Form1: TForm1\n  Data = { 0AZZ }\nend", "Error reading TEST line 2: 'Z' in binary data"},
        {"object Form1: TForm1\n  Data = { 0A", "Error reading TEST line 2: missing '}' of the binary data opened on line 2"},
        {"object Form1: TForm1\n  Left = ;\nend", "Error reading TEST line 2: unexpected character ';' where a value belongs"},
        {"object Form1: TForm1\n  Left =", "Error reading TEST line 2: missing value at the end of the text"},
        {"object Form1: TForm1\n  = 5\nend", "Error reading TEST line 2: expected a property name, 'object' or 'end', found '='"},
        {"object Form1: TForm1\n  5 = 5\nend", "Error reading TEST line 2: expected a property name, 'object' or 'end', found '5'"},
        // Control characters are named as the syntax writes them, never copied into the message.
        {"object Form1: TForm1\n  Left = \0\nend"s, "Error reading TEST line 2: unexpected character #0 where a value belongs"},
        {"object Form1: TForm1\n  Data = { 0A\0 }\nend"s, "Error reading TEST line 2: #0 in binary data"},
        {"object Form1: TForm1\n  \x1b[2J\nend", "Error reading TEST line 2: expected a property name, 'object' or 'end', found #27"},
        {"object Form1: TForm1\n  Left = \x7f\nend", "Error reading TEST line 2: unexpected character #127 where a value belongs"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.Text), c.Message) << c.Text;
}

// An integer is decimal or, after '$', hexadecimal, with an optional sign before either.
TEST(FormText, IntegerLiteralsInEveryAcceptedFormAndTheMalformedOnes) {
    // $7FFFFFFFFFFFFFFF is the largest signed 64-bit value and is read; $8000000000000000 is one
    // more and must be refused rather than wrap to a negative number.
    struct Case {
        const char* Literal;
        std::int64_t Value; // when Message is empty
        const char* Message;
    };
    // clang-format off
    const Case cases[] = {
        {"12", 12, ""},
        {"-12", -12, ""},
        {"+12", 12, ""},
        {"$0080FF", 0x0080FF, ""},
        {"$ff", 0xFF, ""},
        {"-$FF", -0xFF, ""},
        {"+$10", 0x10, ""},
        {"$7FFFFFFFFFFFFFFF", INT64_MAX, ""},
        {"$", 0, "expected digits"},
        {"-$", 0, "expected digits"},
        {"$G1", 0, "expected digits"},
        {"$-1", 0, "expected digits"},
        {"$12G", 0, "malformed number"},
        {"0x10", 0, "malformed number"},
        {"$8000000000000000", 0, "number out of range"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string text =
            std::string("object Form1: TForm1\n  Tag =\n    ") + c.Literal + "\nend\n";
        if (*c.Message) {
            EXPECT_EQ(ErrorOf(text), std::string("Error reading TEST line 3: ") + c.Message)
                << c.Literal;
            continue;
        }
        FormObject form = ParseFormText(text, "TEST");
        ASSERT_EQ(form.Properties.size(), 1u) << c.Literal;
        EXPECT_EQ(form.Properties[0].Value.Kind, FormValue::ValueKind::Integer) << c.Literal;
        EXPECT_EQ(form.Properties[0].Value.Integer, c.Value) << c.Literal;
    }
}

// Nesting is refused past its documented depth with the usual error, at the object that goes
// one level too deep, however deep the text goes: never by running out of stack.
TEST(FormText, ObjectsNestedPastTheLimitAreRefusedAtTheObjectTooDeep) {
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "object P" + std::to_string(i) + ": TPanel\n";
        for (int i = 0; i < depth; ++i)
            text += "end\n";
        return text;
    };
    FormObject deepest = ParseFormText(nested(platform::MaxFormNesting), "TEST");
    int depth = 1;
    for (const FormObject* o = &deepest; !o->Children.empty(); o = &o->Children[0])
        ++depth;
    EXPECT_EQ(depth, platform::MaxFormNesting);

    const std::string tooDeep =
        "Error reading TEST line " + std::to_string(platform::MaxFormNesting + 1) +
        ": objects nested more than " + std::to_string(platform::MaxFormNesting) + " levels deep";
    // The huge depth gives the same message as one level too many, since reading stops at the
    // first object past the limit.
    for (int levels : {platform::MaxFormNesting + 1, 100000})
        EXPECT_EQ(ErrorOf(nested(levels)), tooDeep) << levels;
}

TEST(FormText, TheProgramsDescriptionsSurviveAWriteAndAReadBack) {
    for (const char* name : {"TForm1.dfm", "TAboutBox.dfm"}) {
        FormObject first = ParseFormText(ReadSource(name), name);
        std::string written = WriteFormText(first);
        FormObject second = ParseFormText(written, name);
        ExpectSameTree(first, second);
        // Writing the reread tree must give the same text byte for byte. The stored file is not
        // compared with the written text, only the trees are.
        EXPECT_EQ(WriteFormText(second), written);
    }
}

TEST(FormText, TheAboutPictureIsStoredAsA630ByteBitmapFile) {
    FormObject about = ParseFormText(ReadSource("TAboutBox.dfm"), "TABOUTBOX");
    const FormObject& icon = about.Children.at(0).Children.at(0);
    ASSERT_EQ(icon.Name, "ProgramIcon");
    // The picture is found by its position among the properties, so adding or removing one ahead
    // of it in the description breaks this test.
    const auto& bytes = icon.Properties.at(4).Value.Bytes;
    ASSERT_EQ(bytes.size(), 630u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
}
