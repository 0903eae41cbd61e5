// The hill road (its beats in the scene table): sky, a drifting and turning sun, the hill strip scrolling
// left, the car riding the road's recorded height profile, and a tumbleweed rolling through
// between beats 32 and 44. At the end the car sinks off the bottom edge.
#include "scenes/Scenes.h"

#include <GL/gl.h>

#include "draw/Canvas.h"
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

constexpr double RoadFirstBeat = SceneFirstBeat(TimelineScene::HillRoad);
constexpr double RoadBeats = SceneEndBeat(TimelineScene::HillRoad) - RoadFirstBeat;
constexpr double RoadScrollTotal = 2400.0;   // canvas units of Scroll over the scene
constexpr double CarSinkBeats = 4.0;         // the car sinks over the scene's last beats
constexpr double CarStopBeat = SceneEndBeat(TimelineScene::HillRoad) - CarSinkBeats;  // from here it sinks instead of riding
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

namespace {

// Where the road stands at this frame: the scroll of the scene and the strip's offset.
struct RoadFrame {
    double Beat;         // beats
    double Dt;           // seconds since the previous frame
    double Scroll;       // canvas units the scene has scrolled, 0 to RoadScrollTotal
    double StripOffset;  // canvas units the hills and road have moved left: two thirds of Scroll
};

// The day sky: it has no alpha and is drawn white at alpha 1, so it is opaque. Under the
// hills' opaque rows it is left out (the strip always spans the canvas's width).
void DrawRoadSky(const SceneFrame& frame)
{
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -10.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawTexturedQuadAround(frame.Canvas, frame.Art.GFX_DAGBAKGRUND, true, 0.0, 800.0,
                           OpaqueRowsInWindow(CoverOf(frame.Art, frame.Art.GFX_BAKGRUNDS2)));
}

// Where the road stands at the clock's beat.
RoadFrame RoadAt(const Timeline& clock)
{
    RoadFrame road{};
    road.Beat = BeatOf(clock);
    road.Dt = FrameSeconds(clock);
    road.Scroll = (road.Beat - RoadFirstBeat) / RoadBeats * RoadScrollTotal;
    road.StripOffset = road.Scroll / 3 * 2;
    return road;
}

// The sun's goal drifts right; ScreenBox stops it at the right edge.
void StepRoadSun(World& w, const RoadFrame& road)
{
    w.SunBody.SetTarget(road.Scroll / 1600 * 600, 570, 0);
    w.SunBody.Update(w.ScreenBox, road.Dt);
}

// The sun, turning as it goes.
void DrawRoadSun(const SceneFrame& frame, const RoadFrame& road)
{
    const World& w = frame.Objects;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glLoadIdentity();
    glTranslatef(float(w.SunBody.GetPosition().GetX()), float(w.SunBody.GetPosition().GetY()), -9.0f);
    glRotatef(float(45 - road.Scroll / 2400 * 60), 0.0f, 0.0f, 1.0f);
    DrawCoveredQuad(frame.Canvas, frame.Art.GFX_SOL, CoverOf(frame.Art, frame.Art.GFX_SOL), -128, -128, 128, 128);
}

// The hills and the road, moving left by two thirds of the scroll.
void DrawRoadHills(const SceneFrame& frame, const RoadFrame& road)
{
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -8.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const GLuint strip = frame.Art.GFX_BAKGRUNDS2;
    DrawCoveredQuad(frame.Canvas, strip, CoverOf(frame.Art, strip), -road.StripOffset, 0.0, 2400 - road.StripOffset,
                    600.0);
}

// One path word per frame at most, once the strip has scrolled past the word at the cursor.
// The cursor walks words, not points, so targets alternate between road points and
// straddling (y, next x) pairs; on the end mark the target lands far outside CarBox.
void StepCarAlongRoad(World& w, const RoadFrame& road)
{
    if (road.StripOffset > w.CarPath.CurrentX() + 800) {
        w.CarPath.Step();
        w.CarPathSteps = w.CarPathSteps + 1;
        w.CarBody.SetTarget(w.CarPath.CurrentX() + 800, w.CarPath.CurrentY() + 300, 0);
    }
    if (road.Beat < CarStopBeat)
        w.CarBody.UpdateDamped(w.CarBox, road.Dt);
}

// The car: the path's y runs down from the top edge, hence 600 - Y. From CarStopBeat it sinks.
void DrawCar(const SceneFrame& frame, const RoadFrame& road)
{
    const World& w = frame.Objects;
    const GLuint carPicture = frame.Art.CarTextures[CarPictureSlot(w.CarPathSteps)];
    const double carX = road.Scroll / 3;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -7.0f);
    if (road.Beat < CarStopBeat) {
        const double y = w.CarBody.GetPosition().GetY();
        DrawCoveredQuad(frame.Canvas, carPicture, CoverOf(frame.Art, carPicture), carX - 64, 600 - y - 64, carX + 64,
                        600 - y + 64);
    } else {
        const double c = -(road.Beat - CarStopBeat) / CarSinkBeats * 64;
        DrawCoveredQuad(frame.Canvas, carPicture, CoverOf(frame.Art, carPicture), carX - 64, c - 64, carX + 64, c + 64);
    }
}

// The tumbleweed: rolls from (64, 64) to (320, 112) in eight clockwise turns, fading in over
// its first two beats and out over its last two.
void DrawTumbleweed(const SceneFrame& frame, const RoadFrame& road)
{
    if (road.Beat < TumbleweedFirstBeat || road.Beat >= TumbleweedLastBeat)
        return;
    const double d = road.Beat - TumbleweedFirstBeat;
    glLoadIdentity();
    glTranslatef(float(d / 12 * 256 + 64), float(d / 12 * 48 + 64), -6.0f);
    glRotatef(float(-d / 12 * 360 * 8), 0.0f, 0.0f, 1.0f);
    if (d < 2)
        glColor4f(1.0f, 1.0f, 1.0f, float(d / 2));
    else if (d >= 10)
        glColor4f(1.0f, 1.0f, 1.0f, float(1 - (d - 10) / 2));
    else
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawCoveredQuad(frame.Canvas, frame.Art.GFX_OKENBUSKE, CoverOf(frame.Art, frame.Art.GFX_OKENBUSKE), -32, -32, 32, 32);
}

}  // namespace

// Steps the sun, the car and the road path to the clock's beat.
void StepHillRoadScene(const SceneStep& step)
{
    World& w = step.Objects;
    const RoadFrame road = RoadAt(step.Clock);
    // The car's target is never set back to the origin, so this holds on the first frame only.
    if (w.CarBody.GetTarget().Equals(Vector3D(0.0, 0.0, 0.0))) {
        w.CarBody.SetPosition(road.Scroll, 100, 0);
        w.CarBody.SetTarget(w.CarPath.CurrentX() + 800, w.CarPath.CurrentY() + 300, 0);
    }
    StepRoadSun(w, road);
    StepCarAlongRoad(w, road);
}

// Draws one frame of the hill road.
void DrawHillRoadScene(const SceneFrame& frame)
{
    BeginCanvas2D(frame.Canvas);
    const RoadFrame road = RoadAt(frame.Clock);
    glClear(GL_COLOR_BUFFER_BIT);
    // The sky is drawn opaque; every later picture is textured and blended over it.
    DrawRoadSky(frame);
    DrawRoadSun(frame, road);
    DrawRoadHills(frame, road);
    DrawCar(frame, road);
    DrawTumbleweed(frame, road);
    glFlush();
}
