#pragma once
// Named resources compiled into the program from resources/ at build time.
#include <cstddef>
#include <span>
#include <string>

namespace platform {

enum class ResourceKind { Bitmap, RawData, Icon };

struct ResourceEntry {
    const char* name;         // upper case
    ResourceKind kind;
    const unsigned char* data; // bitmaps without their file header, as RT_BITMAP holds them
    std::size_t size;
};

// Adds entries (called by the generated resource table at start-up).
void RegisterResources(std::span<const ResourceEntry> entries);
// Looks a resource up by name without regard to case; nullptr when there is none.
const ResourceEntry* FindResource(const std::string& name, ResourceKind kind);
// As FindResource, raising EResNotFound "Resource NAME not found" when there is none.
const ResourceEntry& RequireResource(const std::string& name, ResourceKind kind);

} // namespace platform
