#pragma once
// Named resources compiled into the program from resources/ at build time.
#include <cstddef>
#include <span>
#include <string>

namespace platform {

enum class ResourceKind { Bitmap, RawData, Icon };

struct ResourceEntry {
    const char* Name; // upper case
    ResourceKind Kind;
    const unsigned char* Data; // bitmaps without their file header, as RT_BITMAP holds them
    std::size_t Size;
};

// Adds entries (called by the generated resource table at start-up).
void RegisterResources(std::span<const ResourceEntry> entries);
// Looks a resource up by name without regard to case; nullptr when there is none.
const ResourceEntry* FindResource(const std::string& name, ResourceKind kind);
// As FindResource, raising EResNotFound "Resource NAME not found" when there is none.
const ResourceEntry& RequireResource(const std::string& name, ResourceKind kind);

// Puts `data` in place of the resource `name` of `kind` while it lives, then brings the
// original back (or leaves none if there was none): a program can load a description or a
// picture given at run time through the paths that load its own.
class ScopedResource {
  public:
    ScopedResource(const char* name, ResourceKind kind, std::span<const unsigned char> data);
    ~ScopedResource();
    ScopedResource(const ScopedResource&) = delete;
    ScopedResource& operator=(const ScopedResource&) = delete;

  private:
    const ResourceEntry* FOriginal;
    ResourceEntry FEntry;
};

} // namespace platform
