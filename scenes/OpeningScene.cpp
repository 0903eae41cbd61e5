// The opening: the still picture fading in from black over two beats, held for four, and
// faded out over the last two before the hill road takes over at beat 8.
#include "scenes/Scenes.h"

// Alpha of the black overlay at a beat of the opening (continuous: 1 at 0, 0 from 2 to 6,
// approaching 1 towards 8).
static double OpeningOverlayAlpha(double beat)
{
    if (beat < 2.0)
        return 1.0 - beat / 2.0;
    if (beat < 6.0)
        return 0.0;
    return (beat - 6.0) / 2.0;
}

// Draws one frame of beats 0 to 8.
void DrawOpeningScene(const SceneFrame& frame)
{
    DrawFadedStill(frame, OpeningOverlayAlpha(BeatOf(frame.Clock)));
}
