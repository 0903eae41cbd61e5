// The headless stage shared by the scene tests.
#include "tests/scenes/SceneHarness.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>

#include "assets/InitDemo.h"
#include "draw/Nyttigt.h"
#include "host/DemoMain.h"
#include "launcher/DemoSettings.h"

namespace {

DemoSettings StageSettings;
bool ClockFresh = true;  // no frame drawn since the last reset

// A texture of w x h texels from RGBA bytes, bottom row first, sampled nearest so that
// texel edges land on exact canvas units.
GLuint MakeTexture(int w, int h, const std::vector<uint8_t>& rgba)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return name;
}

GLuint FlatTexture(std::array<uint8_t, 3> c)
{
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 4; i++)
        rgba.insert(rgba.end(), {c[0], c[1], c[2], 255});
    return MakeTexture(2, 2, rgba);
}

// 16 x 16, transparent but for one ray from the centre along the picture's downward axis,
// so the sun's turn shows as the ray's direction.
GLuint SunTexture()
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            const bool ray = y < 8 && (x == 7 || x == 8);
            const auto c = StageColour::SunRay;
            rgba.insert(rgba.end(), {c[0], c[1], c[2], uint8_t(ray ? 255 : 0)});
        }
    return MakeTexture(16, 16, rgba);
}

// 240 x 2: the lower row opaque hills with a red first column (10 canvas units of the 2400
// wide strip), the upper row transparent so the sky and sun show above y 300.
GLuint HillsTexture()
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 240; x++) {
            const auto c = x == 0 ? StageColour::HillsEdge : StageColour::Hills;
            rgba.insert(rgba.end(), {c[0], c[1], c[2], uint8_t(y == 0 ? 255 : 0)});
        }
    return MakeTexture(240, 2, rgba);
}

}  // namespace

bool OpenStage(Stage& stage, int width, int height)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    stage.Window = SDL_CreateWindow("stage", 0, 0, width, height, SDL_WINDOW_OPENGL);
    if (!stage.Window)
        return false;
    stage.Context = SDL_GL_CreateContext(stage.Window);
    if (!stage.Context)
        return false;
    stage.Width = width;
    stage.Height = height;
    glViewport(0, 0, width, height);

    StageSettings.ScreenWidth = width;
    StageSettings.ScreenHeight = height;
    ChosenSettings = &StageSettings;
    CurrentWindow = nullptr;

    // The state the initialisation sets once for all drawing.
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);

    GFX_FAGLAR = FlatTexture(StageColour::Picture);
    GFX_DAGBAKGRUND = FlatTexture(StageColour::Sky);
    GFX_SOL = SunTexture();
    GFX_BAKGRUNDS2 = HillsTexture();
    GFX_OKENBUSKE = FlatTexture(StageColour::Tumbleweed);
    for (int i = 0; i < 3; i++)
        CarTextures[i] = FlatTexture(StageColour::Car[i]);
    return true;
}

void CloseStage(Stage& stage)
{
    if (stage.Context)
        SDL_GL_DeleteContext(stage.Context);
    if (stage.Window)
        SDL_DestroyWindow(stage.Window);
    stage = Stage{};
    ChosenSettings = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void ResetSceneState()
{
    MusicTime = 0.0;
    PreviousMusicTime = 0.0;
    ClockFresh = true;
    DemoRunning = true;
    ScreenBox = {{800, 600, 1000}, {0, 0, -1000}};
    CarBox = {{2528, 600, 1}, {-128, 0, -1}};
    SunBody = Objekt3D();
    SunBody.SetPosition(0, 570, 0);
    SunBody.SetTarget(0, 570, 0);
    CarBody = Objekt3D();
    CarPath.Load("SMART_BILBANA", true, nullptr);
    CarPathSteps = -1;
}

void DrawFrameAt(double seconds)
{
    PreviousMusicTime = MusicTime;
    MusicTime = seconds;
    ClockFresh = false;
    DrawTimelineFrame();
}

double SecondsAtBeat(double beat)
{
    double t = beat * BeatLength;
    while (t / BeatLength < beat)
        t = std::nextafter(t, INFINITY);
    return t;
}

void RunToBeat(double beat, int fps)
{
    const double end = SecondsAtBeat(beat);
    long first = ClockFresh ? 0 : long(std::floor(MusicTime * fps)) + 1;
    for (long k = first;; k++) {
        const double t = double(k) / fps;
        if (t >= end)
            break;
        DrawFrameAt(t);
    }
    DrawFrameAt(end);
}

std::vector<uint8_t> ReadBackBuffer(const Stage& stage)
{
    std::vector<uint8_t> rgb(size_t(stage.Width) * stage.Height * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, stage.Width, stage.Height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

std::array<uint8_t, 3> CanvasPixelAt(const std::vector<uint8_t>& rgb, const Stage& stage, double x, double y)
{
    const double scale = double(stage.Height) / 600.0;
    const double left = (stage.Width - 800.0 * scale) / 2.0;
    return PixelAt(rgb, stage, int(std::floor(left + x * scale)), int(std::floor(y * scale)));
}

std::array<uint8_t, 3> PixelAt(const std::vector<uint8_t>& rgb, const Stage& stage, int x, int y)
{
    const size_t at = (size_t(y) * stage.Width + x) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}
