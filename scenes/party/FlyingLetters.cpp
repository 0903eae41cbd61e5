// The welcome letters and the credits pictures thrown out of the burning barrel: bodies with
// a constant downward pull that bounce across the lawn.
#include "scenes/party/FlyingLetters.h"

#include "draw/Font.h"
#include "draw/Canvas.h"


const char WelcomeText[25] = "WELCOMETOVARNOTESKIL2008";

namespace {

constexpr int FlyingLetterCount = 21;  // all but the last three digits
constexpr int CreditCount = 13;
constexpr double LettersFrom = 68.0;   // beats; one letter every half beat after this
constexpr double CreditsFrom = 106.0;  // beats; one credit every beat after this
constexpr double LetterSize = 40.0;    // canvas units

// Release slot by letter: the skipped slots 7, 10 and 16 make longer pauses before the
// letters 7, 9 and 14.
constexpr int LetterSlots[FlyingLetterCount] = {
    0, 1, 2, 3, 4, 5, 6,        // WELCOME
    8, 9,                       // TO
    11, 12, 13, 14, 15,         // VARNO
    17, 18, 19, 20, 21, 22, 23, // TESKIL2
};

// One step of a body thrown from the barrel: its target dropped straight below it, just under
// the floor, so the pull is straight down; not yet released, it waits at the barrel's mouth
// with its start velocity.
void StepThrownBody(Body& body, bool released, const PartyStep& party)
{
    body.SetTarget(body.GetPosition().GetX(), -1.0, 0.0);
    if (released)
        body.UpdateConstantPull(party.Objects.WideBox, party.Dt);
}

}  // namespace

bool LetterReleased(int letter, double beat)
{
    return beat - LettersFrom > LetterSlots[letter] / 2.0;
}

bool CreditReleased(int credit, double beat)
{
    return credit < beat - CreditsFrom;
}

void StepFlyingLetters(const PartyStep& party)
{
    for (int i = 0; i < FlyingLetterCount; ++i)
        StepThrownBody(party.Objects.LetterBodies[i], LetterReleased(i, party.Beat), party);
}

void DrawFlyingLetters(PartyFrame& party)
{
    const Pictures& art = party.Scene.Art;
    const World& w = party.Scene.Objects;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    PlacedGlyph flying[FlyingLetterCount];
    int32_t count = 0;
    for (int i = 0; i < FlyingLetterCount; ++i) {
        if (!LetterReleased(i, party.Beat))
            continue;
        const Body& letter = w.LetterBodies[i];
        flying[count++] = {static_cast<uint8_t>(WelcomeText[i]), static_cast<float>(letter.GetPosition().GetX()),
                           static_cast<float>(letter.GetPosition().GetY())};
    }
    DrawPlacedGlyphs(party.Scene.Canvas, art.GFX_FONT, LetterSize, static_cast<float>(party.LayerDepth), flying, count);
}

void StepFlyingCredits(const PartyStep& party)
{
    for (int k = 0; k < CreditCount; ++k)
        StepThrownBody(party.Objects.CreditBodies[k], CreditReleased(k, party.Beat), party);
}

void DrawFlyingCredits(PartyFrame& party)
{
    const Pictures& art = party.Scene.Art;
    const World& w = party.Scene.Objects;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    for (int k = 0; k < CreditCount; ++k) {
        const Body& credit = w.CreditBodies[k];
        if (!CreditReleased(k, party.Beat))
            continue;
        glLoadIdentity();
        glTranslatef(static_cast<float>(credit.GetPosition().GetX()),
                     static_cast<float>(credit.GetPosition().GetY()), static_cast<float>(party.LayerDepth));
        // At the picture's own size, the body 17 units above its bottom edge.
        DrawCoveredQuad(party.Scene.Canvas, art.CreditTextures[k], CoverOf(art, art.CreditTextures[k]), -64.0, -17.0,
                        64.0, 47.0);
    }
}
