// The table of named resources, filled by the generated resource file at start-up.
#include "platform/graphics/Resources.h"
#include "platform/graphics/Exceptions.h"
#include <cctype>
#include <map>
#include <utility>

namespace platform {
namespace {

std::string Upper(const std::string& s) {
    std::string u = s;
    for (char& c : u)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// Built on first use, so registration from other translation units' static initialisers
// does not depend on their order.
std::map<std::pair<ResourceKind, std::string>, const ResourceEntry*>& Table() {
    static std::map<std::pair<ResourceKind, std::string>, const ResourceEntry*> table;
    return table;
}

void UnregisterResource(const ResourceEntry& e) {
    Table().erase({e.Kind, Upper(e.Name)});
}

} // namespace

void RegisterResources(std::span<const ResourceEntry> entries) {
    for (const ResourceEntry& e : entries)
        if (e.Name && *e.Name && e.Data) Table()[{e.Kind, Upper(e.Name)}] = &e;
}

const ResourceEntry* FindResource(const std::string& name, ResourceKind kind) {
    const auto it = Table().find({kind, Upper(name)});
    return it == Table().end() ? nullptr : it->second;
}

const ResourceEntry& RequireResource(const std::string& name, ResourceKind kind) {
    if (const ResourceEntry* e = FindResource(name, kind)) return *e;
    throw EResNotFound("Resource " + name + " not found");
}

ScopedResource::ScopedResource(const char* name, ResourceKind kind,
                               std::span<const unsigned char> data)
    : FOriginal(FindResource(name, kind)), FEntry{name, kind, data.data(), data.size()} {
    RegisterResources({&FEntry, 1});
}

ScopedResource::~ScopedResource() {
    if (FOriginal)
        RegisterResources({FOriginal, 1});
    else
        UnregisterResource(FEntry);
}

} // namespace platform
