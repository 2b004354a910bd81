#pragma once
// The processes an end-to-end test runs: an X server of its own, the program under test, and
// short helper commands (xdotool). Every process started here ends with its owner object, and
// with the test program should that die first.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// Whether `program` is an executable on PATH.
bool OnPath(const std::string& program);

// A started child process. The destructor ends it (SIGTERM, then SIGKILL) unless it has
// already ended and been reaped.
class ChildProcess {
  public:
    // Runs `argv` with `environment` ("NAME=value") added to this process's; standard output
    // and error go to `logPath` (or /dev/null when empty). Raises std::runtime_error when the
    // process cannot be started.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::string& logPath = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return FPid; }
    // The raw wait status once the process has ended within `timeout`, nullopt otherwise.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    bool Running();
    void Stop();

  private:
    pid_t FPid = -1;
    std::optional<int> FStatus;
};

// An Xvfb on a display number it picks itself (-displayfd), no TCP.
class XServer {
  public:
    // Null with `why` set when the server does not come up within a few seconds. `screen` is
    // Xvfb's WIDTHxHEIGHTxDEPTH; `dpi` 0 leaves Xvfb's own.
    static std::unique_ptr<XServer> Start(std::string& why,
                                          const std::string& screen = "1024x768x24", int dpi = 0);
    const std::string& Display() const { return FDisplay; }
    // Shuts the server down (SIGTERM), as when a session ends under its clients.
    void Stop() { FProcess->Stop(); }

  private:
    XServer() = default;
    std::unique_ptr<ChildProcess> FProcess;
    std::string FDisplay;
};

struct CommandResult {
    int ExitCode = -1;  // -1 when the command did not end normally
    std::string Output; // standard output, standard error discarded
};

// Runs `command` through the shell with DISPLAY set, ended after `timeout` at the latest.
CommandResult RunCommand(const std::string& display, const std::string& command,
                         std::chrono::seconds timeout = 10s);

// A fresh directory under the temporary folder, removed with the object.
class TemporaryDirectory {
  public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::string& Path() const { return FPath; }

  private:
    std::string FPath;
};

std::string ReadFile(const std::string& path);

} // namespace e2e
