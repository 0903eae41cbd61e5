// The presentation in a browser page: the page's entry points (start from the click, stop,
// a still for comparison with the frame renderer) and the browser's frame callback, which the
// browser calls once per animation frame (requestAnimationFrame) and which hands the run
// (host/Run.h) what the page saw: Escape, the music's audible position, a loading budget per
// frame. The run loads behind the bar, then plays on the music clock until Escape, the end of
// the soundtrack or beat 270; then the page shows its start screen again. The browser presents
// what a callback drew when it returns; a callback that returns false asks for no further frame.
#include <GL/gl.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

#include "assets/Catalogue.h"
#include "assets/LoadingBar.h"
#include "draw/Canvas.h"
#include "host/Run.h"
#include "platform/audio/Audio.h"
#include "platform/resources/Resources.h"
#include "platform/system/Clock.h"
#include "platform/system/Report.h"
#include "platform/web/WebWindow.h"
#include "timeline/Timeline.h"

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

// The page's run. Written by the entry points and the frame callback only.
struct WebRun {
    PresentationRun Run;        // the presentation's run; Ended while the start screen is up
    OwnedAudioOutput Sound = AudioCreate();  // the page's sound output; it keeps the decoded soundtrack for every run
    bool Still = false;         // the run draws one still rather than playing
    bool StopAsked = false;     // the page asked to stop (it left fullscreen, say)
    bool Fill = true;           // the drawing area follows the browser window
    double StillBeat = 0.0;     // beats
    int StillFps = 60;          // simulated frames per second
};
WebRun Page;

// The drawing area sized (to the window, or to a still's size); the canvas takes the shape
// of a chosen mode of that size, as a wide display does.
void FitDrawingArea(int32_t width, int32_t height)
{
    int32_t gotWidth = 0, gotHeight = 0;
    WebWindowFit(Page.Fill, width, height, &gotWidth, &gotHeight);
    Page.Run.Presentation.Canvas = CanvasShapeFor(gotWidth, gotHeight);
    // Every draw costs here: many small quads of one picture go in one draw.
    Page.Run.Presentation.Canvas.JoinQuads = true;
    glViewport(0, 0, gotWidth, gotHeight);
}

// The textures of the previous run: a page keeps its context from run to run, so they are
// freed here rather than with the context. A run stopped while loading still holds the first
// uses' samples.
void DeleteTextures()
{
    for (const CatalogueStep& row : Catalogue)
        if (row.Texture != nullptr) {
            GLuint& texture = row.Texture(Page.Run.Presentation.Art);
            if (texture != 0)
                glDeleteTextures(1, &texture);
            texture = 0;
        }
    std::vector<GLuint>& samples = Page.Run.Presentation.Uses.Samples;
    if (!samples.empty())
        glDeleteTextures(GLsizei(samples.size()), samples.data());
    samples.clear();
}

// The run is over: back to the start screen (or, after a still, to nothing: the still stays on
// the canvas). Called from a frame callback, which then asks for no further frame.
void EndRun()
{
    Page.Run.Phase = RunPhase::Ended;
    if (Page.Still)
        return;
    if (!Page.Run.Presentation.Failure.empty())
        ShowMessageBox(Page.Run.Presentation.Failure.c_str(), "Error");
    Page.Run.Presentation.Soundtrack.reset();
    WebRunEnded();
}

// One browser frame of a played run; frameTime is the browser's time for the frame (ms).
void PlayFrame(double frameTime)
{
    const double stepBegin = emscripten_get_now();
    if (WebWindowTakeResize() && Page.Fill)
        FitDrawingArea(0, 0);
    RunFrameInput input;
    input.Stop = WebWindowTakeEscape() || Page.StopAsked;
    input.LoadingBudgetMs = LoadingFrameBudget;
    const bool playing = Page.Run.Phase == RunPhase::Playing;
    if (playing) {
        input.MusicSeconds = HeardSeconds(Page.Run);
        input.SoundtrackPlaying = SoundtrackGoesOn(Page.Run);
    }
    RunFrame(Page.Run, input);
    if (playing)
        WebNoteFrame(BeatOf(Page.Run.Presentation.Clock), frameTime, stepBegin, emscripten_get_now() - stepBegin);
    else
        WebNoteLoading(Page.Run.Presentation.LoadingStep);
    if (Page.Run.Phase == RunPhase::Ended)
        EndRun();
}

// One browser frame of a still: all the loading at once, then the still's schedule of ticks
// before the beat (host/Run.h), then the beat's own frame, which stays on the canvas. The
// ticks are those varnoteskil-render --beats steps through.
void StillFrame()
{
    RunFrame(Page.Run, RunFrameInput{});
    if (Page.Run.Phase == RunPhase::Playing) {
        const double target = SecondsAtBeat(Page.StillBeat);
        StepTicksBelow(Page.Run, target, Page.StillFps, 0);
        FrameStep(Page.Run.Presentation, target, true);
    }
    EndRun();
    WebStillDrawn();
}

// The animation-frame callback: true while the run goes on.
EM_BOOL BrowserFrame(double frameTime, void*)
{
    WebFrameBegins();
    if (Page.Run.Phase != RunPhase::Ended) {
        if (Page.Still)
            StillFrame();
        else
            PlayFrame(frameTime);
    }
    return Page.Run.Phase != RunPhase::Ended;
}

// A new window life on the page's canvas: a fresh run, loading begun.
bool BeginPageRun(bool still, bool fill, int32_t width, int32_t height)
{
    if (!WebWindowOpen())
        return false;
    DeleteTextures();
    Page.Run.Presentation = Presentation{};
    Page.Run.Presentation.Sound = Page.Sound.get();
    Page.Still = still;
    Page.Fill = fill;
    Page.StopAsked = false;
    FitDrawingArea(width, height);
    WebWindowTakeEscape();
    WebWindowTakeResize();
    BeginRun(Page.Run);
    emscripten_request_animation_frame_loop(BrowserFrame, nullptr);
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
    if (Page.Run.Phase != RunPhase::Ended)
        return 1;
    if (seed != nullptr && *seed != '\0')
        UseSeededCounter(std::strtoull(seed, nullptr, 10));
    else
        SetPerformanceCounterSource(nullptr);
    return BeginPageRun(false, true, 0, 0) ? 1 : 0;
}

// Escape as the page sees it (leaving fullscreen takes Escape from the page).
EMSCRIPTEN_KEEPALIVE void WebStop()
{
    Page.StopAsked = true;
}

// The still of `beat` as varnoteskil-render --beats draws it: the counter seeded with `seed`
// (decimal digits), the clock simulated at `fps`, a width x height drawing area (0 x 0: the
// browser window). The page starts no sound for it.
EMSCRIPTEN_KEEPALIVE int WebStill(double beat, const char* seed, int fps, int width, int height)
{
    if (Page.Run.Phase != RunPhase::Ended)
        return 1;
    UseSeededCounter(std::strtoull(seed, nullptr, 10));
    Page.StillBeat = beat;
    Page.StillFps = fps;
    return BeginPageRun(true, width <= 0 || height <= 0, width, height) ? 1 : 0;
}

// The presentation's last beat (exclusive): the page's still addresses lie before it.
EMSCRIPTEN_KEEPALIVE double WebEndBeat()
{
    return TimelineEndBeat;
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
