#pragma once
// The 800 by 600 virtual canvas (y up, design area x 0 to 800 centred on the screen), the two
// quad primitives every scene is drawn with, and two timing helpers.
#include <GL/gl.h>

// 600 x ScreenWidth / ScreenHeight of the chosen mode; recomputed by every BeginCanvas2D and
// read by the frame loop for the side masks.
extern double CanvasWidth;

// Installs the canvas projection in place of the current projection (nothing is pushed, so
// the projection stack never grows); selects the model-view matrix.
void BeginCanvas2D();
// Ends a scene's canvas drawing: selects the model-view matrix and leaves the canvas
// projection installed for what the frame draws after the scene.
void EndCanvas2D();

// A quad from (x1, y1) to (x2, y2) in canvas units with the whole texture, (x1, y1) getting
// texture coordinate (0, 0). Binds the texture; enabling texturing is the caller's.
void DrawTexturedQuad(GLuint texture, double x1, double y1, double x2, double y2);
// The same quad untextured in the current colour; leaves 2D texturing enabled.
void DrawSolidQuad(double x1, double y1, double x2, double y2);

// The same two quads for a source known to be opaque: a texture without alpha (GL_RGB) or no
// texture, in a current colour of alpha 1. Blending such a source changes no pixel, so it is
// switched off for the quad (and on again after it): the driver then neither reads what lies
// below nor keeps it where the quad covers it whole.
void DrawOpaqueTexturedQuad(GLuint texture, double x1, double y1, double x2, double y2);
void DrawOpaqueSolidQuad(double x1, double y1, double x2, double y2);

// value brought into [0, period) (a negative whole multiple gives period itself). A period of
// 0 or less, or a value that is not finite, returns the value unchanged.
double WrapValue(double value, double period);
// a if a <= b, otherwise b.
double MinValue(double a, double b);
