// avsync-reference: what a recording of the presentation is matched against.
//   avsync-reference frames FPS TO_SECONDS FILE   every frame of the simulated clock from 0 to
//       TO_SECONDS at FPS, drawn headless at 800x600 (seed 1) and written to FILE one after
//       another as 200x150 grey bytes (each the mean of a 4x4 block of the frame's green)
//   avsync-reference sound FILE   the soundtrack as the program decodes it: raw s16le stereo
//       44100 Hz, its first sample the music's instant 0
// Frame k shows music time k / FPS. The grey is the recording's (ffmpeg's area scaling to
// 200x150 of the grabbed window, format gray): only the matching needs them alike.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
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
    if (!OpenOffscreenPresentation(Width, Height, 1, &error)) {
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
        const bool goesOn = StepOffscreenFrame(double(tick) / fps);
        ReadOffscreenFrame(rgb);
        ShrinkFrame(rgb, grey);
        std::fwrite(grey.data(), 1, grey.size(), out);
        if (!goesOn)
            break;
    }
    CloseOffscreenPresentation();
    return std::fclose(out) == 0 ? 0 : 1;
}

int WriteSound(const char* path)
{
    std::string error;
    if (!OpenOffscreenPresentation(Width, Height, 1, &error)) {
        std::fprintf(stderr, "avsync-reference: %s\n", error.c_str());
        return 1;
    }
    uint64_t frames = 0;
    int rate = 0;
    const int16_t* pcm = SoundtrackSamples(OffscreenPresentation().Soundtrack.get(), &frames, &rate);
    FILE* out = std::fopen(path, "wb");
    const bool ok = pcm != nullptr && out != nullptr && std::fwrite(pcm, 4, frames, out) == frames;
    if (out != nullptr && std::fclose(out) != 0)
        return 1;
    CloseOffscreenPresentation();
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    SetOffscreenFrameSink(nullptr);
    if (argc == 5 && std::strcmp(argv[1], "frames") == 0)
        return WriteFrames(std::atoi(argv[2]), std::atof(argv[3]), argv[4]);
    if (argc == 3 && std::strcmp(argv[1], "sound") == 0)
        return WriteSound(argv[2]);
    std::fprintf(stderr, "usage: avsync-reference frames FPS TO_SECONDS FILE | sound FILE\n");
    return 2;
}
