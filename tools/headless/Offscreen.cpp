// The presentation headless, for the frame renderer and the scene benchmark.
#include "tools/headless/Offscreen.h"

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "assets/InitDemo.h"
#include "host/DemoMain.h"
#include "launcher/DemoSettings.h"
#include "platform/system/Clock.h"
#include "platform/system/Report.h"
#include "platform/window/Window.h"
#include "tools/headless/HeadlessGL.h"

namespace {

// The window life of the run; program-wide because InitDemo keeps pointers to them.
DemoSettings OffscreenSettings;
DemoClass OffscreenClass{};
KeyState OffscreenKeys{};
DemoWindow OffscreenWindow{};
int32_t FrameWidth = 0;   // pixels
int32_t FrameHeight = 0;  // pixels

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

    OffscreenSettings = WindowedSettings(width, height, false);
    ChosenSettings = &OffscreenSettings;

    OffscreenClass.ClassName = "KelvoDemo";
    OffscreenWindow = DemoWindow{};
    OffscreenWindow.Keys = &OffscreenKeys;
    OffscreenWindow.ClassInfo = &OffscreenClass;
    OffscreenWindow.Title = "Kelvo - Varnoteskil 2008 Duvoruvizoda";
    OffscreenWindow.Width = width;
    OffscreenWindow.Height = height;
    OffscreenWindow.Bits = 32;
    OffscreenWindow.Fullscreen = false;
    OffscreenWindow.RefreshRate = 60;
    OffscreenWindow.VerticalSync = false;

    if (!RegisterDemoClass(OffscreenClass)) {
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

    DemoRunning = true;
    ResetMusicClock();
    if (!InitDemo(OffscreenWindow, OffscreenKeys)) {
        *error = "the initialisation failed";
        CloseOffscreenPresentation();
        return false;
    }
    // The frame loop starts with the run flag set; InitDemo leaves the clock where it found it.
    DemoRunning = true;
    return true;
}

void CloseOffscreenPresentation()
{
    DestroyDemoWindow(OffscreenWindow);
    CurrentWindow = nullptr;
    CurrentKeys = nullptr;
    ChosenSettings = nullptr;
    SetPerformanceCounterSource(nullptr);
    SetMessageSink(nullptr);
    WindowVideoQuit();
}

bool DrawOffscreenFrame(double seconds)
{
    StepMusicClock(seconds);
    DrawTimelineFrame();
    // The quit the timeline posts is an event nobody reads here; drop it so the queue stays
    // empty over long runs.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return DemoRunning;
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

void SwapOffscreenFrame()
{
    WindowSwapBuffers(OffscreenWindow.Window);
}
