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

#include "assets/Catalogue.h"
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "frames") == 0)
        return WriteFrames(std::atoi(argv[2]), std::atof(argv[3]), argv[4]);
    if (argc == 3 && std::strcmp(argv[1], "sound") == 0)
        return WriteSound(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "play") == 0)
        return PlayAndLog(std::atof(argv[2]), argv[3]);
    std::fprintf(stderr, "usage: avsync-reference frames FPS TO_SECONDS FILE | sound FILE | play SECONDS FILE\n");
    return 2;
}
