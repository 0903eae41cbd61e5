// The headless stage shared by the scene tests.
#include "tests/scenes/SceneHarness.h"

#include <cmath>
#include <cstdlib>

#include "draw/Canvas.h"

namespace {

// The stage's presentation; program-wide in the test so that a failed assertion leaves nothing
// pointing at a dead local. Written by OpenStage, ResetSceneState and the frames.
Presentation Run;
bool ClockFresh = true;  // no frame drawn since the last reset

// An opaque texture of one stand-in colour.
GLuint FlatTexture(std::array<uint8_t, 3> c)
{
    return SolidTexture(c[0], c[1], c[2], 255);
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
    return NearestTexture(16, 16, rgba.data());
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
    return NearestTexture(240, 2, rgba.data());
}

}  // namespace

Presentation& SceneRun()
{
    return Run;
}

bool OpenStage(Stage& stage, int width, int height)
{
    if (!OpenHeadlessGL(stage, width, height))
        return false;
    glEnable(GL_TEXTURE_2D);

    Run = Presentation{};
    Run.Canvas = stage.Canvas;
    Pictures& art = Run.Art;
    art.GFX_FAGLAR = FlatTexture(StageColour::Picture);
    art.GFX_DAGBAKGRUND = FlatTexture(StageColour::Sky);
    art.GFX_SOL = SunTexture();
    art.GFX_BAKGRUNDS2 = HillsTexture();
    art.GFX_OKENBUSKE = FlatTexture(StageColour::Tumbleweed);
    for (int i = 0; i < 3; i++)
        art.CarTextures[i] = FlatTexture(StageColour::Car[i]);
    return true;
}

void CloseStage(Stage& stage)
{
    CloseHeadlessGL(stage);
}

void ResetSceneState()
{
    Run.Clock = Timeline{};
    ClockFresh = true;
    StartWorld(Run.Objects);
}

bool DrawFrameAt(double seconds)
{
    StepMusicClock(Run.Clock, seconds);
    ClockFresh = false;
    StepTimelineFrame(Run);
    return DrawTimelineFrame(Run);
}

void RunToBeat(double beat, int fps)
{
    const double end = SecondsAtBeat(beat);
    long first = ClockFresh ? 0 : long(std::floor(Run.Clock.MusicTime * fps)) + 1;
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
    std::vector<uint8_t> rgb;
    glFinish();
    ReadBackBuffer(stage.Width, stage.Height, false, rgb);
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
