#pragma once
// Cells of the digits 0 to 9 in the font picture (gfx/scen0/font.png), which the glyph table
// lacks. Same meaning as the glyph table's cells, in texels: W is the cell's width and the
// glyph's advance, U the cell's left edge from the picture's left edge, V the cell's bottom edge
// from the picture's top edge; a cell covers rows V - 100 to V. The artwork generator paints the
// digits into exactly these cells.

struct GlyphCell {
    int W, U, V;
};

// Indexed by digit value: DigitCells[c - '0'].
constexpr GlyphCell DigitCells[10] = {
    {56, 4, 720},   {56, 68, 720},  {56, 132, 720}, {56, 196, 720}, {56, 260, 720},
    {56, 324, 720}, {56, 388, 720}, {56, 452, 720}, {56, 516, 720}, {56, 580, 720},
};
