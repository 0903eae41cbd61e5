// The party scene's pseudo-random sequence.
#include "world/Random.h"

#include "platform/system/Clock.h"

// Keeps a 32-bit seed as the sequence's whole state, replaced on reseeding and advanced by each
// draw.
void Randomize(RandomSequence& random)
{
    random.Seed = static_cast<uint32_t>(ReadCounter());
}

double NextRandom(RandomSequence& random)
{
    // Unsigned arithmetic wraps modulo 2^32, so seed 0 steps to 1.
    random.Seed = random.Seed * 0x08088405u + 1u;
    return static_cast<double>(random.Seed) * (1.0 / 4294967296.0);
}
