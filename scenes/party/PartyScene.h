#pragma once
// The party yard scene (beats 56 to 256) and its layers, drawn back to front: sky, yard,
// speech bubbles, flying letters and credits, info card or zombie flash, closing fade.
// StepPartyScene (declared in scenes/Scenes.h) runs the layers' steps, which move the world
// and draw every random choice, handing each the same PartyStep; DrawPartyScene then runs the
// layers' draws, handing each the same PartyFrame, and changes nothing in the world. Each
// layer sets the colour it draws with. The small pure functions beside each layer pick what a
// layer shows at a beat, so that the drawing and the tests agree on one rule.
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
    double JitterAmplitude;   // canvas units, (Beat - 56) / 192 x 90: the size of every random wobble
};

// The values every layer's draw of one frame reads, and the depth they hand on. DrawPartyScene
// makes one per frame; each layer takes it by reference.
struct PartyFrame {
    const SceneFrame& Scene;  // the clock, the pictures, the world and the canvas
    double Beat;              // MusicTime / BeatLength
    double Dt;                // seconds, MusicTime - PreviousMusicTime; every body step uses it
    double JitterAmplitude;   // canvas units, (Beat - 56) / 192 x 90: the size of every random wobble
    int32_t LayerDepth;       // z of the next layer's translation; -40 at the start of each frame
};

// centre moved at random by up to J / (2 x divisor) either way: centre + r x J / divisor -
// J / (2 x divisor) for the sequence's next value r. Every random wobble of the scene.
double RandomAround(RandomSequence& random, double centre, double J, double divisor);

// (Beat - 56) / 192 x 90.
double PartyJitterAmplitude(double beat);
// Alpha of the closing fade's black quad: 0 up to beat 240, rising linearly to 1 at 256.
double PartyFadeAlpha(double beat);

// ---- Sky, sun, moon and stars (PartySky.cpp) ----

struct SkyOpacity {
    double Day;    // alpha of the day sky, 0 to 1
    double Night;  // alpha of the night sky, 0 to 1
};
SkyOpacity PartySkyOpacity(double beat);
// Night for the stars: 84 <= beat < 96 or 112 <= beat < 256.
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

// ---- Foreground, boombox and fire barrel (PartyYard.cpp) ----

// Which of the three boombox pictures (0 to 2) shows at a beat.
int BoomboxPicture(double beat);
// Which of the three smoke pictures (0 to 2) shows, by the music position in seconds: each
// for a third of a second.
int SmokePicture(double musicTime);
// Which of the four flame pictures (0 to 3) shows, by the music position in seconds: each
// for a quarter of a second.
int FlamePicture(double musicTime);

// Where the thrown match is while 72 <= beat < 76.
struct MatchPlacement {
    double X, Y;   // canvas units, the match's centre
    double Angle;  // degrees, anticlockwise
};
MatchPlacement PartyMatchPlacement(double beat);

// Steps the body that moves with the thrown match.
void StepPartyYard(const PartyStep& party);
// Draws the foreground, the litter, the boombox, the barrel, the match and the smoke or fire.
void DrawPartyYard(PartyFrame& party);

// ---- Speech bubbles (SpeechBubble.cpp) ----

// From beat 76: picks a remark at each bar (the world's BubbleChoice) and lets both anchors
// drift.
void StepSpeechBubble(const PartyStep& party);
// From beat 76: draws the chosen remark at its anchor.
void DrawSpeechBubble(PartyFrame& party);

// ---- Flying letters and credits (FlyingLetters.cpp) ----

// "WELCOMETOVARNOTESKIL2008"; its first 21 characters fly.
extern const char WelcomeText[25];
// Letter i leaves the barrel once Beat - 68 exceeds half its release slot.
bool LetterReleased(int letter, double beat);
// Credit k leaves once k < Beat - 106.
bool CreditReleased(int credit, double beat);

// Steps the welcome text's letters: the released ones fly.
void StepFlyingLetters(const PartyStep& party);
// Draws the released letters of the welcome text.
void DrawFlyingLetters(PartyFrame& party);
// Steps the credits pictures: the released ones fly.
void StepFlyingCredits(const PartyStep& party);
// Draws the released credits pictures.
void DrawFlyingCredits(PartyFrame& party);

// ---- Info cards and zombie flashes (InfoCard.cpp) ----

// The card window that a beat selects.
struct CardWindow {
    bool Exists;      // false above beat 156
    double Start;     // beats, InfoStart
    double End;       // beats, InfoEnd
    int Card;         // 0 the info text, 1 demo or die, 2 the greetings
};
CardWindow PartyCardWindow(double beat);

// How the active card stands at a beat.
struct CardPose {
    bool Active;           // InfoStart <= beat < InfoEnd
    bool Turned;           // beat < InfoEnd - 1
    double Angle;          // degrees about the canvas centre, when Turned
    bool Scaled;           // opening or closing
    double ScaleX, ScaleY; // when Scaled
};
CardPose PartyCardPose(double beat);

// Whether the zombie face shows at a beat (cards aside).
bool ZombieFlashShown(double beat);

// Draws the active card.
void DrawInfoCard(PartyFrame& party);
// Draws the zombie face if the beat lies in a shown part of a flash window.
void DrawZombieFlash(PartyFrame& party);
