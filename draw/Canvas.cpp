// The canvas projection, the quad primitives every scene draws with, the quads that leave
// hidden window rows and clear borders out, and quad batches.
#include "draw/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// The part of a picture a quad shows: texture coordinates at (x1, y1) and at (x2, y2).
struct TexturePart {
    float S1, T1, S2, T2;
};
constexpr TexturePart WholeTexture = {0.0f, 0.0f, 1.0f, 1.0f};

// Emits the quad every primitive shares: texture coordinate (S1, T1) at (x1, y1).
static void EmitQuad(double x1, double y1, double x2, double y2, const TexturePart& part = WholeTexture)
{
    glBegin(GL_QUADS);
    glTexCoord2f(part.S1, part.T1);
    glVertex3f(static_cast<float>(x1), static_cast<float>(y1), 0.0f);
    glTexCoord2f(part.S2, part.T1);
    glVertex3f(static_cast<float>(x2), static_cast<float>(y1), 0.0f);
    glTexCoord2f(part.S2, part.T2);
    glVertex3f(static_cast<float>(x2), static_cast<float>(y2), 0.0f);
    glTexCoord2f(part.S1, part.T2);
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

void DrawTexturedQuadInBox(const CanvasShape& canvas, GLuint texture, const PictureBox& box, double x1, double y1,
                           double x2, double y2)
{
    if (!canvas.LeaveOutClearBorders || texture == 0 || box.Width <= 0 || box.Height <= 0) {
        DrawTexturedQuad(texture, x1, y1, x2, y2);
        return;
    }
    // A pixel at texel coordinate s blends texels floor(s - 0.5) and the next one (wrapping):
    // below s = Left - 0.5 both lie left of the box. Keeping [Left - 1, Right + 1] leaves half
    // a texel more for rounding; the same on the other side and in the rows.
    const auto part = [](int32_t from, int32_t to, int32_t size) {
        return std::pair{std::max(0.0, double(from - 1) / size), std::min(1.0, double(to + 1) / size)};
    };
    // The textures repeat: within half a texel of an edge a pixel also reads the texels of the
    // opposite edge, so a box that reaches one edge keeps the opposite edge as well.
    const int32_t left = box.Right >= box.Width ? 0 : box.Left;
    const int32_t right = box.Left <= 0 ? box.Width : box.Right;
    const int32_t bottom = box.Top >= box.Height ? 0 : box.Bottom;
    const int32_t top = box.Bottom <= 0 ? box.Height : box.Top;
    const auto [s1, s2] = part(left, right, box.Width);
    const auto [t1, t2] = part(bottom, top, box.Height);
    ApplyDrawState(PictureState(texture));
    EmitQuad(x1 + (x2 - x1) * s1, y1 + (y2 - y1) * t1, x1 + (x2 - x1) * s2, y1 + (y2 - y1) * t2,
             {float(s1), float(t1), float(s2), float(t2)});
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

// The current viewport's height in pixels.
static int32_t ViewportHeight()
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return viewport[3];
}

PictureRowFacts UploadedRowFacts(GLuint texture, const PictureRowFacts& picture)
{
    if (texture == 0)
        return {picture.Rows, 0, picture.Rows};
    return picture;
}

WindowRows OpaqueRowsInWindow(const PictureRowFacts& picture)
{
    if (picture.OpaqueBelow <= 0)
        return {0, 0};
    return PictureRowsInWindow(ViewportHeight(), picture.Rows, 0, picture.OpaqueBelow);
}

WindowRows ClearRowsInWindow(const PictureRowFacts& picture)
{
    if (picture.ClearFrom >= picture.Rows)
        return {0, 0};
    return PictureRowsInWindow(ViewportHeight(), picture.Rows, picture.ClearFrom, picture.Rows);
}

void DrawTexturedQuadAround(const CanvasShape& canvas, GLuint texture, bool opaque, double x1, double x2,
                            WindowRows leftOut, WindowRows opaqueRows)
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int32_t height = viewport[3];
    if (!canvas.LeaveOutHiddenRows)
        leftOut = opaqueRows = {0, 0};
    const auto drawRows = [&](int32_t first, int32_t end, bool withoutBlending) {
        if (end <= first)
            return;
        glScissor(viewport[0], viewport[1] + first, viewport[2], end - first);
        if (withoutBlending)
            DrawOpaqueTexturedQuad(texture, x1, 0.0, x2, 600.0);
        else
            DrawTexturedQuad(texture, x1, 0.0, x2, 600.0);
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
