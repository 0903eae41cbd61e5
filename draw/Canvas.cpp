// The canvas projection, the quad primitives every scene draws with, the quads that leave
// hidden window rows out, and quad batches.
#include "draw/Canvas.h"

#include <algorithm>
#include <cmath>

#include "draw/DrawState.h"

CanvasShape CanvasShapeFor(int32_t modeWidth, int32_t modeHeight)
{
    double aspect = 4.0 / 3.0;
    if (modeHeight != 0)
        aspect = static_cast<double>(modeWidth) / static_cast<double>(modeHeight);
    CanvasShape canvas;
    canvas.Width = aspect * 600.0;
    return canvas;
}

void BeginCanvas2D(const CanvasShape& canvas)
{
    // The canvas replaces the projection in place rather than being pushed: every frame
    // begins with it, and a push per frame with a pop in only one scene would overflow the
    // projection stack (an OpenGL error every frame) without changing a single pixel.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The chosen mode's shape, not the window's: a resized window stretches the canvas.
    const double half = canvas.Width / 2.0 - 400.0;
    glOrtho(-half, canvas.Width - half, 0.0, 600.0, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
}

void EndCanvas2D()
{
    // The canvas projection stays installed: the frame loop draws the side masks with it
    // after the scene, and the next frame's BeginCanvas2D installs it again.
    glMatrixMode(GL_MODELVIEW);
}

// Emits the quad every primitive shares: the whole texture, (0, 0) at (x1, y1).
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
    ApplyDrawState(PictureState(texture));
    EmitQuad(x1, y1, x2, y2);
}

void DrawSolidQuad(double x1, double y1, double x2, double y2)
{
    ApplyDrawState(FlatState);
    EmitQuad(x1, y1, x2, y2);
}

void DrawQuadInState(const DrawState& state, double x1, double y1, double x2, double y2)
{
    ApplyDrawState(state);
    EmitQuad(x1, y1, x2, y2);
}

void BeginQuadBatch(GLuint texture, float depth)
{
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, depth);
    ApplyDrawState(PictureState(texture));
    glBegin(GL_QUADS);
}

void BatchQuad(float atX, float atY, float scale, double x1, double y1, double x2, double y2)
{
    // The model-view product, term by term in float: scale x vertex, plus the translation.
    const auto place = [scale](float at, double v) { return at + scale * static_cast<float>(v); };
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(place(atX, x1), place(atY, y1), 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(place(atX, x2), place(atY, y1), 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(place(atX, x2), place(atY, y2), 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(place(atX, x1), place(atY, y2), 0.0f);
}

void EndQuadBatch()
{
    glEnd();
}

void DrawPlacedQuads(const CanvasShape& canvas, GLuint texture, float depth, const PlacedQuad* quads,
                     int32_t count)
{
    DrawQuadsJoinedOrNot(
        canvas, texture, depth, count,
        [quads](int32_t k) {
            const PlacedQuad& quad = quads[k];
            BatchQuad(quad.AtX, quad.AtY, quad.Scale, quad.X1, quad.Y1, quad.X2, quad.Y2);
        },
        [quads, texture, depth](int32_t k) {
            const PlacedQuad& quad = quads[k];
            glLoadIdentity();
            glTranslatef(quad.AtX, quad.AtY, depth);
            glScalef(quad.Scale, quad.Scale, quad.Scale);
            DrawTexturedQuad(texture, quad.X1, quad.Y1, quad.X2, quad.Y2);
        });
}

void DrawOpaqueTexturedQuad(GLuint texture, double x1, double y1, double x2, double y2)
{
    ApplyDrawState({true, texture, false});
    EmitQuad(x1, y1, x2, y2);
}

void DrawOpaqueSolidQuad(double x1, double y1, double x2, double y2)
{
    ApplyDrawState({false, 0, false});
    EmitQuad(x1, y1, x2, y2);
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

void DrawTexturedQuadAround(const CanvasShape& canvas, GLuint texture, bool opaque, double x1, double x2,
                            WindowRows leftOut)
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int32_t height = viewport[3];
    if (!canvas.LeaveOutHiddenRows)
        leftOut = {0, 0};
    // Rows [first, end).
    const auto drawPiece = [&](int32_t first, int32_t end) {
        first = std::clamp(first, 0, height);
        end = std::clamp(end, first, height);
        if (end <= first)
            return;
        glScissor(viewport[0], viewport[1] + first, viewport[2], end - first);
        if (opaque)
            DrawOpaqueTexturedQuad(texture, x1, 0.0, x2, 600.0);
        else
            DrawTexturedQuad(texture, x1, 0.0, x2, 600.0);
    };
    glEnable(GL_SCISSOR_TEST);
    drawPiece(0, leftOut.First);
    drawPiece(std::max(leftOut.First, leftOut.End), height);
    glDisable(GL_SCISSOR_TEST);
}
