#include "draw/Nyttigt.h"

#include <cmath>

#include "launcher/DemoSettings.h"

// Program-wide because the frame loop masks the sides with the width the scene's
// BeginCanvas2D computed.
double CanvasWidth = 800.0;

void BeginCanvas2D()
{
    // The canvas replaces the projection in place rather than being pushed: every frame
    // begins with it, and a push per frame with a pop in only one scene would overflow the
    // projection stack (an OpenGL error every frame) without changing a single pixel.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The chosen mode's shape, not the window's: a resized window stretches the canvas.
    double aspect = 4.0 / 3.0;
    if (ChosenSettings != nullptr && ChosenSettings->ScreenHeight != 0)
        aspect = static_cast<double>(ChosenSettings->ScreenWidth) / static_cast<double>(ChosenSettings->ScreenHeight);
    CanvasWidth = aspect * 600.0;
    const double half = CanvasWidth / 2.0 - 400.0;
    glOrtho(-half, CanvasWidth - half, 0.0, 600.0, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
}

void EndCanvas2D()
{
    // The canvas projection stays installed: the frame loop draws the side masks with it
    // after the scene, and the next frame's BeginCanvas2D installs it again.
    glMatrixMode(GL_MODELVIEW);
}

// Emits the quad both primitives share: texture coordinate (0, 0) at (x1, y1).
static void EmitQuad(double x1, double y1, double x2, double y2)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(static_cast<float>(x1), static_cast<float>(y1), 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(static_cast<float>(x2), static_cast<float>(y1), 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(static_cast<float>(x2), static_cast<float>(y2), 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(static_cast<float>(x1), static_cast<float>(y2), 0.0f);
    glEnd();
}

void DrawTexturedQuad(GLuint texture, double x1, double y1, double x2, double y2)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    EmitQuad(x1, y1, x2, y2);
}

void DrawSolidQuad(double x1, double y1, double x2, double y2)
{
    glDisable(GL_TEXTURE_2D);
    EmitQuad(x1, y1, x2, y2);
    glEnable(GL_TEXTURE_2D);
}

void DrawOpaqueTexturedQuad(GLuint texture, double x1, double y1, double x2, double y2)
{
    glDisable(GL_BLEND);
    DrawTexturedQuad(texture, x1, y1, x2, y2);
    glEnable(GL_BLEND);
}

void DrawOpaqueSolidQuad(double x1, double y1, double x2, double y2)
{
    glDisable(GL_BLEND);
    DrawSolidQuad(x1, y1, x2, y2);
    glEnable(GL_BLEND);
}

double WrapValue(double value, double period)
{
    // Repeated subtraction, not fmod: the scenes' cycles carry the rounding of each step.
    // A period of 0 or less, or a value that is not finite, would never terminate.
    if (!(period > 0.0) || !std::isfinite(value) || !std::isfinite(period))
        return value;
    // So far out that a step no longer changes the value: the loop could never end.
    if (value - period == value || value + period == value)
        return std::fmod(value, period) + (value < 0.0 ? period : 0.0);
    if (value >= period) {
        while (value >= period)
            value -= period;
    } else if (value < 0.0) {
        while (!(value > 0.0))
            value += period;
    }
    return value;
}

double MinValue(double a, double b)
{
    return a <= b ? a : b;
}
