/*
 * Loads a component tree from a parsed description and turns a live tree back into one. The file
 * and resource readers hand their text to ReadComponentText, which parses it for ReadComponent,
 * where a ComponentReader fills the root and then recurses through the children. Values pass
 * through ToPropertyValue on the way in and ToFormValue on the way out, both choosing by the
 * property's type. Writers may queue references while the tree is still incomplete; these run once
 * all components exist, then published fields are filled, and Loaded is called last.
 */
#include "platform/forms/FormReader.h"

#include "platform/controls/Control.h"
#include "platform/controls/Registry.h"
#include "platform/forms/Form.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Exceptions.h"
#include "platform/graphics/Resources.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace platform {
namespace {

// The phrase for what the description held; ToPropertyValue sets it against WantedName, as in
// "needs a number, not a string".
const char* KindName(FormValue::ValueKind kind) {
    switch (kind) {
    case FormValue::ValueKind::Integer:
        return "a number";
    case FormValue::ValueKind::Identifier:
        return "a name";
    case FormValue::ValueKind::String:
        return "a string";
    case FormValue::ValueKind::Set:
        return "a set";
    case FormValue::ValueKind::List:
        return "a list of strings";
    case FormValue::ValueKind::Binary:
        return "binary data";
    }
    return "a value";
}

const char* WantedName(PropertyType type) {
    switch (type) {
    case PropertyType::Integer:
        return "a number";
    case PropertyType::Boolean:
        return "True or False";
    case PropertyType::String:
        return "a string";
    case PropertyType::Enum:
        return "a member name";
    case PropertyType::Set:
        return "a set";
    case PropertyType::Color:
        return "a colour name or number";
    case PropertyType::Strings:
        return "a list of strings";
    case PropertyType::Binary:
        return "binary data";
    case PropertyType::Event:
        return "a method name";
    case PropertyType::Component:
        return "a component name";
    }
    return "a value";
}

// The stored value as the property's writer takes it; std::invalid_argument when it does not fit.
PropertyValue ToPropertyValue(const PropertyInfo& property, const FormValue& value) {
    using Kind = FormValue::ValueKind;
    // Builds the exception without throwing it, so that each case can throw it where the mismatch
    // shows. An Integer property with ValueNames also takes names, hence the wider wording for it.
    auto wrongKind = [&]() -> std::invalid_argument {
        const bool named = property.Type == PropertyType::Integer && !property.ValueNames.empty();
        return std::invalid_argument(property.Name + " needs " +
                                     (named ? "a name or a number" : WantedName(property.Type)) +
                                     ", not " + KindName(value.Kind));
    };
    switch (property.Type) {
    case PropertyType::Integer:
        // A name is accepted only when the property has ValueNames; without them it falls through
        // to the kind check and is refused there.
        if (value.Kind == Kind::Identifier && !property.ValueNames.empty()) {
            for (const auto& [number, name] : property.ValueNames)
                if (SameText(name, value.Text)) return number;
            throw std::invalid_argument(property.Name + ": unknown name " + value.Text);
        }
        if (value.Kind != Kind::Integer) throw wrongKind();
        return value.Integer;
    case PropertyType::Boolean:
        if (value.Kind == Kind::Identifier) {
            if (SameText(value.Text, "True")) return true;
            if (SameText(value.Text, "False")) return false;
        }
        throw wrongKind();
    case PropertyType::String:
        if (value.Kind != Kind::String) throw wrongKind();
        return value.Text;
    // Only the kind is checked for these three; the name itself goes to the property's writer
    // unverified.
    case PropertyType::Enum:
    case PropertyType::Event:
    case PropertyType::Component:
        if (value.Kind != Kind::Identifier) throw wrongKind();
        return value.Text;
    case PropertyType::Set:
        if (value.Kind != Kind::Set) throw wrongKind();
        return value.Items;
    case PropertyType::Color: {
        if (value.Kind == Kind::Integer) {
            // Both the signed and the unsigned spelling of a 32-bit colour are taken and brought
            // to one form: -1 and 4294967295 both become 4294967295. The range test comes first
            // because the cast would silently drop higher bits.
            if (value.Integer < INT32_MIN || value.Integer > UINT32_MAX)
                throw std::invalid_argument(property.Name + ": colour out of range");
            return static_cast<std::int64_t>(static_cast<std::uint32_t>(value.Integer));
        }
        TColor color = 0;
        if (value.Kind == Kind::Identifier && ColorFromName(value.Text.c_str(), color))
            return static_cast<std::int64_t>(color);
        // A name that is no colour gets its own message; other kinds fall to the general one
        // below.
        if (value.Kind == Kind::Identifier)
            throw std::invalid_argument(property.Name + ": unknown colour " + value.Text);
        throw wrongKind();
    }
    case PropertyType::Strings:
        if (value.Kind != Kind::List) throw wrongKind();
        return value.Items;
    case PropertyType::Binary:
        if (value.Kind != Kind::Binary) throw wrongKind();
        return value.Bytes;
    }
    throw wrongKind();
}

// The reverse of ToPropertyValue. The property's Read must return the variant alternative that its
// Type calls for, since std::get throws std::bad_variant_access on another one.
FormValue ToFormValue(const PropertyInfo& property, const PropertyValue& value) {
    FormValue out;
    switch (property.Type) {
    case PropertyType::Integer:
        out.Kind = FormValue::ValueKind::Integer;
        out.Integer = std::get<std::int64_t>(value);
        // Starts as a plain number and becomes a name at the first match, so when two names share
        // a number the earlier one is written. A number without a name stays a number.
        for (const auto& [number, name] : property.ValueNames)
            if (number == out.Integer) {
                out.Kind = FormValue::ValueKind::Identifier;
                out.Text = name;
                break;
            }
        break;
    case PropertyType::Boolean:
        out.Kind = FormValue::ValueKind::Identifier;
        out.Text = std::get<bool>(value) ? "True" : "False";
        break;
    case PropertyType::String:
        out.Kind = FormValue::ValueKind::String;
        out.Text = std::get<std::string>(value);
        break;
    case PropertyType::Enum:
    case PropertyType::Event:
    case PropertyType::Component:
        out.Kind = FormValue::ValueKind::Identifier;
        out.Text = std::get<std::string>(value);
        break;
    case PropertyType::Set:
        out.Kind = FormValue::ValueKind::Set;
        out.Items = std::get<std::vector<std::string>>(value);
        break;
    case PropertyType::Color: {
        const auto color = static_cast<TColor>(std::get<std::int64_t>(value));
        // A colour with a name is written by name. Otherwise the 32 bits are written as a signed
        // number: 0xFF000005 without a name becomes -16777211, which ToPropertyValue turns back
        // into the same bits.
        if (const char* name = ColorName(color)) {
            out.Kind = FormValue::ValueKind::Identifier;
            out.Text = name;
        } else {
            out.Kind = FormValue::ValueKind::Integer;
            out.Integer = static_cast<std::int32_t>(color); // system colours read back negative
        }
        break;
    }
    case PropertyType::Strings:
        out.Kind = FormValue::ValueKind::List;
        out.Items = std::get<std::vector<std::string>>(value);
        break;
    case PropertyType::Binary:
        out.Kind = FormValue::ValueKind::Binary;
        out.Bytes = std::get<std::vector<std::uint8_t>>(value);
        break;
    }
    return out;
}

// Climbs the parent chain and compares addresses, so TForm itself counts as a form, and so does
// each class whose chain reaches TForm's ClassInfo.
bool IsForm(const ClassInfo& cls) {
    for (const ClassInfo* c = &cls; c; c = c->Parent)
        if (c == &TForm::StaticClassInfo()) return true;
    return false;
}

// Holds the state of one read. The lists are not cleared between reads, so each description takes
// a new reader, as in ReadComponent. Root and source name are held by reference and must outlive
// it.
class ComponentReader {
  public:
    ComponentReader(TComponent& root, const std::string& source) : FRoot(root), FSource(source) {}

    // Both class checks come before the root is changed in any way. The names must agree for the
    // root's own class, so a description of one of its ancestors is refused too.
    void Read(const FormObject& description) {
        const ClassInfo* cls = FindClass(FRoot.ClassName());
        if (!cls)
            Fail(description.Line, std::string("class ") + FRoot.ClassName() +
                                       " is not registered (a class registers itself in its "
                                       "StaticClassInfo, which Create calls)");
        if (!SameText(description.ClassName, FRoot.ClassName()))
            Fail(description.Line,
                 "the description is of " + description.ClassName + ", not " + FRoot.ClassName());
        FRoot.BeginLoading();
        FLoaded.push_back(&FRoot);
        Guard(description.Line, [&] { FRoot.SetName(description.Name); });
        ReadProperties(FRoot, *cls, description);
        for (const FormObject& child : description.Children)
            ReadChild(child, &FRoot);
        // References may name components from anywhere in the description, so they wait until the
        // last child has been read.
        ResolveReferences();
        if (auto* form = dynamic_cast<TForm*>(&FRoot)) FillPublishedFields(*form, description);
        // Runs only when all earlier steps have succeeded. The order is that of FLoaded: the root
        // first, then each component ahead of the ones stored inside it.
        for (TComponent* component : FLoaded)
            component->Loaded();
    }

  private:
    [[noreturn]] void Fail(int line, const std::string& what) const {
        ThrowReadError(FSource, line, what);
    }

    // Runs `step`, turning its failure into an error that says where it was read.
    template <class F> void Guard(int line, F&& step) {
        try {
            step();
        } catch (const EReadError&) {
            // This error already names its source and line, so it passes unchanged; sending it
            // through Fail would put a second position in front of the message.
            throw;
        } catch (const std::exception& e) {
            Fail(line, e.what());
        }
    }

    void ReadProperties(TComponent& component, const ClassInfo& cls,
                        const FormObject& description) {
        // Hands each writer the root and the queue, so a writer can put off a name it cannot
        // resolve yet.
        const ReadContext context{.Root = &FRoot, .Deferred = &FReferences};
        for (const FormProperty& stored : description.Properties) {
            const PropertyInfo* property = FindProperty(cls, stored.Name);
            // A property without a writer is reported just like one that does not exist.
            if (!property || !property->Write)
                Fail(stored.Line, cls.Name + " has no property " + stored.Name);
            // The conversion runs inside the guard as well, so the std::invalid_argument from
            // ToPropertyValue gets the property's line.
            Guard(stored.Line, [&] {
                property->Write(component, ToPropertyValue(*property, stored.Value), context);
            });
            FReferenceLines.resize(FReferences.size(), stored.Line);
        }
    }

    // The references, once every component they may name has been read.
    void ResolveReferences() {
        // Both lists have the same length here, because ReadProperties evens them out after each
        // write; index i therefore finds the line on which reference i was stored.
        for (std::size_t i = 0; i < FReferences.size(); ++i)
            Guard(FReferenceLines[i], FReferences[i]);
    }

    void ReadChild(const FormObject& description, TComponent* enclosing) {
        const ClassInfo* cls = FindClass(description.ClassName);
        // A form loads a description of its own when it is made, which could name its class again.
        if (cls && IsForm(*cls))
            Fail(description.Line, description.Name + " is a form (" + cls->Name +
                                       "), and a form cannot be stored inside another");
        // A class that is registered but has no Create cannot be built from a description and is
        // reported as unknown.
        if (!cls || !cls->Create) Fail(description.Line, "unknown class " + description.ClassName);
        TComponent* component = nullptr;
        // The root becomes the owner at every depth; the nesting is expressed by
        // SetParentComponent alone. DescribeOne depends on this, as it looks for children among
        // the root's components.
        Guard(description.Line, [&] { component = cls->Create(&FRoot); });
        // Loading begins before the name, the parent or any property is set, so the component can
        // tell these changes from later ones. Each component that begins loading is also put in
        // FLoaded, which is how it gets its Loaded call.
        component->BeginLoading();
        FLoaded.push_back(component);
        Guard(description.Line, [&] { component->SetName(description.Name); });
        // The component goes where it was stored: a control onto its parent, a menu item into
        // its parent item.
        Guard(description.Line, [&] { component->SetParentComponent(enclosing); });
        // The component's own properties are set after it has its parent and before its children
        // are read, so the children arrive at a component that is already configured.
        ReadProperties(*component, *cls, description);
        for (const FormObject& child : description.Children)
            ReadChild(child, component);
    }

    // A field whose component is missing is reported at the root's object; one of another
    // class at the component's own.
    void FillPublishedFields(TForm& form, const FormObject& description) const {
        for (const TForm::PublishedField& field : form.PublishedFields()) {
            TComponent* component = form.FindComponent(field.Name);
            if (!component)
                Fail(description.Line,
                     "no component " + field.Name + " for the field of " + form.ClassName());
            // A false result means that the component exists but does not fit the field's class.
            // Its stored object supplies the line; when the description has no object of that
            // name, the root's line is used.
            if (!field.Assign(component)) {
                const FormObject* stored = FindStoredObject(description, field.Name);
                Fail(stored ? stored->Line : description.Line,
                     field.Name + " is a " + component->ClassName() + ", but " + form.ClassName() +
                         " declares a " + field.ClassName);
            }
        }
    }

    // Searches depth first, looking through a child's whole subtree before its next sibling, and
    // returns null when nothing matches. The object passed in is not compared itself.
    static const FormObject* FindStoredObject(const FormObject& object, const std::string& name) {
        for (const FormObject& child : object.Children) {
            if (SameText(child.Name, name)) return &child;
            if (const FormObject* found = FindStoredObject(child, name)) return found;
        }
        return nullptr;
    }

    TComponent& FRoot;
    const std::string& FSource;
    std::vector<TComponent*> FLoaded;
    std::vector<std::function<void()>> FReferences; // waiting for the whole description
    std::vector<int> FReferenceLines;               // where each was read
};

void DescribeProperties(const TComponent& component, FormObject& out) {
    const ClassInfo* cls = FindClass(component.ClassName());
    // A component of an unregistered class is still described, with its name, class and children
    // but without properties.
    if (!cls) return;
    for (const PropertyInfo* property : AllProperties(*cls)) {
        // Both directions are needed: without Read there is no value to store, and without Write
        // ReadProperties would refuse the stored line.
        if (!property->Read || !property->Write) continue;
        const PropertyValue value = property->Read(component);
        // IsStored can keep a value out but cannot force it in: one that it approves is still left
        // out when it equals the default. The line is 0 because the value comes from no text.
        if (property->IsStored) {
            if (!property->IsStored(component)) continue;
        }
        if (property->DefaultValue && *property->DefaultValue == value) continue;
        out.Properties.push_back({property->Name, ToFormValue(*property, value), 0});
    }
}

// Recursive: each call picks out the components held directly by this one and describes them in
// turn. A component without a ParentComponent counts as held by the root, so nothing the root owns
// is dropped for lacking a parent.
FormObject DescribeOne(const TComponent& component, const TComponent& root) {
    FormObject out;
    out.Name = component.Name();
    out.ClassName = component.ClassName();
    DescribeProperties(component, out);
    // Children: the root's components that belong to this one, in the order it keeps them
    // (creation order unless it says otherwise).
    std::vector<const TComponent*> children;
    for (int i = 0; i < root.ComponentCount(); ++i) {
        const TComponent* owned = root.Components(i);
        const TComponent* holder = owned->ParentComponent() ? owned->ParentComponent() : &root;
        // The root must not become its own child, or the recursion would not end.
        if (holder == &component && owned != &root) children.push_back(owned);
    }
    // The sort has to be stable, so that components with equal ChildOrder keep the order of the
    // root's list.
    std::stable_sort(children.begin(), children.end(), [&](const auto* a, const auto* b) {
        return component.ChildOrder(a) < component.ChildOrder(b);
    });
    for (const TComponent* child : children)
        out.Children.push_back(DescribeOne(*child, root));
    return out;
}

} // namespace

void ReadComponent(TComponent& root, const FormObject& description, const std::string& source) {
    ComponentReader(root, source).Read(description);
}

// The whole text is parsed before ReadComponent starts, so a syntax error is raised while the root
// is still untouched.
void ReadComponentText(TComponent& root, std::string_view text, const std::string& source) {
    ReadComponent(root, ParseFormText(text, source), source);
}

void ReadComponentFile(TComponent& root, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A directory opens as a stream, and reads as nothing.
    std::error_code unused;
    // errno is read right after the failed open, before another call can change it. The
    // is_directory overload with an error code does not throw; if the check itself fails, it gives
    // false and reading goes on.
    const int reason = !in ? errno : std::filesystem::is_directory(path, unused) ? EISDIR : 0;
    if (reason != 0)
        throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(reason));
    std::ostringstream text;
    // An empty file leaves the buffer empty, and the parser then reports an empty description.
    text << in.rdbuf();
    ReadComponentText(root, text.view(), path);
}

void ReadComponentResource(TComponent& root, const std::string& resourceName) {
    const ResourceEntry& entry = RequireResource(resourceName, ResourceKind::RawData);
    // The parser reads the resource's bytes in place through a view, with no copy made here.
    ReadComponentText(root, std::string_view(reinterpret_cast<const char*>(entry.Data), entry.Size),
                      entry.Name);
}

// The root is passed twice: as the component to describe and as the owner whose list supplies the
// children at every level.
FormObject DescribeComponent(const TComponent& root) {
    return DescribeOne(root, root);
}

std::string WriteComponentText(const TComponent& root) {
    return WriteFormText(DescribeComponent(root));
}

} // namespace platform
