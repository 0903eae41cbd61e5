#pragma once
// The high-resolution counter. Nothing in the presentation is timed by it (the music is the
// clock); it seeds the random generator.
#include <cstdint>

// The high-resolution counter. A source installed with SetPerformanceCounterSource replaces
// the real counter (the frame renderer makes runs reproducible this way); nullptr restores it.
uint64_t ReadCounter();
using PerformanceCounterSource = uint64_t (*)();
void SetPerformanceCounterSource(PerformanceCounterSource source);

// The counter replaced by a fixed sequence from `seed` (splitmix64), so every run draws the
// same; SetPerformanceCounterSource(nullptr) gives the real counter back. The frame renderer
// and the browser's stills seed the same way, so their frames can be compared.
void UseSeededCounter(uint64_t seed);
