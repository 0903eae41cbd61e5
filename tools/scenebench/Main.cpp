// varnoteskil-scenebench: how fast the hill road scene renders headless on software OpenGL,
// and what it costs outside OpenGL. Run by hand:
//   build/bin/varnoteskil-scenebench [--sizes 800x600,1920x1080]
// Two passes per size over the hill road's beats on a 60 fps clock:
//  1. logic: the OpenGL entry points the frame code calls are switched to no-ops, so the
//     main thread's CPU time per frame is the scene logic, the bodies and the path alone;
//     every operator new during those frames is counted.
//  2. drawing: the same frames with real OpenGL, each finished (glFinish) and read back as
//     the frame renderer does; frames per second of wall time.
#include <GL/gl.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#include "host/FrameStep.h"
#include "tools/headless/Offscreen.h"

// ---- allocation counting -------------------------------------------------------------------

static std::atomic<uint64_t> Allocations{0};

void* operator new(size_t size)
{
    Allocations++;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    Allocations++;
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

// ---- switchable OpenGL entry points ------------------------------------------------------------
// Defined here, these take the place of libGL's for every call the frame code makes; they
// forward to the real ones unless the logic pass has switched them off.

static bool GlOff = false;

template <typename F>
static F RealGl(const char* name)
{
    void* p = dlsym(RTLD_NEXT, name);
    if (!p) {
        std::fprintf(stderr, "scenebench: %s not found in libGL\n", name);
        std::exit(1);
    }
    return reinterpret_cast<F>(p);
}

#define FORWARD(ret, name, params, args)                                               \
    extern "C" ret name params                                                       \
    {                                                                                  \
        static auto real = RealGl<ret (*) params>(#name);                              \
        if (GlOff)                                                                     \
            return ret();                                                              \
        return real args;                                                              \
    }

FORWARD(void, glMatrixMode, (GLenum mode), (mode))
FORWARD(void, glPushMatrix, (), ())
FORWARD(void, glPopMatrix, (), ())
FORWARD(void, glLoadIdentity, (), ())
FORWARD(void, glOrtho, (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f), (l, r, b, t, n, f))
FORWARD(void, glClear, (GLbitfield mask), (mask))
FORWARD(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
FORWARD(void, glRotatef, (GLfloat a, GLfloat x, GLfloat y, GLfloat z), (a, x, y, z))
FORWARD(void, glColor4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))
FORWARD(void, glEnable, (GLenum cap), (cap))
FORWARD(void, glDisable, (GLenum cap), (cap))
FORWARD(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))
FORWARD(void, glBegin, (GLenum mode), (mode))
FORWARD(void, glEnd, (), ())
FORWARD(void, glTexCoord2f, (GLfloat s, GLfloat t), (s, t))
FORWARD(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
FORWARD(void, glFlush, (), ())

// ---- the passes -----------------------------------------------------------------------------------

static double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

static double WallSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct PassResult {
    long Frames = 0;
    double Seconds = 0;        // CPU (logic pass) or wall (drawing pass), road frames only
    double WorstFrame = 0;     // seconds
    uint64_t Allocations = 0;  // operator new calls during the road frames
};

// Runs the timeline from 0 to the hill road's end at 60 fps and measures the hill road's frames.
static PassResult RunRoad(OffscreenHarness& harness, bool logicOnly, std::vector<uint8_t>& readback)
{
    PassResult r;
    Presentation& presentation = harness.Run.Presentation;
    presentation.Clock = Timeline{};
    for (long tick = 0;; tick++) {
        const double seconds = double(tick) / 60;
        const double beat = seconds / BeatLength;
        if (beat >= SceneEndBeat(TimelineScene::HillRoad))
            break;
        if (beat < SceneFirstBeat(TimelineScene::HillRoad)) {
            StepOffscreenFrame(harness, seconds);
            continue;
        }
        GlOff = logicOnly;
        const uint64_t before = Allocations.load();
        const double start = logicOnly ? ThreadCpuSeconds() : WallSeconds();
        // The frame step but its present: the clock and the drawing.
        StepMusicClock(presentation.Clock, seconds);
        StepTimelineFrame(presentation);
        DrawTimelineFrame(presentation);
        if (!logicOnly) {
            glFinish();
            ReadOffscreenFrame(harness, readback);
        }
        const double spent = (logicOnly ? ThreadCpuSeconds() : WallSeconds()) - start;
        r.Allocations += Allocations.load() - before;
        GlOff = false;
        r.Frames++;
        r.Seconds += spent;
        r.WorstFrame = std::max(r.WorstFrame, spent);
    }
    return r;
}

int main(int argc, char** argv)
{
    std::string sizes = "800x600,1920x1080";
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc) {
            sizes = argv[++i];
        } else {
            std::fprintf(stderr, "usage: varnoteskil-scenebench [--sizes WxH,WxH...]\n");
            return 2;
        }
    }
    std::vector<uint8_t> readback;
    size_t at = 0;
    while (at < sizes.size()) {
        size_t comma = sizes.find(',', at);
        if (comma == std::string::npos)
            comma = sizes.size();
        int w = 0, h = 0;
        if (std::sscanf(sizes.substr(at, comma - at).c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
            std::fprintf(stderr, "scenebench: bad size list '%s'\n", sizes.c_str());
            return 2;
        }
        at = comma + 1;

        std::string error;
        OffscreenHarness harness;
        if (!OpenOffscreenPresentation(harness, w, h, 1, &error)) {
            std::fprintf(stderr, "scenebench: %s\n", error.c_str());
            return 1;
        }
        readback.reserve(size_t(w) * size_t(h) * 3);
        const PassResult logic = RunRoad(harness, true, readback);
        // A fresh start for the drawing pass: the road state of the logic pass is spent.
        BeginLoading(harness.Run.Presentation);
        while (LoadStep(harness.Run.Presentation)) {
        }
        const PassResult drawing = RunRoad(harness, false, readback);
        CloseOffscreenPresentation(harness);

        std::printf("%dx%d, hill road (beats %g to %g, %ld frames on a 60 fps clock):\n", w, h,
                    SceneFirstBeat(TimelineScene::HillRoad), SceneEndBeat(TimelineScene::HillRoad), logic.Frames);
        std::printf("  outside OpenGL: %.4f ms CPU per frame (worst %.4f ms), %llu allocations in %ld frames\n",
                    logic.Seconds / double(logic.Frames) * 1e3, logic.WorstFrame * 1e3,
                    static_cast<unsigned long long>(logic.Allocations), logic.Frames);
        std::printf("  drawn, finished and read back: %.1f frames per second (worst frame %.1f ms)\n",
                    double(drawing.Frames) / drawing.Seconds, drawing.WorstFrame * 1e3);
        std::fflush(stdout);
    }
    return 0;
}
