// The party yard scene's frame: the per-frame values, the order of the layers and the
// closing fade to black.
#include "scenes/party/PartyScene.h"

#include <algorithm>
#include <cmath>

#include "draw/Nyttigt.h"
#include "host/DemoMain.h"
#include "platform/system/Random.h"
#include "scenes/Scenes.h"

namespace Party {
double Beat = 0.0;
double Dt = 0.0;
double JitterAmplitude = 0.0;
int32_t LayerDepth = -40;
}  // namespace Party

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

WindowRows PictureRowsInWindow(int32_t viewportHeight, int32_t pictureRows, int32_t from, int32_t to)
{
    // Window row y samples texel row u = (y + 0.5) / height x rows - 0.5 and blends rows
    // floor(u) and floor(u) + 1, wrapping at both ends. Keeping u within [from + 1, to - 2]
    // leaves a texel's margin for rounding on both sides.
    if (viewportHeight <= 0 || pictureRows <= 0)
        return {0, 0};
    const double scale = double(pictureRows) / double(viewportHeight);
    const int32_t first = static_cast<int32_t>(std::ceil((from + 1.5) / scale - 0.5));
    const int32_t last = static_cast<int32_t>(std::floor((to - 1.5) / scale - 0.5));
    return {first, std::max(first, last + 1)};
}

bool PartyLeavesOutHiddenRows = true;

void DrawCanvasPictureAround(GLuint texture, bool opaque, WindowRows leftOut, WindowRows opaqueRows)
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int32_t height = viewport[3];
    if (!PartyLeavesOutHiddenRows)
        leftOut = opaqueRows = {0, 0};
    const auto drawRows = [&](int32_t first, int32_t end, bool withoutBlending) {
        if (end <= first)
            return;
        glScissor(viewport[0], viewport[1] + first, viewport[2], end - first);
        if (withoutBlending)
            DrawOpaqueTexturedQuad(texture, 0.0, 0.0, 800.0, 600.0);
        else
            DrawTexturedQuad(texture, 0.0, 0.0, 800.0, 600.0);
    };
    // Rows [first, end), without blending where they meet the opaque rows.
    const auto drawPiece = [&](int32_t first, int32_t end) {
        first = std::clamp(first, 0, height);
        end = std::clamp(end, first, height);
        const int32_t opaqueFirst = std::clamp(opaqueRows.First, first, end);
        const int32_t opaqueEnd = std::clamp(opaqueRows.End, opaqueFirst, end);
        drawRows(first, opaqueFirst, opaque);
        drawRows(opaqueFirst, opaqueEnd, true);
        drawRows(opaqueEnd, end, opaque);
    };
    glEnable(GL_SCISSOR_TEST);
    drawPiece(0, leftOut.First);
    drawPiece(std::max(leftOut.First, leftOut.End), height);
    glDisable(GL_SCISSOR_TEST);
}

void DrawPartyScene()
{
    using namespace Party;
    BeginCanvas2D();

    Beat = MusicTime / BeatLength;
    Dt = MusicTime - PreviousMusicTime;
    LayerDepth = -40;
    JitterAmplitude = PartyJitterAmplitude(Beat);
    Randomize();

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glLoadIdentity();

    DrawPartySky();
    DrawPartyYard();

    // The bubbles draw from a sequence of their own, whatever the sky drew before them.
    Randomize();
    DrawSpeechBubble();

    DrawFlyingLetters();
    DrawFlyingCredits();

    LayerDepth += 1;
    if (PartyCardPose(Beat).Active)
        DrawInfoCard();
    else
        DrawZombieFlash();

    // Transparent until beat 240, and then left out: it would change no pixel. The black
    // stays current until the next frame sets its colour.
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, static_cast<float>(LayerDepth));
    const float fade = static_cast<float>(PartyFadeAlpha(Beat));
    glColor4f(0.0f, 0.0f, 0.0f, fade);
    if (fade > 0.0f)
        DrawSolidQuad(0.0, 0.0, 800.0, 600.0);

    EndCanvas2D();
    glFlush();
}
