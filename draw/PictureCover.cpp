// The cover of a picture, from its texels' alpha on a coarse grid, and the quad drawn as it.
#include "draw/PictureCover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "draw/DrawState.h"

namespace {

// A texel's margin around a cell: a linear sample at texel coordinate s reads texels
// floor(s - 0.5) and the next, so a sample inside cell [x0, x1) reads [x0 - 1, x1]; one texel
// more each side keeps rounding out of it: [x0 - 2, x1 + 2).
constexpr int32_t Margin = 2;  // texels

enum Cell : uint8_t { Clear, Opaque, Partial };

// Rectangles of whole cells, in cell units.
struct CellRect {
    int32_t X0, Y0, X1, Y1;
};

// The cells as bands of rows, few pieces to a band: each row of cells from its first shown cell
// to its last, the longest opaque run in it apart (a clear cell between shown ones is drawn with
// them), and rows whose pieces fall alike merged into one band. Every piece is one draw, so a
// handful of them a picture is worth more than every clear cell left out.
struct CellBands {
    std::vector<CellRect> Opaque, Blended, Shown;
};
CellBands BandsOf(const std::vector<Cell>& cells, int32_t across, int32_t up)
{
    // One row's pieces: shown [First, End), opaque [OpaqueFirst, OpaqueEnd) within it.
    struct RowPieces {
        int32_t First, End, OpaqueFirst, OpaqueEnd;
        bool operator==(const RowPieces&) const = default;
    };
    std::vector<RowPieces> rows(static_cast<size_t>(up));
    for (int32_t y = 0; y < up; ++y) {
        const Cell* row = &cells[size_t(y) * across];
        RowPieces pieces{0, 0, 0, 0};
        int32_t first = across, end = 0;
        for (int32_t x = 0; x < across; ++x)
            if (row[x] != Clear) {
                first = std::min(first, x);
                end = x + 1;
            }
        if (end > first) {
            pieces.First = first;
            pieces.End = end;
            for (int32_t x = first; x < end;) {
                int32_t run = x;
                while (run < end && row[run] == Opaque)
                    ++run;
                if (run - x > pieces.OpaqueEnd - pieces.OpaqueFirst) {
                    pieces.OpaqueFirst = x;
                    pieces.OpaqueEnd = run;
                }
                x = std::max(run, x + 1);
            }
        }
        rows[size_t(y)] = pieces;
    }
    CellBands bands;
    for (int32_t y = 0; y < up;) {
        int32_t top = y + 1;
        while (top < up && rows[size_t(top)] == rows[size_t(y)])
            ++top;
        const RowPieces& p = rows[size_t(y)];
        if (p.End > p.First) {
            bands.Shown.push_back({p.First, y, p.End, top});
            if (p.OpaqueEnd > p.OpaqueFirst) {
                bands.Opaque.push_back({p.OpaqueFirst, y, p.OpaqueEnd, top});
                if (p.OpaqueFirst > p.First)
                    bands.Blended.push_back({p.First, y, p.OpaqueFirst, top});
                if (p.End > p.OpaqueEnd)
                    bands.Blended.push_back({p.OpaqueEnd, y, p.End, top});
            } else {
                bands.Blended.push_back({p.First, y, p.End, top});
            }
        }
        y = top;
    }
    return bands;
}

// Cell rectangles as parts of the texture.
std::vector<CoverRect> InTexture(const std::vector<CellRect>& rects, int32_t cellW, int32_t cellH, int32_t width,
                                 int32_t height)
{
    std::vector<CoverRect> parts;
    const auto part = [](int32_t cell, int32_t side, int32_t size) {
        return static_cast<float>(double(std::min(cell * side, size)) / double(size));
    };
    for (const CellRect& r : rects)
        parts.push_back({part(r.X0, cellW, width), part(r.Y0, cellH, height), part(r.X1, cellW, width),
                         part(r.Y1, cellH, height)});
    return parts;
}

// Window pixels [First, End) whose centres lie between two window coordinates.
struct PixelSpan {
    int32_t First, End;
};
PixelSpan PixelsBetween(double a, double b)
{
    if (b < a)
        std::swap(a, b);
    // Far past any window either way, and still an integer.
    constexpr double Far = 1 << 30;
    return {static_cast<int32_t>(std::clamp(std::ceil(a - 0.5), -Far, Far)),
            static_cast<int32_t>(std::clamp(std::ceil(b - 0.5), -Far, Far))};
}

}  // namespace

int32_t CoverCellSide(int32_t side)
{
    return std::clamp(side / 32, 4, 32);
}

PictureCover CoverOfPicture(uint32_t width, uint32_t height, bool withAlpha, const uint8_t* pixels)
{
    PictureCover cover;
    if (width == 0 || height == 0 || pixels == nullptr)
        return cover;
    cover.Known = true;
    cover.Rows = int32_t(height);
    if (!withAlpha) {
        cover.Opaque = cover.Shown = {{0.0f, 0.0f, 1.0f, 1.0f}};
        cover.OpaqueShare = 1.0f;
        cover.BlendedShare = 0.0f;
        cover.OpaqueBelow = int32_t(height);
        return cover;
    }
    const int32_t w = int32_t(width), h = int32_t(height);
    const auto alpha = [pixels, w](int32_t x, int32_t y) { return pixels[(size_t(y) * w + x) * 4 + 3]; };
    while (cover.OpaqueBelow < h) {
        bool opaque = true;
        for (int32_t x = 0; x < w && opaque; ++x)
            opaque = alpha(x, cover.OpaqueBelow) == 255;
        if (!opaque)
            break;
        cover.OpaqueBelow++;
    }

    const int32_t cellW = CoverCellSide(w), cellH = CoverCellSide(h);
    const int32_t across = (w + cellW - 1) / cellW, up = (h + cellH - 1) / cellH;
    const auto wrap = [](int32_t v, int32_t size) { return ((v % size) + size) % size; };
    // The least and the most alpha of each texel row over each column of cells with its margin:
    // each row's alpha copied once with the margin wrapped around both ends, then read in runs.
    std::vector<uint8_t> rowLeast(size_t(h) * across), rowMost(size_t(h) * across);
    std::vector<uint8_t> padded(size_t(w) + 2 * Margin);
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* row = pixels + size_t(y) * w * 4 + 3;
        for (int32_t i = 0; i < w; ++i)
            padded[size_t(i) + Margin] = row[size_t(i) * 4];
        for (int32_t i = 0; i < Margin; ++i) {
            padded[size_t(i)] = row[size_t(wrap(i - Margin, w)) * 4];
            padded[size_t(w) + Margin + i] = row[size_t(wrap(w + i, w)) * 4];
        }
        for (int32_t cx = 0; cx < across; ++cx) {
            // Texels [cx x cellW - Margin, x1 + Margin) are padded[cx x cellW, x1 + 2 Margin).
            const int32_t x1 = std::min(w, (cx + 1) * cellW);
            uint8_t least = 255, most = 0;
            for (int32_t i = cx * cellW; i < x1 + 2 * Margin; ++i) {
                least = std::min(least, padded[size_t(i)]);
                most = std::max(most, padded[size_t(i)]);
            }
            rowLeast[size_t(y) * across + cx] = least;
            rowMost[size_t(y) * across + cx] = most;
        }
    }
    std::vector<Cell> cells(size_t(across) * up);
    for (int32_t cy = 0; cy < up; ++cy)
        for (int32_t cx = 0; cx < across; ++cx) {
            uint8_t least = 255, most = 0;
            const int32_t y1 = std::min(h, (cy + 1) * cellH);
            for (int32_t y = cy * cellH - Margin; y < y1 + Margin; ++y) {
                const size_t at = size_t(wrap(y, h)) * across + cx;
                least = std::min(least, rowLeast[at]);
                most = std::max(most, rowMost[at]);
            }
            cells[size_t(cy) * across + cx] = most == 0 ? Clear : least == 255 ? Opaque : Partial;
        }
    const CellBands bands = BandsOf(cells, across, up);
    const auto share = [&](const std::vector<CellRect>& rects) {
        double cellsIn = 0.0;
        for (const CellRect& r : rects)
            cellsIn += double(r.X1 - r.X0) * double(r.Y1 - r.Y0);
        return static_cast<float>(cellsIn / (double(across) * double(up)));
    };
    cover.OpaqueShare = share(bands.Opaque);
    cover.BlendedShare = share(bands.Blended);
    cover.ShownShare = share(bands.Shown);
    cover.Opaque = InTexture(bands.Opaque, cellW, cellH, w, h);
    cover.Blended = InTexture(bands.Blended, cellW, cellH, w, h);
    cover.Shown = InTexture(bands.Shown, cellW, cellH, w, h);
    return cover;
}

WindowRows OpaqueRowsInWindow(const PictureCover* picture)
{
    if (picture == nullptr || !picture->Known || picture->OpaqueBelow <= 0)
        return {0, 0};
    const PictureCover& cover = *picture;
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return PictureRowsInWindow(viewport[3], cover.Rows, 0, cover.OpaqueBelow);
}

// A corner of the window, in pixels.
struct WindowPoint {
    double X, Y;  // pixels
};

// The window pixels a quad's point lands on: model-view, then projection (the canvas's is
// orthographic), then the viewport.
static WindowPoint InWindow(const GLdouble* modelView, const GLdouble* projection, const GLint* viewport, double x,
                            double y)
{
    const double eyeX = modelView[0] * x + modelView[4] * y + modelView[12];
    const double eyeY = modelView[1] * x + modelView[5] * y + modelView[13];
    const double clipX = projection[0] * eyeX + projection[4] * eyeY + projection[12];
    const double clipY = projection[1] * eyeX + projection[5] * eyeY + projection[13];
    return {viewport[0] + viewport[2] * (clipX + 1.0) / 2.0, viewport[1] + viewport[3] * (clipY + 1.0) / 2.0};
}

// The whole pixel at or below (floor) or at or above (ceil) V, kept within [LOW, HIGH] before
// it becomes an integer, so that a point far off the window (or none at all) cannot overflow.
static int32_t PixelWithin(double v, int32_t low, int32_t high)
{
    return static_cast<int32_t>(std::clamp(v, double(low), double(high)));
}

// The turned quad in bands of window rows, each cut by the scissor to the columns where some
// shown rectangle of the cover lies in it (with a pixel to spare): bands share no pixel, so
// every pixel drawn is the whole quad's, and a pixel left out samples a clear cell alone.
void DrawTurnedCoveredQuad(GLuint texture, const PictureCover& cover, double x1, double y1, double x2, double y2,
                           const GLdouble* modelView, const GLdouble* projection, const GLint* viewport)
{
    // The shown rectangles as window quadrilaterals.
    std::vector<std::array<WindowPoint, 4>> shapes;
    double low = 1e30, high = -1e30;
    for (const CoverRect& r : cover.Shown) {
        const double sx1 = x1 + (x2 - x1) * double(r.S1), sx2 = x1 + (x2 - x1) * double(r.S2);
        const double ty1 = y1 + (y2 - y1) * double(r.T1), ty2 = y1 + (y2 - y1) * double(r.T2);
        const std::array<WindowPoint, 4> shape = {
            InWindow(modelView, projection, viewport, sx1, ty1), InWindow(modelView, projection, viewport, sx2, ty1),
            InWindow(modelView, projection, viewport, sx2, ty2), InWindow(modelView, projection, viewport, sx1, ty2)};
        for (const WindowPoint& p : shape) {
            low = std::min(low, p.Y);
            high = std::max(high, p.Y);
        }
        shapes.push_back(shape);
    }
    if (shapes.empty())
        return;  // nothing of the picture shows
    const int32_t first = PixelWithin(std::floor(low) - 1, viewport[1], viewport[1] + viewport[3]);
    const int32_t end = PixelWithin(std::ceil(high) + 1, viewport[1], viewport[1] + viewport[3]);
    // The window pixels the whole quad reaches, by its outline's bounds.
    double wholeLeft = 1e30, wholeRight = -1e30, wholeLow = 1e30, wholeHigh = -1e30;
    for (const WindowPoint& p : {InWindow(modelView, projection, viewport, x1, y1), InWindow(modelView, projection, viewport, x2, y1),
                                 InWindow(modelView, projection, viewport, x2, y2), InWindow(modelView, projection, viewport, x1, y2)}) {
        wholeLeft = std::min(wholeLeft, p.X), wholeRight = std::max(wholeRight, p.X);
        wholeLow = std::min(wholeLow, p.Y), wholeHigh = std::max(wholeHigh, p.Y);
    }
    const double wholePixels =
        std::max(0.0, std::min(wholeRight, double(viewport[0] + viewport[2])) - std::max(wholeLeft, double(viewport[0]))) *
        std::max(0.0, std::min(wholeHigh, double(viewport[1] + viewport[3])) - std::max(wholeLow, double(viewport[1])));
    struct Box {
        int32_t X, Y, Width, Height;  // pixels
    };
    std::vector<Box> boxes;
    double boxPixels = 0.0;
    for (int32_t band = first; band < end; band += TurnedBandRows) {
        const double bandLow = band, bandHigh = std::min(band + TurnedBandRows, end);
        double left = 1e30, right = -1e30;
        for (const auto& shape : shapes)
            for (int corner = 0; corner < 4; ++corner) {
                // The part of each edge within the band's rows.
                const WindowPoint a = shape[size_t(corner)], b = shape[size_t((corner + 1) % 4)];
                const double from = std::max(bandLow, std::min(a.Y, b.Y));
                const double to = std::min(bandHigh, std::max(a.Y, b.Y));
                if (from > to)
                    continue;
                const auto xAt = [&](double y) { return a.Y == b.Y ? a.X : a.X + (b.X - a.X) * (y - a.Y) / (b.Y - a.Y); };
                const double xFrom = a.Y == b.Y ? std::min(a.X, b.X) : xAt(from);
                const double xTo = a.Y == b.Y ? std::max(a.X, b.X) : xAt(to);
                left = std::min({left, xFrom, xTo});
                right = std::max({right, xFrom, xTo});
            }
        if (left > right)
            continue;  // no shown rectangle reaches these rows
        const int32_t columns = PixelWithin(std::floor(left) - 1, viewport[0], viewport[0] + viewport[2]);
        const int32_t columnsEnd = PixelWithin(std::ceil(right) + 1, viewport[0], viewport[0] + viewport[2]);
        if (columnsEnd <= columns)
            continue;
        boxes.push_back({columns, band, columnsEnd - columns, int32_t(bandHigh) - band});
        boxPixels += double(columnsEnd - columns) * (bandHigh - bandLow) + DrawCostPixels;
    }
    // Bands that save less than their draws cost: the quad whole. (The quad fills less than its
    // outline's bounds; so does each band, near enough alike.)
    if (boxPixels >= wholePixels + DrawCostPixels) {
        DrawTexturedQuad(texture, x1, y1, x2, y2);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    for (const Box& box : boxes) {
        glScissor(box.X, box.Y, box.Width, box.Height);
        DrawTexturedQuad(texture, x1, y1, x2, y2);
    }
    glDisable(GL_SCISSOR_TEST);
}

void DrawCoveredQuad(const CanvasShape& canvas, GLuint texture, const PictureCover* picture, double x1, double y1,
                     double x2, double y2)
{
    if (!canvas.CoverPictures || texture == 0 || picture == nullptr || !picture->Known) {
        DrawTexturedQuad(texture, x1, y1, x2, y2);
        return;
    }
    const PictureCover& cover = *picture;
    // In float, as the matrices are kept (and all the browser's emulation hands out).
    GLfloat modelViewF[16], projectionF[16];
    GLint viewport[4] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelViewF);
    glGetFloatv(GL_PROJECTION_MATRIX, projectionF);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble modelView[16], projection[16];
    std::copy(modelViewF, modelViewF + 16, modelView);
    std::copy(projectionF, projectionF + 16, projection);
    // Turned or sheared, a rectangle of the quad is no rectangle of the window.
    if (modelView[1] != 0.0 || modelView[4] != 0.0 || projection[1] != 0.0 || projection[4] != 0.0) {
        DrawTurnedCoveredQuad(texture, cover, x1, y1, x2, y2, modelView, projection, viewport);
        return;
    }
    // Canvas units to window pixels along each axis: model-view, projection, viewport.
    const auto windowX = [&](double x) {
        const double eye = modelView[0] * x + modelView[12];
        return viewport[0] + viewport[2] * ((projection[0] * eye + projection[12]) + 1.0) / 2.0;
    };
    const auto windowY = [&](double y) {
        const double eye = modelView[5] * y + modelView[13];
        return viewport[1] + viewport[3] * ((projection[5] * eye + projection[13]) + 1.0) / 2.0;
    };
    const double left = windowX(x1), width = windowX(x2) - left;
    const double bottom = windowY(y1), height = windowY(y2) - bottom;
    // A rectangle at the quad's outline reaches a pixel past it: there the quad's own edge
    // decides, as when it is drawn whole.
    const auto span = [](double from, double size, float f1, float f2) {
        PixelSpan pixels = PixelsBetween(from + size * double(f1), from + size * double(f2));
        if (f1 == 0.0f || f2 == 0.0f)
            (size >= 0.0 ? pixels.First : pixels.End) += size >= 0.0 ? -1 : 1;
        if (f1 == 1.0f || f2 == 1.0f)
            (size >= 0.0 ? pixels.End : pixels.First) += size >= 0.0 ? 1 : -1;
        return pixels;
    };
    const auto emit = [&](const std::vector<CoverRect>& rects, bool blended) {
        for (const CoverRect& r : rects) {
            const PixelSpan across = span(left, width, r.S1, r.S2);
            const PixelSpan up = span(bottom, height, r.T1, r.T2);
            const int32_t first = std::max(across.First, viewport[0]);
            const int32_t end = std::min(across.End, viewport[0] + viewport[2]);
            const int32_t low = std::max(up.First, viewport[1]);
            const int32_t high = std::min(up.End, viewport[1] + viewport[3]);
            if (end <= first || high <= low)
                continue;
            glScissor(first, low, end - first, high - low);
            if (blended)
                DrawTexturedQuad(texture, x1, y1, x2, y2);
            else
                DrawOpaqueTexturedQuad(texture, x1, y1, x2, y2);
        }
    };
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    const bool opaqueColour = colour[3] >= 1.0f;
    // The window pixels the quad covers, and what drawing it in parts would cost against whole
    // (a pixel drawn without blending counts half).
    const auto visible = [](double from, double size, double low, double high) {
        return std::max(0.0, std::min(std::max(from, from + size), high) - std::max(std::min(from, from + size), low));
    };
    const double coveredPixels = visible(left, width, viewport[0], viewport[0] + viewport[2]) *
                                 visible(bottom, height, viewport[1], viewport[1] + viewport[3]);
    const auto draws = [](const std::vector<CoverRect>& rects) { return double(rects.size()); };
    const double inParts =
        opaqueColour ? coveredPixels * (cover.OpaqueShare * 0.5 + cover.BlendedShare) +
                           DrawCostPixels * (draws(cover.Opaque) + draws(cover.Blended) - 1.0)
                     : coveredPixels * cover.ShownShare + DrawCostPixels * (draws(cover.Shown) - 1.0);
    if (inParts >= coveredPixels) {
        DrawTexturedQuad(texture, x1, y1, x2, y2);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    if (opaqueColour) {
        // Opaque texels in an opaque colour: blending them gives the source, byte for byte.
        emit(cover.Opaque, false);
        emit(cover.Blended, true);
    } else {
        emit(cover.Shown, true);
    }
    glDisable(GL_SCISSOR_TEST);
}
