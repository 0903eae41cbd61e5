#pragma once
#include <cstdint>

// The program's pseudo-random generator: a 32-bit linear congruential generator giving
// uniform doubles in [0, 1), reseeded from the high-resolution counter.

// Reseeds the generator from ReadCounter().
void Randomize();

// The next uniform value in [0, 1).
double Random();

// The seed itself, for tests.
extern uint32_t RandSeed;
