#pragma once
// A client of the accessibility bus (libatspi) for the tests: what a screen reader sees of a
// program, and the events it hears. Every call waits at most a few seconds for an answer.
#include <atspi/atspi.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct AtspiUnref {
    void operator()(gpointer object) const {
        if (object) g_object_unref(object);
    }
};
using AtspiObject = std::unique_ptr<AtspiAccessible, AtspiUnref>;

// Connects to the bus that DBUS_SESSION_BUS_ADDRESS and DISPLAY lead to, once per process.
bool ConnectAtspi(std::string& why);

// Whether the bus's registry answers for the desktop within `timeout`: it starts on demand, which
// takes a while on a busy machine.
bool RegistryAnswers(std::chrono::milliseconds timeout);

// The application of that name on the desktop, once it has registered (or null after `timeout`).
AtspiObject FindApplication(const std::string& name, std::chrono::milliseconds timeout);

std::string NameOf(AtspiAccessible* object);
AtspiRole RoleOf(AtspiAccessible* object);
bool HasState(AtspiAccessible* object, AtspiStateType state);
std::vector<AtspiObject> ChildrenOf(AtspiAccessible* object);
// Every object below `object` with `role`, parents before children, siblings in order.
std::vector<AtspiObject> DescendantsWithRole(AtspiAccessible* object, AtspiRole role);
AtspiObject DescendantNamed(AtspiAccessible* object, AtspiRole role, const std::string& name);

struct AtspiValueReading {
    double Current = 0, Minimum = 0, Maximum = 0, Increment = 0;
    friend bool operator==(const AtspiValueReading&, const AtspiValueReading&) = default;
};
std::optional<AtspiValueReading> ValueOf(AtspiAccessible* object);
// The words for the current value ("50 %"); empty when the object gives none.
std::optional<std::string> ValueTextOf(AtspiAccessible* object);
bool SetValue(AtspiAccessible* object, double value);

struct AtspiExtents {
    int X = 0, Y = 0, Width = 0, Height = 0;
    friend bool operator==(const AtspiExtents&, const AtspiExtents&) = default;
};
std::optional<AtspiExtents> ScreenExtentsOf(AtspiAccessible* object);

struct AtspiActionInfo {
    std::string Name, KeyBinding;
};
std::vector<AtspiActionInfo> ActionsOf(AtspiAccessible* object);
bool DoAction(AtspiAccessible* object, int index);
std::optional<std::string> TextOf(AtspiAccessible* object);

// The events of the given types heard since the log was made, while waiting in WaitFor.
class AtspiEventLog {
  public:
    struct Heard {
        std::string Type;   // e.g. "object:property-change:accessible-value"
        std::string Source; // the name of the object it came from
        int Detail1 = 0;
    };
    explicit AtspiEventLog(const std::vector<std::string>& types);
    ~AtspiEventLog();
    AtspiEventLog(const AtspiEventLog&) = delete;
    AtspiEventLog& operator=(const AtspiEventLog&) = delete;

    // Lets the bus deliver until an event heard so far satisfies `wanted`, or `timeout` passes.
    bool WaitFor(const std::function<bool(const Heard&)>& wanted,
                 std::chrono::milliseconds timeout);
    const std::vector<Heard>& Events() const { return FHeard; }
    // Forgets what was heard so far: later waits hear only what comes after.
    void Forget() { FHeard.clear(); }
    std::string Describe() const;

  private:
    static void Received(AtspiEvent* event, void* self);
    AtspiEventListener* FListener = nullptr;
    std::vector<std::string> FTypes;
    std::vector<Heard> FHeard;
};

// Lets the bus deliver for up to `duration`.
void PumpAtspi(std::chrono::milliseconds duration);

} // namespace e2e
