#pragma once
// What of a picture shows: the rectangles of a coarse grid over its texels that hold any alpha,
// split into those wholly opaque and those partly transparent, worked out once from the decoded
// pixels when the picture loads. A picture's quad is then drawn as those rectangles alone (the
// clear ones, which would change no pixel, left out), the opaque ones without blending.
#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "draw/Canvas.h"

// A part of a picture in texture coordinates: (S1, T1) its lower left, (S2, T2) its upper right.
struct CoverRect {
    float S1, T1, S2, T2;  // fractions of the texture's width and height, 0 to 1
};

// The cells of a picture that show. A cell is clear when every texel a linear sample inside it
// can read, with one texel more on each side for rounding and wrapping around the edges as the
// repeat wrap does, has alpha 0; opaque when all of those have alpha 255. Written once by
// CoverOfPicture; read by DrawCoveredQuad.
struct PictureCover {
    bool Known = false;            // false: nothing known, the picture is drawn whole and blended
    std::vector<CoverRect> Opaque;   // opaque cells, merged into rectangles
    std::vector<CoverRect> Blended;  // cells neither clear nor opaque, merged into rectangles
    std::vector<CoverRect> Shown;    // every cell not clear, merged: what a translucent colour draws
    float OpaqueShare = 0.0f;      // of the picture's area, in Opaque
    float BlendedShare = 1.0f;     // of the picture's area, in Blended
    float ShownShare = 1.0f;       // of the picture's area, in Shown
    int32_t Rows = 0;              // texel rows in all
    int32_t OpaqueBelow = 0;       // rows [0, OpaqueBelow) have alpha 255 across the whole width
};

// The cover of a picture of WIDTH x HEIGHT texels, rows bottom-up as uploaded, 4 bytes a texel
// with alpha last when withAlpha, else 3 (wholly opaque). Cells are about a 32nd of a side, at
// least 4 and at most 32 texels.
PictureCover CoverOfPicture(uint32_t width, uint32_t height, bool withAlpha, const uint8_t* pixels);

// The texels in a cell's side for a picture side of SIDE texels.
int32_t CoverCellSide(int32_t side);

constexpr double DrawCostPixels = 4096.0;  // window pixels
// A turned quad goes in bands of this many window rows, each cut to the columns its shown
// rectangles reach.
constexpr int32_t TurnedBandRows = 32;  // pixels

// The window rows, at the current viewport, in which a picture of this cover drawn over the
// canvas height is opaque across its width (none when there is no cover or it is not known).
WindowRows OpaqueRowsInWindow(const PictureCover* cover);

// DrawTexturedQuad of TEXTURE from (x1, y1) to (x2, y2) in the current colour and matrix, kept
// to the window pixels of the cover's rectangles: the same quad is drawn once for each, cut to
// it by the scissor, so every pixel drawn comes out as from the whole quad, byte for byte, and
// only the clear cells (which would change no pixel) are left out. The opaque rectangles go
// without blending when the current colour's alpha is 1. Each rectangle is a draw of its own,
// which costs about as much as blending DrawCostPixels: a quad that covers too few window pixels
// for its rectangles to save more than they cost is drawn whole. Under a model-view matrix that turns
// the quad, it goes in bands of window rows instead, each cut to the columns where the cover's
// shown rectangles reach (all blended). When there is no cover or it is not known, the texture is 0 or
// canvas.CoverPictures is off, the quad is drawn whole, as DrawTexturedQuad draws it.
void DrawCoveredQuad(const CanvasShape& canvas, GLuint texture, const PictureCover* cover, double x1, double y1,
                     double x2, double y2);
