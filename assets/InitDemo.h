#pragma once
// The one-time set-up of a window life: OpenGL state, audio output, vertical sync, every
// texture behind the loading bar, every body, box and the car's path player, and at the very
// end the soundtrack. Everything here is program-wide state shared with the scenes; it lives
// until the program ends or until InitDemo runs again after a fullscreen toggle.
#include <GL/gl.h>

#include <cstdint>

#include "host/DemoMain.h"
#include "motion/Body.h"
#include "motion/PathPlayer.h"

// Runs every step in order. False only when the soundtrack is missing or does not decode: the
// presentation has no clock without it. InitDemoFailure then says so.
bool InitDemo(DemoWindow& window, KeyState& keys);

// The OpenGL state that all drawing relies on, set once per context: blending with source
// alpha, the modulate texture environment, clear values; depth test and texturing stay off.
void SetGLDefaults();
// Every box, body, star twinkle, the car's path player and its step counter at the start
// values of a window life. No OpenGL: the benchmarks and tests call it without a context.
void StartWorld();

// The message for the viewer when the last InitDemo returned false (nullptr otherwise). The
// host shows it once the window is gone and the desktop mode is back, where no fullscreen
// window can hide the box.
extern const char* InitDemoFailure;

// Loading steps done in the current run (78 when InitDemo returns).
extern int32_t LoadingStep;
constexpr int32_t LoadingStepTotal = 78;

// Textures named after their data blocks; 0 when a picture failed to load.
extern GLuint GFX_DAGBAKGRUND, GFX_NATTBAKGRUND, GFX_FONT, GFX_BAKGRUNDS0, GFX_TUNNA, GFX_SOL,
    GFX_MANE, GFX_STJARNA, GFX_TUNNAROK1, GFX_TUNNAROK2, GFX_TUNNAROK3, GFX_TUNNAELD1,
    GFX_TUNNAELD2, GFX_TUNNAELD3, GFX_TUNNAELD4, GFX_BOOMBOX1, GFX_BOOMBOX2, GFX_BOOMBOX3,
    GFX_FAGLAR, GFX_BAKGRUNDS2, GFX_OKENBUSKE, GFX_INFOTEXT, GFX_DEMODIE, GFX_GREETINGS,
    GFX_BUBBLAHOGER, GFX_BUBBLAVANSTER, GFX_SKRAP, GFX_TANDSTICKA, GFX_ZOMBIE;
extern GLuint BubbleTextures[32];  // the remarks; slots 11 and 31 show the same picture
extern GLuint CreditTextures[13];  // slot 7 is a copy of slot 1
extern GLuint CarTextures[3];      // GFX_BIL, GFX_BIL2, GFX_BIL3

// Boxes the bodies bounce inside.
extern BoundingBox ScreenBox, WideBox, MoonBox, StarBox, CarBox;

// Bodies.
extern Objekt3D SunBody, MoonBody, CarBody, RightBubbleBody, LeftBubbleBody;
extern Objekt3D StarBodies[6];
extern Objekt3D CreditBodies[14];  // slot 13 is stepped during the match and never drawn
extern Objekt3D LetterBodies[21];

// Each star's twinkle: its size factor and the factor's change per second.
struct StarScale {
    double Scale;      // starts at 1.0
    double ScaleRate;  // per second, starts at 0.0
};
extern StarScale StarScales[6];

// The road's height profile and how many path steps the car has taken (-1 before the first).
extern PunktRitaAni CarPath;
extern int32_t CarPathSteps;
