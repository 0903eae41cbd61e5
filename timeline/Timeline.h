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

// The scene table: which scene owns a beat (a range includes its lower bound and excludes its
// upper one; from 270 on no scene is drawn and the presentation ends).
enum class TimelineScene { Opening, HillRoad, Party, Closing, End };
TimelineScene SceneAtBeat(double beat);
