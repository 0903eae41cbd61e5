// The closing: the opening's picture once more, faded in over two beats from beat 256, held
// for four, faded out over two, then black until the timeline ends at beat 270.
#include "scenes/Scenes.h"

constexpr double ClosingFirstBeat = 256.0;

// Alpha of the black overlay at a beat of the closing (1 at 256, 0 from 258 to 262, 1 from
// 264 on).
static double ClosingOverlayAlpha(double beat)
{
    const double b = beat - ClosingFirstBeat;
    if (b < 2.0)
        return 1.0 - b / 2.0;
    if (b < 6.0)
        return 0.0;
    if (b < 8.0)
        return (beat - 262.0) / 2.0;
    return 1.0;
}

// Draws one frame of beats 256 to 270. The picture is drawn even while the overlay hides it.
void DrawClosingScene(const SceneFrame& frame)
{
    DrawFadedStill(frame, ClosingOverlayAlpha(BeatOf(frame.Clock)));
}
