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

uint64_t ReadCounter()
{
    if (CounterSource != nullptr)
        return CounterSource();
    return MonotonicNanoseconds();
}

void SetPerformanceCounterSource(PerformanceCounterSource source)
{
    CounterSource = source;
}

// The seeded sequence's state; written only by UseSeededCounter and NextSeededValue.
static uint64_t SeededState = 0;

// splitmix64: one value per query.
static uint64_t NextSeededValue()
{
    uint64_t z = (SeededState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void UseSeededCounter(uint64_t seed)
{
    SeededState = seed;
    SetPerformanceCounterSource(NextSeededValue);
}
