#include "platform/screen/SessionEnd.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

namespace platform {

namespace {

volatile std::sig_atomic_t GPendingSignal = 0;

constexpr int WatchedSignals[] = {SIGINT, SIGTERM};

void SetDisposition(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void NoteTerminationSignal(int signal) {
    if (GPendingSignal != 0) { // asked again while the loop has not ended the program yet
        SetDisposition(signal, SIG_DFL);
        raise(signal);
        return;
    }
    GPendingSignal = signal;
}

} // namespace

void EndForLostDisplay(const char* display) {
    const std::string line = std::string(program_invocation_short_name) + ": the display \"" +
                             (display ? display : "") + "\" went away\n";
    // Output the program has written stays; nothing else of the process runs.
    std::fflush(nullptr);
    for (std::size_t done = 0; done < line.size();) {
        const ssize_t n = write(STDERR_FILENO, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    _exit(1);
}

void WatchTerminationSignals(bool watch) {
    for (const int signal : WatchedSignals)
        SetDisposition(signal, watch ? NoteTerminationSignal : SIG_DFL);
}

int TerminationSignal() {
    return GPendingSignal;
}

std::string TerminationSignalName(int signal) {
    if (signal == SIGINT) return "SIGINT";
    if (signal == SIGTERM) return "SIGTERM";
    return "signal " + std::to_string(signal);
}

void EndByTerminationSignal() {
    const int signal = GPendingSignal;
    if (signal == 0) return;
    std::fflush(nullptr);
    SetDisposition(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}

} // namespace platform
