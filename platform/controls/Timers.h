#pragma once
// Timers of the message loop and the clock they follow. The desktop holds one TimerQueue; its
// loop waits no longer than the next timer's due time and runs the timers that are due. The
// clock is replaceable, so that tests move time on by hand instead of sleeping.
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// Milliseconds from an arbitrary start, never going back.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t NowMs() const = 0;
};

// The machine's monotonic clock: what the program runs on.
class SteadyClock : public Clock {
  public:
    std::int64_t NowMs() const override;
};

// A clock that stands still until it is moved on: what tests run on.
class ManualClock : public Clock {
  public:
    std::int64_t NowMs() const override { return FNow; }
    void Advance(std::int64_t ms) { FNow += ms; }

  private:
    std::int64_t FNow = 0;
};

using TimerId = std::uint64_t; // 0: no timer; ids are never reused

// One-shot timers: each runs its call once when the clock reaches its due time.
class TimerQueue {
  public:
    // Runs `call` once `delayMs` (0 or less: at the next look) from `nowMs`.
    TimerId Start(std::int64_t nowMs, std::int64_t delayMs, std::function<void()> call);
    // Forgets the timer; an id that is not running (0, run, stopped) is ignored.
    void Stop(TimerId id);
    bool Running(TimerId id) const;
    // Milliseconds from `nowMs` to the earliest due time (0 when one is due), -1 without timers.
    std::int64_t MsUntilNext(std::int64_t nowMs) const;
    // Runs, in order of due time, each timer due at `nowMs`; a timer started by one of them
    // waits for the next call even when it is due at once. True when any ran.
    bool RunDue(std::int64_t nowMs);

  private:
    struct Entry {
        TimerId Id;
        std::int64_t Due;
        std::function<void()> Call;
    };
    std::vector<Entry> FEntries;
    TimerId FLastId = 0;
};

} // namespace platform
