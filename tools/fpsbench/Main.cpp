// varnoteskil-fpsbench: frames per second of each scene on the presentation's real window path
// (an SDL window with its OpenGL context, windowed, vertical sync off, buffers swapped as the
// frame loop swaps them). Run by hand inside an X server, best through fpsbench.sh, which
// starts a private Xvfb:
//   tools/fpsbench/fpsbench.sh build/bin/varnoteskil-fpsbench [--sizes 800x600,1280x1024]
//       [--frames N] [--scenes opening,hill,party,closing]
// Frame rates on a shared machine are noisy; DrawAndPresentFrame below shows how to count
// the frames' instructions instead, which other load does not change.
// For every size the program fills a settings record as the setup dialog would, creates the
// window, runs the real initialisation and then draws every scene in timeline order: N frames
// per scene at beats spread evenly over the scene, on a simulated music clock. Between two
// measured frames the world steps alone in steps of a real run's frames (RealStepSeconds), from
// the clock's start after the warm-up, so the bodies and the stars' twinkles move as they do in
// the window program whatever N is. The
// time from the end of those steps to the swap's return is one frame; each scene prints the median, the 10th percentile (the frame rate nine
// frames in ten reach) and the minimum, with the load average, because the machine may be
// shared. The random generator is seeded from a fixed sequence, so every run draws the same.
// After the scenes, the machine's limit at that size: what a full-window quad costs, textured
// opaque, textured blended and flat blended, measured on the same window (frames of FillLayers
// such quads against frames of the clear alone), so that each scene's frame time can be read
// as full screens of fill.
#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/WindowProgram.h"
#include "draw/Canvas.h"
#include "host/FrameStep.h"
#include "platform/system/Clock.h"
#include "platform/system/Report.h"
#include "platform/window/Window.h"
#include "tools/headless/Offscreen.h"
#include "world/World.h"

namespace {

struct SceneRange {
    const char* Name;
    double FirstBeat;  // inclusive
    double LastBeat;   // exclusive
};
constexpr SceneRange Scenes[] = {
    {"opening", SceneFirstBeat(TimelineScene::Opening), SceneEndBeat(TimelineScene::Opening)},
    {"hill", SceneFirstBeat(TimelineScene::HillRoad), SceneEndBeat(TimelineScene::HillRoad)},
    {"party", SceneFirstBeat(TimelineScene::Party), SceneEndBeat(TimelineScene::Party)},
    {"closing", SceneFirstBeat(TimelineScene::Closing), SceneEndBeat(TimelineScene::Closing)},
};

constexpr int WarmUpFrames = 8;  // per scene, before any scene is measured
// The world's step between measured frames: a frame of the window program at 60 Hz. Steps of
// a third of a second instead (300 frames over the party) let the stars' twinkles wander to
// sizes a real run never shows.
constexpr double RealStepSeconds = 1.0 / 60.0;  // seconds

struct Size {
    int32_t Width, Height;  // pixels
};

double NowSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The value below which the given fraction of the sorted values lie.
double Percentile(const std::vector<double>& sorted, double fraction)
{
    const size_t i = std::min(sorted.size() - 1, size_t(fraction * double(sorted.size())));
    return sorted[i];
}

std::string LoadAverage()
{
    char text[128] = "?";
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fgets(text, sizeof text, f) == nullptr)
            std::strcpy(text, "?");
        std::fclose(f);
    }
    std::string s = text;
    while (!s.empty() && s.back() == '\n')
        s.pop_back();
    return s;
}

// One frame at a beat as the frame loop draws and presents it. Its own function, so that
// valgrind's callgrind can count exactly the frames' instructions:
//   LP_NUM_THREADS=0 valgrind --tool=callgrind --collect-atstart=no
//       --toggle-collect='*DrawAndPresentFrame*' varnoteskil-fpsbench ...
// (with LP_NUM_THREADS=0 llvmpipe rasterises on this thread, inside the swap).
__attribute__((noinline)) void DrawAndPresentFrame(Presentation& presentation, double beat)
{
    FrameStep(presentation, beat * BeatLength, true);
}

// The window program's present: the swap.
void SwapWindow(void* window)
{
    SwapDemoWindow(*static_cast<DemoWindow*>(window));
}

// Called after each scene's frames; callgrind's --dump-after='*SceneMeasured*' then writes one
// profile per scene and size, in the order printed.
__attribute__((noinline)) void SceneMeasured(const char* scene)
{
    asm volatile("" : : "r"(scene) : "memory");
}

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "varnoteskil-fpsbench: %s\n", message.c_str());
    std::exit(2);
}

std::vector<std::string> SplitCommas(const std::string& text)
{
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return items;
        start = comma + 1;
    }
}

// Full-window layers a frame draws when the fill is measured.
constexpr int FillLayers = 3;
constexpr int FillFrames = 40;  // per kind

// The median time from the start of a frame's clear to its swap's return, over FillFrames
// frames of `layers` full-window quads drawn by `drawLayer`.
template <typename DrawLayer>
double MedianFrameSeconds(Presentation& presentation, int layers, DrawLayer drawLayer)
{
    std::vector<double> seconds;
    for (int i = 0; i < FillFrames; i++) {
        const double start = NowSeconds();
        BeginCanvas2D(presentation.Canvas);
        glClear(GL_COLOR_BUFFER_BIT);
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, -10.0f);
        for (int k = 0; k < layers; k++)
            drawLayer();
        presentation.Present(presentation.PresentContext);
        glFinish();
        seconds.push_back(NowSeconds() - start);
    }
    std::sort(seconds.begin(), seconds.end());
    return Percentile(seconds, 0.5);
}

// The cost of a full-window layer of each kind: textured without blending (the day sky, a
// picture without alpha), textured blended (the yard) and flat blended, in ms a layer and
// million pixels a second, beside the frame of the clear and the swap alone.
void MeasureFill(Presentation& presentation, const Size& size)
{
    const Pictures& art = presentation.Art;
    const double clearOnly = MedianFrameSeconds(presentation, 0, [] {});
    struct Kind {
        const char* Name;
        double Seconds;
    };
    const Kind kinds[] = {
        {"opaque textured", MedianFrameSeconds(presentation, FillLayers, [&] {
             glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
             DrawOpaqueTexturedQuad(art.GFX_DAGBAKGRUND, -1000.0, 0.0, 1800.0, 600.0);
         })},
        {"blended textured", MedianFrameSeconds(presentation, FillLayers, [&] {
             glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
             DrawTexturedQuad(art.GFX_BAKGRUNDS0, -1000.0, 0.0, 1800.0, 600.0);
         })},
        {"blended flat", MedianFrameSeconds(presentation, FillLayers, [&] {
             glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
             DrawSolidQuad(-1000.0, 0.0, 1800.0, 600.0);
         })},
        // The blended picture again, as 32 draws of the whole quad, each cut by the scissor to a
        // 32nd of the rows: what a draw costs beside the pixels it fills.
        {"blended in 32 cuts", MedianFrameSeconds(presentation, FillLayers, [&] {
             glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
             glEnable(GL_SCISSOR_TEST);
             for (int cut = 0; cut < 32; cut++) {
                 glScissor(0, size.Height * cut / 32, size.Width, size.Height * (cut + 1) / 32 - size.Height * cut / 32);
                 DrawTexturedQuad(art.GFX_BAKGRUNDS0, -1000.0, 0.0, 1800.0, 600.0);
             }
             glDisable(GL_SCISSOR_TEST);
         })},
    };
    std::printf("fill     %4dx%-4d clear and swap alone %5.2f ms a frame\n", size.Width, size.Height, clearOnly * 1000.0);
    for (const Kind& kind : kinds) {
        const double layer = (kind.Seconds - clearOnly) / FillLayers;
        std::printf("fill     %4dx%-4d %-17s %5.2f ms a full window  %5.0f Mpx/s\n", size.Width, size.Height, kind.Name,
                    layer * 1000.0, double(size.Width) * size.Height / layer / 1e6);
    }
    std::fflush(stdout);
}

// One life of `window` at one size: every chosen scene, N frames each; false if no window came
// up.
bool RunSize(DemoWindow& window, const Size& size, int frames, const std::vector<std::string>& chosen)
{
    window.Width = size.Width;
    window.Height = size.Height;
    if (!StartDemoVideo() || !CreateDemoWindow(window))
        return false;
    UseSeededCounter(1);
    static Presentation presentation;
    presentation = Presentation{};
    const OwnedAudioOutput sound = AudioCreate();
    presentation.Sound = sound.get();
    presentation.Canvas = CanvasShapeFor(size.Width, size.Height);
    presentation.Present = SwapWindow;
    presentation.PresentContext = &window;
    BeginLoading(presentation);
    while (LoadStep(presentation)) {
    }

    // A warm-up pass over the chosen scenes: the driver compiles its shader variants for the
    // first frames of each kind, which would otherwise count against the first scene.
    for (const SceneRange& scene : Scenes)
        if (std::find(chosen.begin(), chosen.end(), scene.Name) != chosen.end())
            for (int i = 0; i < WarmUpFrames; i++)
                DrawAndPresentFrame(presentation, scene.FirstBeat + (scene.LastBeat - scene.FirstBeat) * (i + 0.5) / WarmUpFrames);
    SceneMeasured("warm-up");
    // The warm-up's leaps (seconds a frame) would leave the stars' twinkles at sizes a real run
    // never reaches: the world starts again at the clock's start, and the frames below step it
    // from there in a real run's steps.
    StartWorld(presentation.Objects);
    StepMusicClock(presentation.Clock, 0.0);
    StepMusicClock(presentation.Clock, 0.0);

    for (const SceneRange& scene : Scenes) {
        if (std::find(chosen.begin(), chosen.end(), scene.Name) == chosen.end())
            continue;
        std::vector<double> fps;
        for (int i = 0; i < frames; i++) {
            const double beat = scene.FirstBeat + (scene.LastBeat - scene.FirstBeat) * (i + 0.5) / frames;
            // The world's steps up to the frame, as a real run takes them, not timed.
            for (double at = presentation.Clock.MusicTime + RealStepSeconds; at < beat * BeatLength;
                 at += RealStepSeconds) {
                StepMusicClock(presentation.Clock, at);
                StepTimelineFrame(presentation);
            }
            const double start = NowSeconds();
            DrawAndPresentFrame(presentation, beat);
            SDL_PumpEvents();
            const double now = NowSeconds();
            // The first frame of a scene waits for the previous scene's last one.
            if (i > 0)
                fps.push_back(1.0 / (now - start));
        }
        SceneMeasured(scene.Name);
        std::sort(fps.begin(), fps.end());
        std::printf("%-8s %4dx%-4d frames %4zu  median %6.1f  p10 %6.1f  min %6.1f fps   load %s\n", scene.Name,
                    size.Width, size.Height, fps.size(), Percentile(fps, 0.5), Percentile(fps, 0.1), fps.front(),
                    LoadAverage().c_str());
        std::fflush(stdout);
    }
    MeasureFill(presentation, size);
    DestroyDemoWindow(window);
    SetPerformanceCounterSource(nullptr);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<Size> sizes = {{800, 600}, {1280, 1024}};
    int frames = 300;
    std::vector<std::string> chosen = {"opening", "hill", "party", "closing"};
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            Fail("usage: varnoteskil-fpsbench [--sizes WxH,...] [--frames N] [--scenes opening,hill,party,closing]");
        const std::string value = argv[++i];
        if (arg == "--sizes") {
            sizes.clear();
            for (const std::string& item : SplitCommas(value)) {
                Size s{};
                if (std::sscanf(item.c_str(), "%dx%d", &s.Width, &s.Height) != 2 || s.Width <= 0 || s.Height <= 0)
                    Fail("--sizes: '" + item + "' is not WIDTHxHEIGHT");
                sizes.push_back(s);
            }
        } else if (arg == "--frames") {
            frames = std::atoi(value.c_str());
            if (frames < 2 || frames > 100000)
                Fail("--frames: 2 to 100000");
        } else if (arg == "--scenes") {
            chosen = SplitCommas(value);
        } else {
            Fail("unknown option '" + arg + "'");
        }
    }
    SetMessageSink(PrintMessage);
    static DemoWindow window = WindowedDemoWindow(0, 0, false);
    for (const Size& size : sizes)
        if (!RunSize(window, size, frames, chosen))
            Fail("no " + std::to_string(size.Width) + "x" + std::to_string(size.Height) + " window");
    WindowVideoQuit(window.Keep);
    return 0;
}
