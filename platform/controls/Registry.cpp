/*
 * Keeps one program-wide table of component class records and answers property lookups along their
 * parent links. RegisterClass fills the table and FindClass searches it, while the property
 * functions start from a record and climb through Parent for as long as InheritsProperties allows.
 * The functions in detail serve the property writers of the header, turning stored names into
 * ordinals or components and throwing std::invalid_argument when a name does not fit.
 */
#include "platform/controls/Registry.h"
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

namespace platform {
namespace {

// Names differing only in case are equivalent keys, since neither sorts before the other.
// Characters pass as unsigned char because std::tolower is undefined for negative values other
// than EOF.
struct Caseless {
    bool operator()(const std::string& a, const std::string& b) const {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
    }
};

// Records live behind unique_ptr so their addresses survive later registrations.
std::map<std::string, std::unique_ptr<ClassInfo>, Caseless>& Classes() {
    // Created on first use, so a class may register during static initialization, whatever the
    // order of the source files.
    static std::map<std::string, std::unique_ptr<ClassInfo>, Caseless> classes;
    return classes;
}

const PropertyInfo* OwnProperty(const ClassInfo& cls, const std::string& name) {
    for (const auto& p : cls.Properties)
        if (SameText(p.Name, name)) return &p;
    return nullptr;
}

} // namespace

namespace detail {

int MemberIndex(const std::vector<std::string>& members, const std::string& name,
                const std::string& property) {
    // The first match wins. The index doubles as the enumeration's position in its member list and
    // as the bit number of a set.
    for (std::size_t i = 0; i < members.size(); ++i)
        if (SameText(members[i], name)) return static_cast<int>(i);
    throw std::invalid_argument(name + " is not a member of " + property);
}

TComponent* FindReferenced(const TComponent* root, const std::string& name,
                           const std::string& property) {
    if (!root) throw std::invalid_argument("no form to find " + name + " in for " + property);
    // The root is tried first, so a component can refer to the form that holds it.
    if (SameText(root->Name(), name)) return const_cast<TComponent*>(root);
    if (TComponent* found = root->FindComponent(name)) return found;
    throw std::invalid_argument(
        property + " names " + name + ", which " +
        (root->Name().empty() ? std::string(root->ClassName()) : root->Name()) + " does not hold");
}

void ThrowNotA(const TComponent& found, const std::string& wanted, const std::string& property) {
    throw std::invalid_argument(property + " names " + found.Name() + ", a " + found.ClassName() +
                                ", not a " + wanted);
}

} // namespace detail

const std::string& ClassNameOf(const ClassInfo& cls) {
    return cls.Name;
}

const ClassInfo& RegisterClass(ClassInfo info) {
    if (info.Name.empty()) throw std::invalid_argument("a registered class needs a name");
    auto& slot = Classes()[info.Name];
    // Assigning into the existing record keeps ClassInfo pointers, such as a descendant's Parent,
    // valid. PropertyInfo pointers taken from it earlier do not survive, as its Properties are
    // replaced.
    if (slot)
        *slot = std::move(info);
    else
        slot = std::make_unique<ClassInfo>(std::move(info));
    return *slot;
}

const ClassInfo* FindClass(const std::string& name) {
    auto it = Classes().find(name);
    return it == Classes().end() ? nullptr : it->second.get();
}

namespace {

// The next ancestor whose published properties a class takes over, if any.
const ClassInfo* InheritedFrom(const ClassInfo& cls) {
    return cls.InheritsProperties ? cls.Parent : nullptr;
}

} // namespace

const PropertyInfo* FindProperty(const ClassInfo& cls, const std::string& name) {
    // Nearest class first, which is how a redeclared property hides its ancestor's.
    for (const ClassInfo* c = &cls; c; c = InheritedFrom(*c))
        if (const PropertyInfo* p = OwnProperty(*c, name)) return p;
    return nullptr;
}

const PropertyInfo& RequireProperty(const ClassInfo& cls, const std::string& name) {
    if (const PropertyInfo* p = FindProperty(cls, name)) return *p;
    throw std::logic_error(cls.Name + " publishes no property " + name);
}

std::vector<const PropertyInfo*> AllProperties(const ClassInfo& cls) {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = &cls; c; c = InheritedFrom(*c))
        chain.push_back(c);
    std::vector<const PropertyInfo*> all;
    // The chain was collected from descendant to ancestor, so it is walked backwards. If the base
    // publishes Left, TabStop and the descendant TabStop, Max, the result is Left, TabStop, Max,
    // with TabStop pointing at the descendant's record.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& p : (*it)->Properties) {
            auto same = std::find_if(all.begin(), all.end(), [&](const PropertyInfo* q) {
                return SameText(q->Name, p.Name);
            });
            if (same != all.end())
                *same = &p;
            else
                all.push_back(&p);
        }
    return all;
}

} // namespace platform
