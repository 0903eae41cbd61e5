// The bitmap font: where a glyph's quad lies and which cell of the picture it shows, both as
// computed and as actually sent to OpenGL (captured in feedback mode).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "draw/Font.h"
#include "tools/headless/HeadlessGL.h"

namespace {

struct QuadCase {
    uint8_t Character;
    double Size, X, Y;
    double Left, Right, Bottom, Top;  // canvas units
    double S0, S1, TTop, TBottom;     // texture coordinates
    double Result;
};

TEST(GlyphQuad, CornersAndCellsOfTheTable)
{
    const QuadCase cases[] = {
        // "A" at size 40: 58 texels wide, cell at column 4, bottom row 102.
        {'A', 40, 0, 0, -11.6, 11.6, -20, 20, 4 / 1024.0, 62 / 1024.0, -2 / 1024.0, -102 / 1024.0, 23.2},
        // The space: an empty cell in the bottom right corner, 0.66 x size wide.
        {' ', 40, 100, 50, 86.8, 113.2, 30, 70, 957 / 1024.0, 1023 / 1024.0, -924 / 1024.0, -1.0, 126.4},
        // The widest and the narrowest glyph; "I" starts at the picture's left edge.
        {'W', 100, 0, 0, -45, 45, -50, 50, 306 / 1024.0, 396 / 1024.0, -238 / 1024.0, -338 / 1024.0, 90},
        {'!', 100, 0, 0, -6, 6, -50, 50, 317 / 1024.0, 329 / 1024.0, -353 / 1024.0, -453 / 1024.0, 12},
        {'I', 50, 10, 0, -2, 22, -25, 25, 0.0, 48 / 1024.0, -120 / 1024.0, -220 / 1024.0, 34},
        // Code 214, upper-case O with diaeresis, from the fourth row.
        {214, 40, 0, 0, -13.4, 13.4, -20, 20, 198 / 1024.0, 265 / 1024.0, -353 / 1024.0, -453 / 1024.0, 26.8},
        // Size 0: a degenerate quad, the pen does not move.
        {'A', 0, 7, 7, 7, 7, 7, 7, 4 / 1024.0, 62 / 1024.0, -2 / 1024.0, -102 / 1024.0, 7},
    };
    for (const QuadCase& c : cases) {
        GlyphQuad quad;
        ASSERT_TRUE(ComputeGlyphQuad(c.Character, c.Size, c.X, c.Y, &quad)) << "code " << int(c.Character);
        const GlyphVertex expected[4] = {
            {c.Left, c.Top, c.S0, c.TTop},
            {c.Right, c.Top, c.S1, c.TTop},
            {c.Right, c.Bottom, c.S1, c.TBottom},
            {c.Left, c.Bottom, c.S0, c.TBottom},
        };
        for (int v = 0; v < 4; ++v) {
            EXPECT_NEAR(quad.Corners[v].X, expected[v].X, 1e-9) << "code " << int(c.Character) << " corner " << v;
            EXPECT_NEAR(quad.Corners[v].Y, expected[v].Y, 1e-9) << "code " << int(c.Character) << " corner " << v;
            EXPECT_NEAR(quad.Corners[v].S, expected[v].S, 1e-12) << "code " << int(c.Character) << " corner " << v;
            EXPECT_NEAR(quad.Corners[v].T, expected[v].T, 1e-12) << "code " << int(c.Character) << " corner " << v;
        }
        EXPECT_NEAR(c.X + quad.Advance, c.Result, 1e-9) << "code " << int(c.Character);
    }
}

TEST(GlyphQuad, CharactersTheFontLacks)
{
    // No Q, no lower case, no control codes, nothing above the three Nordic capitals.
    for (int code : {int('Q'), int('a'), int('z'), 0, 10, 127, 255, 198, int('#'), int('/')}) {
        GlyphQuad quad;
        EXPECT_FALSE(ComputeGlyphQuad(static_cast<uint8_t>(code), 40, 0, 0, &quad)) << "code " << code;
        EXPECT_EQ(quad.Advance, 0.0);
    }
    // Every painted cell is at least 12 texels wide and 46 characters have one (digits aside).
    int found = 0;
    for (int code = 0; code < 256; ++code) {
        if (code >= '0' && code <= '9')
            continue;
        GlyphQuad quad;
        if (ComputeGlyphQuad(static_cast<uint8_t>(code), 100, 0, 0, &quad)) {
            ++found;
            EXPECT_GE(quad.Advance, 12.0) << "code " << code;
            EXPECT_LE(quad.Advance, 90.0) << "code " << code;
        }
    }
    EXPECT_EQ(found, 46);
}

#if __has_include("draw/FontDigits.h")
TEST(GlyphQuad, DigitsComeFromTheirOwnCells)
{
    // The welcome text's one flying digit must show.
    GlyphQuad quad;
    ASSERT_TRUE(ComputeGlyphQuad('2', 40, 0, 0, &quad));
    EXPECT_GT(quad.Advance, 0.0);
    EXPECT_NEAR(quad.Corners[0].T - quad.Corners[3].T, 100 / 1024.0, 1e-12) << "a cell 100 texels high";
}
#endif

// Runs DrawGlyph in feedback mode and returns what OpenGL received: per vertex x, y (window
// pixels, equal to canvas units on an 800 x 600 area) and s, t.
class GlyphFeedback : public ::testing::Test {
protected:
    HeadlessGL GL;
    void SetUp() override { ASSERT_TRUE(OpenHeadlessGL(GL, 800, 600)); }
    void TearDown() override { CloseHeadlessGL(GL); }

    static std::vector<float> Capture(uint8_t character, double size, double x, double y, double* result)
    {
        std::vector<float> buffer(4096);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 800, 0, 600, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_TEXTURE_2D);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
        glRenderMode(GL_FEEDBACK);
        *result = DrawGlyph(character, 0, size, x, y);
        const GLint count = glRenderMode(GL_RENDER);
        buffer.resize(count > 0 ? static_cast<size_t>(count) : 0);
        return buffer;
    }
};

TEST_F(GlyphFeedback, AIsSentAsOneQuadWithItsCell)
{
    double result = 0;
    const std::vector<float> fb = Capture('A', 40, 400, 300, &result);
    EXPECT_DOUBLE_EQ(result, 423.2);
    // One polygon token, a count of 4, then 4 vertices of x, y, z, r, g, b, a, s, t, r, q
    // (a quad may arrive split into two triangles: accept both).
    ASSERT_FALSE(fb.empty());
    std::vector<std::array<float, 4>> vertices;
    size_t i = 0;
    while (i < fb.size()) {
        ASSERT_EQ(fb[i], static_cast<float>(GL_POLYGON_TOKEN));
        const int n = static_cast<int>(fb[i + 1]);
        i += 2;
        for (int v = 0; v < n; ++v, i += 11)
            vertices.push_back({fb[i], fb[i + 1], fb[i + 7] / fb[i + 10], fb[i + 8] / fb[i + 10]});
    }
    ASSERT_GE(vertices.size(), 4u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : vertices) {
        minX = std::min(minX, v[0]);
        maxX = std::max(maxX, v[0]);
        minY = std::min(minY, v[1]);
        maxY = std::max(maxY, v[1]);
        // The left edge shows column 4, the right edge column 62; the top row 2, the bottom 102.
        EXPECT_NEAR(v[2], v[0] < 400 ? 4 / 1024.0f : 62 / 1024.0f, 1e-6f);
        EXPECT_NEAR(v[3], v[1] > 300 ? -2 / 1024.0f : -102 / 1024.0f, 1e-6f);
    }
    EXPECT_NEAR(minX, 388.4f, 1e-3f);
    EXPECT_NEAR(maxX, 411.6f, 1e-3f);
    EXPECT_NEAR(minY, 280.0f, 1e-3f);
    EXPECT_NEAR(maxY, 320.0f, 1e-3f);
}

TEST_F(GlyphFeedback, AMissingCharacterSendsNothingAndKeepsThePen)
{
    for (uint8_t character : {uint8_t('Q'), uint8_t('q'), uint8_t(0)}) {
        double result = 0;
        const std::vector<float> fb = Capture(character, 40, 123.5, 300, &result);
        EXPECT_TRUE(fb.empty()) << "code " << int(character);
        EXPECT_EQ(result, 123.5) << "code " << int(character);
    }
}

TEST_F(GlyphFeedback, TheSpaceIsAQuadOverTheEmptyCell)
{
    double result = 0;
    const std::vector<float> fb = Capture(' ', 50, 100, 300, &result);
    EXPECT_DOUBLE_EQ(result, 133.0);
    EXPECT_FALSE(fb.empty());
}

}  // namespace
