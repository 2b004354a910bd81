#include "e2e/BusSession.h"

#include <csignal>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace e2e {

namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

} // namespace

std::string MissingBusPackages() {
    if (!OnPath("dbus-daemon")) return "dbus-daemon is not installed (package dbus)";
    // The session bus starts the accessibility bus through this service file.
    if (!Exists("/usr/share/dbus-1/services/org.a11y.Bus.service"))
        return "the accessibility bus is not installed (package at-spi2-core)";
    return {};
}

std::unique_ptr<BusSession> BusSession::Start(std::string& why) {
    std::unique_ptr<BusSession> session(new BusSession);
    session->FFolder = std::make_unique<TemporaryDirectory>();
    const std::string log = session->FFolder->Path() + "/bus.log";
    // The accessibility bus that the session starts puts its socket in the runtime folder (or
    // in ~/.cache when there is none): one of its own, so that sessions running side by side,
    // or one left over, do not take each other's.
    const std::string runtime = session->FFolder->Path() + "/runtime";
    mkdir(runtime.c_str(), 0700);
    session->FDaemon = std::make_unique<ChildProcess>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--print-address=1"},
        std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime}, log);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
        std::istringstream lines(ReadFile(log));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("unix:", 0) == 0) {
                session->FAddress = line;
                return session;
            }
        if (!session->FDaemon->Running()) break;
        std::this_thread::sleep_for(20ms);
    }
    why = "dbus-daemon did not start: " + ReadFile(log);
    return nullptr;
}

BusSession::~BusSession() {
    // The services the daemon started run in its process group.
    if (FDaemon && FDaemon->Running()) kill(-FDaemon->Pid(), SIGTERM);
    FDaemon.reset();
}

} // namespace e2e
