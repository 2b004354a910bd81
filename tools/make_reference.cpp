// Writes docs/reference.md: every published property and event of TVexoTrackBar and of the
// platform's controls, with its type, default and storage taken from the class registry. Only
// the sentence on what each one does is kept here; a property registered without one, or a
// sentence left for a property that is gone, is an error, so the page cannot drift from the
// code.
//
//   make_reference OUT.md
#include "platform/controls/Registry.h"
#include "platform/forms/FormReader.h"
#include "platform/graphics/Color.h"
#include "trackbar/VexoTrack.h"

#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "reference_sentences.inc"

using namespace platform;

namespace {

// The classes documented, in the order of the page.
const char* const Classes[] = {"TVexoTrackBar", "TForm",  "TButton", "TBitBtn",    "TPanel",
                               "TImage",        "TLabel", "TMemo",   "TPopupMenu", "TMenuItem"};

std::string Join(const std::vector<std::string>& items, const char* separator) {
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : separator) + item;
    return out;
}

std::string TypeText(const PropertyInfo& p) {
    switch (p.Type) {
    case PropertyType::Integer:
        return p.ValueNames.empty() ? "Integer" : "Integer or name";
    case PropertyType::Boolean:
        return "Boolean";
    case PropertyType::String:
        return "String";
    case PropertyType::Enum:
        return "one of " + Join(p.Members, ", ");
    case PropertyType::Set:
        return "set of " + Join(p.Members, ", ");
    case PropertyType::Color:
        return "TColor";
    case PropertyType::Strings:
        return "list of strings";
    case PropertyType::Binary:
        return "binary data";
    case PropertyType::Event:
        return "event";
    case PropertyType::Component:
        return "component name";
    }
    return "?";
}

std::string ValueText(const PropertyInfo& p, const PropertyValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        if (p.Type == PropertyType::Color) {
            if (const char* name = ColorName(static_cast<TColor>(*i))) return name;
            std::ostringstream hex;
            hex << '$' << std::uppercase << std::hex << *i;
            return hex.str();
        }
        for (const auto& [number, name] : p.ValueNames)
            if (number == *i) return name;
        return std::to_string(*i);
    }
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    if (const auto* s = std::get_if<std::string>(&value)) {
        if (p.Type == PropertyType::Event) return s->empty() ? "unassigned" : *s;
        if (p.Type == PropertyType::Component) return s->empty() ? "none" : *s;
        if (p.Type == PropertyType::Enum) return *s;
        return "'" + *s + "'";
    }
    if (const auto* list = std::get_if<std::vector<std::string>>(&value))
        return p.Type == PropertyType::Set ? "[" + Join(*list, ", ") + "]"
                                           : "(" + Join(*list, ", ") + ")";
    return "empty";
}

struct Writer {
    std::set<std::string> Used;
    std::vector<std::string> Missing;

    const Sentence* Find(const std::string& className, const std::string& property) {
        for (const std::string& key : {className + "." + property, property}) {
            for (const Sentence& s : Sentences)
                if (key == s.Key) {
                    Used.insert(s.Key);
                    return &s;
                }
        }
        Missing.push_back(className + "." + property);
        return nullptr;
    }

    std::string Stored(const std::string& className, const PropertyInfo& p, const Sentence* s) {
        if (p.IsStored) {
            if (!s || !s->Stored) Missing.push_back(className + "." + p.Name + " (when stored)");
            return s && s->Stored ? s->Stored : "?";
        }
        if (p.Type == PropertyType::Event) return "when assigned";
        return p.DefaultValue ? "when not the default" : "always";
    }

    void Class(std::ostream& out, const ClassInfo& cls) {
        out << "\n## " << cls.Name << "\n\n";
        if (const Sentence* s = Find(cls.Name, "")) out << s->What << "\n\n";
        out << "| Name | Type | Default | Stored | What it does |\n|---|---|---|---|---|\n";
        for (const PropertyInfo* p : AllProperties(cls)) {
            const Sentence* s = Find(cls.Name, p->Name);
            out << "| `" << p->Name << "` | " << TypeText(*p) << " | "
                << (p->DefaultValue ? ValueText(*p, *p->DefaultValue) : "none") << " | "
                << Stored(cls.Name, *p, s) << " | " << (s ? s->What : "?") << " |\n";
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_reference OUT.md\n";
        return 2;
    }
    RegisterStandardClasses();
    TVexoTrackBar::StaticClassInfo();

    std::ostringstream page;
    page << "# Reference: published properties and events\n\n"
            // clang-format off
            "Generated by `tools/make_reference` from the class registry (`cmake --build build "
            "--target reference`); do not edit. A form description stores a property only when "
            "its value differs from the default shown; *Stored* says when it is written.\n";
    // clang-format on
    Writer writer;
    for (const char* name : Classes) {
        const ClassInfo* cls = FindClass(name);
        if (!cls) {
            std::cerr << "make_reference: class " << name << " is not registered\n";
            return 1;
        }
        writer.Class(page, *cls);
    }
    std::vector<std::string> stale;
    for (const Sentence& s : Sentences)
        if (!writer.Used.count(s.Key)) stale.push_back(s.Key);
    if (!writer.Missing.empty() || !stale.empty()) {
        for (const std::string& key : writer.Missing)
            std::cerr << "make_reference: no sentence for " << key << '\n';
        for (const std::string& key : stale)
            std::cerr << "make_reference: a sentence for " << key << ", which is not published\n";
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << page.str();
    if (!out.flush()) {
        std::cerr << "make_reference: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
