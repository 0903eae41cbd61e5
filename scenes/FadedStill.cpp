// The still picture of the opening and the closing: the birds over the landscape across the
// design width, under a black overlay whose alpha each of the two scenes times by its beats.
#include "scenes/Scenes.h"

#include <GL/gl.h>

#include "draw/Canvas.h"

// Draws one whole frame of the still picture under a black overlay of that alpha.
void DrawFadedStill(const SceneFrame& frame, double overlayAlpha)
{
    BeginCanvas2D(frame.Canvas);
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -10.0f);

    // The picture: 800 by 480 units, centred, the bands above and below at the clear colour.
    // An opaque overlay hides it completely: then it is not drawn at all.
    const float alpha = float(overlayAlpha);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (alpha < 1.0f)
        DrawCoveredQuad(frame.Canvas, frame.Art.GFX_FAGLAR, CoverOf(frame.Art, frame.Art.GFX_FAGLAR), 0, 60, 800, 540);

    // A transparent overlay changes no pixel and is left out.
    glColor4f(0.0f, 0.0f, 0.0f, alpha);
    if (alpha > 0.0f)
        DrawSolidQuad(0, 0, 800, 600);
    glFlush();
}
