// The party yard's foreground: the cottage and lawn, the litter, the boombox pulsing with the
// beat, and the oil barrel that smokes until a thrown match lights it.
#include "scenes/party/PartyYard.h"

#include <cmath>
#include <numbers>

#include "draw/Canvas.h"
#include "motion/Cycles.h"


namespace {

// The three boombox pictures, 0 to 2.
constexpr int B1 = 0, B2 = 1, B3 = 2;

// By quarter beat of the 4-beat bar.
constexpr int AccentPattern[16] = {B1, B1, B2, B2, B3, B3, B2, B2, B1, B1, B2, B2, B2, B2, B2, B3};
constexpr int BreakPattern[16]  = {B2, B2, B1, B2, B2, B2, B3, B2, B2, B1, B1, B2, B2, B2, B2, B3};
// By quarter beat of a 2-beat group.
constexpr int GroovePattern[8]  = {B1, B2, B2, B2, B3, B2, B2, B2};

// Whole-beat spans, both ends included, where the accent pattern plays.
struct BeatSpan {
    int First, Last;  // whole beats
};
constexpr BeatSpan AccentSpans[] = {
    {64, 68}, {80, 84}, {116, 120}, {156, 160}, {172, 176}, {212, 216},
};
constexpr BeatSpan BreakSpan = {188, 192};
// From here, and over [StillFrom, StillUntil), the boombox holds B2.
constexpr double StillFrom = 172.0, StillUntil = 188.0;
constexpr double StillToTheEnd = 240.0;

// The match flies while MatchStart <= Beat < MatchEnd, swinging through 150 degrees of an
// ellipse about (610, 400) and spinning three turns and 30 degrees.
constexpr double MatchStart = 72.0, MatchEnd = 76.0;
constexpr double MatchCentreX = 610.0, MatchCentreY = 400.0;
constexpr double MatchRadiusX = 50.0, MatchRadiusY = 80.0;
constexpr double MatchSweep = 5.0 * std::numbers::pi / 6.0;  // radians
constexpr double MatchSpin = 1110.0;                            // degrees

// The barrel burns from here; before it smokes.
constexpr double FireFrom = 76.0;
constexpr double LitterFrom = 80.0;

}  // namespace

int BoomboxPicture(double beat)
{
    const int n = static_cast<int>(beat);
    const int q = static_cast<int>(WrapValue(beat, 4.0) * 4.0);
    for (const BeatSpan& span : AccentSpans)
        if (n >= span.First && n <= span.Last)
            return AccentPattern[q];
    if (n >= BreakSpan.First && n <= BreakSpan.Last)
        return BreakPattern[q];
    if (beat >= StillToTheEnd || (beat >= StillFrom && beat < StillUntil))
        return B2;
    const int r = static_cast<int>(WrapValue(beat, 2.0) * 4.0);
    return GroovePattern[r];
}

int SmokePicture(double musicTime)
{
    return static_cast<int>(WrapValue(musicTime, 1.0) * 3.0);
}

int FlamePicture(double musicTime)
{
    return static_cast<int>(WrapValue(musicTime, 1.0) * 4.0);
}

MatchPlacement PartyMatchPlacement(double beat)
{
    const double d = (beat - MatchStart) / (MatchEnd - MatchStart);
    const double theta = d * MatchSweep;
    return {MatchCentreX + MatchRadiusX * std::cos(theta), MatchCentreY + MatchRadiusY * std::sin(theta),
            d * MatchSpin};
}

void StepPartyYard(const PartyStep& party)
{
    // Intended: a body that moves while the match flies and that nothing draws.
    World& w = party.Objects;
    if (party.Beat >= MatchStart && party.Beat < MatchEnd)
        w.MatchBody.Update(w.ScreenBox, party.Dt);
}

void DrawPartyYard(PartyFrame& party)
{
    const Pictures& art = party.Scene.Art;
    const double musicTime = party.Scene.Clock.MusicTime;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, static_cast<float>(party.LayerDepth));
    party.LayerDepth += 1;
    DrawCoveredQuad(party.Scene.Canvas, art.GFX_BAKGRUNDS0, CoverOf(art, art.GFX_BAKGRUNDS0), 0.0, 0.0, 800.0, 600.0);

    if (party.Beat >= LitterFrom) {
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, static_cast<float>(party.LayerDepth));
        party.LayerDepth += 1;
        DrawCoveredQuad(party.Scene.Canvas, art.GFX_SKRAP, CoverOf(art, art.GFX_SKRAP), 480.0, 25.0, 608.0, 153.0);
    }

    // Under the matrix of the foreground or the litter.
    const GLuint boombox[3] = {art.GFX_BOOMBOX1, art.GFX_BOOMBOX2, art.GFX_BOOMBOX3};
    const GLuint shownBox = boombox[BoomboxPicture(party.Beat)];
    DrawCoveredQuad(party.Scene.Canvas, shownBox, CoverOf(art, shownBox), 500.0, 150.0, 756.0, 278.0);

    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, static_cast<float>(party.LayerDepth));
    party.LayerDepth += 1;
    DrawCoveredQuad(party.Scene.Canvas, art.GFX_TUNNA, CoverOf(art, art.GFX_TUNNA), 500.0, 300.0, 628.0, 428.0);

    if (party.Beat >= MatchStart && party.Beat < MatchEnd) {
        // Added to the barrel's translation.
        const MatchPlacement match = PartyMatchPlacement(party.Beat);
        glTranslatef(static_cast<float>(match.X), static_cast<float>(match.Y), 0.0f);
        glRotatef(static_cast<float>(match.Angle), 0.0f, 0.0f, 1.0f);
        DrawCoveredQuad(party.Scene.Canvas, art.GFX_TANDSTICKA, CoverOf(art, art.GFX_TANDSTICKA), -16.0, -16.0, 16.0,
                        16.0);
    }

    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, static_cast<float>(party.LayerDepth));
    party.LayerDepth += 1;
    // Smoke and flames loop by the second of the music, not by the beat.
    if (party.Beat >= FireFrom) {
        const GLuint flames[4] = {art.GFX_TUNNAELD1, art.GFX_TUNNAELD2, art.GFX_TUNNAELD3, art.GFX_TUNNAELD4};
        const int flame = FlamePicture(musicTime);
        DrawCoveredQuad(party.Scene.Canvas, flames[flame], CoverOf(art, flames[flame]), 497.0, 380.0, 625.0, 508.0);
    } else {
        const GLuint smoke[3] = {art.GFX_TUNNAROK1, art.GFX_TUNNAROK2, art.GFX_TUNNAROK3};
        const int puff = SmokePicture(musicTime);
        DrawCoveredQuad(party.Scene.Canvas, smoke[puff], CoverOf(art, smoke[puff]), 497.0, 372.0, 625.0, 500.0);
    }
}
