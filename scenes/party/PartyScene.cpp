// The party yard scene's frame: the per-frame values, the order of the layers and the
// closing fade to black.
#include "scenes/party/PartyScene.h"

#include "draw/Canvas.h"
#include "scenes/Scenes.h"

// 0 at beat 56, 45 at 152, 90 at 248: the night grows more restless as the scene goes on.
double PartyJitterAmplitude(double beat)
{
    return (beat - 56.0) / 192.0 * 90.0;
}

// Transparent up to beat 240, black at 256.
double PartyFadeAlpha(double beat)
{
    return beat > 240.0 ? (beat - 240.0) / 16.0 : 0.0;
}

double RandomAround(RandomSequence& random, double centre, double J, double divisor)
{
    const double r = NextRandom(random);
    return centre + r * J / divisor - J / (2.0 * divisor);
}

void StepPartyScene(const SceneStep& step)
{
    const double beat = BeatOf(step.Clock);
    const PartyStep party{step.Objects, beat, FrameSeconds(step.Clock), PartyJitterAmplitude(beat)};
    Randomize(step.Objects.Random);
    StepPartySky(party);
    StepPartyYard(party);
    // The bubbles draw from a sequence of their own, whatever the sky drew before them.
    Randomize(step.Objects.Random);
    StepSpeechBubble(party);
    StepFlyingLetters(party);
    StepFlyingCredits(party);
}

void DrawPartyScene(const SceneFrame& frame)
{
    BeginCanvas2D(frame.Canvas);

    const double beat = BeatOf(frame.Clock);
    PartyFrame party{frame, beat, FrameSeconds(frame.Clock), PartyJitterAmplitude(beat), -40};

    // Colour alone: no draw tests depth, so the depth buffer is never read.
    glClear(GL_COLOR_BUFFER_BIT);
    DrawPartySky(party);
    DrawPartyYard(party);
    DrawSpeechBubble(party);

    DrawFlyingLetters(party);
    DrawFlyingCredits(party);

    party.LayerDepth += 1;
    if (PartyCardPose(party.Beat).Active)
        DrawInfoCard(party);
    else
        DrawZombieFlash(party);

    // Transparent until beat 240, and then left out: it would change no pixel.
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, static_cast<float>(party.LayerDepth));
    const float fade = static_cast<float>(PartyFadeAlpha(party.Beat));
    glColor4f(0.0f, 0.0f, 0.0f, fade);
    if (fade > 0.0f)
        DrawSolidQuad(0.0, 0.0, 800.0, 600.0);

    EndCanvas2D();
    glFlush();
}
