#include "platform/system/Random.h"

#include "platform/system/Clock.h"

// One generator for the whole program; only the party scene draws from it (and reseeds it).
// Written by Randomize and Random only.
uint32_t RandSeed = 0;

void Randomize()
{
    RandSeed = static_cast<uint32_t>(ReadCounter());
}

double Random()
{
    RandSeed = RandSeed * 0x08088405u + 1u;
    return static_cast<double>(RandSeed) * (1.0 / 4294967296.0);
}
