// Prop painters: the fire barrel with its smoke and flame loops, the boombox, the litter, the
// match, the car in three tilts and the tumbleweed.
#include "tools/artgen/PicturePainters.h"

#include <cmath>

namespace {

// The barrel's mouth in the smoke and flame pictures: the barrel (500,300)-(628,428) has its
// mouth at canvas (564, 400); the smoke picture starts at (497, 372)-(625, 500) and the flame
// picture at (497, 380)-(625, 508), so in their own y-down units the mouth sits here.
constexpr double MouthX = 67;
constexpr double SmokeMouthY = 100;
constexpr double FlameMouthY = 108;

// One flame tongue from the mouth line up to a tip, swaying by sway units.
void Tongue(cairo_t* cr, double x, double baseY, double halfW, double height, double sway)
{
    cairo_move_to(cr, x - halfW, baseY);
    cairo_curve_to(cr, x - halfW, baseY - height * 0.45, x + sway - halfW * 0.4, baseY - height * 0.6,
                   x + sway, baseY - height);
    cairo_curve_to(cr, x + sway + halfW * 0.4, baseY - height * 0.6, x + halfW, baseY - height * 0.45,
                   x + halfW, baseY);
    cairo_close_path(cr);
}

}  // namespace

// The oil barrel, 128 units square: a dented blue drum with its open mouth at (64, 28).
void PaintBarrel(cairo_t* cr, double w, double h)
{
    (void)w;
    (void)h;
    const double left = 30, right = 98, top = 28, bottom = 124;
    cairo_new_path(cr);
    cairo_move_to(cr, left, top);
    cairo_curve_to(cr, left - 4, 60, left - 4, 92, left, bottom - 6);
    cairo_curve_to(cr, 50, bottom + 2, 78, bottom + 2, right, bottom - 6);
    cairo_curve_to(cr, right + 4, 92, right + 4, 60, right, top);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(left, 0, right, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.10, 0.25, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.30, 0.55, 0.80);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.08, 0.20, 0.38);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill_preserve(cr);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // ribs
    for (double y : {58.0, 92.0}) {
        cairo_move_to(cr, left - 2, y);
        cairo_curve_to(cr, 50, y + 8, 78, y + 8, right + 2, y);
    }
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // rust patches
    const double rust[][3] = {{44, 74, 7}, {84, 104, 6}, {70, 46, 4}};
    for (const auto& r : rust) {
        EllipsePath(cr, r[0], r[1], r[2] * 1.4, r[2]);
        SetColor(cr, Pal::Rust, 0.85);
        cairo_fill(cr);
    }
    // mouth: dark inside and a bright rim
    EllipsePath(cr, 64, top, 34, 9);
    FillInk(cr, Pal::MetalLight, 4);
    EllipsePath(cr, 64, top + 1, 27, 6);
    SetColor(cr, Rgb{0.12, 0.06, 0.05});
    cairo_fill(cr);
}

// A smoke frame, 128 units square: puffs rising from the mouth. The three frames shift every
// puff up by a third of the spacing, and size and fade depend on height alone, so the loop has
// no seam.
void PaintSmoke(cairo_t* cr, double w, double h, int frame)
{
    (void)h;
    const double spacing = 26;
    // The puffs come out of the mouth: nothing shows below the rim's front edge.
    cairo_rectangle(cr, 0, 0, w, SmokeMouthY);
    EllipsePath(cr, MouthX, SmokeMouthY, 27, 6);
    cairo_clip(cr);
    for (int i = 4; i >= -1; i--) {
        double rise = (i + frame / 3.0) * spacing;  // -26..130 units above the mouth
        double t = std::fmax(0.0, rise / (5 * spacing));
        double r = 10 + 18 * t;
        double alpha = 1.0 - t * t;
        double x = MouthX + 14 * t * std::sin(rise / 22.0);
        double y = SmokeMouthY - rise;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x - r * 0.6, y + r * 0.3, r * 0.6, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + r * 0.6, y + r * 0.25, r * 0.55, 0, 2 * M_PI);
        cairo_push_group(cr);
        SetColor(cr, Pal::Ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke_preserve(cr);
        SetColor(cr, Pal::Smoke);
        cairo_fill(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha * 0.9);
    }
}

// A flame frame, 128 units square: three layers of tongues whose sway runs through one full
// cycle over the four frames, so frame 3 leads back into frame 0.
void PaintFlames(cairo_t* cr, double w, double h, int frame)
{
    (void)w;
    (void)h;
    double phase = frame * M_PI / 2;
    struct Layer {
        Rgb color;
        double scale;
    };
    const Layer layers[] = {{Pal::FireRed, 1.0}, {Pal::FireOrange, 0.72}, {Pal::FireYellow, 0.45}};
    const double tongues[][3] = {{-20, 10, 60}, {-6, 13, 92}, {10, 12, 76}, {22, 9, 52}, {0, 16, 66}};
    for (int l = 0; l < 3; l++) {
        cairo_new_path(cr);
        for (int i = 0; i < 5; i++) {
            double heightWave = 1.0 + 0.16 * std::sin(phase + i * 1.7 + l);
            double sway = 8 * std::sin(phase + i * 2.3 + l * 0.7);
            Tongue(cr, MouthX + tongues[i][0] * layers[l].scale, FlameMouthY,
                   tongues[i][1] * (0.6 + 0.4 * layers[l].scale) * 1.3,
                   tongues[i][2] * layers[l].scale * heightWave, sway * layers[l].scale);
        }
        if (l == 0) {
            SetColor(cr, Pal::Ink);
            cairo_set_line_width(cr, 6);
            cairo_stroke_preserve(cr);
        }
        SetColor(cr, layers[l].color);
        cairo_fill(cr);
    }
    // sparks
    for (int i = 0; i < 4; i++) {
        double rise = std::fmod(frame * 6.0 + i * 23.0, 92.0);
        double x = MouthX - 24 + i * 16 + 6 * std::sin(rise / 9.0);
        cairo_arc(cr, x, FlameMouthY - 20 - rise, 2.2, 0, 2 * M_PI);
        SetColor(cr, Pal::FireYellow, 1.0 - rise / 92.0);
        cairo_fill(cr);
    }
}

// The boombox, shown 256 x 128 units: pulse 0 rests, 1 pushes the cones, 2 thumps with waves.
void PaintBoombox(cairo_t* cr, double w, double h, int pulse)
{
    (void)w;
    (void)h;
    double push = pulse * 4.0;
    double bodyInset = pulse == 2 ? -3 : 0;
    // handle
    cairo_new_path(cr);
    cairo_move_to(cr, 70, 34);
    cairo_line_to(cr, 76, 10);
    cairo_line_to(cr, 180, 10);
    cairo_line_to(cr, 186, 34);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    SetColor(cr, Pal::MetalLight);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // body
    RoundRect(cr, 18 + bodyInset, 32 + bodyInset, 220 - 2 * bodyInset, 88 - 2 * bodyInset, 14);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 32, 0, 120);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.42, 0.44, 0.50);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.18, 0.19, 0.23);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill_preserve(cr);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // speakers
    for (double cx : {64.0, 192.0}) {
        cairo_arc(cr, cx, 78, 34, 0, 2 * M_PI);
        FillInk(cr, Pal::MetalDark, 3);
        cairo_arc(cr, cx, 78, 24 + push, 0, 2 * M_PI);
        FillInk(cr, Rgb{0.16, 0.16, 0.19}, 3);
        cairo_arc(cr, cx, 78, 9 + push * 0.6, 0, 2 * M_PI);
        FillInk(cr, Pal::Accent, 2.5);
    }
    // cassette deck and dials
    RoundRect(cr, 104, 50, 48, 30, 4);
    FillInk(cr, Pal::Glass, 2.5);
    for (double cx : {118.0, 138.0}) {
        cairo_arc(cr, cx, 65, 5, 0, 2 * M_PI);
        FillInk(cr, Pal::White, 1.5);
    }
    for (int i = 0; i < 3; i++) {
        RoundRect(cr, 106 + i * 16, 88, 12, 8, 2);
        FillInk(cr, i == pulse ? Pal::Title : Pal::MetalLight, 1.5);
    }
    SetColor(cr, pulse > 0 ? Pal::FireRed : Rgb{0.35, 0.1, 0.1});
    cairo_arc(cr, 128, 108, 4, 0, 2 * M_PI);
    cairo_fill(cr);
    // sound waves on the strongest beat
    if (pulse == 2) {
        SetColor(cr, Pal::Ink);
        cairo_set_line_width(cr, 4);
        for (int side = -1; side <= 1; side += 2) {
            double cx = side < 0 ? 10 : 246;
            for (int k = 0; k < 2; k++) {
                double r = 10 + k * 8;
                double a0 = side < 0 ? M_PI - 0.7 : -0.7, a1 = side < 0 ? M_PI + 0.7 : 0.7;
                cairo_new_path(cr);
                cairo_arc(cr, cx - side * 12, 76, r, a0, a1);
                cairo_stroke(cr);
            }
        }
    } else if (pulse == 1) {
        SetColor(cr, Pal::Ink);
        cairo_set_line_width(cr, 3);
        cairo_new_path(cr);
        cairo_arc(cr, 4, 76, 10, M_PI - 0.6, M_PI + 0.6);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 252, 76, 10, -0.6, 0.6);
        cairo_stroke(cr);
    }
}

// The litter, 128 units square: cans, a bottle and a crisp bag lying in the grass.
void PaintLitter(cairo_t* cr, double w, double h)
{
    (void)w;
    (void)h;
    // crisp bag
    cairo_save(cr);
    cairo_translate(cr, 34, 92);
    cairo_rotate(cr, -0.3);
    RoundRect(cr, -22, -16, 44, 32, 5);
    FillInk(cr, Pal::Title, 3);
    DrawTextFit(cr, Face::SansBold, "CHIPS", 0, 0, 34, 10, Pal::FireRed, 1);
    cairo_restore(cr);
    // bottle lying down
    cairo_save(cr);
    cairo_translate(cr, 78, 108);
    cairo_rotate(cr, 0.15);
    cairo_new_path(cr);
    cairo_move_to(cr, -30, -9);
    cairo_line_to(cr, 6, -9);
    cairo_curve_to(cr, 14, -9, 16, -4, 26, -4);
    cairo_line_to(cr, 32, -4);
    cairo_line_to(cr, 32, 4);
    cairo_line_to(cr, 26, 4);
    cairo_curve_to(cr, 16, 4, 14, 9, 6, 9);
    cairo_line_to(cr, -30, 9);
    cairo_close_path(cr);
    FillInk(cr, Rgb{0.18, 0.45, 0.22}, 3);
    cairo_rectangle(cr, -22, -6, 18, 12);
    FillInk(cr, Pal::Paper, 1.5);
    cairo_restore(cr);
    // cans
    const double cans[][3] = {{86, 70, 0.0}, {104, 86, 1.3}, {22, 60, 0.5}};
    for (const auto& c : cans) {
        cairo_save(cr);
        cairo_translate(cr, c[0], c[1]);
        cairo_rotate(cr, c[2]);
        RoundRect(cr, -8, -13, 16, 26, 3);
        FillInk(cr, c[2] > 1 ? Pal::Accent : Pal::MetalLight, 2.5);
        cairo_rectangle(cr, -8, -4, 16, 8);
        SetColor(cr, c[2] > 1 ? Pal::White : Pal::BarrelBlue);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// The match, 32 units square: a stick with a burning head, pointing up to the right.
void PaintMatch(cairo_t* cr, double w, double h)
{
    (void)w;
    (void)h;
    cairo_move_to(cr, 6, 26);
    cairo_line_to(cr, 22, 10);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    SetColor(cr, Pal::Paper);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 17, 13);
    cairo_curve_to(cr, 16, 6, 22, 6, 26, 1);
    cairo_curve_to(cr, 30, 8, 29, 14, 23, 17);
    cairo_close_path(cr);
    FillInk(cr, Pal::FireOrange, 1.5);
    cairo_arc(cr, 22, 11, 3, 0, 2 * M_PI);
    FillInk(cr, Pal::FireRed, 1.2);
}

// The car, 128 units square, facing right, tilted about the point under its wheels.
void PaintCar(cairo_t* cr, double w, double h, double tiltDegrees)
{
    (void)w;
    (void)h;
    // The wheels touch the road 36 units below the picture's centre.
    cairo_translate(cr, 64, 100);
    cairo_rotate(cr, -tiltDegrees * M_PI / 180);
    // body: a boxy little saloon
    cairo_new_path(cr);
    cairo_move_to(cr, -54, -12);
    cairo_line_to(cr, -54, -30);
    cairo_line_to(cr, -30, -34);
    cairo_line_to(cr, -18, -54);
    cairo_line_to(cr, 18, -54);
    cairo_line_to(cr, 32, -34);
    cairo_line_to(cr, 54, -30);
    cairo_line_to(cr, 56, -12);
    cairo_close_path(cr);
    FillInk(cr, Pal::CarBody, 4);
    // windows
    cairo_new_path(cr);
    cairo_move_to(cr, -24, -35);
    cairo_line_to(cr, -15, -49);
    cairo_line_to(cr, -2, -49);
    cairo_line_to(cr, -2, -35);
    cairo_close_path(cr);
    cairo_move_to(cr, 3, -35);
    cairo_line_to(cr, 3, -49);
    cairo_line_to(cr, 15, -49);
    cairo_line_to(cr, 25, -35);
    cairo_close_path(cr);
    FillInk(cr, Pal::Glass, 2.5);
    // stripe, lights, bumper
    cairo_rectangle(cr, -52, -24, 106, 4);
    SetColor(cr, Pal::White);
    cairo_fill(cr);
    cairo_rectangle(cr, 49, -29, 6, 6);
    FillInk(cr, Pal::FireYellow, 1.5);
    cairo_rectangle(cr, -55, -29, 5, 6);
    FillInk(cr, Pal::FireRed, 1.5);
    cairo_move_to(cr, -56, -12);
    cairo_line_to(cr, 58, -12);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // roof rack with a crate of drinks for the party
    cairo_rectangle(cr, -14, -62, 28, 8);
    FillInk(cr, Pal::Wood, 2.5);
    // wheels: bottoms exactly on y = 0
    for (double cx : {-32.0, 34.0}) {
        cairo_arc(cr, cx, -12, 12, 0, 2 * M_PI);
        FillInk(cr, Pal::Tyre, 2);
        cairo_arc(cr, cx, -12, 5.5, 0, 2 * M_PI);
        FillInk(cr, Pal::MetalLight, 1.5);
    }
}

// The tumbleweed, shown 64 units square: a loose ball of twigs.
void PaintTumbleweed(cairo_t* cr, double w, double h)
{
    cairo_translate(cr, w / 2, h / 2);
    Lcg rng{64};
    SetColor(cr, Pal::WoodDark);
    for (int pass = 0; pass < 2; pass++) {
        SetColor(cr, pass == 0 ? Pal::Ink : Pal::Wood);
        cairo_set_line_width(cr, pass == 0 ? 2.6 : 1.3);
        Lcg local = rng;
        for (int i = 0; i < 26; i++) {
            double r = local.Range(10, 27);
            double a0 = local.Range(0, 2 * M_PI), span = local.Range(1.2, 3.2);
            double ox = local.Range(-5, 5), oy = local.Range(-5, 5);
            cairo_new_path(cr);
            cairo_arc(cr, ox, oy, r, a0, a0 + span);
            cairo_stroke(cr);
        }
    }
    cairo_arc(cr, 0, 0, 29, 0, 2 * M_PI);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}
