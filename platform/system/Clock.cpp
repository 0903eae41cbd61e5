// The high-resolution counter on the monotonic clock, and its seam.
#include "platform/system/Clock.h"

#include <ctime>

// Program-wide so that the frame renderer can swap the counter without the scenes knowing;
// written only by SetPerformanceCounterSource.
static PerformanceCounterSource CounterSource = nullptr;

static uint64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}

uint64_t QueryPerformanceCounter()
{
    if (CounterSource != nullptr)
        return CounterSource();
    return MonotonicNanoseconds();
}

void SetPerformanceCounterSource(PerformanceCounterSource source)
{
    CounterSource = source;
}
