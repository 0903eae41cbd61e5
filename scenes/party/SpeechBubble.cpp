// The speech bubbles: from beat 76 a remark picked at random at every bar line hangs at one
// of two drifting anchors on the cottage.
#include "scenes/party/SpeechBubble.h"

#include "draw/Canvas.h"
#include "motion/Cycles.h"


namespace {

constexpr double BubblesFrom = 76.0;
constexpr int RemarkCount = 32;  // entries of BubbleTextures

// The bubble's rectangle about its anchor, per side, canvas units.
struct BubbleShape {
    double Left, Bottom, Right, Top;  // offsets from the anchor
};
constexpr BubbleShape BubbleShapes[2] = {
    {-48.0, -42.0, 48.0, 43.0},  // right anchor, the right-hand bubble picture
    {-48.0, -37.0, 48.0, 38.0},  // left anchor, the left-hand bubble picture
};

// A random walk: the new target is the anchor's own position plus up to J/16 each way.
void DriftAnchor(const PartyStep& party, Body& anchor)
{
    const double x = RandomAround(party.Objects.Random, anchor.GetPosition().GetX(), party.JitterAmplitude, 8.0);
    const double y = RandomAround(party.Objects.Random, anchor.GetPosition().GetY(), party.JitterAmplitude, 8.0);
    anchor.SetTarget(x, y, 0.0);
    anchor.Update(party.Objects.ScreenBox, party.Dt);
}

}  // namespace

void StepSpeechBubble(const PartyStep& party)
{
    World& w = party.Objects;
    BubbleChoice& choice = w.Bubble;
    if (party.Beat < BubblesFrom)
        return;

    if (WrapValue(party.Beat, 4.0) >= 3.0) {
        choice.Armed = true;
    } else if (choice.Armed) {
        choice.Index = static_cast<uint8_t>(NextRandom(w.Random) * RemarkCount);
        choice.Side = static_cast<uint8_t>(NextRandom(w.Random) * 2.0);
        choice.Armed = false;
    }
    DriftAnchor(party, w.RightBubbleBody);
    DriftAnchor(party, w.LeftBubbleBody);
}

void DrawSpeechBubble(PartyFrame& party)
{
    const Pictures& art = party.Scene.Art;
    const World& w = party.Scene.Objects;
    const BubbleChoice& choice = w.Bubble;
    if (party.Beat < BubblesFrom)
        return;

    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, static_cast<float>(party.LayerDepth));
    party.LayerDepth += 1;

    const Body& anchor = choice.Side == 0 ? w.RightBubbleBody : w.LeftBubbleBody;
    const GLuint bubble = choice.Side == 0 ? art.GFX_BUBBLAHOGER : art.GFX_BUBBLAVANSTER;
    const BubbleShape& shape = BubbleShapes[choice.Side];
    const double x = anchor.GetPosition().GetX();
    const double y = anchor.GetPosition().GetY();
    DrawCoveredQuad(party.Scene.Canvas, bubble, CoverOf(art, bubble), x + shape.Left, y + shape.Bottom, x + shape.Right,
                    y + shape.Top);

    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, static_cast<float>(party.LayerDepth));
    party.LayerDepth += 1;
    const GLuint remark = art.BubbleTextures[choice.Index];
    DrawCoveredQuad(party.Scene.Canvas, remark, CoverOf(art, remark), x + shape.Left, y + shape.Bottom, x + shape.Right,
                    y + shape.Top);
}
