#include "draw/Font.h"

#include <array>

// The digits were painted into free cells of the picture after the letters; until that table
// exists a digit is as absent as any other missing character.
#if __has_include("draw/FontDigits.h")
#include "draw/DrawState.h"
#include "draw/FontDigits.h"
#define FONT_HAS_DIGITS 1
#else
#define FONT_HAS_DIGITS 0
#endif

namespace {

// One glyph cell, in texels of the 1024 x 1024 picture: W is its width (and the advance), U
// its left edge from the picture's left, V its bottom edge from the picture's top.
struct GlyphEntry {
    uint8_t Code;  // Windows-1252
    int W, U, V;
};

// The cells of ";" and ":" overlap (columns 74-92 and 81-97); they are kept as painted.
constexpr GlyphEntry GlyphTable[46] = {
    {65, 58, 4, 102},   // A
    {66, 49, 70, 102},  // B
    {67, 53, 123, 102}, // C
    {68, 56, 181, 102}, // D
    {69, 48, 244, 102}, // E
    {70, 50, 303, 102}, // F
    {71, 60, 354, 102}, // G
    {72, 60, 419, 102}, // H
    {73, 48, 0, 220},   // I
    {74, 57, 50, 220},  // J
    {75, 49, 115, 220}, // K
    {76, 48, 165, 220}, // L
    {77, 74, 216, 220}, // M
    {78, 67, 295, 220}, // N
    {79, 67, 366, 220}, // O
    {80, 44, 437, 220}, // P
    {82, 53, 2, 338},   // R
    {83, 56, 59, 338},  // S
    {84, 63, 120, 338}, // T
    {85, 58, 183, 338}, // U
    {86, 56, 249, 338}, // V
    {87, 90, 306, 338}, // W
    {88, 63, 397, 338}, // X
    {89, 57, 461, 338}, // Y
    {90, 62, 1, 453},   // Z
    {197, 58, 67, 453}, // A with ring
    {196, 58, 132, 453},// A with diaeresis
    {214, 67, 198, 453},// O with diaeresis
    {63, 44, 267, 453}, // ?
    {33, 12, 317, 453}, // !
    {64, 77, 337, 453}, // at sign
    {38, 59, 419, 453}, // &
    {46, 16, 2, 590},   // .
    {44, 18, 27, 590},  // ,
    {59, 18, 74, 590},  // ;
    {58, 16, 81, 590},  // :
    {95, 66, 94, 590},  // _
    {45, 32, 159, 590}, // -
    {43, 43, 194, 590}, // +
    {61, 38, 239, 590}, // =
    {42, 44, 283, 590}, // *
    {40, 30, 333, 590}, // (
    {41, 30, 366, 590}, // )
    {91, 26, 402, 590}, // [
    {93, 26, 436, 590}, // ]
    {32, 66, 957, 1024},// space: an empty cell in the bottom right corner
};

// The table indexed by character code, built once at compile time; W = 0 marks a code the
// font lacks (every real cell is at least 12 texels wide).
struct CellByCode {
    std::array<GlyphEntry, 256> Cells{};
};

constexpr CellByCode BuildCellByCode()
{
    CellByCode byCode{};
    for (const GlyphEntry& entry : GlyphTable)
        byCode.Cells[entry.Code] = entry;
#if FONT_HAS_DIGITS
    for (int digit = 0; digit < 10; ++digit) {
        const uint8_t code = static_cast<uint8_t>('0' + digit);
        byCode.Cells[code] = GlyphEntry{code, DigitCells[digit].W, DigitCells[digit].U, DigitCells[digit].V};
    }
#endif
    return byCode;
}

constexpr CellByCode CellsByCode = BuildCellByCode();

}  // namespace

bool ComputeGlyphQuad(uint8_t character, double size, double x, double y, GlyphQuad* quad)
{
    *quad = GlyphQuad{};
    const GlyphEntry& cell = CellsByCode.Cells[character];
    if (cell.W <= 0)
        return false;
    // The cell's 100 texels become size canvas units both ways, keeping the picture's aspect.
    const double w = cell.W * size / 100.0;
    const double sLeft = cell.U / 1024.0;
    const double sRight = (cell.U + cell.W) / 1024.0;
    // The loaders put the picture's top row at t = 1 and leave the wrap at repeat, so the row
    // V from the top is t = -V / 1024 and the cell's top row, V - 100, lies 100/1024 above it.
    const double tBottom = -cell.V / 1024.0;
    const double tTop = 0.09765625 - cell.V / 1024.0;
    quad->Corners[0] = GlyphVertex{x - w / 2.0, y + size / 2.0, sLeft, tTop};
    quad->Corners[1] = GlyphVertex{x + w / 2.0, y + size / 2.0, sRight, tTop};
    quad->Corners[2] = GlyphVertex{x + w / 2.0, y - size / 2.0, sRight, tBottom};
    quad->Corners[3] = GlyphVertex{x - w / 2.0, y - size / 2.0, sLeft, tBottom};
    quad->Advance = w;
    return true;
}

double DrawGlyph(uint8_t character, GLuint texture, double size, double x, double y)
{
    GlyphQuad quad;
    // A missing character draws nothing: the only caller ignores the result and expects at
    // most one quad, and an empty spot reads better than a wrong letter.
    if (!ComputeGlyphQuad(character, size, x, y, &quad))
        return x;
    ApplyDrawState(PictureState(texture));
    glBegin(GL_QUADS);
    for (const GlyphVertex& corner : quad.Corners) {
        glTexCoord2f(static_cast<float>(corner.S), static_cast<float>(corner.T));
        glVertex3f(static_cast<float>(corner.X), static_cast<float>(corner.Y), 0.0f);
    }
    glEnd();
    return x + quad.Advance;
}

void BatchGlyph(uint8_t character, double size, float atX, float atY)
{
    GlyphQuad quad;
    if (!ComputeGlyphQuad(character, size, 0.0, 0.0, &quad))
        return;
    for (const GlyphVertex& corner : quad.Corners) {
        glTexCoord2f(static_cast<float>(corner.S), static_cast<float>(corner.T));
        glVertex3f(atX + static_cast<float>(corner.X), atY + static_cast<float>(corner.Y), 0.0f);
    }
}

void DrawPlacedGlyphs(const CanvasShape& canvas, GLuint texture, double size, float depth, const PlacedGlyph* glyphs,
                      int32_t count)
{
    DrawQuadsJoinedOrNot(
        canvas, texture, depth, count,
        [glyphs, size](int32_t k) { BatchGlyph(glyphs[k].Character, size, glyphs[k].AtX, glyphs[k].AtY); },
        [glyphs, size, texture, depth](int32_t k) {
            glLoadIdentity();
            glTranslatef(glyphs[k].AtX, glyphs[k].AtY, depth);
            DrawGlyph(glyphs[k].Character, texture, size, 0.0, 0.0);
        });
}
