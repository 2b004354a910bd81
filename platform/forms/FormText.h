#pragma once
// The text form of a form description: a tree of objects with their stored properties.
//
//   object Form1: TForm1
//     Left = 244
//     Caption = 'VexoTrackBar Test/Demonstration Program'
//     Font.Style = []
//     object Button1: TButton
//       OnClick = Button1Click
//     end
//   end
//
// Values: integers (optionally negative), identifiers (enumeration members, colour names,
// True/False, handler names), strings in single quotes ('' is a quote; #nn adds a character;
// adjacent pieces join), sets [a, b], string lists ('a' 'b') and binary data { hex digits }.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FormValue {
    enum class ValueKind : std::uint8_t { Integer, Identifier, String, Set, List, Binary };
    ValueKind Kind = ValueKind::Integer;
    std::int64_t Integer = 0;
    std::string Text;                // Identifier and String
    std::vector<std::string> Items;  // Set members and List strings
    std::vector<std::uint8_t> Bytes; // Binary
    friend bool operator==(const FormValue&, const FormValue&) = default;
};

struct FormProperty {
    std::string Name; // may be dotted: Font.Height
    FormValue Value;
    int Line = 0;
};

struct FormObject {
    std::string Name;
    std::string ClassName;
    int Line = 0;
    std::vector<FormProperty> Properties;
    std::vector<FormObject> Children;
};

// How deep objects may nest, the root counting as the first level. Real forms use a handful of
// levels; deeper text is refused with an error instead of being read by recursion that could
// run out of stack.
constexpr int MaxFormNesting = 256;

// Parses one description; `source` names it in errors. Malformed text, and objects nested
// deeper than MaxFormNesting, raise EReadError "Error reading SOURCE line N: WHAT".
FormObject ParseFormText(std::string_view text, const std::string& source);

// Raises EReadError "Error reading SOURCE line N: WHAT". Control characters in the message
// (bytes below 32 and 127) are shown as #nn, as a description writes them, so that none can
// hide in the message or cut it short.
[[noreturn]] void ThrowReadError(const std::string& source, int line, const std::string& what);

// Writes the text form back, two spaces of indent per level.
std::string WriteFormText(const FormObject& object);

// How a value is written ("-11", "'About'", "[fsBold]", "clBtnFace").
std::string FormValueText(const FormValue& value);

} // namespace platform
