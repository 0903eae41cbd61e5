// The party yard's sky: day and night pictures crossfaded by beat, the sun and the moon on
// spring bodies, and six stars that fly in at night, wobble and twinkle.
#include "scenes/party/PartyScene.h"

#include "assets/InitDemo.h"
#include "draw/Canvas.h"
#include "platform/system/Random.h"

using Party::Beat;
using Party::Dt;
using Party::JitterAmplitude;
using Party::LayerDepth;

const StarPlace StarPlaces[6] = {
    {250.0, 550.0, 28.0},
    {125.0, 575.0, 24.0},
    {40.0, 555.0, 20.0},
    {80.0, 520.0, 14.0},
    {175.0, 530.0, 10.0},
    {20.0, 570.0, 8.0},
};

namespace {

enum class SkyPhase { Day, ToNight, Night, ToDay };

// The sky by whole beat: each crossfade takes three beats from its first beat.
struct SkyRow {
    int FirstBeat;  // whole beats, this row holds from here up to the next row
    SkyPhase Phase;
};
constexpr SkyRow SkyRows[] = {
    {56,  SkyPhase::Day},
    {81,  SkyPhase::ToNight},
    {84,  SkyPhase::Night},
    {93,  SkyPhase::ToDay},
    {96,  SkyPhase::Day},
    {109, SkyPhase::ToNight},
    {112, SkyPhase::Night},
};

// Where the stars park by day: left of the canvas, under the side bar.
constexpr double StarParkX = -50.0;
constexpr double StarParkY = 550.0;

}  // namespace

SkyOpacity PartySkyOpacity(double beat)
{
    const int n = static_cast<int>(beat);
    SkyRow row = SkyRows[0];
    for (const SkyRow& candidate : SkyRows)
        if (n >= candidate.FirstBeat)
            row = candidate;
    const double into = (beat - row.FirstBeat) / 3.0;
    switch (row.Phase) {
    case SkyPhase::Day: return {1.0, 0.0};
    case SkyPhase::ToNight: return {1.0 - into, into};
    case SkyPhase::Night: return {0.0, 1.0};
    case SkyPhase::ToDay: return {into, 1.0 - into};
    }
    return {1.0, 0.0};
}

bool PartyStarsAtNight(double beat)
{
    return (beat >= 84.0 && beat < 96.0) || (beat >= 112.0 && beat < 256.0);
}

SkyTargets PartySkyTargets(double beat)
{
    // Day: the sun crosses the top; night: it falls below the screen box, and the moon drops
    // towards 0 for one beat so that the floor of its box at 530 makes it bounce in.
    if (beat < 84.0)
        return {MinValue(800.0, 600.0 + (beat - 56.0) / 8.0 * 200.0), 570.0, 1000.0};
    if (beat < 85.0)
        return {0.0, -200.0, 0.0};
    if (beat < 96.0)
        return {0.0, -200.0, 530.0};
    if (beat < 112.0)
        return {(beat - 96.0) / 16.0 * 800.0, 570.0, 1000.0};
    return {0.0, -200.0, 530.0};
}

void TwinkleStep(int star)
{
    const double J = JitterAmplitude;
    Randomize();
    const double r = Random();
    StarScales[star].ScaleRate = (r * J - J / 2.0) / 10.0;
    // No bounds: the scale may pass through 0 and below, drawing the star mirrored.
    StarScales[star].Scale = StarScales[star].Scale + Dt * StarScales[star].ScaleRate;
}

void DrawPartySky()
{
    const double J = JitterAmplitude;
    const SkyOpacity sky = PartySkyOpacity(Beat);

    // Both skies stack their translations on the identity the frame set.
    // A sky of alpha 0 changes no pixel and is left out.
    glColor4f(1.0f, 1.0f, 1.0f, static_cast<float>(sky.Day));
    glTranslatef(0.0f, 0.0f, static_cast<float>(LayerDepth));
    LayerDepth += 1;
    // Both skies have no alpha: at alpha 1 they are opaque. Under the lawn they are left out.
    const WindowRows lawn = OpaqueRowsInWindow(UploadedRowFacts(GFX_BAKGRUNDS0, YardPictureRows));
    if (static_cast<float>(sky.Day) > 0.0f)
        DrawTexturedQuadAround(GFX_DAGBAKGRUND, static_cast<float>(sky.Day) >= 1.0f, 0.0, 800.0, lawn);

    glColor4f(1.0f, 1.0f, 1.0f, static_cast<float>(sky.Night));
    glTranslatef(0.0f, 0.0f, static_cast<float>(LayerDepth));
    LayerDepth += 1;
    if (static_cast<float>(sky.Night) > 0.0f)
        DrawTexturedQuadAround(GFX_NATTBAKGRUND, static_cast<float>(sky.Night) >= 1.0f, 0.0, 800.0, lawn);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    const SkyTargets targets = PartySkyTargets(Beat);
    MoonBody.SetTarget(MoonBody.GetPosition().GetX(), targets.MoonY, 0.0);
    SunBody.SetTarget(targets.SunX, targets.SunY, 0.0);
    SunBody.Update(ScreenBox, Dt);

    // The moon's wobble: a fresh offset of up to J/8 each way every frame.
    const double tx = MoonBody.GetTarget().GetX();
    const double r1 = Random();
    const double ty = MoonBody.GetTarget().GetY();
    const double r2 = Random();
    MoonBody.SetTarget(tx + r1 * J / 4.0 - J / 8.0, ty + r2 * J / 4.0 - J / 8.0, 0.0);
    MoonBody.Update(MoonBox, Dt);

    const double sunX = SunBody.GetPosition().GetX();
    const double sunY = SunBody.GetPosition().GetY();
    glLoadIdentity();
    glTranslatef(static_cast<float>(sunX), static_cast<float>(sunY), static_cast<float>(LayerDepth));
    // -15 degrees at x = 600, -45 at the right edge, +75 at the left.
    glRotatef(static_cast<float>(-15.0 - (sunX - 600.0) / 200.0 * 30.0), 0.0f, 0.0f, 1.0f);
    DrawTexturedQuad(GFX_SOL, -128.0, -128.0, 128.0, 128.0);

    glLoadIdentity();
    glTranslatef(static_cast<float>(MoonBody.GetPosition().GetX()),
                 static_cast<float>(MoonBody.GetPosition().GetY()), static_cast<float>(LayerDepth));
    DrawTexturedQuad(GFX_MANE, -56.0, -56.0, 56.0, 56.0);

    if (PartyStarsAtNight(Beat)) {
        for (int j = 0; j < 6; ++j) {
            const double s1 = Random();
            const double s2 = Random();
            StarBodies[j].SetTarget(StarPlaces[j].HomeX + s1 * J - J / 2.0,
                                    StarPlaces[j].HomeY + s2 * J - J / 2.0, 0.0);
        }
    } else {
        for (int j = 0; j < 6; ++j)
            StarBodies[j].SetTarget(StarParkX, StarParkY, 0.0);
    }

    for (int j = 0; j < 6; ++j) {
        StarBodies[j].Update(StarBox, Dt);
        TwinkleStep(j);
    }

    for (int j = 0; j < 6; ++j) {
        glLoadIdentity();
        glTranslatef(static_cast<float>(StarBodies[j].GetPosition().GetX()),
                     static_cast<float>(StarBodies[j].GetPosition().GetY()), static_cast<float>(LayerDepth));
        const float s = static_cast<float>(StarScales[j].Scale);
        glScalef(s, s, s);
        const double h = StarPlaces[j].HalfSize;
        DrawTexturedQuad(GFX_STJARNA, -h, -h, h, h);
    }
    LayerDepth += 1;
}
