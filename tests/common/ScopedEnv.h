#pragma once
// Sets (or, given nullptr, removes) an environment variable for the lifetime of the object,
// then restores what was there.
#include <cstdlib>
#include <string>

class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : FName(name) {
        if (const char* old = std::getenv(name)) FOld = old, FHadOld = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name, value.c_str()) {}
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        if (FHadOld)
            setenv(FName, FOld.c_str(), 1);
        else
            unsetenv(FName);
    }

  private:
    const char* FName;
    std::string FOld;
    bool FHadOld = false;
};
