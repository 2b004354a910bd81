/*
 * Loads the accessibility bridge from a shared module at run time and hooks it into the program's
 * event loop. StartAccessibility checks the environment, takes the first module that yields an
 * entry point, and hands the bridge it creates to the accessibility observer, the wait source and
 * the key observer. The pointer `bridge` is the shared state: when set, the bridge runs.
 * StopAccessibility takes the three hooks out before it deletes the object, so that none is left
 * pointing at it.
 */
#include "platform/access/Accessibility.h"

#include "platform/access/detail/AccessibilityBridge.h"
#include "platform/controls/Desktop.h"
#include "platform/screen/SessionBus.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// Never unloaded: the bus libraries keep threads and types that cannot be taken back.
AccessibilityBridge* bridge = nullptr;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<std::string> ModuleCandidates() {
    constexpr const char* fileName = "libvexo_access_atk.so";
    std::vector<std::string> candidates;
    // A module named here is the sole candidate: if it does not load, the folders below are not
    // tried.
    if (const std::string named = Environment("VEXO_ACCESS_MODULE"); !named.empty()) {
        candidates.push_back(named);
        return candidates;
    }
    std::error_code error;
    // A program at /opt/demo/bin/app looks in /opt/demo/lib/vexo.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        candidates.push_back(
            (program.parent_path().parent_path() / "lib" / "vexo" / fileName).string());
#ifdef VEXO_ACCESS_MODULE_DIR
    candidates.push_back(std::string(VEXO_ACCESS_MODULE_DIR) + "/" + fileName);
#endif
    return candidates;
}

CreateAccessibilityBridge LoadModule() {
    for (const std::string& path : ModuleCandidates()) {
        if (access(path.c_str(), R_OK) != 0) continue;
        // RTLD_NOW makes a module with unresolved functions fail here, where the next candidate
        // can still be tried, and not at a later call.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) continue;
        if (void* entry = dlsym(module, AccessibilityBridgeEntry))
            return reinterpret_cast<CreateAccessibilityBridge>(entry);
    }
    return nullptr;
}

} // namespace

bool AccessibilityBusExpected() {
    if (Environment("NO_AT_BRIDGE") == "1") return false;
    return !Environment("AT_SPI_BUS_ADDRESS").empty() || SessionBusFindable();
}

bool StartAccessibility(Accessible& root) {
    if (bridge) return true;
    if (!AccessibilityBusExpected()) return false;
    const CreateAccessibilityBridge create = LoadModule();
    if (!create) return false;
    AccessibilityHost host;
    host.Root = &root;
    host.Post = [](std::function<void()> call) { Desktop::Instance().Post(std::move(call)); };
    host.Report = [](const std::exception& error) { Desktop::Instance().HandleException(error); };
    // A null result leaves `bridge` null and no hooks set, so a later call starts over.
    bridge = create(host);
    if (!bridge) return false;
    SetAccessibilityObserver(bridge);
    Desktop::Instance().SetWaitSource(bridge);
    Desktop::Instance().SetKeyObserver(bridge);
    return true;
}

void StopAccessibility() {
    if (!bridge) return;
    SetAccessibilityObserver(nullptr);
    Desktop::Instance().SetWaitSource(nullptr);
    Desktop::Instance().SetKeyObserver(nullptr);
    delete bridge;
    bridge = nullptr;
}

bool AccessibilityRunning() {
    return bridge != nullptr;
}

} // namespace platform
