// The presentation in a browser page: the page's entry points (start from the click, stop,
// a still for comparison with the frame renderer) and the browser's frame callback, which the
// browser calls once per animation frame (requestAnimationFrame) and which drives the
// presentation's own steps (host/FrameStep.h): loading steps behind the bar, then frame steps
// on the music clock until Escape, the end of the soundtrack or beat 270, then back to the
// start screen. The browser presents what a callback drew when it returns; a callback that
// returns false asks for no further frame.
#include <GL/gl.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

#include "assets/Catalogue.h"
#include "assets/LoadAhead.h"
#include "assets/LoadingBar.h"
#include "draw/Canvas.h"
#include "host/FrameStep.h"
#include "platform/audio/Audio.h"
#include "platform/resources/Resources.h"
#include "platform/system/Clock.h"
#include "platform/system/Report.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebWindow.h"

extern "C" {
// platform/web/WebPlatform.js
void WebRunEnded();
void WebStillDrawn();
void WebFrameBegins();
void WebNoteFrame(double beat, double frameTime, double beganMs, double stepMs);
void WebNoteLoading(int step);
}

namespace {

// Loading steps run in one browser frame while they take less than this (ms); the frame shows
// the bar of the last of them.
constexpr double LoadingFrameBudget = 12.0;

enum class RunPhase { Idle, Loading, Playing, Still };

// The page's run. Written by the entry points and the frame callback only.
struct WebRun {
    RunPhase Phase = RunPhase::Idle;
    Presentation Show;          // the presentation's own record, driven through its steps
    bool StopAsked = false;     // the page asked to stop (it left fullscreen, say)
    bool BarShown = false;      // the loading's first frame, the empty bar, was presented
    bool Fill = true;           // the drawing area follows the browser window
    double StillBeat = 0.0;     // beats
    int StillFps = 60;          // simulated frames per second
};
WebRun Run;

// The drawing area sized (to the window, or to a still's size); the canvas takes the shape
// of a chosen mode of that size, as a wide display does.
void FitDrawingArea(int32_t width, int32_t height)
{
    int32_t gotWidth = 0, gotHeight = 0;
    WebWindowFit(Run.Fill, width, height, &gotWidth, &gotHeight);
    Run.Show.Canvas = CanvasShapeFor(gotWidth, gotHeight);
    // Every pixel is filled in software here, and every draw costs: a picture's clear border
    // is not drawn at all, and many small quads of one picture go in one draw.
    Run.Show.Canvas.LeaveOutClearBorders = true;
    Run.Show.Canvas.JoinQuads = true;
    glViewport(0, 0, gotWidth, gotHeight);
}

// The textures of the previous run: a page keeps its context from run to run, so they are
// freed here rather than with the context.
void DeleteTextures()
{
    for (const CatalogueStep& row : Catalogue)
        if (row.Texture != nullptr) {
            GLuint& texture = row.Texture(Run.Show.Art);
            if (texture != 0)
                glDeleteTextures(1, &texture);
            texture = 0;
        }
}

// Back to the start screen (or, after a still, to nothing: the still stays on the canvas).
// Called from a frame callback, which then asks for no further frame.
void EndRun()
{
    const bool still = Run.Phase == RunPhase::Still;
    Run.Phase = RunPhase::Idle;
    StopLoadingAhead();
    if (still)
        return;
    Run.Show.Soundtrack.reset();
    WebRunEnded();
}

// Loading steps and the soundtrack's decode for at most LoadingFrameBudget, half each while
// both have work; true once the last step is done. The decode must end before the last two
// steps: the pictures' first use (UseEveryPictureOnce) and the music's start each take a frame
// of their own, so that the music does not run ahead of the first frame.
static_assert(Catalogue[LoadingStepTotal - 1].Texture == nullptr, "the last loading step loads a picture");
bool LoadForAFrame()
{
    const double begin = emscripten_get_now();
    const auto spent = [begin] { return emscripten_get_now() - begin; };
    const double pictureBudget = WebAudioDecodeFor(0.0) ? LoadingFrameBudget : LoadingFrameBudget / 2;
    bool more = true;
    while (more && Run.Show.LoadingStep + 1 < LoadingStepTotal && spent() < pictureBudget)
        more = LoadStep(Run.Show);
    const bool decoded = WebAudioDecodeFor(LoadingFrameBudget - spent());
    if (more && decoded && Run.Show.LoadingStep + 1 == LoadingStepTotal)
        more = LoadStep(Run.Show);
    WebNoteLoading(Run.Show.LoadingStep);
    return !more;
}

// One browser frame of a played run; frameTime is the browser's time for the frame (ms).
void PlayFrame(double frameTime)
{
    const double stepBegin = emscripten_get_now();
    if (WebWindowTakeResize() && Run.Fill)
        FitDrawingArea(0, 0);
    const bool escape = WebWindowTakeEscape() || Run.StopAsked;
    if (Run.Phase == RunPhase::Loading) {
        // Escape leaves at once, whatever is still to load.
        if (escape) {
            EndRun();
            return;
        }
        if (!Run.BarShown) {
            // The first frame is the empty bar, presented before the first picture decodes.
            Run.BarShown = true;
            DrawLoadingBar(0);
            WebNoteLoading(0);
            return;
        }
        if (!LoadForAFrame())
            return;
        if (!Run.Show.Failure.empty()) {
            ShowMessageBox(Run.Show.Failure.c_str(), "Error");
            EndRun();
            return;
        }
        Run.Phase = RunPhase::Playing;
        return;
    }
    Soundtrack* soundtrack = Run.Show.Soundtrack.get();
    const double seconds = SoundtrackBytesToSeconds(SoundtrackPosition(soundtrack));
    const bool goesOn = FrameStep(Run.Show, seconds, SoundtrackIsPlaying(soundtrack));
    WebNoteFrame(BeatOf(Run.Show.Clock), frameTime, stepBegin, emscripten_get_now() - stepBegin);
    if (!goesOn || escape)
        EndRun();
}

// One browser frame of a still: all the loading at once, then the world stepped through the
// clock's ticks before the beat (steps alone: only the beat's own frame is drawn), then the
// beat's own frame, which stays on the canvas. The ticks are those varnoteskil-render --beats
// steps through: every tick / fps below the beat's time, then the beat.
void StillFrame()
{
    while (LoadStep(Run.Show)) {
    }
    const double target = SecondsAtBeat(Run.StillBeat);
    // The tick just before the beat is drawn as well, so that the beat's frame starts from the
    // GL state a drawn frame leaves, as in the renderer.
    for (long tick = 0; double(tick) / Run.StillFps < target; tick++) {
        const double seconds = double(tick) / Run.StillFps;
        if (double(tick + 1) / Run.StillFps >= target) {
            FrameStep(Run.Show, seconds, true);
            break;
        }
        StepMusicClock(Run.Show.Clock, seconds);
        StepTimelineFrame(Run.Show);
    }
    FrameStep(Run.Show, target, true);
    EndRun();
    WebStillDrawn();
}

// The animation-frame callback: true while the run goes on.
EM_BOOL BrowserFrame(double frameTime, void*)
{
    WebFrameBegins();
    if (Run.Phase == RunPhase::Still)
        StillFrame();
    else if (Run.Phase != RunPhase::Idle)
        PlayFrame(frameTime);
    return Run.Phase != RunPhase::Idle;
}

// A new window life on the page's canvas: a fresh presentation record, loading begun.
bool BeginRun(bool fill, int32_t width, int32_t height)
{
    if (!WebWindowOpen())
        return false;
    DeleteTextures();
    Run.Show = Presentation{};
    Run.Fill = fill;
    Run.StopAsked = false;
    Run.BarShown = false;
    FitDrawingArea(width, height);
    WebWindowTakeEscape();
    WebWindowTakeResize();
    BeginLoading(Run.Show);
    return true;
}

}  // namespace

extern "C" {

// The start screen is up: the WebGL context is made now (that takes a while), so that the
// click only starts the run. 0 when the browser gives no WebGL.
EMSCRIPTEN_KEEPALIVE int WebPrepare()
{
    if (!WebWindowOpen())
        return 0;
    // The loading bar drawn once on the hidden canvas: the emulation's first flat-colour draw
    // builds its shader now rather than in the click's first frame.
    SetGLDefaults();
    BeginCanvas2D(CanvasShapeFor(800, 600));
    DrawLoadingBar(0);
    return 1;
}

// The click on "Die!": a run on the whole browser window, its sound on the page's audio
// context. `seed` (decimal digits) seeds the counter, so that every run draws the same random
// choices (benchmarks compare runs this way); empty, the real counter seeds them. 0 when the
// browser gives no WebGL.
EMSCRIPTEN_KEEPALIVE int WebStart(const char* seed)
{
    if (Run.Phase != RunPhase::Idle)
        return 1;
    if (seed != nullptr && *seed != '\0')
        UseSeededCounter(std::strtoull(seed, nullptr, 10));
    else
        SetPerformanceCounterSource(nullptr);
    if (!BeginRun(true, 0, 0))
        return 0;
    Run.Phase = RunPhase::Loading;
    emscripten_request_animation_frame_loop(BrowserFrame, nullptr);
    return 1;
}

// Escape as the page sees it (leaving fullscreen takes Escape from the page).
EMSCRIPTEN_KEEPALIVE void WebStop()
{
    Run.StopAsked = true;
}

// The still of `beat` as varnoteskil-render --beats draws it: the counter seeded with `seed`
// (decimal digits), the clock simulated at `fps`, a width x height drawing area (0 x 0: the
// browser window). The page starts no sound for it.
EMSCRIPTEN_KEEPALIVE int WebStill(double beat, const char* seed, int fps, int width, int height)
{
    if (Run.Phase != RunPhase::Idle)
        return 1;
    UseSeededCounter(std::strtoull(seed, nullptr, 10));
    if (!BeginRun(width <= 0 || height <= 0, width, height))
        return 0;
    Run.StillBeat = beat;
    Run.StillFps = fps;
    Run.Phase = RunPhase::Still;
    emscripten_request_animation_frame_loop(BrowserFrame, nullptr);
    return 1;
}

// The start screen's picture: the setup dialog's data block.
EMSCRIPTEN_KEEPALIVE const unsigned char* WebSetupPicture()
{
    ResourceBlock block{};
    return FindResource("SETUP_IMAGE", &block) ? block.Data : nullptr;
}

EMSCRIPTEN_KEEPALIVE int WebSetupPictureSize()
{
    ResourceBlock block{};
    return FindResource("SETUP_IMAGE", &block) ? int(block.Size) : 0;
}

}  // extern "C"

int main()
{
    // The page calls in from its start screen; nothing runs until then.
    return 0;
}
