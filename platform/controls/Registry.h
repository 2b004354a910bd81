#pragma once
// The registry of component classes and their published properties. Each class registers
// itself once, where it is defined; the form reader and writer work from this table alone.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class TComponent;

namespace platform {

enum class PropertyType : std::uint8_t {
    Integer,  // value: std::int64_t
    Boolean,  // bool
    String,   // std::string
    Enum,     // std::string, a member name
    Set,      // std::vector<std::string>, member names
    Color,    // std::int64_t (TColor); stored by name when it has one ("clBtnFace")
    Strings,  // std::vector<std::string>, lines (stored as a list of strings)
    Binary,   // std::vector<std::uint8_t>
    Event,    // std::string, the name of a published method of the form
};

using PropertyValue = std::variant<std::int64_t, bool, std::string, std::vector<std::string>,
                                   std::vector<std::uint8_t>>;

// What a property writer may need besides the value: the form being loaded, to bind handlers.
class TComponent;
struct ReadContext {
    TComponent* root = nullptr; // the form whose description is read
};

struct PropertyInfo {
    std::string name;                    // "Position", or nested "Font.Height"
    PropertyType type = PropertyType::Integer;
    std::vector<std::string> members;    // Enum and Set: member names by ordinal
    std::function<PropertyValue(const TComponent&)> read;
    // Throws std::invalid_argument with a short reason when the value does not fit.
    std::function<void(TComponent&, const PropertyValue&, const ReadContext&)> write;
    // Stored only when the value differs from this; no default: always stored.
    std::optional<PropertyValue> defaultValue;
    // A predicate deciding storage instead of the default (nullptr: use the default).
    std::function<bool(const TComponent&)> isStored;
};

struct ClassInfo {
    std::string name;                    // "TVexoTrackBar"
    const ClassInfo* parent = nullptr;   // properties are inherited
    std::function<TComponent*(TComponent* owner)> create; // through Create<T>
    std::vector<PropertyInfo> properties;
};

// Registers a class; returns the stored record. Registering a name again replaces it.
const ClassInfo& RegisterClass(ClassInfo info);
const ClassInfo* FindClass(const std::string& name);
// The property of that name (ignoring case) of the class or one of its ancestors.
const PropertyInfo* FindProperty(const ClassInfo& cls, const std::string& name);
// Every property in order: the ancestors' first.
std::vector<const PropertyInfo*> AllProperties(const ClassInfo& cls);

} // namespace platform
