// The high-resolution counter on the monotonic clock, and its seam.
#include "platform/system/Clock.h"

#include <ctime>

// The counter's seam: the source in place of the real counter and the seeded sequence's state.
// Program-wide so that the frame renderer can swap the counter without the scenes knowing;
// Source written only by SetPerformanceCounterSource, SeededState only by UseSeededCounter and
// NextSeededValue.
static struct {
    PerformanceCounterSource Source = nullptr;
    uint64_t SeededState = 0;
} CounterSeam;

static uint64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}

uint64_t ReadCounter()
{
    if (CounterSeam.Source != nullptr)
        return CounterSeam.Source();
    return MonotonicNanoseconds();
}

void SetPerformanceCounterSource(PerformanceCounterSource source)
{
    CounterSeam.Source = source;
}

// splitmix64: one value per query.
static uint64_t NextSeededValue()
{
    uint64_t z = (CounterSeam.SeededState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void UseSeededCounter(uint64_t seed)
{
    CounterSeam.SeededState = seed;
    SetPerformanceCounterSource(NextSeededValue);
}
