#pragma once
// The scene routines, one per range of the timeline. Each draws one complete frame into the
// back buffer from what the frame hands it: the clock, the pictures, the world it steps and
// the canvas. Each sets the OpenGL state it draws with at its start. The frame step calls
// exactly one of them per frame.
#include "assets/Pictures.h"
#include "draw/Canvas.h"
#include "timeline/Timeline.h"
#include "world/World.h"

// What a scene reads, and the world it steps, for one frame.
struct SceneFrame {
    const Timeline& Clock;      // this frame's and the previous frame's music time
    const Pictures& Art;        // the textures
    World& Objects;             // the bodies, boxes and path the scene steps
    const CanvasShape& Canvas;  // the chosen mode's canvas
};

void DrawOpeningScene(const SceneFrame& frame);   // beats 0 to 8
void DrawHillRoadScene(const SceneFrame& frame);  // beats 8 to 56
void DrawPartyScene(const SceneFrame& frame);     // beats 56 to 256 (scenes/party)
void DrawClosingScene(const SceneFrame& frame);   // beats 256 to 270

// One frame of the opening's and closing's still picture under a black overlay of that alpha.
void DrawFadedStill(const SceneFrame& frame, double overlayAlpha);

// The CarTextures slot the hill road shows for a number of road path steps taken.
int CarPictureSlot(int CarPathSteps);

// The hill strip (GFX_BAKGRUNDS2): opaque over its lowest rows, the road and the hills' feet,
// where the sky is left out; clear above the hilltops, where it is left out itself. Taken
// through UploadedRowFacts: a strip that failed to load has none.
constexpr PictureRowFacts HillStripRows = {1024, 376, 878};
