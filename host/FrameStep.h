#pragma once
// The presentation as returning steps over one Presentation record: BeginLoading once per
// OpenGL context, LoadStep until it returns false, then FrameStep once per frame (the run,
// host/Run.h, drives them for every host). No step waits, or touches a window, an event or a
// clock of its own: the platform comes in through the present function, the music position
// and the audio layer's calls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/LoadAhead.h"
#include "assets/Pictures.h"
#include "draw/Canvas.h"
#include "draw/DrawState.h"
#include "platform/audio/Audio.h"
#include "timeline/Timeline.h"
#include "world/World.h"

// Shows the back buffer just drawn: a buffer swap, or a read-back and then a swap.
using PresentFunction = void (*)(void* context);

// The ways of drawing a driver builds on first use, drawn once each behind the loading bar:
// Mesa's software renderer compiles code for each draw state (flat or textured, the texture's
// format, blended or not: 10 to 35 ms each on two cores), not for each picture, so a small
// sample texture of each upload format stands for every picture of that format. The first uses
// are done a piece at a time on the loading steps where the next picture is still decoding.
// Written by the loading steps only.
struct FirstUses {
    std::vector<GLuint> Samples;    // a 2 x 2 texture of each upload format of the catalogue, made
                                    // as every picture is (CreateTexture); deleted once all are done
    std::vector<DrawState> States;  // EveryDrawState(Samples)
    size_t PiecesDone = 0;          // 0 to States.size() + 1: each state once, then every state after
                                    // every other (a switch back to blending builds once more)
};

// Everything the presentation keeps between steps, each part with its one writer.
struct Presentation {
    Timeline Clock;       // written by FrameStep only
    Pictures Art;         // written by the loading steps only
    World Objects;        // started by the loading steps, then stepped by the scenes
    CanvasShape Canvas;   // the chosen mode's canvas; set by the driver before BeginLoading
    int32_t LoadingStep = 0;   // catalogue steps done, 0 to LoadingStepTotal; written by the loading steps
    bool PicturesUsed = false;   // every picture has been drawn once (UseEveryPictureOnce); written by the loading steps
    FirstUses Uses;              // the draw states' first uses; written by the loading steps
    OwnedSoundtrack Soundtrack;  // the soundtrack, nullptr while none; written by the last loading step
    AudioOutput* Sound = nullptr;  // the output the soundtrack plays on, held by the driver; set by it before BeginLoading
    std::unique_ptr<LoadAhead> Ahead;  // the decodes ahead of the loading steps; made and started by
                                       // BeginLoading, stopped by StopLoading (or when it goes)
    std::string Failure;       // why the last loading failed, for the viewer; empty after a good one
    PresentFunction Present = nullptr;  // set by the driver; nullptr presents nothing
    void* PresentContext = nullptr;     // handed to Present
};

// The driver's present (nothing when it set none), then the flush every presented frame ends
// with.
void PresentFrame(Presentation& presentation);

// The OpenGL state all drawing relies on, set once per context: blending with source alpha,
// the modulate texture environment, clear values; depth test and texturing stay off.
void SetGLDefaults();

// The start of a window life's loading, on a current context: the pictures and the soundtrack
// start decoding ahead, the GL defaults are set, the sound output (presentation.Sound) opens,
// and a cleared first frame is presented. The pictures of an earlier context are forgotten.
void BeginLoading(Presentation& presentation);

// Stops the loading ahead that BeginLoading started and waits for its worker: the loading
// ends before its last step (the viewer stopped it). Nothing when none runs.
void StopLoading(Presentation& presentation);

// One loading step: the next catalogue picture into its texture (or the world's start values,
// or the soundtrack as the very last step), then the longer bar, presented. While the picture
// is still decoding on the other core, one piece of the draw states' first uses (FirstUses)
// goes first. Just before the last step one step of its own uses every picture once
// (UseEveryPictureOnce) under the same bar. True while steps remain. After the last step the
// soundtrack plays, or Failure says why it cannot: the presentation has no clock without it.
bool LoadStep(Presentation& presentation);

// The next piece of the draw states' first uses, on the canvas's corner pixel, under the bar
// drawn after it; false when none was left.
bool UseNextDrawState(Presentation& presentation);

// The first uses left (UseNextDrawState), then every loaded picture drawn once, on the canvas's
// corner pixel, then the loading bar of the step done over them: a driver builds what a way of
// drawing needs on its first use (Mesa's software renderer held the hill road's first frame 80
// ms on a quiet machine, 740 ms on a loaded one), and a browser sends a picture to the graphics
// processor on its first draw, and so no frame of the presentation pays for either. Every quad
// states its own draw state (draw/DrawState.h).
void UseEveryPictureOnce(Presentation& presentation);

// The music time a frame is drawn for, so that it shows what is heard when it reaches the
// screen: the position plus the time from reading the clock to the picture on screen (drawing
// and swap, the shortest of the last SeenLeadFrames frames: the work itself, for on a busy
// machine the swap often returns well after its picture is up, and a frame the machine
// interrupted must not push the next ones ahead), at most one frame interval (a running
// average), and never below the time of the frame before. One record per window life, written
// by its driver alone; the frame renderer and the video capture, on a simulated clock, have none.
constexpr int SeenLeadFrames = 9;
struct SeenAhead {
    double Leads[SeenLeadFrames] = {};  // seconds from clock read to picture shown, the last frames' (a ring)
    int LeadCount = 0;                  // frames noted so far (the ring holds the last SeenLeadFrames)
    double LeadSeconds = 0.0;           // the shortest in the ring
    double IntervalSeconds = 0.0;       // running average: clock read to the next frame's clock read
    double LastReadSeconds = -1.0;      // the driver's clock at the last read; negative before the first frame
    double LastMusicSeconds = 0.0;      // the last music time handed out
};

// The music time to draw for at musicSeconds, read at readSeconds of the driver's steady clock.
// Before the music is heard (position 0) nothing is added: the first frame is its start.
double SeenMusicTime(SeenAhead& ahead, double musicSeconds, double readSeconds);

// After the frame whose clock was read at readSeconds reached the screen at shownSeconds (the
// present returned): the estimate learns from it.
void NoteFrameShown(SeenAhead& ahead, double readSeconds, double shownSeconds);

// One frame: the clock moves to musicSeconds, the scene that owns the beat steps the world and
// draws, the side masks cover what lies outside the design width, and the frame is presented. False when the
// presentation is over: the timeline has ended (beat 270) or the soundtrack has stopped
// playing. The frame is drawn and presented either way.
bool FrameStep(Presentation& presentation, double musicSeconds, bool soundtrackPlaying);

// FrameStep's step of the world after the clock has moved: the step of the beat's scene
// (the opening, the closing and the end move nothing). No drawing: a still runs it alone for
// the frames before its own.
void StepTimelineFrame(Presentation& presentation);

// FrameStep's drawing after the world has stepped, without presenting: the scene of the beat
// (none from beat 270 on) and the side masks. Changes nothing but the back buffer. False from
// beat 270 on.
bool DrawTimelineFrame(const Presentation& presentation);

// The black strips outside the design width, in canvas units at depth -1, with the canvas
// projection the scene installed; none on 4:3 and narrower shapes.
void DrawSideMasks(const CanvasShape& canvas);
