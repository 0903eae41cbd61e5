// What every layer of the party yard uses: the random wobble and the jitter that sizes it.
#include "scenes/party/PartyLayer.h"

// 0 at the scene's first beat, 90 canvas units 192 beats later (beat 248 with the party from
// 56): the night grows more restless as the scene goes on.
constexpr double JitterGrowthBeats = 192.0;
double PartyJitterAmplitude(double beat)
{
    return (beat - SceneFirstBeat(TimelineScene::Party)) / JitterGrowthBeats * 90.0;
}

double RandomAround(RandomSequence& random, double centre, double J, double divisor)
{
    const double r = NextRandom(random);
    return centre + r * J / divisor - J / (2.0 * divisor);
}
