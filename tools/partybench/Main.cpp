// Runs the party yard scene through its 200 beats at a fixed frame rate with OpenGL replaced
// by empty calls, and reports the CPU time per frame and the heap allocations per frame.
//   varnoteskil-partybench [--fps N] [--passes N]
// The busiest stretch is beats 118 to 132: all 21 letters and 13 credits moving, six stars at
// night, the bubbles drifting and an info card; it is timed on its own as well.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/system/Clock.h"
#include "scenes/Scenes.h"
#include "scenes/party/PartyScene.h"

// Allocation counter: every heap allocation of the process goes through these while counting.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* block, size_t size);
extern "C" void __libc_free(void* block);

// Program-wide because malloc itself is the only place that can see every allocation.
static bool Counting = false;
static uint64_t Allocations = 0;

extern "C" void* malloc(size_t size)
{
    if (Counting)
        ++Allocations;
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size)
{
    if (Counting)
        ++Allocations;
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, size_t size)
{
    if (Counting)
        ++Allocations;
    return __libc_realloc(block, size);
}

extern "C" void free(void* block)
{
    __libc_free(block);
}

namespace {

// Thread CPU time in seconds.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The bodies, boxes and textures as the initialisation leaves them (texture names are only
// numbers here: nothing is drawn).
// The scene's inputs: the clock, the pictures, the world and a 4:3 canvas.
struct PartyStage {
    Timeline Clock;
    Pictures Art;
    World Objects;
    CanvasShape Canvas;
};

void PlaceEverything(PartyStage& stage)
{
    StartWorld(stage.Objects);
    GLuint name = 1;
    Pictures& art = stage.Art;
    for (GLuint* texture : {&art.GFX_DAGBAKGRUND, &art.GFX_NATTBAKGRUND, &art.GFX_FONT, &art.GFX_BAKGRUNDS0, &art.GFX_TUNNA})
        *texture = name++;
    for (GLuint& texture : art.BubbleTextures)
        texture = name++;
    for (GLuint& texture : art.CreditTextures)
        texture = name++;
}

struct Span {
    double Seconds = 0.0;  // CPU
    double Worst = 0.0;    // CPU seconds of the slowest frame
    int Frames = 0;
    uint64_t Allocations = 0;
    std::vector<double> FrameSeconds;  // CPU seconds per frame, for the percentiles
};

// Draws every frame from beat `from` to `to` at fps frames per second.
Span Run(PartyStage& stage, double from, double to, double fps)
{
    const SceneFrame frame{stage.Clock, stage.Art, stage.Objects, stage.Canvas};
    Span span;
    const double step = 1.0 / fps;
    span.FrameSeconds.reserve(static_cast<size_t>((to - from) * BeatLength * fps) + 2);
    stage.Clock.MusicTime = from * BeatLength;
    for (double t = from * BeatLength; t < to * BeatLength; t += step) {
        StepMusicClock(stage.Clock, t);
        Counting = true;
        const uint64_t before = Allocations;
        const double start = CpuSeconds();
        StepPartyScene({stage.Clock, stage.Objects});
        DrawPartyScene(frame);
        const double spent = CpuSeconds() - start;
        Counting = false;
        span.Allocations += Allocations - before;
        span.Seconds += spent;
        span.FrameSeconds.push_back(spent);
        if (spent > span.Worst)
            span.Worst = spent;
        ++span.Frames;
    }
    return span;
}

// The worst frame is mostly the machine (interrupts, other programs on the core); the 99th
// percentile says what the scene itself costs in its slowest frames.
void Print(const char* what, Span& span)
{
    std::sort(span.FrameSeconds.begin(), span.FrameSeconds.end());
    const size_t n = span.FrameSeconds.size();
    const double p50 = n > 0 ? span.FrameSeconds[n / 2] : 0.0;
    const double p99 = n > 0 ? span.FrameSeconds[std::min(n - 1, n * 99 / 100)] : 0.0;
    std::printf("%-34s %6d frames  mean %7.4f ms  median %7.4f ms  p99 %7.4f ms  worst %7.4f ms  allocations %llu\n",
                what, span.Frames, span.Frames > 0 ? span.Seconds / span.Frames * 1e3 : 0.0, p50 * 1e3, p99 * 1e3,
                span.Worst * 1e3, static_cast<unsigned long long>(span.Allocations));
}

}  // namespace

int main(int argc, char** argv)
{
    double fps = 60.0;
    int passes = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--fps") == 0)
            fps = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--passes") == 0)
            passes = std::atoi(argv[i + 1]);
    }
    if (!(fps > 0.0) || passes < 1) {
        std::fprintf(stderr, "usage: varnoteskil-partybench [--fps N] [--passes N]\n");
        return 2;
    }

    static PartyStage stage;
    PlaceEverything(stage);
    Span whole = Run(stage, SceneFirstBeat(TimelineScene::Party), SceneEndBeat(TimelineScene::Party), fps);
    Print("the whole party, one pass", whole);

    // The busiest stretch, repeated from the state one pass through the scene leaves.
    Span busiest;
    for (int pass = 0; pass < passes; ++pass) {
        const Span one = Run(stage, 118.0, 132.0, fps);
        busiest.Seconds += one.Seconds;
        busiest.Frames += one.Frames;
        busiest.Allocations += one.Allocations;
        busiest.FrameSeconds.insert(busiest.FrameSeconds.end(), one.FrameSeconds.begin(), one.FrameSeconds.end());
        if (one.Worst > busiest.Worst)
            busiest.Worst = one.Worst;
    }
    Print("beats 118-132 (busiest), repeated", busiest);
    return 0;
}
