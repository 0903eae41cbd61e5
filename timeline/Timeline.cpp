// The clock's step, the beat of a music time and the scene table.
#include "timeline/Timeline.h"

#include <cmath>

void StepMusicClock(Timeline& clock, double seconds)
{
    clock.PreviousMusicTime = clock.MusicTime;
    clock.MusicTime = seconds;
}

// The smallest music time whose beat is at least `beat`.
double SecondsAtBeat(double beat)
{
    double t = beat * BeatLength;
    while (t / BeatLength < beat)
        t = std::nextafter(t, INFINITY);
    return t;
}

TimelineScene SceneAtBeat(double beat)
{
    if (beat < 8.0)
        return TimelineScene::Opening;
    if (beat < 56.0)
        return TimelineScene::HillRoad;
    if (beat < 256.0)
        return TimelineScene::Party;
    if (beat < 270.0)
        return TimelineScene::Closing;
    return TimelineScene::End;
}
