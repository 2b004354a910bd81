/*
 * Keeps one-shot timers in an unsorted list and runs those whose time has come. The caller passes
 * the current time in, so the queue itself reads no clock; the loop can wait for MsUntilNext and
 * then call RunDue.
 */
#include "platform/controls/Timers.h"
#include <algorithm>
#include <chrono>

namespace platform {

std::int64_t SteadyClock::NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TimerId TimerQueue::Start(std::int64_t nowMs, std::int64_t delayMs, std::function<void()> call) {
    FEntries.push_back({++FLastId, nowMs + std::max<std::int64_t>(delayMs, 0), std::move(call)});
    return FLastId;
}

void TimerQueue::Stop(TimerId id) {
    std::erase_if(FEntries, [id](const Entry& e) { return e.Id == id; });
}

bool TimerQueue::Running(TimerId id) const {
    return id != 0 && std::any_of(FEntries.begin(), FEntries.end(),
                                  [id](const Entry& e) { return e.Id == id; });
}

std::int64_t TimerQueue::MsUntilNext(std::int64_t nowMs) const {
    if (FEntries.empty()) return -1;
    const auto earliest =
        std::min_element(FEntries.begin(), FEntries.end(),
                         [](const Entry& a, const Entry& b) { return a.Due < b.Due; });
    // A timer due at 1500 gives 300 at 1200, and 0 rather than -100 at 1600, since -1 stands for
    // no timers.
    return std::max<std::int64_t>(earliest->Due - nowMs, 0);
}

bool TimerQueue::RunDue(std::int64_t nowMs) {
    // Only the timers that exist now take part; a call may start or stop others.
    const TimerId newest = FLastId;
    bool ran = false;
    for (;;) {
        auto due = FEntries.end();
        // The strict comparison lets the timer started first win when two are due at the same
        // time.
        for (auto it = FEntries.begin(); it != FEntries.end(); ++it)
            if (it->Due <= nowMs && it->Id <= newest &&
                (due == FEntries.end() || it->Due < due->Due))
                due = it;
        if (due == FEntries.end()) return ran;
        // The call is taken out and its entry erased before it runs, because it may start or stop
        // timers and so move the list's elements.
        std::function<void()> call = std::move(due->Call);
        FEntries.erase(due);
        ran = true;
        call();
    }
}

} // namespace platform
