// The closing: the opening's picture once more, faded in over two beats from its first beat,
// held for four, faded out over two, then black until the timeline ends.
#include "scenes/Scenes.h"

constexpr double ClosingFirstBeat = SceneFirstBeat(TimelineScene::Closing);

// Alpha of the black overlay at a beat of the closing (1 at its first beat, 0 from 2 to 6
// beats in, 1 from 8 on).
static double ClosingOverlayAlpha(double beat)
{
    const double b = beat - ClosingFirstBeat;
    if (b < 2.0)
        return 1.0 - b / 2.0;
    if (b < 6.0)
        return 0.0;
    if (b < 8.0)
        return (beat - (ClosingFirstBeat + 6.0)) / 2.0;
    return 1.0;
}

// Draws one frame of the closing. The picture is drawn even while the overlay hides it.
void DrawClosingScene(const SceneFrame& frame)
{
    DrawFadedStill(frame, ClosingOverlayAlpha(BeatOf(frame.Clock)));
}
