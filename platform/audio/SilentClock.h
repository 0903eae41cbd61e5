#pragma once
// The silent clock: where no sound output opens, a soundtrack plays silently on a clock that
// behaves like a device. It runs with the wall clock while the program runs (minimised too)
// and stands still while the program does not (stopped by SIGSTOP until SIGCONT, or a
// suspended machine), so after a stop the music goes on from where it was, as it does from a
// device. A ticker thread reads the monotonic clock every SilentTickNanos, as a device's
// callback would run; a gap longer than SilentLongestGapNanos between two readings is time in
// which the program did not run, and counts as one tick.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

constexpr int64_t NanosPerSecond = 1000000000;
constexpr int64_t SilentTickNanos = 20 * 1000000;         // 20 ms
constexpr int64_t SilentLongestGapNanos = 500 * 1000000;  // 500 ms: longer is a stop

// CLOCK_MONOTONIC in nanoseconds: the clock every stamp of the audio layer reads.
int64_t MonotonicNanos();

// The clock: the monotonic clock less the time in which the program did not run. Its owner's
// thread starts and stops the ticker; the ticker and the owner's thread read the clock.
struct SilentClock {
    std::mutex Lock;
    int64_t LastReading = 0;  // ns, CLOCK_MONOTONIC at the last reading (under Lock)
    int64_t LeftOut = 0;      // ns of CLOCK_MONOTONIC not counted: the gaps of a stop (under Lock)
    bool Stopping = false;    // under Lock: the ticker ends
    std::condition_variable StopTicking;
    std::thread Ticker;       // reads the clock every SilentTickNanos
};

// Starts the ticker if it does not run. Without a thread to be had, the readings alone move
// the clock, and a gap between them longer than SilentLongestGapNanos is left out too.
void StartSilentClock(SilentClock& clock);

// Ends the ticker (the clock keeps its reading).
void StopSilentClock(SilentClock& clock);

// The silent clock now, in ns.
int64_t SilentNanos(SilentClock& clock);
