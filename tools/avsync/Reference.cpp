// avsync-reference: what a recording of the presentation is matched against.
//   avsync-reference frames FPS TO_SECONDS FILE   every frame of the simulated clock from 0 to
//       TO_SECONDS at FPS, drawn headless at 800x600 (seed 1) and written to FILE one after
//       another as 200x150 grey bytes (each the mean luma of a 4x4 block of the frame)
//   avsync-reference sound FILE   the soundtrack as the program decodes it: raw s16le stereo
//       44100 Hz, its first sample the music's instant 0
//   avsync-reference play SECONDS FILE   plays the soundtrack on the sound output for SECONDS
//       and writes, every 2 ms, "realtime_seconds position_seconds" (the wall clock ffmpeg
//       stamps its captures with, and the music position the frames would be drawn for): the
//       music clock alone against a recording of the null sink (avsync.py --clock FILE)
//   avsync-reference show SECONDS SHIFT_MS FILE   the presentation in an 800x600 window, 60
//       frames a second, as the window program shows it, but each frame drawn for the music
//       position read just before it plus SHIFT_MS, with no estimate of the time to the screen,
//       for SECONDS; writes per frame "realtime_seconds music_seconds taken_seconds": the
//       instant the swap returned, the music it shows, and the instant the X server had taken
//       the picture (a round trip after the swap).
//   avsync-reference replay LOG FILE   the pictures a show run logged (LOG), drawn again headless
//       for the same music times in the same order (seed 2), as frames writes them A recording of it (record.sh ... show) has a known offset per picture, the
//       music shown minus the music heard at that instant (avsync.py --log FILE)
// Frame k shows music time k / FPS. The grey is the recording's (ffmpeg's area scaling to
// 200x150 of the grabbed window, format gray): only the matching needs them alike.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "assets/Catalogue.h"
#include "draw/Canvas.h"
#include "host/Run.h"
#include "host/WindowProgram.h"
#include "platform/audio/Audio.h"
#include "platform/resources/Resources.h"
#include "tools/headless/Offscreen.h"

namespace {

constexpr int Width = 800, Height = 600, Shrink = 4;

// The frame read back, shrunk to grey.
void ShrinkFrame(const std::vector<uint8_t>& rgb, std::vector<uint8_t>& grey)
{
    constexpr int w = Width / Shrink, h = Height / Shrink;
    grey.assign(size_t(w) * h, 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            int sum = 0;
            for (int dy = 0; dy < Shrink; dy++)
                for (int dx = 0; dx < Shrink; dx++) {
                    const uint8_t* p = &rgb[(size_t(y * Shrink + dy) * Width + size_t(x * Shrink + dx)) * 3];
                    // ffmpeg's grey is BT.601 luma (limited range); close enough to match by.
                    sum += (66 * p[0] + 129 * p[1] + 25 * p[2] + 128) / 256 + 16;
                }
            grey[size_t(y) * w + x] = uint8_t(sum / (Shrink * Shrink));
        }
}

int WriteFrames(int fps, double toSeconds, const char* path)
{
    std::string error;
    OffscreenHarness harness;
    if (!OpenOffscreenPresentation(harness, Width, Height, 1, &error)) {
        std::fprintf(stderr, "avsync-reference: %s\n", error.c_str());
        return 1;
    }
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "avsync-reference: cannot write %s\n", path);
        return 1;
    }
    std::vector<uint8_t> rgb, grey;
    for (long tick = 0; double(tick) / fps <= toSeconds; tick++) {
        const bool goesOn = StepOffscreenFrame(harness, double(tick) / fps);
        ReadOffscreenFrame(harness, rgb);
        ShrinkFrame(rgb, grey);
        std::fwrite(grey.data(), 1, grey.size(), out);
        if (!goesOn)
            break;
    }
    CloseOffscreenPresentation(harness);
    return std::fclose(out) == 0 ? 0 : 1;
}

// The soundtrack's data block, decoded by the audio layer on `sound`; nullptr when it is missing.
OwnedSoundtrack DecodeSoundtrack(AudioOutput& sound)
{
    ResourceBlock music{};
    return FindResource(Catalogue[CatalogueMusicStep - 1].Name, &music) ? SoundtrackCreate(sound, music.Data, music.Size)
                                                                        : nullptr;
}

int WriteSound(const char* path)
{
    const OwnedAudioOutput sound = AudioCreate();
    OwnedSoundtrack soundtrack = DecodeSoundtrack(*sound);
    uint64_t frames = 0;
    int rate = 0;
    const int16_t* pcm = SoundtrackSamples(soundtrack.get(), &frames, &rate);
    FILE* out = std::fopen(path, "wb");
    const bool ok = pcm != nullptr && out != nullptr && std::fwrite(pcm, 4, frames, out) == frames;
    return out != nullptr && std::fclose(out) == 0 && ok ? 0 : 1;
}

int PlayAndLog(double seconds, const char* path)
{
    const OwnedAudioOutput sound = AudioCreate();
    AudioInit(*sound);
    OwnedSoundtrack soundtrack = DecodeSoundtrack(*sound);
    FILE* out = std::fopen(path, "w");
    if (soundtrack == nullptr || out == nullptr || !SoundtrackPlay(soundtrack.get()))
        return 1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        timespec before{}, after{};
        clock_gettime(CLOCK_REALTIME, &before);
        const double position = SoundtrackBytesToSeconds(SoundtrackPosition(soundtrack.get()));
        clock_gettime(CLOCK_REALTIME, &after);
        const double wall = 0.5 * (before.tv_sec + after.tv_sec) + 0.5e-9 * (before.tv_nsec + after.tv_nsec);
        std::fprintf(out, "%.6f %.6f\n", wall, position);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    soundtrack.reset();
    AudioFree(*sound);
    return std::fclose(out) == 0 ? 0 : 1;
}

double RealSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

int ShowAndLog(double seconds, double shiftMs, const char* path)
{
    if (!StartDemoVideo())
        return 1;
    // Paced here, not by the window layer: the server's round trip goes between the swap and
    // the wait.
    DemoWindow window = WindowedDemoWindow(800, 600, false);
    if (!CreateDemoWindow(window))
        return 1;
    ApplyVerticalSync(window);
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    Display* x = SDL_GetWindowWMInfo(window.Window, &system) && system.subsystem == SDL_SYSWM_X11
                     ? system.info.x11.display : nullptr;
    const OwnedAudioOutput sound = AudioCreate();
    PresentationRun run;
    run.Presentation.Sound = sound.get();
    run.Presentation.Canvas = CanvasShapeFor(800, 600);
    run.Presentation.Present = [](void* shown) { SwapDemoWindow(*static_cast<DemoWindow*>(shown)); };
    run.Presentation.PresentContext = &window;
    BeginRun(run);
    FILE* out = std::fopen(path, "w");
    if (out == nullptr || RunFrame(run, RunFrameInput{}) != RunPhase::Playing)
        return 1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto next = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end && run.Phase == RunPhase::Playing) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        RunFrameInput input;
        input.MusicSeconds = HeardSeconds(run) + shiftMs / 1000.0;
        input.SoundtrackPlaying = SoundtrackGoesOn(run);
        RunFrame(run, input);
        const double swapped = RealSeconds();
        if (x != nullptr)
            XSync(x, False);
        const double taken = RealSeconds();
        std::fprintf(out, "%.6f %.6f %.6f\n", swapped, input.MusicSeconds, taken);
        next += std::chrono::microseconds(16667);
        const auto now = std::chrono::steady_clock::now();
        if (next < now)
            next = now;
        std::this_thread::sleep_until(next);
    }
    run.Presentation.Soundtrack.reset();
    AudioFree(*sound);
    DestroyDemoWindow(window);
    WindowVideoQuit(window.Keep);
    return std::fclose(out) == 0 ? 0 : 1;
}

// The frames a logged run showed, drawn again headless (seed 2) for the same music times in
// the same order, so that the world steps as it did there: shrunk as WriteFrames does.
int ReplayFrames(const char* logPath, const char* path)
{
    std::vector<double> music;
    FILE* log = std::fopen(logPath, "r");
    if (log == nullptr)
        return 1;
    char line[256];
    while (std::fgets(line, sizeof line, log) != nullptr) {
        double at = 0.0, shown = 0.0;
        if (std::sscanf(line, "%lf %lf", &at, &shown) == 2)
            music.push_back(shown);
    }
    std::fclose(log);
    std::string error;
    OffscreenHarness harness;
    if (!OpenOffscreenPresentation(harness, Width, Height, 2, &error)) {
        std::fprintf(stderr, "avsync-reference: %s\n", error.c_str());
        return 1;
    }
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr)
        return 1;
    std::vector<uint8_t> rgb, grey;
    for (const double shown : music) {
        StepOffscreenFrame(harness, shown);
        ReadOffscreenFrame(harness, rgb);
        ShrinkFrame(rgb, grey);
        std::fwrite(grey.data(), 1, grey.size(), out);
    }
    CloseOffscreenPresentation(harness);
    return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "frames") == 0)
        return WriteFrames(std::atoi(argv[2]), std::atof(argv[3]), argv[4]);
    if (argc == 3 && std::strcmp(argv[1], "sound") == 0)
        return WriteSound(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "play") == 0)
        return PlayAndLog(std::atof(argv[2]), argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "replay") == 0)
        return ReplayFrames(argv[2], argv[3]);
    if (argc == 5 && std::strcmp(argv[1], "show") == 0)
        return ShowAndLog(std::atof(argv[2]), std::atof(argv[3]), argv[4]);
    std::fprintf(stderr, "usage: avsync-reference frames FPS TO_SECONDS FILE | sound FILE | play SECONDS FILE | "
                         "show SECONDS SHIFT_MS FILE | replay LOG FILE\n");
    return 2;
}
