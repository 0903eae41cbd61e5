#pragma once
// The presentation's one bitmap font: a 1024 x 1024 picture of glyph cells 100 texels high.
// Each character is one textured quad centred on a point, drawn alone or many placed at once;
// there is no string routine, because the only user moves every letter on its own.
#include <GL/gl.h>

#include <cstdint>

#include "draw/Canvas.h"

// One corner of a glyph's quad: canvas position and texture coordinate.
struct GlyphVertex {
    double X, Y;  // canvas units
    double S, T;  // texture coordinates; T lies below 0 and reaches the picture through the repeat wrap
};

// The quad of one glyph, corners in drawing order: top left, top right, bottom right, bottom left.
struct GlyphQuad {
    GlyphVertex Corners[4];
    double Advance;  // the glyph's width on the canvas, canvas units
};

// The quad DrawGlyph draws for a character of the given size centred on (x, y). False, with
// the quad zeroed, for a character the font does not have.
bool ComputeGlyphQuad(uint8_t character, double size, double x, double y, GlyphQuad* quad);

// Draws one character (Windows-1252) of the font texture, size canvas units high, centred on
// (x, y), in the current colour under the current model-view matrix. Returns x plus the
// glyph's width. A character the font lacks draws nothing and returns x.
double DrawGlyph(uint8_t character, GLuint texture, double size, double x, double y);
// The glyph DrawGlyph draws centred on (0, 0), moved to (atX, atY) in float, as one quad of a
// batch of the font texture (BeginQuadBatch): what DrawGlyph gives under glTranslatef(atX,
// atY, 0). A character the font lacks adds nothing.
void BatchGlyph(uint8_t character, double size, float atX, float atY);

// One character placed on the canvas, centred on (AtX, AtY).
struct PlacedGlyph {
    uint8_t Character;  // Windows-1252
    float AtX, AtY;     // canvas units
};
// Draws COUNT placed characters of the font texture, size canvas units high, in order, at
// depth DEPTH, in the current colour: with canvas.JoinQuads as one batch, else each under
// glLoadIdentity and glTranslatef(AtX, AtY, DEPTH). The model-view matrix is left as the last
// draw set it.
void DrawPlacedGlyphs(const CanvasShape& canvas, GLuint texture, double size, float depth, const PlacedGlyph* glyphs,
                      int32_t count);
