// The hill road, beats 8 to 56: sky, a drifting and turning sun, the hill strip scrolling
// left, the car riding the road's recorded height profile, and a tumbleweed rolling through
// between beats 32 and 44. At the end the car sinks off the bottom edge.
#include "scenes/Scenes.h"

#include <GL/gl.h>

#include "assets/InitDemo.h"
#include "draw/Canvas.h"
#include "host/DemoMain.h"
#include "motion/Body.h"

// The car's picture by how many path steps it has taken: its tilt follows the road's slope.
struct CarPictureRange {
    int32_t FirstStep;  // CarPathSteps, inclusive
    int32_t LastStep;   // CarPathSteps, inclusive
    int Slot;           // CarTextures: 0 level (GFX_BIL), 1 uphill (GFX_BIL2), 2 downhill (GFX_BIL3)
};
constexpr CarPictureRange CarPictures[] = {
    {-1,  2, 1},
    { 3,  7, 0},
    { 8, 12, 2},
    {13, 15, 1},
    {16, 17, 2},
    {18, 24, 1},
};
constexpr int CarPictureOtherwise = 0;

constexpr double RoadFirstBeat = 8.0;
constexpr double RoadBeats = 48.0;
constexpr double RoadScrollTotal = 2400.0;   // canvas units of Scroll over the scene
constexpr double CarStopBeat = 52.0;         // from here the car sinks instead of riding
constexpr double TumbleweedFirstBeat = 32.0;
constexpr double TumbleweedLastBeat = 44.0;  // exclusive

// The CarTextures slot for a number of path steps.
int CarPictureSlot(int steps)
{
    for (const CarPictureRange& r : CarPictures)
        if (steps >= r.FirstStep && steps <= r.LastStep)
            return r.Slot;
    return CarPictureOtherwise;
}

// Draws one frame of beats 8 to 56 and steps the sun, the car and the road path.
void DrawHillRoadScene()
{
    BeginCanvas2D();
    const double beat = MusicTime / BeatLength;
    const double scroll = (beat - RoadFirstBeat) / RoadBeats * RoadScrollTotal;
    const double dt = MusicTime - PreviousMusicTime;

    // The car's target is never set back to the origin, so this holds on the first frame only.
    if (CarBody.GetTarget().Equals(Vektor3D(0.0, 0.0, 0.0))) {
        CarBody.SetPosition(scroll, 100, 0);
        CarBody.SetTarget(CarPath.CurrentX() + 800, CarPath.CurrentY() + 300, 0);
    }

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const PictureRowFacts stripRows = UploadedRowFacts(GFX_BAKGRUNDS2, HillStripRows);

    // Sky.
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -10.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The day sky has no alpha and is drawn white at alpha 1: opaque. Under the hills' opaque
    // rows it is left out (the strip always spans the canvas's width).
    DrawTexturedQuadAround(GFX_DAGBAKGRUND, true, 0.0, 800.0, OpaqueRowsInWindow(stripRows));
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    // Sun: its goal drifts right; ScreenBox stops it at the right edge.
    glLoadIdentity();
    SunBody.SetTarget(scroll / 1600 * 600, 570, 0);
    SunBody.Update(ScreenBox, dt);
    glTranslatef(float(SunBody.GetPosition().GetX()), float(SunBody.GetPosition().GetY()), -9.0f);
    glRotatef(float(45 - scroll / 2400 * 60), 0.0f, 0.0f, 1.0f);
    DrawTexturedQuad(GFX_SOL, -128, -128, 128, 128);

    // Hills and road, moving left by two thirds of the scroll.
    const double stripOffset = scroll / 3 * 2;
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -8.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawTexturedQuadAround(GFX_BAKGRUNDS2, false, -stripOffset, 2400 - stripOffset, ClearRowsInWindow(stripRows),
                           OpaqueRowsInWindow(stripRows));

    // One path word per frame at most, once the strip has scrolled past the word at the
    // cursor. The cursor walks words, not points, so targets alternate between road points
    // and straddling (y, next x) pairs; on the end mark the target lands far outside CarBox.
    if (stripOffset > CarPath.CurrentX() + 800) {
        CarPath.Step();
        CarPathSteps = CarPathSteps + 1;
        CarBody.SetTarget(CarPath.CurrentX() + 800, CarPath.CurrentY() + 300, 0);
    }

    if (beat < CarStopBeat)
        CarBody.UpdateDamped(CarBox, dt);

    // Car: the path's y runs down from the top edge, hence 600 - Y.
    const GLuint carPicture = CarTextures[CarPictureSlot(CarPathSteps)];
    const double carX = scroll / 3;
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -7.0f);
    if (beat < CarStopBeat) {
        const double y = CarBody.GetPosition().GetY();
        DrawTexturedQuad(carPicture, carX - 64, 600 - y - 64, carX + 64, 600 - y + 64);
    } else {
        const double c = -(beat - CarStopBeat) / 4 * 64;
        DrawTexturedQuad(carPicture, carX - 64, c - 64, carX + 64, c + 64);
    }

    // Tumbleweed: rolls from (64, 64) to (320, 112) in eight clockwise turns, fading in over
    // its first two beats and out over its last two.
    if (beat >= TumbleweedFirstBeat && beat < TumbleweedLastBeat) {
        const double d = beat - TumbleweedFirstBeat;
        glLoadIdentity();
        glTranslatef(float(d / 12 * 256 + 64), float(d / 12 * 48 + 64), -6.0f);
        glRotatef(float(-d / 12 * 360 * 8), 0.0f, 0.0f, 1.0f);
        if (d < 2)
            glColor4f(1.0f, 1.0f, 1.0f, float(d / 2));
        else if (d >= 10)
            glColor4f(1.0f, 1.0f, 1.0f, float(1 - (d - 10) / 2));
        DrawTexturedQuad(GFX_OKENBUSKE, -32, -32, 32, 32);
    }

    glFlush();
}
