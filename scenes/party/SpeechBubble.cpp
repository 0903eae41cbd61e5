// The speech bubbles: from beat 76 a remark picked at random at every bar line hangs at one
// of two drifting anchors on the cottage.
#include "scenes/party/PartyScene.h"

#include "assets/InitDemo.h"
#include "draw/Canvas.h"
#include "platform/system/Random.h"

using Party::Beat;
using Party::Dt;
using Party::JitterAmplitude;
using Party::LayerDepth;

// The choice outlives the frame: a remark stays for its whole bar, and the arming in the last
// beat of a bar is what lets the next bar pick anew. Program-wide and never reset, not even
// when a fullscreen toggle re-creates the bodies; only this layer touches them.
bool BubbleArmed = true;
uint8_t BubbleIndex = 0;
uint8_t BubbleSide = 0;  // 0: RightBubbleBody with GFX_BUBBLAHOGER; 1: LeftBubbleBody with GFX_BUBBLAVANSTER

namespace {

constexpr double BubblesFrom = 76.0;
constexpr int RemarkCount = 32;  // entries of BubbleTextures

// The bubble's rectangle about its anchor, per side, canvas units.
struct BubbleShape {
    double Left, Bottom, Right, Top;  // offsets from the anchor
};
constexpr BubbleShape BubbleShapes[2] = {
    {-48.0, -42.0, 48.0, 43.0},  // right anchor, GFX_BUBBLAHOGER
    {-48.0, -37.0, 48.0, 38.0},  // left anchor, GFX_BUBBLAVANSTER
};

// A random walk: the new target is the anchor's own position plus up to J/16 each way.
void DriftAnchor(Objekt3D& anchor, double J)
{
    const double px = anchor.GetPosition().GetX();
    const double r1 = Random();
    const double py = anchor.GetPosition().GetY();
    const double r2 = Random();
    anchor.SetTarget(px + r1 * J / 8.0 - J / 16.0, py + r2 * J / 8.0 - J / 16.0, 0.0);
    anchor.Update(ScreenBox, Dt);
}

}  // namespace

void DrawSpeechBubble()
{
    if (Beat < BubblesFrom)
        return;

    if (WrapValue(Beat, 4.0) >= 3.0) {
        BubbleArmed = true;
    } else if (BubbleArmed) {
        BubbleIndex = static_cast<uint8_t>(Random() * RemarkCount);
        BubbleSide = static_cast<uint8_t>(Random() * 2.0);
        BubbleArmed = false;
    }

    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, static_cast<float>(LayerDepth));
    LayerDepth += 1;

    DriftAnchor(RightBubbleBody, JitterAmplitude);
    DriftAnchor(LeftBubbleBody, JitterAmplitude);

    const Objekt3D& anchor = BubbleSide == 0 ? RightBubbleBody : LeftBubbleBody;
    const GLuint bubble = BubbleSide == 0 ? GFX_BUBBLAHOGER : GFX_BUBBLAVANSTER;
    const BubbleShape& shape = BubbleShapes[BubbleSide];
    const double x = anchor.GetPosition().GetX();
    const double y = anchor.GetPosition().GetY();
    DrawTexturedQuad(bubble, x + shape.Left, y + shape.Bottom, x + shape.Right, y + shape.Top);

    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, static_cast<float>(LayerDepth));
    LayerDepth += 1;
    DrawTexturedQuad(BubbleTextures[BubbleIndex], x + shape.Left, y + shape.Bottom, x + shape.Right, y + shape.Top);
}
