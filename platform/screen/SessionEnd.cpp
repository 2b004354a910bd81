#include "platform/screen/SessionEnd.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

volatile std::sig_atomic_t GPendingSignal = 0;

constexpr int WatchedSignals[] = {SIGINT, SIGTERM};

// The watch's self-pipe: the handler writes a byte to it, the waker thread reads it and wakes
// the loop. The thread is never destroyed as a static would be, so that a program that exits
// while watching is not ended by a joinable thread's destructor.
std::atomic<int> GWakeWrite{-1};
int GWakeRead = -1;
std::thread* GWaker = nullptr;

void WakeOnEachSignal(int readFd, const std::function<void()>& wake) {
    for (;;) {
        char byte = 0;
        const ssize_t n = read(readFd, &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return; // the watch ended: the write end is closed
        wake();
    }
}

void StartWaker(std::function<void()> wake) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return; // without it the loop finds the signal later
    fcntl(fds[1], F_SETFL, O_NONBLOCK);     // a full pipe already holds a wake
    GWakeRead = fds[0];
    GWakeWrite = fds[1];
    GWaker = new std::thread(WakeOnEachSignal, fds[0], std::move(wake));
}

void StopWaker() {
    if (!GWaker) return;
    close(GWakeWrite.exchange(-1));
    GWaker->join();
    delete std::exchange(GWaker, nullptr);
    close(std::exchange(GWakeRead, -1));
}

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
    const int saved = errno;
    if (const int fd = GWakeWrite.load(); fd >= 0) {
        const char byte = 1;
        (void)!write(fd, &byte, 1);
    }
    errno = saved;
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

void WatchTerminationSignals(bool watch, std::function<void()> wake) {
    if (!watch) {
        for (const int signal : WatchedSignals)
            SetDisposition(signal, SIG_DFL);
        StopWaker();
        return;
    }
    StopWaker();
    if (wake) StartWaker(std::move(wake));
    for (const int signal : WatchedSignals)
        SetDisposition(signal, NoteTerminationSignal);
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
