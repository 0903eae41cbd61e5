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

#include "platform/audio/Audio.h"
#include "platform/system/Clock.h"
#include "platform/system/Report.h"
#include "platform/window/Window.h"
#include "tools/headless/HeadlessGL.h"

namespace {

// The present of the headless run: the sink reads the frame, then the buffers swap.
void PresentOffscreen(void* context)
{
    OffscreenHarness& harness = *static_cast<OffscreenHarness*>(context);
    if (harness.Sink)
        harness.Sink();
    SwapDemoWindow(harness.Window);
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

bool OpenOffscreenPresentation(OffscreenHarness& harness, int32_t width, int32_t height, uint64_t seed,
                               std::string* error)
{
    // No display and no sound: the offscreen driver draws into a pbuffer, and the audio layer
    // refuses the timer-paced dummy driver, so no output is opened.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SetMessageSink(PrintMessage);
    UseSeededCounter(seed);

    harness.Window = WindowedDemoWindow(width, height, false);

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
        WindowVideoQuit(harness.Window.Keep);
        return false;
    }
    if (!CreateDemoWindow(harness.Window)) {
        *error = "no " + std::to_string(width) + "x" + std::to_string(height) +
                 " OpenGL window could be created";
        return false;
    }
    int32_t drawableWidth = 0, drawableHeight = 0;
    WindowDrawableSize(harness.Window.Window, &drawableWidth, &drawableHeight);
    if (drawableWidth != width || drawableHeight != height) {
        *error = "size " + std::to_string(width) + "x" + std::to_string(height) +
                 " is beyond what the OpenGL context allows (it gave a drawing area of " +
                 std::to_string(drawableWidth) + "x" + std::to_string(drawableHeight) + ")";
        CloseOffscreenPresentation(harness);
        return false;
    }
    harness.FrameWidth = width;
    harness.FrameHeight = height;

    harness.Run = PresentationRun{};
    harness.Run.Presentation.Canvas = CanvasShapeFor(width, height);
    harness.Run.Presentation.Present = PresentOffscreen;
    harness.Run.Presentation.PresentContext = &harness;
    if (harness.Sound == nullptr)
        harness.Sound = AudioCreate();
    harness.Run.Presentation.Sound = harness.Sound.get();
    QuietAudioInit(*harness.Sound);
    BeginRun(harness.Run);
    if (RunFrame(harness.Run, RunFrameInput{}) != RunPhase::Playing) {
        *error = "the initialisation failed";
        CloseOffscreenPresentation(harness);
        return false;
    }
    return true;
}

void CloseOffscreenPresentation(OffscreenHarness& harness)
{
    DestroyDemoWindow(harness.Window);
    harness.Sink = nullptr;
    SetPerformanceCounterSource(nullptr);
    SetMessageSink(nullptr);
    WindowVideoQuit(harness.Window.Keep);
}

bool StepOffscreenFrame(OffscreenHarness& harness, double seconds)
{
    RunFrameInput input;
    input.MusicSeconds = seconds;
    return RunFrame(harness.Run, input) == RunPhase::Playing;
}

void ReadOffscreenFrame(const OffscreenHarness& harness, std::vector<uint8_t>& rgb)
{
    ReadBackBuffer(harness.FrameWidth, harness.FrameHeight, true, rgb);
}

void ReadOffscreenFrameBgra(const OffscreenHarness& harness, uint8_t* bgra)
{
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, harness.FrameWidth, harness.FrameHeight, GL_BGRA, GL_UNSIGNED_BYTE, bgra);
}
