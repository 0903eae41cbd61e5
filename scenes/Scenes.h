#pragma once
// The scene routines, one pair per range of the timeline: a step that moves the world to the
// frame's clock (the bodies, the random choices), then a draw that puts one complete frame
// into the back buffer from the clock, the pictures, the world and the canvas, and changes
// nothing. Each draw sets the OpenGL state it draws with at its start. The frame step runs
// exactly one scene's step and then its draw per frame; a still's earlier frames run the
// steps alone.
#include "assets/Pictures.h"
#include "draw/Canvas.h"
#include "timeline/Timeline.h"
#include "world/World.h"

// What a scene's step reads, and the world it moves, for one frame.
struct SceneStep {
    const Timeline& Clock;  // this frame's and the previous frame's music time
    World& Objects;         // the bodies, boxes and path the scene steps
};

// What a scene's draw reads for one frame; it changes none of it.
struct SceneFrame {
    const Timeline& Clock;      // this frame's and the previous frame's music time
    const Pictures& Art;        // the textures
    const World& Objects;       // the world as this frame's step left it
    const CanvasShape& Canvas;  // the chosen mode's canvas
};

// The routines the scene table (timeline/SceneTable.h) names for each range of beats.
void StepHillRoadScene(const SceneStep& step);
void StepPartyScene(const SceneStep& step);       // scenes/party

void DrawOpeningScene(const SceneFrame& frame);
void DrawHillRoadScene(const SceneFrame& frame);
void DrawPartyScene(const SceneFrame& frame);     // scenes/party
void DrawClosingScene(const SceneFrame& frame);

// The step of a scene that moves nothing (the opening, the closing, the end), and the draw of
// the end, which draws nothing.
inline void NoSceneStep(const SceneStep&) {}
inline void NoSceneDraw(const SceneFrame&) {}

// One frame of the opening's and closing's still picture under a black overlay of that alpha.
void DrawFadedStill(const SceneFrame& frame, double overlayAlpha);

// The CarTextures slot the hill road shows for a number of road path steps taken.
int CarPictureSlot(int CarPathSteps);
