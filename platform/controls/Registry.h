#pragma once
// The registry of component classes and their published properties. Each class registers
// itself once, where it is defined; the form reader and writer work from this table alone.
#include "platform/controls/Component.h"
#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

enum class PropertyType : std::uint8_t {
    Integer, // value: std::int64_t
    Boolean, // bool
    String,  // std::string
    Enum,    // std::string, a member name
    Set,     // std::vector<std::string>, member names
    Color,   // std::int64_t (TColor); stored by name when it has one ("clBtnFace")
    Strings, // std::vector<std::string>, lines (stored as a list of strings)
    Binary,  // std::vector<std::uint8_t>
    Event,   // std::string, the name of a published method of the form
    // std::string, the name of another component of the form ("" for none): a reference
    Component,
};

using PropertyValue = std::variant<std::int64_t, bool, std::string, std::vector<std::string>,
                                   std::vector<std::uint8_t>>;

// What a property writer may need besides the value: the form being loaded, to bind handlers
// and find the components that references name.
struct ReadContext {
    TComponent* Root = nullptr; // the form whose description is read
    // Where a reference waits until the whole description has been read, since it may name a
    // component stored after it; the reader runs them in order then. Null: each resolves at once.
    std::vector<std::function<void()>>* Deferred = nullptr;
};

// An enumeration's members, each value beside its name, in the order they are listed.
template <class E> using EnumNames = std::vector<std::pair<E, std::string>>;

struct PropertyInfo {
    std::string Name; // "Position", or nested "Font.Height"
    PropertyType Type = PropertyType::Integer;
    std::vector<std::string> Members; // Enum and Set: member names by ordinal
    // Integer: numbers that are stored by name ("crHandPoint"), as colours are; a description
    // may give either the name or the number.
    EnumNames<std::int64_t> ValueNames;
    std::function<PropertyValue(const TComponent&)> Read;
    // Throws std::invalid_argument with a short reason when the value does not fit.
    std::function<void(TComponent&, const PropertyValue&, const ReadContext&)> Write;
    // Stored only when the value differs from this; no default: always stored.
    std::optional<PropertyValue> DefaultValue;
    // A predicate deciding storage instead of the default (nullptr: use the default).
    std::function<bool(const TComponent&)> IsStored;
};

struct ClassInfo {
    std::string Name;                                     // "TVexoTrackBar"
    const ClassInfo* Parent = nullptr;                    // the C++ base class's record
    std::function<TComponent*(TComponent* owner)> Create; // through Create<T>
    std::vector<PropertyInfo> Properties;
    // True: the ancestors' published properties come first, then these. False: these are all
    // the class publishes, the inherited ones among them taken by RequireProperty from the
    // parent; a class that publishes only some of its base's properties, in an order of its own.
    bool InheritsProperties = true;
};

// Registers a class; returns the stored record, which stays at the same address for the life of
// the program. Registering a name again replaces the record's contents. Throws
// std::invalid_argument for an empty name.
const ClassInfo& RegisterClass(ClassInfo info);
// Ignoring case; nullptr when unknown.
const ClassInfo* FindClass(const std::string& name);
// The property of that name (ignoring case) of the class or one of the ancestors whose
// properties it inherits; a class's own
// registration of a name hides its ancestors' (a descendant may publish TabStop with another
// default). nullptr when unknown.
const PropertyInfo* FindProperty(const ClassInfo& cls, const std::string& name);
// The same, for a property that must exist: throws std::logic_error naming the class and the
// property when it does not, so a class cannot publish a property that is not there.
const PropertyInfo& RequireProperty(const ClassInfo& cls, const std::string& name);
// Every property in order: the ancestors' first; a redeclared property keeps its ancestor's place
// and takes the descendant's record.
std::vector<const PropertyInfo*> AllProperties(const ClassInfo& cls);

// Helpers that register a property in one line. C is the class the property belongs to; `get`
// and `set` are member function pointers of C (or callables taking a C& / const C&). The writers
// throw std::invalid_argument with a short reason when a value does not fit; the form reader adds
// where it was read.
//
//   IntegerProperty<TVexoTrackBar>("Max", &TVexoTrackBar::Max, &TVexoTrackBar::SetMax, 10),
//   EnumProperty<TVexoTrackBar>("Orientation", {{toHorizontal, "toHorizontal"},
//                                               {toVertical, "toVertical"}},
//                               &TVexoTrackBar::Orientation, &TVexoTrackBar::SetOrientation,
//                               toHorizontal),
//   EventProperty<TVexoTrackBar>("OnChange", &TVexoTrackBar::OnChange,
//   &TVexoTrackBar::SetOnChange),

namespace detail {

template <class C> C& Target(TComponent& component, const std::string& property) {
    if (auto* c = dynamic_cast<C*>(&component)) return *c;
    throw std::invalid_argument("property " + property + " does not belong to a " +
                                component.ClassName());
}
template <class C> const C& Target(const TComponent& component, const std::string& property) {
    return Target<C>(const_cast<TComponent&>(component), property);
}

template <class T>
const T& ValueAs(const PropertyValue& value, const std::string& property, const char* expected) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    throw std::invalid_argument(std::string(expected) + " expected for " + property);
}

template <class C, class Get> decltype(auto) Read(Get get, const C& c) {
    return std::invoke(get, c);
}
template <class C, class Set, class V> void Write(Set set, C& c, V&& value) {
    std::invoke(set, c, std::forward<V>(value));
}

// A member name's ordinal, ignoring case; throws when the name is not a member.
int MemberIndex(const std::vector<std::string>& members, const std::string& name,
                const std::string& property);

// The component named `name` for a reference: the root itself or one it owns, as a T.
// Throws std::invalid_argument naming the property when there is none or it is not a T.
TComponent* FindReferenced(const TComponent* root, const std::string& name,
                           const std::string& property);
[[noreturn]] void ThrowNotA(const TComponent& found, const std::string& wanted,
                            const std::string& property);

} // namespace detail

// Any integral type; the value must fit into it.
template <class C, class Get, class Set>
PropertyInfo IntegerProperty(std::string name, Get get, Set set,
                             std::optional<std::int64_t> defaultValue = std::nullopt) {
    using V = std::remove_cvref_t<std::invoke_result_t<Get, const C&>>;
    static_assert(std::is_integral_v<V>, "IntegerProperty needs an integral getter");
    PropertyInfo info;
    info.Name = name;
    info.Type = PropertyType::Integer;
    info.Read = [name, get](const TComponent& c) -> PropertyValue {
        return static_cast<std::int64_t>(detail::Read(get, detail::Target<C>(c, name)));
    };
    info.Write = [name, set](TComponent& c, const PropertyValue& value, const ReadContext&) {
        const std::int64_t v = detail::ValueAs<std::int64_t>(value, name, "an integer");
        if (v < static_cast<std::int64_t>(std::numeric_limits<V>::min()) ||
            (v > 0 && static_cast<std::uint64_t>(v) > std::numeric_limits<V>::max()))
            throw std::invalid_argument("value " + std::to_string(v) + " is out of range for " +
                                        name);
        detail::Write(set, detail::Target<C>(c, name), static_cast<V>(v));
    };
    if (defaultValue) info.DefaultValue = PropertyValue(*defaultValue);
    return info;
}

// An integer whose named values are stored by name (see PropertyInfo::ValueNames).
template <class C, class Get, class Set>
PropertyInfo NamedIntegerProperty(std::string name, EnumNames<std::int64_t> valueNames, Get get,
                                  Set set,
                                  std::optional<std::int64_t> defaultValue = std::nullopt) {
    PropertyInfo info = IntegerProperty<C>(std::move(name), get, set, defaultValue);
    info.ValueNames = std::move(valueNames);
    return info;
}

template <class C, class Get, class Set>
PropertyInfo BooleanProperty(std::string name, Get get, Set set,
                             std::optional<bool> defaultValue = std::nullopt) {
    PropertyInfo info;
    info.Name = name;
    info.Type = PropertyType::Boolean;
    info.Read = [name, get](const TComponent& c) -> PropertyValue {
        return static_cast<bool>(detail::Read(get, detail::Target<C>(c, name)));
    };
    info.Write = [name, set](TComponent& c, const PropertyValue& value, const ReadContext&) {
        detail::Write(set, detail::Target<C>(c, name),
                      detail::ValueAs<bool>(value, name, "True or False"));
    };
    if (defaultValue) info.DefaultValue = PropertyValue(*defaultValue);
    return info;
}

template <class C, class Get, class Set>
PropertyInfo StringProperty(std::string name, Get get, Set set,
                            std::optional<std::string> defaultValue = std::nullopt) {
    PropertyInfo info;
    info.Name = name;
    info.Type = PropertyType::String;
    info.Read = [name, get](const TComponent& c) -> PropertyValue {
        return std::string(detail::Read(get, detail::Target<C>(c, name)));
    };
    info.Write = [name, set](TComponent& c, const PropertyValue& value, const ReadContext&) {
        detail::Write(set, detail::Target<C>(c, name),
                      detail::ValueAs<std::string>(value, name, "a string"));
    };
    if (defaultValue) info.DefaultValue = PropertyValue(*defaultValue);
    return info;
}

// A TColor; stored by name when the colour has one.
template <class C, class Get, class Set>
PropertyInfo ColorProperty(std::string name, Get get, Set set,
                           std::optional<std::uint32_t> defaultValue = std::nullopt) {
    PropertyInfo info = IntegerProperty<C>(std::move(name), get, set);
    info.Type = PropertyType::Color;
    if (defaultValue) info.DefaultValue = PropertyValue(static_cast<std::int64_t>(*defaultValue));
    return info;
}

// An enumeration stored by member name. A value without a name reads as its number.
template <class C, class Get, class Set,
          class E = std::remove_cvref_t<std::invoke_result_t<Get, const C&>>>
PropertyInfo EnumProperty(std::string name, std::type_identity_t<EnumNames<E>> members, Get get,
                          Set set,
                          std::type_identity_t<std::optional<E>> defaultValue = std::nullopt) {
    PropertyInfo info;
    info.Name = name;
    info.Type = PropertyType::Enum;
    for (const auto& member : members)
        info.Members.push_back(member.second);
    auto nameOf = [members](E value) -> std::string {
        for (const auto& [v, n] : members)
            if (v == value) return n;
        return std::to_string(static_cast<std::int64_t>(value));
    };
    info.Read = [name, get, nameOf](const TComponent& c) -> PropertyValue {
        return nameOf(detail::Read(get, detail::Target<C>(c, name)));
    };
    info.Write = [name, set, members, names = info.Members](
                     TComponent& c, const PropertyValue& value, const ReadContext&) {
        const auto& member = detail::ValueAs<std::string>(value, name, "a member name");
        detail::Write(set, detail::Target<C>(c, name),
                      members[detail::MemberIndex(names, member, name)].first);
    };
    if (defaultValue) {
        const std::string shown = nameOf(*defaultValue);
        if (std::find(info.Members.begin(), info.Members.end(), shown) != info.Members.end())
            info.DefaultValue = PropertyValue(shown);
    }
    return info;
}

// A set held as bits (bit n for member n): `get` returns and `set` takes the bits as an integer.
template <class C, class Get, class Set>
PropertyInfo SetProperty(std::string name, std::vector<std::string> members, Get get, Set set,
                         std::optional<std::uint32_t> defaultBits = std::nullopt) {
    auto namesOf = [members](std::uint32_t bits) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < members.size() && i < 32; ++i)
            if (bits & (1u << i)) names.push_back(members[i]);
        return names;
    };
    PropertyInfo info;
    info.Name = name;
    info.Type = PropertyType::Set;
    info.Members = members;
    info.Read = [name, get, namesOf](const TComponent& c) -> PropertyValue {
        return namesOf(static_cast<std::uint32_t>(detail::Read(get, detail::Target<C>(c, name))));
    };
    info.Write = [name, set, members](TComponent& c, const PropertyValue& value,
                                      const ReadContext&) {
        std::uint32_t bits = 0;
        for (const auto& m : detail::ValueAs<std::vector<std::string>>(value, name, "a set"))
            bits |= 1u << detail::MemberIndex(members, m, name);
        detail::Write(set, detail::Target<C>(c, name), bits);
    };
    if (defaultBits) info.DefaultValue = PropertyValue(namesOf(*defaultBits));
    return info;
}

// An event, registered by its accessor pair like any other property: `get` returns the handler
// (its type E is the event's type), `set` assigns it. The stored value names a published method
// of the form being read (see TComponent::MethodAddress), which must have the type E. The bound
// name is kept with SetBoundHandler so that the writer stores it again; an empty name unassigns
// the event.
template <class C, class Get, class Set>
PropertyInfo EventProperty(std::string name, Get /*get*/, Set set) {
    using E = std::remove_cvref_t<std::invoke_result_t<Get, const C&>>;
    PropertyInfo info;
    info.Name = name;
    info.Type = PropertyType::Event;
    info.Read = [name](const TComponent& c) -> PropertyValue { return c.BoundHandler(name); };
    info.Write = [name, set](TComponent& c, const PropertyValue& value, const ReadContext& ctx) {
        C& target = detail::Target<C>(c, name);
        const auto& method = detail::ValueAs<std::string>(value, name, "a method name");
        if (method.empty()) {
            detail::Write(set, target, E());
            c.SetBoundHandler(name, "");
            return;
        }
        if (!ctx.Root)
            throw std::invalid_argument("no form to find method " + method + " for " + name);
        const std::any found = ctx.Root->MethodAddress(method);
        if (!found.has_value())
            throw std::invalid_argument(std::string(ctx.Root->ClassName()) + " has no method " +
                                        method + " for " + name);
        const E* handler = std::any_cast<E>(&found);
        if (!handler)
            throw std::invalid_argument("method " + method + " does not fit the event " + name);
        detail::Write(set, target, *handler);
        c.SetBoundHandler(name, method);
    };
    info.DefaultValue = PropertyValue(std::string());
    return info;
}

// A reference to another component of the form, of class T (or a descendant): `get` returns
// and `set` takes a T* (nullptr: none). Stored by the component's name; read by name once the
// whole description has been read (see ReadContext::Deferred), so the target may come after
// the component that names it. The class that holds the reference clears it when the target is
// freed (TComponent::FreeNotification).
template <class C, class T, class Get, class Set>
PropertyInfo ComponentProperty(std::string name, Get get, Set set) {
    PropertyInfo info;
    info.Name = name;
    info.Type = PropertyType::Component;
    info.Read = [name, get](const TComponent& c) -> PropertyValue {
        const TComponent* target = detail::Read(get, detail::Target<C>(c, name));
        return target ? target->Name() : std::string();
    };
    info.Write = [name, set](TComponent& c, const PropertyValue& value, const ReadContext& ctx) {
        C& holder = detail::Target<C>(c, name);
        const auto& targetName = detail::ValueAs<std::string>(value, name, "a component name");
        if (targetName.empty()) {
            detail::Write(set, holder, static_cast<T*>(nullptr));
            return;
        }
        auto resolve = [name, set, &holder, targetName, root = ctx.Root] {
            TComponent* found = detail::FindReferenced(root, targetName, name);
            T* typed = dynamic_cast<T*>(found);
            if (!typed) detail::ThrowNotA(*found, ClassNameOf(T::StaticClassInfo()), name);
            detail::Write(set, holder, typed);
        };
        if (ctx.Deferred)
            ctx.Deferred->push_back(std::move(resolve));
        else
            resolve();
    };
    info.DefaultValue = PropertyValue(std::string());
    return info;
}

} // namespace platform
