#pragma once
// A D-Bus session of its own for one test: a dbus-daemon with the session configuration, in
// which the accessibility bus (at-spi-bus-launcher) and its registry start on demand. The
// daemon and every service it started end with the object.
#include "common/ScopedEnv.h"
#include "e2e/Processes.h"

#include <memory>
#include <string>

namespace e2e {

// Empty when the session bus and the accessibility bus can be started here; otherwise what is
// missing, for a test to skip with.
std::string MissingBusPackages();

class BusSession {
  public:
    // Null with `why` set when the daemon does not report its address within a few seconds.
    static std::unique_ptr<BusSession> Start(std::string& why);
    ~BusSession();
    BusSession(const BusSession&) = delete;
    BusSession& operator=(const BusSession&) = delete;

    // The value for DBUS_SESSION_BUS_ADDRESS.
    const std::string& Address() const { return FAddress; }

  private:
    BusSession() = default;
    std::unique_ptr<TemporaryDirectory> FFolder;
    std::unique_ptr<ChildProcess> FDaemon;
    std::string FAddress;
};

// The environment that leads the program and the test's own clients to the test's bus.
struct BusEnvironment {
    explicit BusEnvironment(const std::string& address)
        : Session("DBUS_SESSION_BUS_ADDRESS", address), Direct("AT_SPI_BUS_ADDRESS", nullptr),
          NoBridge("NO_AT_BRIDGE", nullptr) {}
    ScopedEnv Session, Direct, NoBridge;
};

} // namespace e2e
