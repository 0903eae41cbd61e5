#pragma once
// The scene routines, one per range of the timeline. Each draws one complete frame into the
// back buffer, reading MusicTime; the frame loop calls exactly one of them per frame.
#include "draw/Canvas.h"

void DrawOpeningScene();   // beats 0 to 8
void DrawHillRoadScene();  // beats 8 to 56
void DrawPartyScene();     // beats 56 to 256 (scenes/party)
void DrawClosingScene();   // beats 256 to 270

// One frame of the opening's and closing's still picture under a black overlay of that alpha.
void DrawFadedStill(double overlayAlpha);

// The CarTextures slot the hill road shows for a number of road path steps taken.
int CarPictureSlot(int CarPathSteps);

// The hill strip (GFX_BAKGRUNDS2): opaque over its lowest rows, the road and the hills' feet,
// where the sky is left out; clear above the hilltops, where it is left out itself. Taken
// through UploadedRowFacts: a strip that failed to load has none.
constexpr PictureRowFacts HillStripRows = {1024, 376, 878};
