#pragma once
// The world: everything that moves from frame to frame. The boxes the bodies bounce inside,
// the bodies themselves, the stars' twinkle, the car's recorded road, the speech bubble's
// choice and the party scene's random sequence. StartWorld puts it at its start values (every window life); after that only the
// scenes step it. No OpenGL: the benchmarks and tests start and step it without a context.
#include <cstdint>

#include "motion/Body.h"
#include "motion/PathPlayer.h"
#include "world/Random.h"

// Each star's twinkle: its size factor and the factor's change per second.
struct StarScale {
    double Scale = 1.0;      // size factor, starts at 1
    double ScaleRate = 0.0;  // per second, starts at 0
};

// The stars' home points and half sizes, canvas units: where StartWorld puts them and where
// the party sky sends them at night.
struct StarPlace {
    double HomeX, HomeY;
    double HalfSize;
};
extern const StarPlace StarPlaces[6];

// The speech bubble's choice outlives the frame: a remark stays for its whole bar, and the
// arming in the last beat of a bar is what lets the next bar pick anew. StartWorld leaves it
// alone (a fullscreen toggle does not reset it); only the bubble layer writes it.
struct BubbleChoice {
    bool Armed = true;
    uint8_t Index = 0;  // BubbleTextures slot
    uint8_t Side = 0;   // 0: RightBubbleBody with GFX_BUBBLAHOGER; 1: LeftBubbleBody with GFX_BUBBLAVANSTER
};

// Started by StartWorld, stepped by the scenes.
struct World {
    // Boxes the bodies bounce inside.
    BoundingBox ScreenBox, WideBox, MoonBox, StarBox, CarBox;

    Body SunBody, MoonBody, CarBody, RightBubbleBody, LeftBubbleBody;
    Body StarBodies[6];
    Body CreditBodies[13];  // one per CreditTextures slot
    Body MatchBody;         // stepped while the match flies and never drawn (intended)
    Body LetterBodies[21];
    StarScale StarScales[6];

    // The road's height profile and how many path steps the car has taken (-1 before the first).
    PathPlayer CarPath;
    int32_t CarPathSteps = -1;

    BubbleChoice Bubble;

    // The party scene's random draws; reseeded from the counter before each use, so StartWorld
    // leaves it alone.
    RandomSequence Random;
};

// Every box, body, star twinkle, the car's path player and its step counter at the start
// values of a window life; the bubble's choice and the random sequence stay as they are. The path comes from its data
// block; one that fails to load leaves the player empty and the road without heights.
void StartWorld(World& world);
