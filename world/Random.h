#pragma once
// The party scene's pseudo-random sequence: a 32-bit linear congruential generator giving
// uniform doubles in [0, 1), reseeded from the high-resolution counter
// (platform/system/Clock.h), so that a seeded counter makes every run draw the same values.
#include <cstdint>

// One sequence, carried by the World; reseeded and drawn from by the party scene's steps only.
struct RandomSequence {
    uint32_t Seed = 0;  // the last value drawn, or the counter's low 32 bits after a reseed
};

// Reseeds the sequence from ReadCounter().
void Randomize(RandomSequence& random);

// The next uniform value in [0, 1).
double NextRandom(RandomSequence& random);
