#include "platform/forms/FormReader.h"

#include "platform/controls/Control.h"
#include "platform/controls/Registry.h"
#include "platform/forms/Form.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Exceptions.h"
#include "platform/graphics/Resources.h"
#include <stdexcept>

namespace platform {
namespace {

const char* KindName(FormValue::Kind kind) {
    switch (kind) {
    case FormValue::Kind::Integer:
        return "a number";
    case FormValue::Kind::Identifier:
        return "a name";
    case FormValue::Kind::String:
        return "a string";
    case FormValue::Kind::Set:
        return "a set";
    case FormValue::Kind::List:
        return "a list of strings";
    case FormValue::Kind::Binary:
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
    }
    return "a value";
}

// The stored value as the property's writer takes it; std::invalid_argument when it does not fit.
PropertyValue ToPropertyValue(const PropertyInfo& property, const FormValue& value) {
    using Kind = FormValue::Kind;
    auto wrongKind = [&]() -> std::invalid_argument {
        return std::invalid_argument(property.name + " needs " + WantedName(property.type) +
                                     ", not " + KindName(value.kind));
    };
    switch (property.type) {
    case PropertyType::Integer:
        if (value.kind != Kind::Integer) throw wrongKind();
        return value.integer;
    case PropertyType::Boolean:
        if (value.kind == Kind::Identifier) {
            if (SameText(value.text, "True")) return true;
            if (SameText(value.text, "False")) return false;
        }
        throw wrongKind();
    case PropertyType::String:
        if (value.kind != Kind::String) throw wrongKind();
        return value.text;
    case PropertyType::Enum:
    case PropertyType::Event:
        if (value.kind != Kind::Identifier) throw wrongKind();
        return value.text;
    case PropertyType::Set:
        if (value.kind != Kind::Set) throw wrongKind();
        return value.items;
    case PropertyType::Color: {
        if (value.kind == Kind::Integer) {
            if (value.integer < INT32_MIN || value.integer > UINT32_MAX)
                throw std::invalid_argument(property.name + ": colour out of range");
            return static_cast<std::int64_t>(static_cast<std::uint32_t>(value.integer));
        }
        TColor color = 0;
        if (value.kind == Kind::Identifier && ColorFromName(value.text.c_str(), color))
            return static_cast<std::int64_t>(color);
        if (value.kind == Kind::Identifier)
            throw std::invalid_argument(property.name + ": unknown colour " + value.text);
        throw wrongKind();
    }
    case PropertyType::Strings:
        if (value.kind != Kind::List) throw wrongKind();
        return value.items;
    case PropertyType::Binary:
        if (value.kind != Kind::Binary) throw wrongKind();
        return value.bytes;
    }
    throw wrongKind();
}

FormValue ToFormValue(const PropertyInfo& property, const PropertyValue& value) {
    FormValue out;
    switch (property.type) {
    case PropertyType::Integer:
        out.kind = FormValue::Kind::Integer;
        out.integer = std::get<std::int64_t>(value);
        break;
    case PropertyType::Boolean:
        out.kind = FormValue::Kind::Identifier;
        out.text = std::get<bool>(value) ? "True" : "False";
        break;
    case PropertyType::String:
        out.kind = FormValue::Kind::String;
        out.text = std::get<std::string>(value);
        break;
    case PropertyType::Enum:
    case PropertyType::Event:
        out.kind = FormValue::Kind::Identifier;
        out.text = std::get<std::string>(value);
        break;
    case PropertyType::Set:
        out.kind = FormValue::Kind::Set;
        out.items = std::get<std::vector<std::string>>(value);
        break;
    case PropertyType::Color: {
        const auto color = static_cast<TColor>(std::get<std::int64_t>(value));
        if (const char* name = ColorName(color)) {
            out.kind = FormValue::Kind::Identifier;
            out.text = name;
        } else {
            out.kind = FormValue::Kind::Integer;
            out.integer = static_cast<std::int32_t>(color); // system colours read back negative
        }
        break;
    }
    case PropertyType::Strings:
        out.kind = FormValue::Kind::List;
        out.items = std::get<std::vector<std::string>>(value);
        break;
    case PropertyType::Binary:
        out.kind = FormValue::Kind::Binary;
        out.bytes = std::get<std::vector<std::uint8_t>>(value);
        break;
    }
    return out;
}

bool IsForm(const ClassInfo& cls) {
    for (const ClassInfo* c = &cls; c; c = c->parent)
        if (c == &TForm::StaticClassInfo()) return true;
    return false;
}

class ComponentReader {
  public:
    ComponentReader(TComponent& root, const std::string& source) : root_(root), source_(source) {}

    void Read(const FormObject& description) {
        const ClassInfo* cls = FindClass(root_.ClassName());
        if (!cls)
            Fail(description.line,
                 std::string("class ") + root_.ClassName() + " is not registered");
        if (!SameText(description.className, root_.ClassName()))
            Fail(description.line,
                 "the description is of " + description.className + ", not " + root_.ClassName());
        root_.BeginLoading();
        loaded_.push_back(&root_);
        Guard(description.line, [&] { root_.SetName(description.name); });
        ReadProperties(root_, *cls, description);
        for (const FormObject& child : description.children)
            ReadChild(child, &root_);
        for (TComponent* component : loaded_)
            component->Loaded();
    }

  private:
    [[noreturn]] void Fail(int line, const std::string& what) const {
        ThrowReadError(source_, line, what);
    }

    // Runs `step`, turning its failure into an error that says where it was read.
    template <class F> void Guard(int line, F&& step) {
        try {
            step();
        } catch (const EReadError&) {
            throw;
        } catch (const std::exception& e) {
            Fail(line, e.what());
        }
    }

    void ReadProperties(TComponent& component, const ClassInfo& cls,
                        const FormObject& description) {
        const ReadContext context{&root_};
        for (const FormProperty& stored : description.properties) {
            const PropertyInfo* property = FindProperty(cls, stored.name);
            if (!property || !property->write)
                Fail(stored.line, cls.name + " has no property " + stored.name);
            Guard(stored.line, [&] {
                property->write(component, ToPropertyValue(*property, stored.value), context);
            });
        }
    }

    void ReadChild(const FormObject& description, TComponent* enclosing) {
        const ClassInfo* cls = FindClass(description.className);
        if (!cls || !cls->create) Fail(description.line, "unknown class " + description.className);
        // A form loads a description of its own when it is made, which could name its class again.
        if (IsForm(*cls))
            Fail(description.line, description.name + " is a form (" + cls->name +
                                       "), and a form cannot be stored inside another");
        auto* container = dynamic_cast<TWinControl*>(enclosing);
        TComponent* component = nullptr;
        Guard(description.line, [&] { component = cls->create(&root_); });
        component->BeginLoading();
        loaded_.push_back(component);
        Guard(description.line, [&] { component->SetName(description.name); });
        if (auto* control = dynamic_cast<TControl*>(component)) {
            if (!container)
                Fail(description.line, description.name + " is a control, and " +
                                           enclosing->Name() + " cannot hold controls");
            Guard(description.line, [&] { control->SetParent(container); });
        }
        ReadProperties(*component, *cls, description);
        for (const FormObject& child : description.children)
            ReadChild(child, component);
    }

    TComponent& root_;
    const std::string& source_;
    std::vector<TComponent*> loaded_;
};

void DescribeProperties(const TComponent& component, FormObject& out) {
    const ClassInfo* cls = FindClass(component.ClassName());
    if (!cls) return;
    for (const PropertyInfo* property : AllProperties(*cls)) {
        if (!property->read || !property->write) continue;
        const PropertyValue value = property->read(component);
        if (property->isStored) {
            if (!property->isStored(component)) continue;
        }
        if (property->defaultValue && *property->defaultValue == value) continue;
        out.properties.push_back({property->name, ToFormValue(*property, value), 0});
    }
}

FormObject DescribeOne(const TComponent& component, const TComponent& root) {
    FormObject out;
    out.name = component.Name();
    out.className = component.ClassName();
    DescribeProperties(component, out);
    // Children: the root's components shown on this one, in creation order.
    for (int i = 0; i < root.ComponentCount(); ++i) {
        const TComponent* owned = root.Components(i);
        const auto* control = dynamic_cast<const TControl*>(owned);
        const TComponent* holder = control && control->Parent()
                                       ? static_cast<const TComponent*>(control->Parent())
                                       : &root;
        if (holder == &component && owned != &root)
            out.children.push_back(DescribeOne(*owned, root));
    }
    return out;
}

} // namespace

void ReadComponent(TComponent& root, const FormObject& description, const std::string& source) {
    ComponentReader(root, source).Read(description);
}

void ReadComponentText(TComponent& root, std::string_view text, const std::string& source) {
    ReadComponent(root, ParseFormText(text, source), source);
}

void ReadComponentResource(TComponent& root, const std::string& resourceName) {
    const ResourceEntry& entry = RequireResource(resourceName, ResourceKind::RawData);
    ReadComponentText(root, std::string_view(reinterpret_cast<const char*>(entry.data), entry.size),
                      entry.name);
}

FormObject DescribeComponent(const TComponent& root) {
    return DescribeOne(root, root);
}

std::string WriteComponentText(const TComponent& root) {
    return WriteFormText(DescribeComponent(root));
}

} // namespace platform
