// The presentation in a browser page: the page's entry points (start from the click, stop,
// a still for comparison with the frame renderer) and the frame step the browser calls once per
// animation frame through emscripten_set_main_loop. One run is one window life: the loading
// steps behind the bar, then frames on the music clock until Escape, the end of the soundtrack
// or beat 270, then back to the page's start screen.
#include <GL/gl.h>
#include <emscripten/emscripten.h>

#include <cstdlib>

#include "assets/Catalogue.h"
#include "assets/InitDemo.h"
#include "assets/LoadAhead.h"
#include "assets/LoadingBar.h"
#include "draw/Canvas.h"
#include "host/DemoMain.h"
#include "launcher/DemoSettings.h"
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
void WebNoteFrame(double beat, double stepMs);
void WebNoteLoading(int step);
}

// The settings the canvas reads: the drawing area's size as the chosen mode.
const DemoSettings* ChosenSettings = nullptr;

namespace {

constexpr const char* DemoTitle = "Kelvo - Varnoteskil 2008 Duvoruvizoda";
// Loading steps run in one browser frame while they take less than this (ms); the bar shows
// the last of them.
constexpr double LoadingFrameBudget = 12.0;
// A still's frames before its beat are drawn in slices of this long (ms), so the page stays
// responsive.
constexpr double StillSliceBudget = 200.0;

enum class RunPhase { Idle, Loading, Playing, Still };

// The page's run. Written by the entry points and the frame step only.
struct WebRun {
    RunPhase Phase = RunPhase::Idle;
    bool StillWanted = false;  // this run draws one still instead of playing
    bool StopAsked = false;    // the page asked to stop (it left fullscreen, say)
    bool BarShown = false;     // the loading's first frame, the empty bar, has been drawn
    DemoSettings Settings;
    DemoClass Class{"KelvoDemo"};
    KeyState Keys{};
    DemoWindow Window{};
    bool Fill = true;          // the drawing area follows the browser window
    double StillBeat = 0.0;    // beats
    int StillFps = 60;         // simulated frames per second
    long StillTick = 0;        // the next clock tick to draw before the still's beat
};
WebRun Run;

// The drawing area sized (to the window, or to a still's size) and the chosen mode with it.
void FitDrawingArea(int32_t width, int32_t height)
{
    int32_t gotWidth = 0, gotHeight = 0;
    WebWindowFit(Run.Fill, width, height, &gotWidth, &gotHeight);
    Run.Settings = WindowedSettings(gotWidth, gotHeight, true);
    ChosenSettings = &Run.Settings;
    Run.Window.Width = gotWidth;
    Run.Window.Height = gotHeight;
    ResizeViewport(gotWidth, gotHeight);
}

// The textures of the previous run: the context outlives runs in a page, so they are freed
// here rather than with it.
void DeleteTextures()
{
    for (const CatalogueStep& row : Catalogue)
        if (row.Texture != nullptr && *row.Texture != 0) {
            glDeleteTextures(1, row.Texture);
            *row.Texture = 0;
        }
    CreditTextures[7] = 0;
}

// The loading's first part, before any step: as InitDemo starts a window life.
void BeginLoading()
{
    DeleteTextures();
    CurrentWindow = &Run.Window;
    CurrentKeys = &Run.Keys;
    Run.Keys.fill(false);
    StartLoadingAhead();
    SetGLDefaults();
    AudioInit();
    BeginCanvas2D();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glTranslatef(0.0f, 0.0f, -3.0f);
    glFlush();
    LoadingStep = 0;
    for (GLuint& texture : BubbleTextures)
        texture = 0;
}

// One loading step in InitDemo's order. True once the last step (the soundtrack) is done.
bool LoadNextStep()
{
    const int32_t step = LoadingStep + 1;
    if (step == CataloguePathStep) {
        // The bodies, boxes and the car's path player.
        StartWorld();
        AdvanceLoading();
        return false;
    }
    if (step < CatalogueMusicStep) {
        const CatalogueStep& row = Catalogue[step - 1];
        LoadTextureStep(row.Name, *row.Texture);
        if (step == 72)
            CreditTextures[7] = CreditTextures[1];
        return false;
    }
    AudioInit();
    ResourceBlock music{};
    MusicChannel = 0;
    InitDemoFailure = nullptr;
    if (FindResource(Catalogue[CatalogueMusicStep - 1].Name, &music))
        MusicChannel = AudioStreamCreate(music.Data, music.Size);
    AdvanceLoading();
    if (MusicChannel == 0)
        InitDemoFailure = "Couldn't play the soundtrack: its data are missing or do not decode as MP3.";
    else
        AudioChannelPlay(MusicChannel);
    return true;
}

// Back to the start screen.
void EndRun()
{
    emscripten_cancel_main_loop();
    const bool still = Run.Phase == RunPhase::Still;
    Run.Phase = RunPhase::Idle;
    StopLoadingAhead();
    if (!still) {
        AudioStreamFree(MusicChannel);
        MusicChannel = 0;
        WebRunEnded();
    }
}

// One browser frame of a played run.
void PlayStep()
{
    const double stepBegin = emscripten_get_now();
    WebAudioPump();
    if (WebWindowTakeResize() && Run.Fill)
        FitDrawingArea(0, 0);
    if (Run.Phase == RunPhase::Loading) {
        if (!Run.BarShown) {
            // The first frame is the empty bar, presented before the first picture decodes.
            Run.BarShown = true;
            DrawLoadingBar(0);
            WebNoteLoading(0);
            return;
        }
        const double begin = emscripten_get_now();
        bool loaded = false;
        do {
            loaded = LoadNextStep();
        } while (!loaded && emscripten_get_now() - begin < LoadingFrameBudget);
        WebNoteLoading(LoadingStep);
        if (loaded) {
            if (InitDemoFailure != nullptr) {
                ShowMessageBox(InitDemoFailure, "Error");
                EndRun();
                return;
            }
            DemoRunning = true;
            ResetMusicClock();
            Run.Phase = RunPhase::Playing;
        }
        return;
    }
    const uint64_t position = AudioChannelGetPosition(MusicChannel);
    StepMusicClock(AudioChannelBytes2Seconds(MusicChannel, position));
    if (WebWindowTakeEscape() || Run.StopAsked)
        RequestQuit(Run.Window);
    if (AudioChannelIsActive(MusicChannel) == 0)
        RequestQuit(Run.Window);
    DrawTimelineFrame();
    WebNoteFrame(MusicTime / BeatLength, emscripten_get_now() - stepBegin);
    if (!DemoRunning)
        EndRun();
}

// One browser frame of a still: loading all at once, then slices of the clock's ticks before
// the beat, then the beat's own frame, which stays on the canvas. The ticks are those the frame
// renderer draws for --beats: every tick / fps below the beat's time, then the beat itself.
void StillStep()
{
    if (LoadingStep < LoadingStepTotal) {
        while (!LoadNextStep()) {
        }
        DemoRunning = true;
        ResetMusicClock();
        Run.StillTick = 0;
    }
    const double target = SecondsAtBeat(Run.StillBeat);
    const double begin = emscripten_get_now();
    for (;;) {
        const double seconds = double(Run.StillTick) / Run.StillFps;
        if (target <= seconds)
            break;
        StepMusicClock(seconds);
        DrawTimelineFrame();
        Run.StillTick++;
        if (emscripten_get_now() - begin > StillSliceBudget)
            return;
    }
    StepMusicClock(target);
    DrawTimelineFrame();
    EndRun();
    WebStillDrawn();
}

void FrameStep()
{
    if (Run.Phase == RunPhase::Still)
        StillStep();
    else if (Run.Phase != RunPhase::Idle)
        PlayStep();
}

// A new window life on the page's canvas.
bool BeginRun(bool fill, int32_t width, int32_t height)
{
    if (!WebWindowOpen())
        return false;
    Run.Fill = fill;
    Run.StopAsked = false;
    Run.BarShown = false;
    Run.Window = DemoWindow{};
    Run.Window.Keys = &Run.Keys;
    Run.Window.ClassInfo = &Run.Class;
    Run.Window.Title = DemoTitle;
    Run.Window.Bits = 32;
    Run.Window.RefreshRate = 60;
    Run.Window.VerticalSync = true;
    Run.Window.Visible = true;
    FitDrawingArea(width, height);
    WebWindowTakeEscape();
    WebWindowTakeResize();
    DemoRunning = true;
    ResetMusicClock();
    BeginLoading();
    return true;
}

}  // namespace

// The page's quit: the frame step ends the run after the frame in hand.
void RequestQuit(DemoWindow&)
{
    DemoRunning = false;
}

extern "C" {

// The click on "Die!": a run on the whole browser window, its sound on the page's audio
// context. 0 when the browser gives no WebGL.
EMSCRIPTEN_KEEPALIVE int WebStart()
{
    if (Run.Phase != RunPhase::Idle)
        return 1;
    SetPerformanceCounterSource(nullptr);
    if (!BeginRun(true, 0, 0))
        return 0;
    Run.Phase = RunPhase::Loading;
    emscripten_set_main_loop(FrameStep, 0, 0);
    return 1;
}

// The start screen is up: the WebGL context is made now (it takes a while), so that the click
// only starts the run. 0 when the browser gives no WebGL.
EMSCRIPTEN_KEEPALIVE int WebPrepare()
{
    return WebWindowOpen() ? 1 : 0;
}

// Escape as the page sees it (leaving fullscreen takes Escape from the page).
EMSCRIPTEN_KEEPALIVE void WebStop()
{
    Run.StopAsked = true;
}

// The still of `beat` as varnoteskil-render --beats draws it: the counter seeded with `seed`,
// the clock simulated at `fps`, a width x height drawing area (0 x 0: the browser window).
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
    emscripten_set_main_loop(FrameStep, 0, 0);
    return 1;
}

// The start screen's picture: the dialog's data block.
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
