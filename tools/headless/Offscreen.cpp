// The presentation headless, for the frame renderer and the scene benchmark.
#include "tools/headless/Offscreen.h"

#include <GL/gl.h>
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "host/DemoMain.h"
#include "host/Run.h"
#include "platform/audio/Audio.h"
#include "platform/system/Clock.h"
#include "platform/system/Report.h"
#include "platform/window/Window.h"
#include "tools/headless/HeadlessGL.h"

namespace {

// The run's window, its run and what each frame does before it is presented.
DemoWindow OffscreenWindow;
PresentationRun OffscreenRun;
// The run's sound output: never heard (the dummy driver is refused), but the soundtrack is made
// on it. Made by the first open and kept for the process, since the frame renderer's video
// capture reads the soundtrack's samples after the presentation has closed; the soundtrack and
// the output may go in either order.
OwnedAudioOutput OffscreenSound;
std::function<void()> OffscreenSink;
int32_t FrameWidth = 0;   // pixels
int32_t FrameHeight = 0;  // pixels

// The present of the headless run: the sink reads the frame, then the buffers swap.
void PresentOffscreen(void*)
{
    if (OffscreenSink)
        OffscreenSink();
    WindowSwapBuffers(OffscreenWindow.Window);
}

// Opens the audio layer's output once with stderr on /dev/null. The refused dummy driver
// leaves the audio layer on its silent clock, whose one notice speaks of the wall clock; here
// the clock is the caller's simulated one (StepOffscreenFrame), so the notice would mislead.
// The presentation's own AudioInit calls that follow find the output open and say nothing.
void QuietAudioInit(AudioOutput& output)
{
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0)
        dup2(null, STDERR_FILENO);
    AudioInit(output);
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (null >= 0)
        close(null);
}

}  // namespace

void PrintMessage(const char* text, const char* caption)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
}

bool OpenOffscreenPresentation(int32_t width, int32_t height, uint64_t seed, std::string* error)
{
    // No display and no sound: the offscreen driver draws into a pbuffer, and the audio layer
    // refuses the timer-paced dummy driver, so no output is opened.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SetMessageSink(PrintMessage);
    UseSeededCounter(seed);

    OffscreenWindow = WindowedDemoWindow(width, height, false);

    if (!StartDemoVideo()) {
        *error = "the offscreen video driver did not start";
        return false;
    }
    // Ask a tiny context first what it can draw: a pbuffer of an absurd size would be
    // allocated before anyone could object.
    int32_t maxViewport[2] = {0, 0};
    if (!HeadlessMaxViewport(&maxViewport[0], &maxViewport[1])) {
        *error = "no OpenGL context could be created";
        return false;
    }
    if (width > maxViewport[0] || height > maxViewport[1]) {
        *error = "size " + std::to_string(width) + "x" + std::to_string(height) +
                 " is beyond what the OpenGL context allows (at most " +
                 std::to_string(maxViewport[0]) + "x" + std::to_string(maxViewport[1]) + ")";
        WindowVideoQuit();
        return false;
    }
    if (!CreateDemoWindow(OffscreenWindow)) {
        *error = "no " + std::to_string(width) + "x" + std::to_string(height) +
                 " OpenGL window could be created";
        return false;
    }
    int32_t drawableWidth = 0, drawableHeight = 0;
    WindowDrawableSize(OffscreenWindow.Window, &drawableWidth, &drawableHeight);
    if (drawableWidth != width || drawableHeight != height) {
        *error = "size " + std::to_string(width) + "x" + std::to_string(height) +
                 " is beyond what the OpenGL context allows (it gave a drawing area of " +
                 std::to_string(drawableWidth) + "x" + std::to_string(drawableHeight) + ")";
        CloseOffscreenPresentation();
        return false;
    }
    FrameWidth = width;
    FrameHeight = height;

    OffscreenRun = PresentationRun{};
    OffscreenRun.Show.Canvas = CanvasShapeFor(width, height);
    OffscreenRun.Show.Present = PresentOffscreen;
    if (OffscreenSound == nullptr)
        OffscreenSound = AudioCreate();
    OffscreenRun.Show.Sound = OffscreenSound.get();
    QuietAudioInit(*OffscreenSound);
    BeginRun(OffscreenRun);
    if (RunFrame(OffscreenRun, RunFrameInput{}) != RunPhase::Playing) {
        *error = "the initialisation failed";
        CloseOffscreenPresentation();
        return false;
    }
    return true;
}

void CloseOffscreenPresentation()
{
    DestroyDemoWindow(OffscreenWindow);
    OffscreenSink = nullptr;
    SetPerformanceCounterSource(nullptr);
    SetMessageSink(nullptr);
    WindowVideoQuit();
}

Presentation& OffscreenPresentation()
{
    return OffscreenRun.Show;
}

PresentationRun& OffscreenPresentationRun()
{
    return OffscreenRun;
}

void SetOffscreenFrameSink(std::function<void()> sink)
{
    OffscreenSink = std::move(sink);
}

bool StepOffscreenFrame(double seconds)
{
    RunFrameInput input;
    input.MusicSeconds = seconds;
    return RunFrame(OffscreenRun, input) == RunPhase::Playing;
}

void ReadOffscreenFrame(std::vector<uint8_t>& rgb)
{
    ReadBackBuffer(FrameWidth, FrameHeight, true, rgb);
}

void ReadOffscreenFrameBgra(uint8_t* bgra)
{
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, FrameWidth, FrameHeight, GL_BGRA, GL_UNSIGNED_BYTE, bgra);
}
