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
    for (int scene = 0; scene < int(TimelineScene::End); scene++)
        if (beat < SceneFirstBeats[scene + 1])
            return TimelineScene(scene);
    return TimelineScene::End;
}
