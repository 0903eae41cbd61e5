// Lettering painters: the bitmap font with its digit cells, the speech bubbles and remarks, the
// credits words and the three info cards.
#include "draw/FontDigits.h"
#include "tools/artgen/PictureFont.h"
#include "tools/artgen/PicturePainters.h"

#include <cmath>
#include <vector>

namespace {

// Gradient for glyph fills: warm yellow at the top, fire orange at the bottom.
void SetGlyphFill(cairo_t* cr, double top, double bottom)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.55, 0.12);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

constexpr double GlyphCap = 64;      // texels: cap height of every letter
constexpr double GlyphBase = 24;     // texels from the cell's bottom up to the baseline
constexpr double GlyphOutline = 4.5; // texels: half the ink outline's width
constexpr double GlyphMargin = 1.0;  // texels kept free inside the cell's edges

// Paints one character inside a cell whose rows are V - 100 to V, its ink between the columns
// inkL and inkR: outlined, squeezed sideways and, if its accents or descenders need it, shrunk
// so that all ink stays inside.
void PaintGlyph(cairo_t* cr, const char* utf8, int V, double inkL, double inkR)
{
    UseFont(cr, Face::SansBold, 100);
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "H", &cap);
    double size = 100 * GlyphCap / -cap.y_bearing;
    UseFont(cr, Face::SansBold, size);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, utf8);
    cairo_path_t* path = cairo_copy_path(cr);
    // Narrow cells get a thinner outline, so that their glyph keeps some fill.
    double outline = std::fmin(GlyphOutline, 0.2 * (inkR - inkL));
    cairo_set_line_width(cr, outline * 2);
    double x1, y1, x2, y2;
    cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);

    double cellL = inkL + GlyphMargin, cellR = inkR - GlyphMargin;
    double cellT = V - 100 + GlyphMargin, cellB = V - GlyphMargin;
    double baseline = V - GlyphBase;
    // Uniform shrink when the ink is too tall for the cell around the baseline.
    double s = 1.0;
    if (baseline + y1 < cellT)
        s = std::fmin(s, (baseline - cellT) / -y1);
    if (y2 > 0 && baseline + y2 > cellB)
        s = std::fmin(s, (cellB - baseline) / y2);
    // Sideways squeeze for wide glyphs.
    double sx = s;
    if ((x2 - x1) * sx > cellR - cellL)
        sx = (cellR - cellL) / (x2 - x1);
    double cx = (cellL + cellR) / 2 - (x1 + x2) / 2 * sx;

    cairo_save(cr);
    cairo_translate(cr, cx, baseline);
    cairo_scale(cr, sx, s);
    cairo_append_path(cr, path);
    cairo_restore(cr);
    // The outline is stroked in cell space so that every glyph has the same line weight; it may
    // be thinner where a glyph is squeezed, which keeps it inside the cell.
    cairo_save(cr);
    cairo_translate(cr, cx, baseline);
    cairo_scale(cr, sx, s);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, outline * 2);
    cairo_stroke_preserve(cr);
    SetGlyphFill(cr, -GlyphCap, 0);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_path_destroy(path);
}

// A glyph cell of either table, for working out how close the neighbours sit.
struct AnyCell {
    int code, W, U, V;
};

constexpr int CellClearance = 4;  // texels kept free of ink around every other glyph's cell

// The columns of cell i that its ink may use: the cell minus every other cell of the same row
// grown by the clearance, so that a glyph drawn from its cell never shows a neighbour's ink.
// The table's ";" and ":" cells overlap by design and ignore each other.
void InkColumns(const std::vector<AnyCell>& cells, size_t i, double& left, double& right)
{
    const AnyCell& c = cells[i];
    left = c.U;
    right = c.U + c.W;
    const bool pair = c.code == ';' || c.code == ':';
    for (size_t j = 0; j < cells.size(); j++) {
        const AnyCell& o = cells[j];
        if (j == i || (pair && (o.code == ';' || o.code == ':')))
            continue;
        bool rowsMeet = o.V - 100 - CellClearance < c.V && c.V - 100 < o.V + CellClearance;
        bool colsMeet = o.U - CellClearance < right && left < o.U + o.W + CellClearance;
        if (!rowsMeet || !colsMeet)
            continue;
        if (o.U + o.W / 2.0 < c.U + c.W / 2.0)
            left = std::fmax(left, o.U + o.W + CellClearance);
        else
            right = std::fmin(right, o.U - CellClearance);
    }
}

// The overlapping ";" and ":" cells: the colon's dots sit where both cells meet, and the
// semicolon's tail hangs to their left, in the part that only the semicolon's cell shows.
void PaintColonPair(cairo_t* cr, double inkRight)
{
    const double baseline = 590 - GlyphBase;
    const double r = 3.2, lw = 2.0;
    const double dotX = inkRight - GlyphMargin - r - lw / 2;
    cairo_new_path(cr);
    cairo_arc(cr, dotX, baseline - 5, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, dotX, baseline - 40, r, 0, 2 * M_PI);
    // the tail, hanging left of the colon's cell
    cairo_new_sub_path(cr);
    cairo_move_to(cr, dotX - 2.5, baseline - 2);
    cairo_line_to(cr, 78.5, baseline + 1);
    cairo_line_to(cr, 76.5, baseline + 13);
    cairo_line_to(cr, dotX - 1.5, baseline + 1);
    cairo_close_path(cr);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, lw);
    cairo_stroke_preserve(cr);
    SetGlyphFill(cr, baseline - 45, baseline + 10);
    cairo_fill(cr);
}

}  // namespace

// The font picture, painted texel for texel: every glyph cell of the table, then the digits.
void PaintFont(cairo_t* cr, double w, double h)
{
    (void)w;
    (void)h;
    std::vector<AnyCell> cells;
    for (const FontGlyph& g : FontGlyphs)
        cells.push_back({g.code, g.W, g.U, g.V});
    for (int d = 0; d < 10; d++)
        cells.push_back({'0' + d, DigitCells[d].W, DigitCells[d].U, DigitCells[d].V});
    for (size_t i = 0; i < cells.size(); i++) {
        int code = cells[i].code;
        if (code == ';' || code == ':' || code == ' ')
            continue;
        double left, right;
        InkColumns(cells, i, left, right);
        char digit[2] = {static_cast<char>(code), 0};
        const char* text = i < 46 ? FontGlyphs[i].utf8 : digit;
        PaintGlyph(cr, text, cells[i].V, left, right);
    }
    double left, right;
    for (size_t i = 0; i < 46; i++)
        if (cells[i].code == ':')
            InkColumns(cells, i, left, right);
    PaintColonPair(cr, right);
}

// A speech bubble, 96 units wide: a round white balloon with its tail down to the right
// (tailRight) or down to the left, pointing at the window under the anchor.
void PaintBubble(cairo_t* cr, double w, double h, bool tailRight)
{
    double bodyH = h * 0.70;
    double cx = w / 2, cy = bodyH / 2 + 2;
    double tx = tailRight ? w * 0.62 : w * 0.38;
    double tipX = tailRight ? w * 0.74 : w * 0.26;
    cairo_new_path(cr);
    EllipsePath(cr, cx, cy, w / 2 - 3, bodyH / 2);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, tx - 9, cy + bodyH / 2 - 6);
    cairo_line_to(cr, tipX, h - 2.5);
    cairo_line_to(cr, tx + 9, cy + bodyH / 2 - 6);
    cairo_close_path(cr);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    SetColor(cr, Pal::Paper);
    cairo_fill(cr);
    // a little shine
    SetColor(cr, Pal::White);
    cairo_set_line_width(cr, 2.5);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, bodyH / 2 - 7, M_PI * 1.1, M_PI * 1.35);
    cairo_stroke(cr);
}

// A remark: bold hand lettering in the middle of the bubble's body, 96 x 80 units.
void PaintRemark(cairo_t* cr, double w, double h, const std::string& text)
{
    double cy = h * 0.39;
    cairo_save(cr);
    cairo_translate(cr, w / 2, cy);
    cairo_rotate(cr, -0.06);
    DrawTextFit(cr, Face::HandBold, text, 0, 0, w * 0.72, h * 0.46, Pal::CottageDark, 0.7, 1.0);
    cairo_restore(cr);
}

// A credits word, 128 x 64 units: hand-written white letters with an ink outline, slightly
// tilted, resting above the picture's bottom edge.
void PaintCredit(cairo_t* cr, double w, double h, const std::string& word)
{
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.55);
    cairo_rotate(cr, -0.08);
    DrawTextFit(cr, Face::HandBold, word, 0, 0, w - 8, h * 0.56, Pal::Paper, 2.6);
    cairo_restore(cr);
}

// The winking smiley of the credits, 128 x 64 units.
void PaintSmileyCredit(cairo_t* cr, double w, double h)
{
    double cx = w / 2, cy = h * 0.5, r = h * 0.40;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    FillInk(cr, Pal::Title, 3);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 3.5);
    cairo_new_path(cr);
    cairo_arc(cr, cx - r * 0.35, cy - r * 0.25, 3.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, cx + r * 0.18, cy - r * 0.28);
    cairo_line_to(cr, cx + r * 0.52, cy - r * 0.22);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.05, r * 0.55, 0.35, M_PI - 0.35);
    cairo_stroke(cr);
}

namespace {

// The translucent panel behind each info card's text.
void CardPanel(cairo_t* cr, double x, double y, double w, double h)
{
    RoundRect(cr, x, y, w, h, 28);
    SetColor(cr, Rgb{0.06, 0.05, 0.12}, 0.86);
    cairo_fill_preserve(cr);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    SetColor(cr, Pal::Title);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

}  // namespace

// The invitation card, 800 x 600 units: what, where, when and which competitions.
void PaintInfoCard(cairo_t* cr, double w, double h)
{
    (void)w;
    (void)h;
    CardPanel(cr, 40, 36, 720, 528);
    DrawTextFit(cr, Face::FreeSansBold, "VARNOTESKIL 2008", 400, 92, 620, 62, Pal::Title, 4);
    DrawTextFit(cr, Face::HandBold, "a demoparty at the edge of the fir wood", 400, 142, 560, 26,
                Pal::Paper, 1.5);
    struct Line {
        const char* head;
        const char* text;
    };
    const Line lines[] = {
        {"WHAT", "three days of demos, music, pixels and fire"},
        {"WHERE", "the red cottage behind the old sawmill"},
        {"WHEN", "15 to 17 August 2008, doors Friday 18:00"},
        {"COMPOS", "demo, 4k intro, pixel graphics, music, wild"},
        {"BRING", "computer, sleeping bag, warm socks, cable"},
        {"ENTRY", "free! firewood for the barrel included"},
    };
    // One text size for every line: the largest at which the longest line still fits.
    const double textLeft = 232, textWidth = 490;
    double size = 24;
    UseFont(cr, Face::Sans, size);
    for (const Line& l : lines) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, l.text, &e);
        size = std::fmin(size, 24 * textWidth / e.x_advance);
    }
    double y = 205;
    for (const Line& l : lines) {
        DrawTextAt(cr, Face::SansCondBold, 25, l.head, 78, y, Pal::Title, 1.6);
        DrawTextAt(cr, Face::Sans, size, l.text, textLeft, y - 2, Pal::Paper, 0);
        y += 52;
    }
    DrawTextFit(cr, Face::HandBold, "Be there or be a square tumbleweed!", 400, 528, 600, 30,
                Pal::Accent, 1.8);
}

// The "DEMO OR DIE" card, 800 x 600 units: a grinning skull over crossed joysticks.
void PaintDemoDieCard(cairo_t* cr, double w, double h)
{
    (void)w;
    (void)h;
    CardPanel(cr, 90, 50, 620, 500);
    // crossed joysticks behind the skull
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, 400, 205);
        cairo_rotate(cr, side * 0.75);
        RoundRect(cr, -8, -110, 16, 200, 7);
        FillInk(cr, Pal::MetalDark, 4);
        cairo_arc(cr, 0, -112, 20, 0, 2 * M_PI);
        FillInk(cr, Pal::FireRed, 4);
        RoundRect(cr, -34, 80, 68, 34, 8);
        FillInk(cr, Pal::Ink, 3);
        cairo_restore(cr);
    }
    // skull
    cairo_new_path(cr);
    EllipsePath(cr, 400, 185, 78, 70);
    FillInk(cr, Pal::Paper, 6);
    RoundRect(cr, 352, 220, 96, 56, 14);
    FillInk(cr, Pal::Paper, 6);
    EllipsePath(cr, 400, 190, 72, 60);
    SetColor(cr, Pal::Paper);
    cairo_fill(cr);
    for (double sx : {-1.0, 1.0}) {
        EllipsePath(cr, 400 + sx * 30, 190, 20, 23);
        SetColor(cr, Pal::Ink);
        cairo_fill(cr);
        cairo_arc(cr, 400 + sx * 30 + 4, 186, 5, 0, 2 * M_PI);
        SetColor(cr, Pal::FireRed);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 400, 212);
    cairo_line_to(cr, 390, 232);
    cairo_line_to(cr, 410, 232);
    cairo_close_path(cr);
    SetColor(cr, Pal::Ink);
    cairo_fill(cr);
    cairo_set_line_width(cr, 4);
    for (int i = 0; i < 5; i++) {
        cairo_move_to(cr, 368 + i * 16, 250);
        cairo_line_to(cr, 368 + i * 16, 274);
    }
    cairo_stroke(cr);
    DrawTextFit(cr, Face::FreeSansBold, "DEMO", 400, 350, 500, 88, Pal::Title, 6);
    DrawTextFit(cr, Face::HandBold, "OR", 400, 416, 200, 36, Pal::Paper, 3);
    DrawTextFit(cr, Face::FreeSansBold, "DIE", 400, 486, 400, 88, Pal::FireRed, 6);
}

// The greetings card, 800 x 600 units: greets to the kinds of people found at a party.
void PaintGreetingsCard(cairo_t* cr, double w, double h)
{
    (void)w;
    (void)h;
    CardPanel(cr, 60, 36, 680, 528);
    // twinkling stars beside the title, as in the yard's night sky
    const double stars[][3] = {{120, 80, 20}, {168, 122, 11}, {680, 80, 20}, {632, 122, 11}};
    for (const auto& st : stars) {
        cairo_new_path(cr);
        for (int i = 0; i < 10; i++) {
            double r = (i % 2 == 0) ? st[2] : st[2] * 0.45;
            double a = -M_PI / 2 + i * M_PI / 5;
            cairo_line_to(cr, st[0] + r * std::cos(a), st[1] + r * std::sin(a));
        }
        cairo_close_path(cr);
        FillInk(cr, Pal::Star, 3);
    }
    DrawTextFit(cr, Face::FreeSansBold, "GREETINGS", 400, 95, 420, 66, Pal::Title, 4);
    DrawTextFit(cr, Face::HandBold,
                "everyone around the fire barrel\n"
                "sceners still coding at four in the morning\n"
                "the cold fingers club\n"
                "pixel pushers with one-pixel brushes\n"
                "trackers with broken headphones\n"
                "sizecoders counting every byte\n"
                "whoever brought the port wine\n"
                "party organisers far and wide\n"
                "and YOU for watching!",
                400, 330, 600, 360, Pal::Paper, 1.6, 1.3);
}
