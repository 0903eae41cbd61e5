// The canvas: its mapping onto the screen for 4:3, 16:10 and 5:4 modes, mirrored quads, every
// quad stating its own draw state, the projection stack under a Begin without End every frame,
// a picture's cover and the quad drawn as it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "draw/Canvas.h"
#include "assets/Textures.h"
#include "draw/PictureCover.h"
#include "tools/headless/HeadlessGL.h"

namespace {

struct MappingCase {
    const char* Name;
    int ModeWidth, ModeHeight;  // the chosen mode
    int PixelWidth;             // drawing area width at 600 pixels high: one unit per pixel
    double CanvasWidth;
    double Left, Right;         // visible x range in canvas units
};

constexpr MappingCase MappingCases[] = {
    {"4:3 800x600", 800, 600, 800, 800.0, 0.0, 800.0},
    {"4:3 1024x768", 1024, 768, 800, 800.0, 0.0, 800.0},
    {"16:10 1680x1050", 1680, 1050, 960, 960.0, -80.0, 880.0},
    {"5:4 1280x1024", 1280, 1024, 750, 750.0, 25.0, 775.0},
};

// Draws a white solid quad in canvas units at the scenes' depth.
void WhiteQuad(double x1, double y1, double x2, double y2)
{
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -10.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawSolidQuad(x1, y1, x2, y2);
}

}  // namespace

TEST(Canvas, MapsTheVisibleRangeOntoTheScreen)
{
    for (const MappingCase& c : MappingCases) {
        SCOPED_TRACE(c.Name);
        HeadlessGL gl;
        ASSERT_TRUE(OpenHeadlessGL(gl, c.PixelWidth, 600, c.ModeWidth, c.ModeHeight));
        FillBackBuffer(0, 0, 0);
        EXPECT_DOUBLE_EQ(gl.Canvas.Width, c.CanvasWidth);
        BeginCanvas2D(gl.Canvas);
        // Ten units inside each visible edge, ten units above the bottom.
        WhiteQuad(c.Left, 0.0, c.Left + 10.0, 10.0);
        WhiteQuad(c.Right - 10.0, 590.0, c.Right, 600.0);
        const int w = c.PixelWidth;
        EXPECT_EQ(BackBufferPixel(0, 0), White);
        EXPECT_EQ(BackBufferPixel(9, 9), White);
        EXPECT_EQ(BackBufferPixel(10, 5), Black);
        EXPECT_EQ(BackBufferPixel(5, 10), Black);
        EXPECT_EQ(BackBufferPixel(w - 1, 599), White);
        EXPECT_EQ(BackBufferPixel(w - 10, 590), White);
        EXPECT_EQ(BackBufferPixel(w - 11, 595), Black);
        EXPECT_EQ(BackBufferPixel(w - 5, 589), Black);
        // The design area's centre is the screen's centre.
        FillBackBuffer(0, 0, 0);
        WhiteQuad(395.0, 295.0, 405.0, 305.0);
        EXPECT_EQ(BackBufferPixel(w / 2 - 5, 295), White);
        EXPECT_EQ(BackBufferPixel(w / 2 + 4, 304), White);
        EXPECT_EQ(BackBufferPixel(w / 2 - 6, 300), Black);
        EXPECT_EQ(BackBufferPixel(w / 2 + 5, 300), Black);
        CloseHeadlessGL(gl);
    }
}

TEST(Canvas, SwappedCornersMirrorThePicture)
{
    HeadlessGL gl;
    ASSERT_TRUE(OpenHeadlessGL(gl, 800, 600, 800, 600));
    // First row (t = 0): red, green; second row: blue, white.
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const GLuint texture = NearestTexture(2, 2, texels);
    struct {
        const char* Name;
        double X1, Y1, X2, Y2;
        std::array<int, 3> BottomLeft, BottomRight, TopLeft, TopRight;
    } cases[] = {
        {"upright", 0, 0, 800, 600, Red, Green, Blue, White},
        {"x1 > x2", 800, 0, 0, 600, Green, Red, White, Blue},
        {"y1 > y2", 0, 600, 800, 0, Blue, White, Red, Green},
        {"both", 800, 600, 0, 0, White, Blue, Green, Red},
    };
    BeginCanvas2D(gl.Canvas);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FillBackBuffer(0, 0, 0);
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, -10.0f);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glEnable(GL_TEXTURE_2D);
        DrawTexturedQuad(texture, c.X1, c.Y1, c.X2, c.Y2);
        EXPECT_EQ(BackBufferPixel(200, 150), c.BottomLeft);
        EXPECT_EQ(BackBufferPixel(600, 150), c.BottomRight);
        EXPECT_EQ(BackBufferPixel(200, 450), c.TopLeft);
        EXPECT_EQ(BackBufferPixel(600, 450), c.TopRight);
    }
    CloseHeadlessGL(gl);
}

// Every quad states its own texturing, texture and blending: whatever the draw before it left
// switched on, off or bound, it gives the same pixels. A half-transparent white over black
// tells blended from opaque, a green picture over a red one tells the texture and texturing.
TEST(Canvas, EveryQuadStatesItsOwnTexturingTextureAndBlending)
{
    HeadlessGL gl;
    ASSERT_TRUE(OpenHeadlessGL(gl, 800, 600, 800, 600));
    const uint8_t green[16] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    const uint8_t red[16] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    const GLuint greenTexture = NearestTexture(2, 2, green);
    const GLuint redTexture = NearestTexture(2, 2, red);
    const PictureCover greenCover = CoverOfPicture(2, 2, true, green);
    struct {
        const char* Name;
        void (*Draw)(GLuint texture, const CanvasShape& canvas, const PictureCover& cover);
        std::array<int, 3> Expected;  // at half alpha over black
    } quads[] = {
        {"textured", [](GLuint t, const CanvasShape&, const PictureCover&) { DrawTexturedQuad(t, 100, 100, 200, 200); },
         {0, 128, 0}},
        {"solid", [](GLuint, const CanvasShape&, const PictureCover&) { DrawSolidQuad(100, 100, 200, 200); },
         {128, 128, 128}},
        {"opaque textured",
         [](GLuint t, const CanvasShape&, const PictureCover&) { DrawOpaqueTexturedQuad(t, 100, 100, 200, 200); },
         {0, 255, 0}},
        {"opaque solid", [](GLuint, const CanvasShape&, const PictureCover&) { DrawOpaqueSolidQuad(100, 100, 200, 200); },
         {255, 255, 255}},
        {"covered",
         [](GLuint t, const CanvasShape& c, const PictureCover& p) { DrawCoveredQuad(c, t, &p, 100, 100, 200, 200); },
         {0, 128, 0}},
        {"batched",
         [](GLuint t, const CanvasShape&, const PictureCover&) {
             BeginQuadBatch(t, -10.0f);
             BatchQuad(150.0f, 150.0f, 1.0f, -50, -50, 50, 50);
             EndQuadBatch();
         },
         {0, 128, 0}},
    };
    BeginCanvas2D(gl.Canvas);
    for (const auto& quad : quads)
        for (const bool texturing : {false, true})
            for (const bool blending : {false, true}) {
                SCOPED_TRACE(std::string(quad.Name) + (texturing ? ", texturing left on" : ", texturing left off") +
                             (blending ? ", blending left on" : ", blending left off"));
                FillBackBuffer(0, 0, 0);
                // What an earlier draw might have left.
                glBindTexture(GL_TEXTURE_2D, redTexture);
                texturing ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
                blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
                glLoadIdentity();
                glTranslatef(0.0f, 0.0f, -10.0f);
                glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
                quad.Draw(greenTexture, gl.Canvas, greenCover);
                const std::array<int, 3> got = BackBufferPixel(150, 150);
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(got[c], quad.Expected[c], 1) << "channel " << c;
                EXPECT_EQ(BackBufferPixel(250, 150), Black);
            }
    CloseHeadlessGL(gl);
}

TEST(Canvas, BeginEveryFrameWithoutEndKeepsTheCanvasAndNeverGrowsTheStack)
{
    HeadlessGL gl;
    ASSERT_TRUE(OpenHeadlessGL(gl, 960, 600, 1680, 1050));
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint maxDepth = 0;
    glGetIntegerv(GL_MAX_PROJECTION_STACK_DEPTH, &maxDepth);
    for (int frame = 0; frame < 3 * maxDepth; ++frame)
        BeginCanvas2D(gl.Canvas);
    GLint depth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    FillBackBuffer(0, 0, 0);
    WhiteQuad(-80.0, 0.0, -70.0, 10.0);
    EXPECT_EQ(BackBufferPixel(0, 0), White);
    EXPECT_EQ(BackBufferPixel(10, 0), Black);
    // After End the canvas is still installed, for the side masks; nothing was popped.
    EndCanvas2D();
    FillBackBuffer(0, 0, 0);
    WhiteQuad(870.0, 590.0, 880.0, 600.0);
    EXPECT_EQ(BackBufferPixel(959, 599), White);
    EXPECT_EQ(BackBufferPixel(949, 599), Black);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    CloseHeadlessGL(gl);
}

// A 64 x 64 picture: clear but for a disc of soft alpha with an opaque core, and a short run of
// texels at its left edge, which the repeat wrap blends into its right edge.
std::vector<uint8_t> DiscPicture()
{
    std::vector<uint8_t> rgba(64 * 64 * 4, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* t = &rgba[size_t(y * 64 + x) * 4];
            const double r = std::hypot(x - 36.5, y - 30.5);
            t[0] = uint8_t(x * 4), t[1] = uint8_t(y * 4), t[2] = uint8_t((x * y) & 255);
            t[3] = r < 8 ? 255 : r < 16 ? uint8_t(255 - (r - 8) * 30) : 0;
            if (x == 0 && y >= 40 && y < 44)
                t[3] = 200;
        }
    return rgba;
}

// The cover holds every texel with any alpha, and its opaque part holds opaque texels alone.
TEST(PictureCover, HoldsEveryTexelThatShowsAndCallsOpaqueOnlyWhatIs)
{
    const std::vector<uint8_t> rgba = DiscPicture();
    const PictureCover cover = CoverOfPicture(64, 64, true, rgba.data());
    ASSERT_TRUE(cover.Known);
    EXPECT_LT(cover.ShownShare, 0.5f) << "most of the picture is clear";
    EXPECT_GT(cover.OpaqueShare, 0.0f);
    const auto inside = [](const std::vector<CoverRect>& rects, int x, int y) {
        for (const CoverRect& r : rects)
            if (x >= r.S1 * 64 && x < r.S2 * 64 && y >= r.T1 * 64 && y < r.T2 * 64)
                return true;
        return false;
    };
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint8_t alpha = rgba[size_t(y * 64 + x) * 4 + 3];
            if (alpha != 0) {
                EXPECT_TRUE(inside(cover.Shown, x, y)) << x << "," << y;
                EXPECT_TRUE(inside(cover.Opaque, x, y) || inside(cover.Blended, x, y)) << x << "," << y;
            }
            if (inside(cover.Opaque, x, y)) {
                EXPECT_EQ(alpha, 255) << x << "," << y;
            }
        }
    // The wrap: the right edge's cells read the left edge's texels.
    EXPECT_TRUE(inside(cover.Shown, 63, 41));
    EXPECT_EQ(CoverOfPicture(8, 8, false, rgba.data()).OpaqueBelow, 8) << "a picture without alpha is opaque";
}

// Drawn as its cover, a quad gives the bytes it gives drawn whole: moved and scaled, mirrored,
// translucent, turned (then it is drawn whole).
TEST(PictureCover, TheCoveredQuadGivesTheWholeQuadsBytes)
{
    HeadlessGL gl;
    ASSERT_TRUE(OpenHeadlessGL(gl, 800, 600, 800, 600));
    const std::vector<uint8_t> rgba = DiscPicture();
    const GLuint texture = CreateTexture(64, 64, GL_RGBA, rgba.data());
    const PictureCover cover = CoverOfPicture(64, 64, true, rgba.data());
    struct Case {
        const char* Name;
        float Scale, Angle, Alpha;
        double X1, X2;
    };
    const Case cases[] = {
        {"the canvas", 1.0f, 0.0f, 1.0f, 0.0, 800.0},
        {"moved, scaled, mirrored", 1.7f, 0.0f, 1.0f, 300.0, -60.0},
        {"translucent", 1.0f, 0.0f, 0.5f, 13.3, 777.7},
        {"turned", 1.0f, 20.0f, 1.0f, 0.0, 800.0},
    };
    BeginCanvas2D(gl.Canvas);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<uint8_t> frames[2];
        for (const bool covered : {true, false}) {
            CanvasShape canvas = gl.Canvas;
            canvas.CoverPictures = covered;
            FillBackBuffer(0.3f, 0.5f, 0.7f);
            glLoadIdentity();
            glTranslatef(20.0f, -10.0f, -10.0f);
            glRotatef(c.Angle, 0.0f, 0.0f, 1.0f);
            glScalef(c.Scale, c.Scale, 1.0f);
            glColor4f(1.0f, 1.0f, 1.0f, c.Alpha);
            DrawCoveredQuad(canvas, texture, &cover, c.X1, 0.0, c.X2, 600.0);
            ReadBackBuffer(800, 600, false, frames[covered ? 0 : 1]);
        }
        EXPECT_TRUE(frames[0] == frames[1]) << "the frames differ";
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    }
    CloseHeadlessGL(gl);
}
