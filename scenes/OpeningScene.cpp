// The opening: the still picture fading in from black over two beats, held for four, and
// faded out over the last two before the hill road takes over at beat 8.
#include "scenes/Scenes.h"

#include <GL/gl.h>

#include "assets/InitDemo.h"
#include "draw/Nyttigt.h"
#include "host/DemoMain.h"

// Alpha of the black overlay at a beat of the opening (continuous: 1 at 0, 0 from 2 to 6,
// approaching 1 towards 8).
static double OpeningOverlayAlpha(double beat)
{
    if (beat < 2.0)
        return 1.0 - beat / 2.0;
    if (beat < 6.0)
        return 0.0;
    return (beat - 6.0) / 2.0;
}

// Draws one frame of beats 0 to 8.
void DrawOpeningScene()
{
    const double beat = MusicTime / BeatLength;

    BeginCanvas2D();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -10.0f);

    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    DrawTexturedQuad(GFX_FAGLAR, 0, 60, 800, 540);
    glDisable(GL_TEXTURE_2D);

    glColor4f(0.0f, 0.0f, 0.0f, float(OpeningOverlayAlpha(beat)));
    DrawSolidQuad(0, 0, 800, 600);
    glFlush();
}
