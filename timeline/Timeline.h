#pragma once
// The presentation's clock: the music position is the only time there is. The timeline
// record holds this frame's and the previous frame's music time; the beat length turns them
// into beats, and the scene table says which scene owns a beat. Nothing here draws or knows
// the platform: every layer above may read it.

// The soundtrack runs at 137 beats a minute.
constexpr double BeatLength = 60.0 / 137.0;  // seconds

// This frame's and the previous frame's music position. One writer: the frame step (the
// tests and benchmarks that stand in for it move it through StepMusicClock as well).
// A fresh record is the clock before the first frame.
struct Timeline {
    double MusicTime = 0.0;          // seconds, the music position read at the start of this frame
    double PreviousMusicTime = 0.0;  // seconds, MusicTime of the previous drawn frame
};

// The clock's step for one frame: PreviousMusicTime takes the old MusicTime, MusicTime the new
// position (seconds).
void StepMusicClock(Timeline& clock, double seconds);

// The beat of this frame (never stored: every user computes it afresh).
inline double BeatOf(const Timeline& clock)
{
    return clock.MusicTime / BeatLength;
}

// Seconds between the previous frame and this one.
inline double FrameSeconds(const Timeline& clock)
{
    return clock.MusicTime - clock.PreviousMusicTime;
}

// The music time of a beat, nudged up so that dividing by the beat length gives the beat
// itself rather than a hair below it (which would belong to the scene before).
double SecondsAtBeat(double beat);

// The scene table (timeline/SceneTable.h): which scene owns a beat. A scene's range includes
// its first beat and excludes the next scene's; from End's first beat on no scene is drawn and
// the presentation ends.
#define TIMELINE_SCENE(NAME, FIRST_BEAT, STEP, DRAW) NAME,
enum class TimelineScene {
#include "timeline/SceneTable.h"
};
#undef TIMELINE_SCENE

#define TIMELINE_SCENE(NAME, FIRST_BEAT, STEP, DRAW) FIRST_BEAT,
inline constexpr double SceneFirstBeats[] = {
#include "timeline/SceneTable.h"
};
#undef TIMELINE_SCENE
static_assert(int(TimelineScene::End) + 1 == int(sizeof SceneFirstBeats / sizeof SceneFirstBeats[0]),
              "timeline/SceneTable.h: End must be the last row");

// The first beat a scene owns.
constexpr double SceneFirstBeat(TimelineScene scene)
{
    return SceneFirstBeats[int(scene)];
}

// The first beat after a scene: the next scene's first beat.
constexpr double SceneEndBeat(TimelineScene scene)
{
    return SceneFirstBeats[int(scene) + 1];
}

// The beat where the presentation ends.
constexpr double TimelineEndBeat = SceneFirstBeat(TimelineScene::End);

constexpr bool SceneBeatsInOrder()
{
    for (int i = 0; i < int(TimelineScene::End); i++)
        if (!(SceneFirstBeats[i] < SceneFirstBeats[i + 1]))
            return false;
    return true;
}
static_assert(SceneBeatsInOrder(), "timeline/SceneTable.h: rows out of beat order");

TimelineScene SceneAtBeat(double beat);
