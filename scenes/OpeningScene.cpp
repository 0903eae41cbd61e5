// The opening: the still picture fading in from black over two beats, held until two beats
// before its end, and faded out over those two before the hill road takes over.
#include "scenes/Scenes.h"

// The fade out's first beat.
constexpr double OpeningFadeOutBeat = SceneEndBeat(TimelineScene::Opening) - 2.0;

// Alpha of the black overlay at a beat of the opening (continuous: 1 at 0, 0 from 2 to the
// fade out, approaching 1 towards the end).
static double OpeningOverlayAlpha(double beat)
{
    if (beat < 2.0)
        return 1.0 - beat / 2.0;
    if (beat < OpeningFadeOutBeat)
        return 0.0;
    return (beat - OpeningFadeOutBeat) / 2.0;
}

// Draws one frame of the opening.
void DrawOpeningScene(const SceneFrame& frame)
{
    DrawFadedStill(frame, OpeningOverlayAlpha(BeatOf(frame.Clock)));
}
