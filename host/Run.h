#pragma once
// One run of the presentation on one OpenGL context, from the loading bar's first frame to its
// end, as every host drives it. The window program, the browser page, the headless harness and
// the frame renderer each own a PresentationRun, call BeginRun once its context is current, and
// then RunFrame once per frame of theirs with what they saw (a stop, the music position, how
// long a frame may spend loading) until it answers Ended; they only translate their events and
// present. The run owns the presentation and its phase, the loading budget, the warm-up behind
// the bar (the loading steps, host/FrameStep.h) and the still's schedule of ticks.
#include "host/FrameStep.h"

#include <limits>

enum class RunPhase {
    Loading,  // the bar: the pictures, the world, the warm-up, the soundtrack
    Playing,  // frames on the music clock
    Ended,    // stopped, the music or the timeline ended, or the loading failed (Presentation.Failure)
};

// A run. Written by BeginRun, RunFrame and StepTicksBelow only.
struct PresentationRun {
    ::Presentation Presentation;          // the presentation the steps run on
    RunPhase Phase = RunPhase::Ended;
    bool FirstFrameShown = false;         // the loading's first frame (the empty bar) was presented
    // The clock the loading budget is spent on (ms); nullptr: the steady clock. Set by whoever
    // owns the run, before BeginRun (a test stands in for it).
    double (*LoadingClockMs)() = nullptr;
};

// What a host saw since its last frame.
struct RunFrameInput {
    bool Stop = false;            // Escape, the window's close, the page asking to stop
    // Loading steps run in one frame while they took less than this (ms); the frame shows the
    // bar of the last of them. Infinite: the whole loading in one call, every step presented.
    double LoadingBudgetMs = std::numeric_limits<double>::infinity();
    double MusicSeconds = 0.0;    // the music position a played frame is drawn for
    bool SoundtrackPlaying = true;  // false once the soundtrack has been heard to its end
};

// A new run on the current context: the presentation's loading begins (host/FrameStep.h's
// BeginLoading) with the canvas, the present and the sound output the host set in run.Presentation;
// the phase is Loading.
void BeginRun(PresentationRun& run);

// One frame of the host: loading steps within the budget (the first frame of a budgeted
// loading only presents the empty bar, before the first picture decodes; the soundtrack's
// decode shares the budget where it needs the frames), or one frame at the music position.
// Returns the phase after it: Ended once stopped, once the music or the timeline ended, or when
// the loading failed (then Presentation.Failure says why).
RunPhase RunFrame(PresentationRun& run, const RunFrameInput& input);

// The music position a host reads for its next frame: the soundtrack's audible position.
double HeardSeconds(const PresentationRun& run);
bool SoundtrackGoesOn(const PresentationRun& run);

// The still's schedule on a loaded run: the world stepped through every tick (tick / fps
// seconds) from `nextTick` on that lies below `seconds`, steps alone but for the last, which is
// drawn and presented, so that the frame for `seconds` starts from what a drawn frame leaves.
// Returns the first tick not taken. Then FrameStep(run.Presentation, seconds, true) draws the still.
long StepTicksBelow(PresentationRun& run, double seconds, int fps, long nextTick);
