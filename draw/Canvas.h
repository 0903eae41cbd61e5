#pragma once
// The 800 by 600 virtual canvas (y up, design area x 0 to 800 centred on the screen), the two
// quad primitives every scene is drawn with, the same quad kept out of window rows where it
// would change no pixel, many quads of one picture sent as one draw.
#include <GL/gl.h>

#include <cstdint>

#include "draw/DrawState.h"

// The canvas of a run: its shape follows the chosen display mode, not the window, so a resized
// window stretches it. Set once by whoever opens the presentation; the scenes and the side
// masks read it.
struct CanvasShape {
    double Width = 800.0;            // canvas units, 600 x ScreenWidth / ScreenHeight of the chosen mode
    bool LeaveOutHiddenRows = true;  // false: DrawTexturedQuadAround draws every picture whole
    // true: a picture with a known cover is drawn as the parts of it that show
    // (draw/PictureCover.h); false (tests compare) draws every picture whole.
    bool CoverPictures = true;
    // true: a scene that draws many quads of one picture, each under a translation and a
    // uniform scale alone, sends them as one batch (BeginQuadBatch). Each vertex is moved on the
    // processor in float, the arithmetic the model-view matrix would do, so only the order of
    // the rounding steps can differ; the browser build, which pays for every draw, sets it.
    bool JoinQuads = false;
};

// The canvas of a chosen mode of width x height pixels; a mode without a height gives 4:3.
CanvasShape CanvasShapeFor(int32_t modeWidth, int32_t modeHeight);

// Installs the canvas projection in place of the current projection (nothing is pushed, so
// the projection stack never grows); selects the model-view matrix.
void BeginCanvas2D(const CanvasShape& canvas);
// Ends a scene's canvas drawing: selects the model-view matrix and leaves the canvas
// projection installed for what the frame draws after the scene.
void EndCanvas2D();

// A quad from (x1, y1) to (x2, y2) in canvas units with the whole texture, (x1, y1) getting
// texture coordinate (0, 0), blended, in the current colour and matrix. Every quad below states
// its own texturing, texture and blending (draw/DrawState.h).
void DrawTexturedQuad(GLuint texture, double x1, double y1, double x2, double y2);
// The same quad untextured (flat) in the current colour, blended.
void DrawSolidQuad(double x1, double y1, double x2, double y2);
// The same quad in any draw state.
void DrawQuadInState(const DrawState& state, double x1, double y1, double x2, double y2);

// ---- Many quads of one picture in one draw ----
// Loads the model-view matrix of a layer at depth DEPTH (identity, then that translation), sets
// the picture's draw state and opens a batch of quads; nothing but Batch* calls may come before
// EndQuadBatch. Quads of a batch blend in the order they were sent, as separate draws would.
void BeginQuadBatch(GLuint texture, float depth);
// The quad (x1, y1)-(x2, y2) with the whole texture, scaled by SCALE about the origin and then
// moved to (atX, atY), in the corner order DrawTexturedQuad uses: what the quad gives under
// glTranslatef(atX, atY, 0) and glScalef(scale, scale, scale).
void BatchQuad(float atX, float atY, float scale, double x1, double y1, double x2, double y2);
// Sends the batch.
void EndQuadBatch();

// COUNT quads of one picture at depth DEPTH, in order, either way the canvas asks for: with
// canvas.JoinQuads one batch in which batchOne(k) sends quad k (Batch* calls), else drawOne(k)
// draws quad k as a draw of its own. The one place that decides between the two.
template <typename BatchOne, typename DrawOne>
void DrawQuadsJoinedOrNot(const CanvasShape& canvas, GLuint texture, float depth, int32_t count, BatchOne batchOne,
                          DrawOne drawOne)
{
    if (count <= 0)
        return;
    if (canvas.JoinQuads) {
        BeginQuadBatch(texture, depth);
        for (int32_t k = 0; k < count; ++k)
            batchOne(k);
        EndQuadBatch();
        return;
    }
    for (int32_t k = 0; k < count; ++k)
        drawOne(k);
}

// One quad of a picture placed on the canvas: (X1, Y1)-(X2, Y2) with the whole texture, scaled
// by Scale about the origin, then moved to (AtX, AtY).
struct PlacedQuad {
    float AtX, AtY;          // canvas units
    float Scale;             // uniform, 1 keeps the size
    double X1, Y1, X2, Y2;   // canvas units, before scaling
};
// Draws COUNT placed quads of one picture in order, blended, at depth DEPTH, in the current
// colour: with canvas.JoinQuads as one batch, else each under glLoadIdentity, glTranslatef(AtX,
// AtY, DEPTH) and glScalef(Scale). The model-view matrix is left as the last draw set it.
void DrawPlacedQuads(const CanvasShape& canvas, GLuint texture, float depth, const PlacedQuad* quads,
                     int32_t count);

// The same two quads for a source known to be opaque: a texture without alpha (GL_RGB) or no
// texture, in a current colour of alpha 1. Blending such a source changes no pixel, so it is
// off for the quad: the driver then neither reads what lies below nor keeps it where the quad
// covers it whole.
void DrawOpaqueTexturedQuad(GLuint texture, double x1, double y1, double x2, double y2);
void DrawOpaqueSolidQuad(double x1, double y1, double x2, double y2);

// ---- Window rows hidden under an opaque picture ----
// Window rows [First, End), counted from the viewport's bottom.
struct WindowRows {
    int32_t First, End;  // pixels
};
// The window rows in which a picture of PICTUREROWS texel rows drawn over the canvas height
// samples only its rows [FROM, TO), with a texel to spare at both ends for rounding.
WindowRows PictureRowsInWindow(int32_t viewportHeight, int32_t pictureRows, int32_t from, int32_t to);

// A textured quad over the canvas height from x1 to x2 (opaque: without blending) in every
// window row but LEFT_OUT, where an opaque picture drawn later hides it. The same quad is issued
// for each piece of rows, so every pixel it covers comes out as from a single quad. With
// canvas.LeaveOutHiddenRows false (tests draw the same frame with every picture whole and
// compare) nothing is left out.
void DrawTexturedQuadAround(const CanvasShape& canvas, GLuint texture, bool opaque, double x1, double x2,
                            WindowRows leftOut);
