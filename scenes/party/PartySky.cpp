// The party yard's sky: day and night pictures crossfaded by beat, the sun and the moon on
// spring bodies, and six stars that fly in at night, wobble and twinkle.
#include "scenes/party/PartySky.h"

#include "draw/Canvas.h"
#include "motion/Cycles.h"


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
    return (beat >= 84.0 && beat < 96.0) || (beat >= 112.0 && beat < SceneEndBeat(TimelineScene::Party));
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

void TwinkleStep(const PartyStep& party, int star)
{
    World& w = party.Objects;
    const double J = party.JitterAmplitude;
    // Intended: the sequence is reseeded from the counter before every star's twinkle.
    Randomize(w.Random);
    const double r = NextRandom(w.Random);
    w.StarScales[star].ScaleRate = (r * J - J / 2.0) / 10.0;
    // No bounds: the scale may pass through 0 and below, drawing the star mirrored.
    w.StarScales[star].Scale = w.StarScales[star].Scale + party.Dt * w.StarScales[star].ScaleRate;
}

void StepPartySky(const PartyStep& party)
{
    World& w = party.Objects;
    const double J = party.JitterAmplitude;
    const SkyTargets targets = PartySkyTargets(party.Beat);
    w.MoonBody.SetTarget(w.MoonBody.GetPosition().GetX(), targets.MoonY, 0.0);
    w.SunBody.SetTarget(targets.SunX, targets.SunY, 0.0);
    w.SunBody.Update(w.ScreenBox, party.Dt);

    // The moon's wobble: a fresh offset of up to J/8 each way every frame.
    const double tx = RandomAround(w.Random, w.MoonBody.GetTarget().GetX(), J, 4.0);
    const double ty = RandomAround(w.Random, w.MoonBody.GetTarget().GetY(), J, 4.0);
    w.MoonBody.SetTarget(tx, ty, 0.0);
    w.MoonBody.Update(w.MoonBox, party.Dt);

    if (PartyStarsAtNight(party.Beat)) {
        for (int j = 0; j < 6; ++j) {
            const double s1 = NextRandom(w.Random);
            const double s2 = NextRandom(w.Random);
            w.StarBodies[j].SetTarget(StarPlaces[j].HomeX + s1 * J - J / 2.0,
                                    StarPlaces[j].HomeY + s2 * J - J / 2.0, 0.0);
        }
    } else {
        for (int j = 0; j < 6; ++j)
            w.StarBodies[j].SetTarget(StarParkX, StarParkY, 0.0);
    }

    for (int j = 0; j < 6; ++j) {
        w.StarBodies[j].Update(w.StarBox, party.Dt);
        TwinkleStep(party, j);
    }
}

void DrawPartySky(PartyFrame& party)
{
    const Pictures& art = party.Scene.Art;
    const World& w = party.Scene.Objects;
    const SkyOpacity sky = PartySkyOpacity(party.Beat);

    // Both skies stack their translations on the identity.
    // A sky of alpha 0 changes no pixel and is left out.
    glColor4f(1.0f, 1.0f, 1.0f, static_cast<float>(sky.Day));
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, static_cast<float>(party.LayerDepth));
    party.LayerDepth += 1;
    // Both skies have no alpha: at alpha 1 they are opaque. Under the lawn they are left out.
    const WindowRows lawn = OpaqueRowsInWindow(CoverOf(art, art.GFX_BAKGRUNDS0));
    if (static_cast<float>(sky.Day) > 0.0f)
        DrawTexturedQuadAround(party.Scene.Canvas, art.GFX_DAGBAKGRUND, static_cast<float>(sky.Day) >= 1.0f, 0.0, 800.0, lawn);

    glColor4f(1.0f, 1.0f, 1.0f, static_cast<float>(sky.Night));
    glTranslatef(0.0f, 0.0f, static_cast<float>(party.LayerDepth));
    party.LayerDepth += 1;
    if (static_cast<float>(sky.Night) > 0.0f)
        DrawTexturedQuadAround(party.Scene.Canvas, art.GFX_NATTBAKGRUND, static_cast<float>(sky.Night) >= 1.0f, 0.0, 800.0, lawn);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    const double sunX = w.SunBody.GetPosition().GetX();
    const double sunY = w.SunBody.GetPosition().GetY();
    glLoadIdentity();
    glTranslatef(static_cast<float>(sunX), static_cast<float>(sunY), static_cast<float>(party.LayerDepth));
    // -15 degrees at x = 600, -45 at the right edge, +75 at the left.
    glRotatef(static_cast<float>(-15.0 - (sunX - 600.0) / 200.0 * 30.0), 0.0f, 0.0f, 1.0f);
    DrawCoveredQuad(party.Scene.Canvas, art.GFX_SOL, CoverOf(art, art.GFX_SOL), -128.0, -128.0, 128.0, 128.0);

    glLoadIdentity();
    glTranslatef(static_cast<float>(w.MoonBody.GetPosition().GetX()),
                 static_cast<float>(w.MoonBody.GetPosition().GetY()), static_cast<float>(party.LayerDepth));
    DrawCoveredQuad(party.Scene.Canvas, art.GFX_MANE, CoverOf(art, art.GFX_MANE), -56.0, -56.0, 56.0, 56.0);

    PlacedQuad stars[6];
    for (int j = 0; j < 6; ++j) {
        const double h = StarPlaces[j].HalfSize;
        stars[j] = {static_cast<float>(w.StarBodies[j].GetPosition().GetX()),
                    static_cast<float>(w.StarBodies[j].GetPosition().GetY()), static_cast<float>(w.StarScales[j].Scale),
                    -h, -h, h, h};
    }
    DrawPlacedQuads(party.Scene.Canvas, art.GFX_STJARNA, static_cast<float>(party.LayerDepth), stars, 6);
    party.LayerDepth += 1;
}
