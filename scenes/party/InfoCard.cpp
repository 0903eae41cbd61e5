// The top layers under the closing fade: three full-canvas info cards that open and close
// like an old television picture and swing while they stand, and the zombie face that flashes
// up three times late in the scene.
#include "scenes/party/InfoCard.h"

#include <cmath>
#include <numbers>

#include "draw/Canvas.h"
#include "motion/Cycles.h"


namespace {

// The card a beat selects: each row holds up to and including its last beat.
struct CardRow {
    double UpTo;   // beats, inclusive
    double Start;  // InfoStart, beats
    double End;    // InfoEnd, beats
    int Card;      // 0 the info text, 1 demo or die, 2 the greetings
};
constexpr CardRow CardRows[] = {
    {104.0, 88.0, 104.0, 0},
    {132.0, 120.0, 132.0, 1},
    {156.0, 140.0, 156.0, 2},
};

// Opening: a line grows to full height in a quarter beat, then widens until S + 1; closing
// mirrors it from E - 1. The line is 1 % of the card's width.
constexpr double LineWidthScale = 0.01;
constexpr double LinePhase = 0.3;    // beats the line phase lasts
constexpr double WidenPhase = 0.7;   // beats the widening (or narrowing) lasts
constexpr double LineGrowRate = 4.0; // heights per beat
constexpr double SwingDegrees = 15.0;

// Flash windows [From, Until) in beats; the last flickers by eighths of its beat.
struct FlashWindow {
    double From, Until;
    bool Flicker;
};
constexpr FlashWindow FlashWindows[] = {
    {184.0, 184.25, false},
    {216.0, 216.5, false},
    {240.0, 241.0, true},
};
// Shown eighths of the flickering beat: 0, 2, 4, 5 and 6.
constexpr bool FlickerShown[8] = {true, false, true, false, true, true, true, false};

}  // namespace

CardWindow PartyCardWindow(double beat)
{
    for (const CardRow& row : CardRows)
        if (beat <= row.UpTo)
            return {true, row.Start, row.End, row.Card};
    return {false, 0.0, 0.0, 0};
}

CardPose PartyCardPose(double beat)
{
    CardPose pose{};
    const CardWindow window = PartyCardWindow(beat);
    if (!window.Exists || beat < window.Start || beat >= window.End)
        return pose;
    const double S = window.Start;
    const double E = window.End;
    pose.Active = true;
    if (beat < E - 1.0) {
        pose.Turned = true;
        pose.Angle = SwingDegrees * std::sin(std::numbers::pi * (beat - S) + std::numbers::pi / 2.0);
    }
    if (beat < S + LinePhase) {
        pose = {pose.Active, pose.Turned, pose.Angle, true, LineWidthScale, MinValue(1.0, (beat - S) * LineGrowRate)};
    } else if (beat < S + 1.0) {
        pose = {pose.Active, pose.Turned, pose.Angle, true, (beat - (S + LinePhase)) / WidenPhase, 1.0};
    } else if (beat < E - 1.0) {
        // the full card
    } else if (beat < E - LinePhase) {
        pose = {pose.Active, pose.Turned, pose.Angle, true, 1.0 - (beat - (E - 1.0)) / WidenPhase, 1.0};
    } else {
        // Shrinks to zero at E - 0.05 and grows mirrored to -0.2 by E.
        pose = {pose.Active, pose.Turned, pose.Angle, true, LineWidthScale,
                MinValue(1.0, 1.0 - (beat - (E - LinePhase)) * LineGrowRate)};
    }
    return pose;
}

bool ZombieFlashShown(double beat)
{
    for (const FlashWindow& window : FlashWindows) {
        if (beat < window.From || beat >= window.Until)
            continue;
        if (!window.Flicker)
            return true;
        return FlickerShown[static_cast<int>(WrapValue(beat, 1.0) * 8.0)];
    }
    return false;
}

void DrawInfoCard(PartyFrame& party)
{
    const Pictures& art = party.Scene.Art;
    const CardPose pose = PartyCardPose(party.Beat);
    const GLuint cards[3] = {art.GFX_INFOTEXT, art.GFX_DEMODIE, art.GFX_GREETINGS};
    const int card = PartyCardWindow(party.Beat).Card;

    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glLoadIdentity();
    glTranslatef(400.0f, 300.0f, static_cast<float>(party.LayerDepth));
    party.LayerDepth += 1;
    if (pose.Turned)
        glRotatef(static_cast<float>(pose.Angle), 0.0f, 0.0f, 1.0f);
    if (pose.Scaled)
        glScalef(static_cast<float>(pose.ScaleX), static_cast<float>(pose.ScaleY), 1.0f);
    DrawCoveredQuad(party.Scene.Canvas, cards[card], CoverOf(art, cards[card]), -400.0, -300.0, 400.0, 300.0);
}

void DrawZombieFlash(PartyFrame& party)
{
    const Pictures& art = party.Scene.Art;
    if (!ZombieFlashShown(party.Beat))
        return;
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, static_cast<float>(party.LayerDepth));
    party.LayerDepth += 1;
    // Black at alpha 1, then a picture without alpha at alpha 1: both opaque.
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    DrawOpaqueSolidQuad(0.0, 0.0, 800.0, 600.0);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawOpaqueTexturedQuad(art.GFX_ZOMBIE, 0.0, 0.0, 800.0, 600.0);
}
