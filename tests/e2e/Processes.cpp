/*
 * Starts, watches and ends the programs an end-to-end test needs, and gathers their output. A
 * child is forked with its output sent to a log, then reaped by polling; the first wait status is
 * kept and decides whether later calls may still touch the process id. The X server is such a
 * child that reports its display through a pipe, and that display string is what the shell helper
 * puts into a command's environment.
 */
#include "e2e/Processes.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment,
                           const std::string& logPath) {
    if (argv.empty()) throw std::invalid_argument("ChildProcess: no program given");
    // Everything the child needs is prepared before fork: after it only async-signal-safe calls.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const std::string log = logPath.empty() ? "/dev/null" : logPath;
    // Taken before fork, so the child can compare it with its own parent.
    const pid_t parent = getpid();

    FPid = fork();
    if (FPid < 0) throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
    if (FPid == 0) {
        // Dies with the test program, so that a crashed or killed test leaves nothing behind.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal will come; a changed parent
        // id reveals that.
        if (getppid() != parent) _exit(126);
        setpgid(0, 0);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        // putenv keeps the pointer itself; the caller's strings last until exec copies them.
        for (const std::string& e : environment)
            putenv(const_cast<char*>(e.c_str()));
        execvp(args[0], args.data());
        // A program that cannot be executed therefore shows as exit status 127, not as an
        // exception.
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    Stop();
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    // A child can be reaped only once, so a repeated call must answer from the stored status.
    if (FStatus) return FStatus;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(FPid, &status, WNOHANG);
        if (got == FPid) {
            FStatus = status;
            return FStatus;
        }
        // The deadline is checked after waitpid, so a timeout of zero still looks once, which
        // Running relies on.
        if (got < 0 || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(10ms);
    }
}

bool ChildProcess::Running() {
    return !WaitForExit(0ms);
}

void ChildProcess::Stop() {
    // A reaped id may belong to another process by now, and kill with -1 would signal every
    // process it may.
    if (FPid <= 0 || FStatus) return;
    kill(FPid, SIGTERM);
    if (WaitForExit(3s)) return;
    kill(FPid, SIGKILL);
    WaitForExit(3s);
}

std::unique_ptr<XServer> XServer::Start(std::string& why, const std::string& screen, int dpi) {
    if (!OnPath("Xvfb")) {
        why = "Xvfb is not installed";
        return nullptr;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        why = "pipe failed";
        return nullptr;
    }
    // Only the server may hold the write end: the read end must see end-of-file if it dies.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    // From here on a null return also destroys this object, which stops a server already started.
    std::unique_ptr<XServer> server(new XServer);
    try {
        std::vector<std::string> argv{"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                      "-screen",   "0",          screen,
                                      "-nolisten", "tcp",        "-noreset"};
        if (dpi > 0) argv.insert(argv.end(), {"-dpi", std::to_string(dpi)});
        server->FProcess = std::make_unique<ChildProcess>(argv, std::vector<std::string>{});
    } catch (const std::exception& e) {
        close(fds[0]);
        close(fds[1]);
        why = e.what();
        return nullptr;
    }
    close(fds[1]);
    // The server writes its display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The number may arrive in pieces, so only the newline ends it; the 15 seconds apply to each
    // wait. Reading "99" and a newline gives display ":99".
    while (number.find('\n') == std::string::npos && poll(&p, 1, 15000) > 0) {
        char buf[32];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        why = "Xvfb did not report a display within 15 s";
        return nullptr;
    }
    server->FDisplay = ":" + number.substr(0, number.find('\n'));
    return server;
}

CommandResult RunCommand(const std::string& display, const std::string& command,
                         std::chrono::seconds timeout) {
    // At the limit timeout sends SIGTERM, and SIGKILL 2 seconds later if the command is still
    // running.
    const std::string line = "env DISPLAY=" + display + " timeout -k 2 " +
                             std::to_string(timeout.count()) + " " + command + " 2>/dev/null";
    CommandResult result;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return result;
    char buf[256];
    while (std::fgets(buf, sizeof buf, pipe))
        result.Output += buf;
    const int status = pclose(pipe);
    // A command stopped at the limit normally gives 124, the exit status of timeout itself, not
    // -1.
    if (status >= 0 && WIFEXITED(status)) result.ExitCode = WEXITSTATUS(status);
    return result;
}

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexo-e2e-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    FPath = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    // With an error code remove_all reports failure without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
}

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened yields an empty string.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace e2e
