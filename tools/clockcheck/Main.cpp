// clockcheck: the host's frame loop, with cleared frames in place of the scenes, against the
// music clock. Run by hand (not a test):
//   clockcheck [seconds] [fps]     defaults: 10 seconds, no frame cap
// fps > 0 paces the loop as a display's vertical sync would (the offscreen driver has no swap
// control); without it the loop draws as fast as it can, as with vertical sync off.
// Each frame reads the position exactly as the frame loop does (position, then seconds) and
// stamps the wall clock at the same moment. Reports whether MusicTime ever went backwards and
// how far each frame-to-frame step of MusicTime strays from the wall clock's step (the bar:
// within 5 ms). Exit status 0 when both hold. Plays through whatever output SDL opens; use
// tools/clockcheck/clockcheck.sh for a private sound server and the offscreen video driver.
#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "draw/Canvas.h"
#include "host/WindowProgram.h"
#include "host/FrameStep.h"
#include "platform/audio/Audio.h"
#include "platform/resources/Resources.h"
#include "platform/window/Window.h"

namespace {

double WallSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct FrameSample {
    double Wall;   // seconds
    double Music;  // seconds
};

// Prints how the music time stepped against the wall clock from the first frame that heard
// anything; true when it never went backwards and no step strayed 5 ms or more.
bool ReportSteps(const std::vector<FrameSample>& frames, double start)
{
    // The device starts a little after the play call: measure from the first frame that heard
    // anything.
    size_t first = 0;
    while (first < frames.size() && frames[first].Music <= 0.0)
        ++first;
    int backwards = 0, over5ms = 0;
    std::vector<double> deviations;
    for (size_t i = first + 1; i < frames.size(); ++i) {
        const double musicStep = frames[i].Music - frames[i - 1].Music;
        const double wallStep = frames[i].Wall - frames[i - 1].Wall;
        if (musicStep < 0.0)
            ++backwards;
        const double deviation = std::fabs(musicStep - wallStep) * 1000.0;
        deviations.push_back(deviation);
        if (deviation > 5.0) {
            // The first few, so that a stall can be placed (start-up, or steady playback).
            if (over5ms < 8)
                std::printf("  step at music %.3f s: music %+.2f ms, wall %+.2f ms\n", frames[i].Music,
                            musicStep * 1000.0, wallStep * 1000.0);
            ++over5ms;
        }
    }
    std::sort(deviations.begin(), deviations.end());
    auto percentile = [&](double p) {
        if (deviations.empty())
            return 0.0;
        return deviations[std::min(deviations.size() - 1, static_cast<size_t>(p * static_cast<double>(deviations.size())))];
    };
    const double span = frames.empty() ? 0.0 : frames.back().Wall - frames.front().Wall;
    std::printf("frames %zu over %.2f s (%.0f per second), first sound after %zu frames (%.1f ms)\n",
                frames.size(), span, span > 0 ? static_cast<double>(frames.size()) / span : 0.0, first,
                first < frames.size() ? (frames[first].Wall - start) * 1000.0 : 0.0);
    std::printf("music time went backwards: %d times\n", backwards);
    std::printf("|music step - wall step| in ms: median %.3f, 99th percentile %.3f, max %.3f; over 5 ms: %d of %zu\n",
                percentile(0.5), percentile(0.99), deviations.empty() ? 0.0 : deviations.back(), over5ms,
                deviations.size());
    if (!frames.empty())
        std::printf("music %.3f s against wall %.3f s from the first sound\n",
                    frames.back().Music - frames[first < frames.size() ? first : 0].Music,
                    frames.back().Wall - frames[first < frames.size() ? first : 0].Wall);
    const bool pass = backwards == 0 && over5ms == 0 && deviations.size() > 10;
    std::printf("%s\n", pass ? "PASS" : "FAIL");
    return pass;
}

}  // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const double fps = argc > 2 ? std::atof(argv[2]) : 0.0;
    const bool vsync = fps > 0.0;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);

    DemoWindow window = WindowedDemoWindow(800, 600, vsync);
    if (!StartDemoVideo() || !CreateDemoWindow(window)) {
        std::fprintf(stderr, "clockcheck: no OpenGL window\n");
        return 2;
    }
    ApplyVerticalSync(window);
    const CanvasShape canvas = CanvasShapeFor(800, 600);

    const OwnedAudioOutput sound = AudioCreate();
    AudioInit(*sound);
    ResourceBlock music{};
    if (!FindResource("MP3_MUSIK", &music)) {
        std::fprintf(stderr, "clockcheck: no MP3_MUSIK block\n");
        return 2;
    }
    const OwnedSoundtrack soundtrack = SoundtrackCreate(*sound, music.Data, music.Size);
    if (soundtrack == nullptr) {
        std::fprintf(stderr, "clockcheck: the soundtrack did not open\n");
        return 2;
    }
    SoundtrackPlay(soundtrack.get());

    std::vector<FrameSample> frames;
    frames.reserve(100000);
    const double start = WallSeconds();
    double wall = start;
    while (wall - start < seconds && SoundtrackIsPlaying(soundtrack.get())) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        const uint64_t position = SoundtrackPosition(soundtrack.get());
        const double musicSeconds = SoundtrackBytesToSeconds(position);
        wall = WallSeconds();
        frames.push_back({wall, musicSeconds});
        // A cleared frame and the side masks, as the frame loop draws them around a scene.
        BeginCanvas2D(canvas);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawSideMasks(canvas);
        SwapDemoWindow(window);
        if (fps > 0.0) {
            // Sleep to the next tick of the frame grid, as a swap waiting for the display does.
            const double period = 1.0 / fps;
            const double next = start + std::ceil((WallSeconds() - start) / period) * period;
            const double wait = next - WallSeconds();
            if (wait > 0.0) {
                timespec pause{static_cast<time_t>(wait), static_cast<long>((wait - std::floor(wait)) * 1e9)};
                nanosleep(&pause, nullptr);
            }
        }
    }
    DestroyDemoWindow(window);
    AudioFree(*sound);

    return ReportSteps(frames, start) ? 0 : 1;
}
