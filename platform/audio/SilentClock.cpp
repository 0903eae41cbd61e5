// The silent clock (platform/audio/SilentClock.h): the monotonic clock with a program's stops
// left out, kept moving by a ticker thread.
#include "platform/audio/SilentClock.h"

#include <ctime>

#include <algorithm>
#include <system_error>

namespace {

// The clock's reading at CLOCK_MONOTONIC `now`, with clock.Lock held: a gap since the last
// reading longer than a running program leaves counts as one tick.
int64_t ReadLocked(SilentClock& clock, int64_t now)
{
    if (clock.LastReading != 0 && now - clock.LastReading > SilentLongestGapNanos)
        clock.LeftOut += now - clock.LastReading - SilentTickNanos;
    clock.LastReading = std::max(clock.LastReading, now);
    return clock.LastReading - clock.LeftOut;
}

// The ticker: reads the clock every tick, so that while the program runs no gap grows long
// (the main thread may be waiting for a message meanwhile, with the music playing on).
void Tick(SilentClock* clock)
{
    std::unique_lock<std::mutex> hold(clock->Lock);
    while (!clock->Stopping) {
        ReadLocked(*clock, MonotonicNanos());
        clock->StopTicking.wait_for(hold, std::chrono::nanoseconds(SilentTickNanos));
    }
}

}  // namespace

int64_t MonotonicNanos()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * NanosPerSecond + ts.tv_nsec;
}

void StartSilentClock(SilentClock& clock)
{
    if (clock.Ticker.joinable())
        return;
    {
        std::lock_guard<std::mutex> hold(clock.Lock);
        clock.Stopping = false;
        ReadLocked(clock, MonotonicNanos());
    }
    try {
        clock.Ticker = std::thread(Tick, &clock);
    } catch (const std::system_error&) {
    }
}

void StopSilentClock(SilentClock& clock)
{
    if (!clock.Ticker.joinable())
        return;
    {
        std::lock_guard<std::mutex> hold(clock.Lock);
        clock.Stopping = true;
        clock.StopTicking.notify_all();
    }
    clock.Ticker.join();
}

int64_t SilentNanos(SilentClock& clock)
{
    std::lock_guard<std::mutex> hold(clock.Lock);
    return ReadLocked(clock, MonotonicNanos());
}
