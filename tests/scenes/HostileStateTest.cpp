// No draw relies on the GL state an earlier one left: every scene's frame, and every layer of
// the party yard, drawn after a deliberately hostile state (texturing on with a stray picture
// bound, blending off, a strange colour, a rotated and scaled model-view matrix) gives the same
// bytes as drawn after the state a fresh context starts with. The frames come from the real
// presentation headless, at the beats of every scene.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "draw/Canvas.h"
#include "scenes/Scenes.h"
#include "scenes/party/PartyScene.h"
#include "tools/headless/Offscreen.h"

namespace {

// Where the next draw finds the GL: as a fresh context sets it (SetGLDefaults), or as a careless
// earlier draw might have left it.
void LeaveState(bool hostile, GLuint strayTexture)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (!hostile) {
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        glEnable(GL_BLEND);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        return;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, strayTexture);
    glDisable(GL_BLEND);
    glColor4f(0.3f, 0.9f, 0.1f, 0.25f);
    glTranslatef(37.0f, -12.0f, -5.0f);
    glRotatef(31.0f, 0.0f, 0.0f, 1.0f);
    glScalef(0.7f, 1.3f, 1.0f);
}

// Draws with DRAW after each state and returns the two frames.
template <typename Draw>
std::vector<std::vector<uint8_t>> AfterBothStates(const OffscreenHarness& harness, GLuint strayTexture, Draw draw)
{
    std::vector<std::vector<uint8_t>> frames(2);
    for (const bool hostile : {false, true}) {
        glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
        glClear(GL_COLOR_BUFFER_BIT);
        LeaveState(hostile, strayTexture);
        draw();
        glFinish();
        ReadOffscreenFrame(harness, frames[hostile ? 1 : 0]);
    }
    return frames;
}

TEST(DrawState, EverySceneAndLayerDrawsTheSameWhateverTheStateBefore)
{
    std::string error;
    OffscreenHarness harness;
    ASSERT_TRUE(OpenOffscreenPresentation(harness, 800, 600, 1, &error)) << error;
    Presentation& show = harness.Run.Presentation;
    const GLuint stray = show.Art.GFX_ZOMBIE;
    // The opening, the hill road with the tumbleweed, the party by day, at night with the stars
    // and a card, a zombie flash, the closing fade, the closing.
    for (const double beat : {4.0, 38.0, 60.0, 90.0, 184.1, 250.0, 262.0}) {
        SCOPED_TRACE("beat " + std::to_string(beat));
        StepOffscreenFrame(harness, beat * BeatLength);
        const auto scene = AfterBothStates(harness, stray, [&show] { DrawTimelineFrame(show); });
        EXPECT_TRUE(scene[0] == scene[1]) << "the frame depends on the state before it";

        if (SceneAtBeat(beat) != TimelineScene::Party)
            continue;
        const SceneFrame frame{show.Clock, show.Art, show.Objects, show.Canvas};
        const struct {
            const char* Name;
            void (*Draw)(PartyFrame&);
        } layers[] = {
            {"sky", DrawPartySky},
            {"yard", DrawPartyYard},
            {"speech bubble", DrawSpeechBubble},
            {"flying letters", DrawFlyingLetters},
            {"flying credits", DrawFlyingCredits},
            {"info card", DrawInfoCard},
            {"zombie flash", DrawZombieFlash},
        };
        for (const auto& layer : layers) {
            SCOPED_TRACE(layer.Name);
            const auto drawn = AfterBothStates(harness, stray, [&] {
                BeginCanvas2D(show.Canvas);
                PartyFrame party{frame, beat, PartyFirstLayerDepth};
                layer.Draw(party);
            });
            EXPECT_TRUE(drawn[0] == drawn[1]) << "the layer depends on the state before it";
        }
    }
    CloseOffscreenPresentation(harness);
}

}  // namespace
