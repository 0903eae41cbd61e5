// The party yard scene's coordinator: the per-frame records, the order of the layers and the
// closing fade to black.
#include "scenes/party/PartyScene.h"

#include "draw/Canvas.h"

// Transparent up to 16 beats before the scene's end, black at the end.
constexpr double FadeBeats = 16.0;
constexpr double FadeFirstBeat = SceneEndBeat(TimelineScene::Party) - FadeBeats;
double PartyFadeAlpha(double beat)
{
    return beat > FadeFirstBeat ? (beat - FadeFirstBeat) / FadeBeats : 0.0;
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
    PartyFrame party{frame, beat, PartyFirstLayerDepth};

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

    // Transparent until the fade begins, and then left out: it would change no pixel.
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, static_cast<float>(party.LayerDepth));
    const float fade = static_cast<float>(PartyFadeAlpha(party.Beat));
    glColor4f(0.0f, 0.0f, 0.0f, fade);
    if (fade > 0.0f)
        DrawSolidQuad(0.0, 0.0, 800.0, 600.0);

    EndCanvas2D();
    glFlush();
}
