#include "platform/screen/Screen.h"

namespace platform {

bool Screen::WaitWithSource(std::initializer_list<int> ownFds, int timeoutMs) {
    std::vector<pollfd> fds;
    for (const int fd : ownFds)
        if (fd >= 0) fds.push_back({fd, POLLIN, 0});
    const std::size_t first = fds.size();
    int wait = timeoutMs;
    FWaitSource->PrepareWait(fds, wait);
    if (wait < 0 || (timeoutMs >= 0 && wait > timeoutMs)) wait = timeoutMs;
    // A failed or interrupted wait is an early end with nothing ready: the caller looks again.
    if (poll(fds.data(), fds.size(), wait) < 0)
        for (pollfd& fd : fds)
            fd.revents = 0;
    return FWaitSource->FinishWait(fds.data() + first, fds.size() - first);
}

} // namespace platform
