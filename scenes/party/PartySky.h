#pragma once
// The party yard's sky layer: the day and night skies, the sun, the moon and the stars. Its
// step and draw are run by the coordinator (scenes/party/PartyScene.cpp) with the records of
// scenes/party/PartyLayer.h.
#include "scenes/party/PartyLayer.h"

struct SkyOpacity {
    double Day;    // alpha of the day sky, 0 to 1
    double Night;  // alpha of the night sky, 0 to 1
};
SkyOpacity PartySkyOpacity(double beat);
// Night for the stars: 84 <= beat < 96 or from 112 to the scene's end.
bool PartyStarsAtNight(double beat);

// Where the sun and the moon are sent at a beat, before the moon's wobble.
struct SkyTargets {
    double SunX, SunY;  // canvas units
    double MoonY;       // canvas units; the moon keeps its own x
};
SkyTargets PartySkyTargets(double beat);

// The stars' home points are StarPlaces (world/World.h).

// Steps the sun's, the moon's and the six stars' bodies, with the moon's and the stars' wobbles
// and the stars' twinkles.
void StepPartySky(const PartyStep& party);
// Draws the two skies, the sun, the moon and the six stars.
void DrawPartySky(PartyFrame& party);
// Advances star j's twinkle by one frame: a fresh random rate, then the scale moves by Dt x rate.
void TwinkleStep(const PartyStep& party, int star);
