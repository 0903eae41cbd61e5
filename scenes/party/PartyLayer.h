#pragma once
// What every layer of the party yard uses, below the layers: the records a layer's step and
// draw get for one frame, the random wobble, and the jitter that sizes it. Each layer's own
// interface is in its header (PartySky.h, PartyYard.h, SpeechBubble.h, FlyingLetters.h,
// InfoCard.h); the coordinator above them (PartyScene.cpp) runs them in order.
#include <GL/gl.h>

#include <cstdint>

#include "draw/Canvas.h"
#include "scenes/Scenes.h"

// The values every layer's step reads for one frame, and the world they move. StepPartyScene
// makes one per frame.
struct PartyStep {
    World& Objects;           // the bodies, the bubble's choice and the random sequence
    double Beat;              // MusicTime / BeatLength
    double Dt;                // seconds, MusicTime - PreviousMusicTime; every body step uses it
    double JitterAmplitude;   // canvas units, PartyJitterAmplitude(Beat): the size of every random wobble
};

// The values every layer's draw of one frame reads, and the depth they hand on. DrawPartyScene
// makes one per frame; each layer takes it by reference.
struct PartyFrame {
    const SceneFrame& Scene;  // the clock, the pictures, the world and the canvas
    double Beat;              // MusicTime / BeatLength
    int32_t LayerDepth;       // z of the next layer's translation; PartyFirstLayerDepth at the start of each frame
};
constexpr int32_t PartyFirstLayerDepth = -40;

// centre moved at random by up to J / (2 x divisor) either way: centre + r x J / divisor -
// J / (2 x divisor) for the sequence's next value r. Every random wobble of the scene.
double RandomAround(RandomSequence& random, double centre, double J, double divisor);

// (Beat - the scene's first beat) / 192 x 90.
double PartyJitterAmplitude(double beat);
