// Scenery painters: the skies, the party yard, the hills strip with its road, the sun, the moon,
// the star, the opening still, the zombie, the dialog picture and the icon.
#include "tools/artgen/PicturePainters.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

constexpr double Outline = 4.0;  // canvas units: the bold ink line of every big shape

// Scales a colour towards black (f < 1) or keeps it (f = 1).
Rgb Shade(Rgb c, double f)
{
    return Rgb{c.r * f, c.g * f, c.b * f};
}

// Mixes a and b: t = 0 gives a, 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t)
{
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A cartoon cloud: a union of circles with one outline around the whole.
void Cloud(cairo_t* cr, double cx, double cy, double s, Rgb fill, double lw)
{
    const double puffs[][3] = {{-40, 6, 22}, {-14, -10, 30}, {20, -6, 26}, {44, 8, 18}, {0, 10, 24}};
    cairo_new_path(cr);
    for (const auto& p : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + p[0] * s, cy + p[1] * s, p[2] * s, 0, 2 * M_PI);
    }
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke_preserve(cr);
    SetColor(cr, fill);
    cairo_fill(cr);
}

// A fir tree standing on (x, baseY): three tiers and a trunk, one outline around all.
void FirTree(cairo_t* cr, double x, double baseY, double height, double width, Rgb fill, double lw)
{
    cairo_new_path(cr);
    cairo_rectangle(cr, x - width * 0.07, baseY - height * 0.16, width * 0.14, height * 0.16);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke_preserve(cr);
    SetColor(cr, Pal::WoodDark);
    cairo_fill(cr);
    cairo_new_path(cr);
    for (int tier = 0; tier < 3; tier++) {
        double bottom = baseY - height * (0.12 + tier * 0.25);
        double top = baseY - height * (0.50 + tier * 0.25);
        double half = width * (0.5 - tier * 0.12);
        cairo_move_to(cr, x - half, bottom);
        cairo_line_to(cr, x, top);
        cairo_line_to(cr, x + half, bottom);
        cairo_close_path(cr);
    }
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke_preserve(cr);
    SetColor(cr, fill);
    cairo_fill(cr);
}

// Gentle far hills along the horizon of both skies, so day and night share one skyline.
void FarHills(cairo_t* cr, Rgb fill, double lw)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -10, 610);
    cairo_line_to(cr, -10, 300);
    cairo_curve_to(cr, 80, 240, 170, 250, 250, 285);
    cairo_curve_to(cr, 330, 315, 400, 230, 500, 240);
    cairo_curve_to(cr, 600, 250, 650, 300, 720, 270);
    cairo_curve_to(cr, 760, 255, 790, 250, 810, 255);
    cairo_line_to(cr, 810, 610);
    cairo_close_path(cr);
    FillInk(cr, fill, lw);
}

// Cloud positions shared by the day and the night sky.
constexpr double CloudSpots[][3] = {
    {110, 90, 1.0}, {330, 55, 0.8}, {560, 120, 1.1}, {735, 60, 0.75}, {450, 200, 0.6}, {230, 170, 0.55},
};

// Draws a five-pointed star path centred on (cx, cy).
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, double turn)
{
    cairo_new_path(cr);
    for (int i = 0; i < 10; i++) {
        double r = (i % 2 == 0) ? outer : inner;
        double a = -M_PI / 2 + i * M_PI / 5 + turn;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// The red cottage of the yard, windows centred on x = 608 and 748 where the bubbles hang.
void Cottage(cairo_t* cr, double lw)
{
    // Canvas y up: wall from 330 to 445, roof up to 532. Cairo y = 600 - canvas y.
    const double wallTop = 155, wallBottom = 272, left = 566, right = 792;
    // chimney
    cairo_rectangle(cr, 740, 60, 24, 50);
    FillInk(cr, Pal::CottageDark, lw);
    // wall
    cairo_rectangle(cr, left, wallTop, right - left, wallBottom - wallTop);
    FillInk(cr, Pal::CottageRed, lw);
    // board lines
    SetColor(cr, Pal::CottageDark);
    cairo_set_line_width(cr, 1.5);
    for (double x = left + 12; x < right - 4; x += 12) {
        cairo_move_to(cr, x, wallTop + 3);
        cairo_line_to(cr, x, wallBottom - 3);
    }
    cairo_stroke(cr);
    // white corner boards
    cairo_rectangle(cr, left, wallTop, 9, wallBottom - wallTop);
    cairo_rectangle(cr, right - 9, wallTop, 9, wallBottom - wallTop);
    FillInk(cr, Pal::White, lw * 0.6);
    // roof
    cairo_move_to(cr, left - 18, wallTop + 4);
    cairo_line_to(cr, left + 30, 70);
    cairo_line_to(cr, right - 30, 70);
    cairo_line_to(cr, right + 18, wallTop + 4);
    cairo_close_path(cr);
    FillInk(cr, Pal::Roof, lw);
    SetColor(cr, Shade(Pal::Roof, 0.6));
    cairo_set_line_width(cr, 1.5);
    for (double y = 85; y < wallTop; y += 14) {
        double t = (y - 70) / (wallTop + 4 - 70);
        cairo_move_to(cr, left + 30 - 48 * t + 3, y);
        cairo_line_to(cr, right - 30 + 48 * t - 3, y);
    }
    cairo_stroke(cr);
    // windows with warm light and white frames
    for (double cx : {608.0, 748.0}) {
        cairo_rectangle(cr, cx - 20, 180, 40, 46);
        FillInk(cr, Pal::White, lw);
        cairo_rectangle(cr, cx - 15, 185, 30, 36);
        SetColor(cr, Pal::Window);
        cairo_fill(cr);
        SetColor(cr, Pal::White);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, cx, 185);
        cairo_line_to(cr, cx, 221);
        cairo_move_to(cr, cx - 15, 203);
        cairo_line_to(cr, cx + 15, 203);
        cairo_stroke(cr);
    }
    // door and steps
    cairo_rectangle(cr, 660, 190, 36, 82);
    FillInk(cr, Pal::White, lw);
    cairo_rectangle(cr, 665, 195, 26, 77);
    FillInk(cr, Pal::Wood, lw * 0.5);
    cairo_arc(cr, 687, 235, 2.5, 0, 2 * M_PI);
    SetColor(cr, Pal::Ink);
    cairo_fill(cr);
    cairo_rectangle(cr, 650, 272, 56, 9);
    FillInk(cr, Pal::Metal, lw * 0.6);
    cairo_rectangle(cr, 644, 281, 68, 9);
    FillInk(cr, Pal::MetalLight, lw * 0.6);
}

// A cottage seen from afar, as the opening still, the dialog picture and the icon show it.
struct FarCottage {
    Rgb Wall;                         // the wall's colour
    double Left, Top, Width, Height;  // the wall, units, y down
    double Overhang;                  // how far the eaves reach past each side of the wall, units
    double EavesY, RidgeY;            // the roof's eaves and its ridge (over the wall's middle), units
    double WindowTop, WindowSide;     // the square windows, units
    double Line, WindowLine;          // outline widths: wall and roof, windows; units
};

// Paints the wall, the roof and one window at each left edge, each filled and outlined.
void PaintFarCottage(cairo_t* cr, const FarCottage& c, std::initializer_list<double> windowLefts)
{
    cairo_rectangle(cr, c.Left, c.Top, c.Width, c.Height);
    FillInk(cr, c.Wall, c.Line);
    cairo_move_to(cr, c.Left - c.Overhang, c.EavesY);
    cairo_line_to(cr, c.Left + c.Width / 2, c.RidgeY);
    cairo_line_to(cr, c.Left + c.Width + c.Overhang, c.EavesY);
    cairo_close_path(cr);
    FillInk(cr, Pal::Roof, c.Line);
    for (double left : windowLefts) {
        cairo_rectangle(cr, left, c.WindowTop, c.WindowSide, c.WindowSide);
        FillInk(cr, Pal::Window, c.WindowLine);
    }
}

}  // namespace

// The day sky: blue gradient, cartoon clouds, far hills on the horizon. Opaque.
void PaintDaySky(cairo_t* cr, double w, double h)
{
    SetVerticalGradient(cr, 0, Pal::SkyTop, 320, Pal::SkyLow);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    for (const auto& c : CloudSpots)
        Cloud(cr, c[0], c[1], c[2], Pal::Cloud, 2.5);
    FarHills(cr, Pal::FarHill, 3);
}

// The night sky: the same skyline and clouds, dark blue with scattered faint stars. Opaque.
void PaintNightSky(cairo_t* cr, double w, double h)
{
    SetVerticalGradient(cr, 0, Pal::NightTop, 320, Pal::NightLow);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    Lcg rng{20080815};
    for (int i = 0; i < 140; i++) {
        double x = rng.Range(0, w), y = rng.Range(0, 300), r = rng.Range(0.6, 1.8);
        SetColor(cr, Pal::Star, rng.Range(0.4, 1.0));
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    for (const auto& c : CloudSpots)
        Cloud(cr, c[0], c[1], c[2], Pal::NightCloud, 2.5);
    FarHills(cr, Shade(Pal::FarHill, 0.35), 3);
}

// The party yard: fir wood on the left, red cottage top right, a lawn; the sky is transparent.
void PaintYard(cairo_t* cr, double w, double h)
{
    (void)w;
    (void)h;
    // Far fir wood band behind everything on the left half.
    Lcg rng{4711};
    for (int i = 0; i < 14; i++) {
        double x = 10 + i * 34 + rng.Range(-8, 8);
        FirTree(cr, x, 290, rng.Range(120, 160) * (1.0 - i * 0.03), 60, Pal::Fir, 2.5);
    }
    Cottage(cr, Outline);
    // Lawn with a wavy top edge at canvas height about 320.
    cairo_new_path(cr);
    cairo_move_to(cr, -10, 282);
    cairo_curve_to(cr, 150, 268, 300, 292, 450, 280);
    cairo_curve_to(cr, 600, 268, 700, 290, 810, 282);
    cairo_line_to(cr, 810, 610);
    cairo_line_to(cr, -10, 610);
    cairo_close_path(cr);
    SetVerticalGradient(cr, 280, Pal::Grass, 600, Pal::GrassDark);
    cairo_fill_preserve(cr);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, Outline);
    cairo_stroke(cr);
    // Near fir trees on the left, standing in the lawn.
    FirTree(cr, 40, 330, 210, 110, Pal::FirLight, Outline / 2);
    FirTree(cr, 150, 315, 180, 95, Pal::Fir, Outline / 2);
    FirTree(cr, 255, 300, 140, 78, Pal::FirLight, Outline / 2);
    // A worn path from the cottage steps down the lawn.
    cairo_new_path(cr);
    cairo_move_to(cr, 650, 290);
    cairo_curve_to(cr, 640, 380, 700, 470, 640, 610);
    cairo_line_to(cr, 760, 610);
    cairo_curve_to(cr, 790, 470, 720, 380, 712, 290);
    cairo_close_path(cr);
    FillInk(cr, Mix(Pal::Wood, Pal::GrassLight, 0.45), 2.5);
    // Soft shadows where the barrel (500..628 x 300..428) and the boombox (500..756 x
    // 150..278) stand, so that both sit on the lawn rather than float over it.
    EllipsePath(cr, 565, 600 - 306, 44, 9);
    SetColor(cr, Pal::Ink, 0.28);
    cairo_fill(cr);
    EllipsePath(cr, 628, 600 - 160, 112, 12);
    SetColor(cr, Pal::Ink, 0.25);
    cairo_fill(cr);
    // Grass tufts and flowers scattered over the lawn.
    for (int i = 0; i < 90; i++) {
        double x = rng.Range(0, 800), y = rng.Range(300, 595);
        if ((x > 630 && x < 780) || (x > 500 && x < 760 && y > 420 && y < 460))
            continue;
        SetColor(cr, (i % 3 == 0) ? Pal::GrassLight : Pal::GrassDark);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, x - 5, y);
        cairo_line_to(cr, x - 2, y - 9);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 1, y - 12);
        cairo_move_to(cr, x + 5, y);
        cairo_line_to(cr, x + 4, y - 8);
        cairo_stroke(cr);
        if (i % 7 == 0) {
            cairo_arc(cr, x + 8, y - 10, 3.5, 0, 2 * M_PI);
            FillInk(cr, (i % 2) ? Pal::White : Pal::Title, 1.2);
        }
    }
}

// The road of the hills strip runs where the car really drives. The car's height is a heavily
// damped spring body chasing targets read word by word from the shipped path, so between path
// points it lags behind and, while the cursor straddles two points, even chases a point's x
// value as a height. Painting the road through the raw points would leave the car floating far
// above it on the descents, so the generator replays the car's motion the way the hill road
// scene does and lays the road under its wheels.
namespace {

constexpr uint32_t PathWords[32] = {
    76,   172, 149,  187, 213,  275, 266,  375, 306,  439, 364,  459, 512,        514,
    569,  524, 649,  503, 762,  471, 932,  462, 1084, 484, 1177, 504, 1279,       551,
    1349, 597, 0xFFFFFFFFu, 0xFFFFFFFFu,
};
constexpr double WheelDrop = 36;      // canvas units from the car's centre down to its tyres
constexpr double ReplayFps = 60;      // frames per second of the replay
constexpr double BeatSeconds = 60.0 / 137;

// Car centre heights (canvas units, y down from the top as the path counts) at every replayed
// frame, with the strip position under the car (Scroll) of that frame.
struct CarTrack {
    std::vector<double> scroll, height;
};

// One step of the car's heavily damped spring body inside its box (x -128..2528, y 0..600):
// damp, pull, move, then bounce axis by axis. Z stays 0, inside its box, and never bounces.
void DampedStep(double& px, double& py, double& vx, double& vy, double tx, double ty, double dt)
{
    double damping = std::pow(0.001, dt);
    vx = vx * damping + (tx - px) * 25 * dt;
    vy = vy * damping + (ty - py) * 25 * dt;
    px += vx * dt;
    py += vy * dt;
    if (px <= -128 || px >= 2528) {
        vx *= 0.9;
        vy *= 0.9;
        vx = -vx / 1.5;
        px = px < -128 ? -128 : (px > 2528 ? 2528 : px);
    }
    if (py <= 0 || py >= 600) {
        vx *= 0.9;
        vy *= 0.9;
        vy = -vy / 1.5;
        py = py < 0 ? 0 : (py > 600 ? 600 : py);
    }
}

// Replays beats 8 to 52 of the hill road: path stepping one word per frame, the car body's
// damped chase inside its box.
CarTrack ReplayCar()
{
    CarTrack track;
    int cursor = 0;
    double px = 0, py = 100, vx = 0, vy = 0;
    double tx = PathWords[0], ty = PathWords[1];
    const int frames = static_cast<int>(44 * BeatSeconds * ReplayFps);
    for (int f = 0; f <= frames; f++) {
        double beat = 8 + f / ReplayFps / BeatSeconds;
        double scroll = (beat - 8) / 48 * 2400;
        if (f == 0)
            px = scroll;
        if (scroll / 3 * 2 > PathWords[cursor]) {
            if (PathWords[cursor] < 0xFFFFFFFEu)
                cursor++;
            tx = PathWords[cursor];
            ty = PathWords[cursor + 1];
        }
        DampedStep(px, py, vx, vy, tx, ty, 1 / ReplayFps);
        track.scroll.push_back(scroll);
        track.height.push_back(py);
    }
    return track;
}

}  // namespace

// Height of the wheel-contact line at strip position x, from the replayed car.
double RoadSurfaceHeight(double stripX)
{
    static const CarTrack track = ReplayCar();
    // The car drops onto the road in its first beat; the road stays level under that drop.
    const double landed = 60;
    double x = std::fmax(stripX, landed);
    const std::vector<double>& sx = track.scroll;
    double centre;
    if (x >= sx.back()) {
        // From beat 52 the car sinks off the bottom; the road dives after it.
        centre = track.height.back() + (x - sx.back()) * 0.6;
    } else {
        size_t i = 0;
        while (sx[i + 1] < x)
            i++;
        double t = (x - sx[i]) / (sx[i + 1] - sx[i]);
        centre = track.height[i] + (track.height[i + 1] - track.height[i]) * t;
    }
    return 600 - centre - WheelDrop;
}

// The hills strip, 2400 x 600 units: back hills, the road hill with its road, poles and trees.
void PaintHillsStrip(cairo_t* cr, double w, double h)
{
    (void)h;
    Lcg rng{1600600};
    // Back range of hills so that no column is empty where the road dives off the bottom.
    cairo_new_path(cr);
    cairo_move_to(cr, -10, 610);
    for (double x = -10; x <= w + 10; x += 20) {
        double y = 330 + 40 * std::sin(x / 210.0) + 25 * std::sin(x / 97.0 + 1.3);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w + 10, 610);
    cairo_close_path(cr);
    FillInk(cr, Mix(Pal::GrassDark, Pal::FarHill, 0.45), Outline);
    for (int i = 0; i < 40; i++) {
        double x = rng.Range(0, w);
        double y = 330 + 40 * std::sin(x / 210.0) + 25 * std::sin(x / 97.0 + 1.3);
        FirTree(cr, x, y + 12, rng.Range(40, 70), 26, Mix(Pal::Fir, Pal::FarHill, 0.3), 1.5);
    }
    // The road hill: ground below the road line.
    const double band = 18;  // road thickness
    cairo_new_path(cr);
    cairo_move_to(cr, -10, 620);
    for (double x = -10; x <= w + 10; x += 4)
        cairo_line_to(cr, x, 600 - RoadSurfaceHeight(x));
    cairo_line_to(cr, w + 10, 700);
    cairo_line_to(cr, -10, 700);
    cairo_close_path(cr);
    SetVerticalGradient(cr, 150, Pal::Grass, 600, Pal::GrassDark);
    cairo_fill_preserve(cr);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, Outline);
    cairo_stroke(cr);
    // Telegraph poles behind the road, trees on the slope.
    for (double x = 60; x < w; x += 190) {
        double top = 600 - RoadSurfaceHeight(x) - 8;
        cairo_rectangle(cr, x - 3, top - 90, 6, 90);
        FillInk(cr, Pal::Wood, 2);
        cairo_rectangle(cr, x - 16, top - 84, 32, 5);
        FillInk(cr, Pal::WoodDark, 2);
    }
    // The asphalt band hanging below the contact line.
    cairo_new_path(cr);
    for (double x = -10; x <= w + 10; x += 4) {
        double y = 600 - RoadSurfaceHeight(x) + band / 2;
        if (x == -10)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, band + 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke_preserve(cr);
    SetColor(cr, Pal::Road);
    cairo_set_line_width(cr, band - 1);
    cairo_stroke_preserve(cr);
    SetColor(cr, Pal::RoadLine);
    cairo_set_line_width(cr, 2.5);
    const double dash[] = {18, 16};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Bushes and flowers on the road hill under the road.
    for (int i = 0; i < 70; i++) {
        double x = rng.Range(0, w);
        double top = 600 - RoadSurfaceHeight(x) + band + 14;
        double y = rng.Range(top, top + 200);
        if (y > 600)
            continue;
        if (i % 4 == 0) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 12, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 12, y + 3, 9, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x - 11, y + 4, 8, 0, 2 * M_PI);
            SetColor(cr, Pal::Ink);
            cairo_set_line_width(cr, 5);
            cairo_stroke_preserve(cr);
            SetColor(cr, Pal::FirLight);
            cairo_fill(cr);
        } else {
            SetColor(cr, Pal::GrassLight);
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, x - 4, y);
            cairo_line_to(cr, x - 1, y - 8);
            cairo_move_to(cr, x + 3, y);
            cairo_line_to(cr, x + 4, y - 9);
            cairo_stroke(cr);
        }
    }
}

// The sun, 256 units square: rays, a round face with sunglasses and a grin.
void PaintSun(cairo_t* cr, double w, double h)
{
    cairo_translate(cr, w / 2, h / 2);
    cairo_new_path(cr);
    for (int i = 0; i < 12; i++) {
        double a = i * M_PI / 6;
        cairo_move_to(cr, 80 * std::cos(a - 0.17), 80 * std::sin(a - 0.17));
        cairo_line_to(cr, 122 * std::cos(a), 122 * std::sin(a));
        cairo_line_to(cr, 80 * std::cos(a + 0.17), 80 * std::sin(a + 0.17));
        cairo_close_path(cr);
    }
    FillInk(cr, Pal::SunRay, 5);
    cairo_arc(cr, 0, 0, 84, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(-25, -25, 10, 0, 0, 84);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 1, Pal::Sun.r, Pal::Sun.g, Pal::Sun.b);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill_preserve(cr);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // sunglasses
    cairo_new_path(cr);
    RoundRect(cr, -56, -26, 48, 30, 12);
    RoundRect(cr, 8, -26, 48, 30, 12);
    FillInk(cr, Pal::Ink, 4);
    cairo_move_to(cr, -8, -18);
    cairo_line_to(cr, 8, -18);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    SetColor(cr, Pal::White, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, -46, -18);
    cairo_line_to(cr, -36, -18);
    cairo_move_to(cr, 18, -18);
    cairo_line_to(cr, 28, -18);
    cairo_stroke(cr);
    // grin
    cairo_new_path(cr);
    cairo_arc(cr, 0, 18, 38, 0.25, M_PI - 0.25);
    cairo_close_path(cr);
    FillInk(cr, Pal::CottageDark, 5);
    // cheeks
    SetColor(cr, Pal::Accent, 0.45);
    cairo_arc(cr, -58, 24, 12, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 58, 24, 12, 0, 2 * M_PI);
    cairo_fill(cr);
}

// The moon, 112 units square: a full moon with craters and a sleepy face.
void PaintMoon(cairo_t* cr, double w, double h)
{
    cairo_translate(cr, w / 2, h / 2);
    SetColor(cr, Pal::Moon, 0.25);
    cairo_arc(cr, 0, 0, 54, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, 46, 0, 2 * M_PI);
    FillInk(cr, Pal::Moon, 3.5);
    const double craters[][3] = {{-22, -20, 8}, {18, -26, 5}, {26, 14, 9}, {-28, 16, 5}, {4, 30, 6}};
    for (const auto& c : craters) {
        cairo_arc(cr, c[0], c[1], c[2], 0, 2 * M_PI);
        FillInk(cr, Pal::MoonShade, 1.8);
    }
    // closed eyes and a small smile
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 3);
    cairo_new_path(cr);
    cairo_arc(cr, -13, -2, 7, 0.2, M_PI - 0.2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 13, -2, 7, 0.2, M_PI - 0.2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 10, 10, 0.5, M_PI - 0.5);
    cairo_stroke(cr);
}

// The star, shown up to 56 units square: a fat five-pointed star with a glint.
void PaintStar(cairo_t* cr, double w, double h)
{
    StarPath(cr, w / 2, h / 2 + 2, w * 0.46, w * 0.21, 0);
    FillInk(cr, Pal::Star, w * 0.06);
    SetColor(cr, Pal::White, 0.9);
    cairo_arc(cr, w * 0.43, h * 0.42, w * 0.05, 0, 2 * M_PI);
    cairo_fill(cr);
}

// The opening and closing still, 800 x 480 units: dusk over the wood, birds, the title.
void PaintBirdsTitle(cairo_t* cr, double w, double h)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 0.16, 0.20, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.85, 0.45, 0.42);
    cairo_pattern_add_color_stop_rgb(p, 0.75, 1.0, 0.78, 0.45);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    // low sun
    cairo_arc(cr, 560, 330, 70, 0, 2 * M_PI);
    FillInk(cr, Pal::Sun, 4);
    // hills and wood
    cairo_new_path(cr);
    cairo_move_to(cr, -10, 490);
    cairo_line_to(cr, -10, 340);
    cairo_curve_to(cr, 150, 300, 300, 360, 420, 340);
    cairo_curve_to(cr, 560, 320, 680, 350, 810, 330);
    cairo_line_to(cr, 810, 490);
    cairo_close_path(cr);
    FillInk(cr, Mix(Pal::FarHill, Pal::NightLow, 0.4), 4);
    Lcg rng{1337};
    for (int i = 0; i < 22; i++) {
        double x = i * 38 + rng.Range(-10, 10);
        FirTree(cr, x, 420 + rng.Range(-6, 10), rng.Range(70, 110), 44, Shade(Pal::Fir, 0.8), 2);
    }
    // the little red cottage
    PaintFarCottage(cr,
                    {.Wall = Pal::CottageRed, .Left = 640, .Top = 365, .Width = 70, .Height = 42, .Overhang = 8,
                     .EavesY = 367, .RidgeY = 335, .WindowTop = 377, .WindowSide = 14, .Line = 3, .WindowLine = 2},
                    {652, 686});
    cairo_new_path(cr);
    cairo_move_to(cr, -10, 490);
    cairo_line_to(cr, -10, 425);
    cairo_curve_to(cr, 200, 405, 500, 440, 810, 415);
    cairo_line_to(cr, 810, 490);
    cairo_close_path(cr);
    FillInk(cr, Pal::GrassDark, 4);
    // birds: a flock of cartoon gulls, a V of them heading for the sun and a few stragglers
    auto Bird = [&](double x, double y, double s, double flap) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 18 * s, y - (4 + flap) * s);
        cairo_curve_to(cr, x - 12 * s, y - (13 + flap) * s, x - 5 * s, y - 9 * s, x, y);
        cairo_curve_to(cr, x + 5 * s, y - 9 * s, x + 12 * s, y - (13 + flap) * s, x + 18 * s,
                       y - (4 + flap) * s);
        SetColor(cr, Pal::Ink);
        cairo_set_line_width(cr, 4.5 * s);
        cairo_stroke(cr);
    };
    Bird(560, 222, 1.5, 0);
    for (int k = 1; k <= 3; k++)
        for (int arm = -1; arm <= 1; arm += 2)
            Bird(560 - 66 * k, 222 + arm * 30 * k, 1.5 - 0.12 * k, ((k + arm) % 2) * 4.0);
    for (int i = 0; i < 4; i++)
        Bird(70 + i * 75 + rng.Range(-15, 15), 250 + rng.Range(-25, 45), rng.Range(0.8, 1.1),
             rng.Range(-3, 4));
    // lettering
    DrawTextFit(cr, Face::SansBold, "KELVO", 400, 52, 300, 52, Pal::Paper, 3);
    DrawTextFit(cr, Face::SansBold, "PRESENTS", 400, 94, 200, 18, Pal::Paper, 1.5);
    DrawTextFit(cr, Face::FreeSansBold, "VARNOTESKIL 2008", 400, 140, 720, 78, Pal::Title, 5);
}

// The zombie flash, 800 x 600 units: a green rotting face filling the screen. Opaque.
void PaintZombie(cairo_t* cr, double w, double h)
{
    cairo_pattern_t* bg = cairo_pattern_create_radial(400, 300, 50, 400, 300, 520);
    cairo_pattern_add_color_stop_rgb(bg, 0, 0.35, 0.02, 0.04);
    cairo_pattern_add_color_stop_rgb(bg, 1, 0.0, 0.0, 0.0);
    cairo_set_source(cr, bg);
    cairo_pattern_destroy(bg);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    // head
    const double head[] = {400, 20,  560, 60,  640, 200, 620, 380, 560, 520, 470, 590,
                           330, 590, 240, 520, 180, 380, 160, 200, 240, 60};
    SmoothClosedPath(cr, head, 11);
    cairo_pattern_t* skin = cairo_pattern_create_radial(360, 220, 40, 400, 300, 330);
    cairo_pattern_add_color_stop_rgb(skin, 0, 0.70, 0.82, 0.52);
    cairo_pattern_add_color_stop_rgb(skin, 1, Pal::ZombieDark.r, Pal::ZombieDark.g, Pal::ZombieDark.b);
    cairo_set_source(cr, skin);
    cairo_pattern_destroy(skin);
    cairo_fill_preserve(cr);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // hair tufts
    cairo_new_path(cr);
    for (int i = 0; i < 9; i++) {
        double x = 250 + i * 36;
        cairo_move_to(cr, x, 70 + (i % 2) * 10);
        cairo_line_to(cr, x + 10 - (i % 3) * 12, 10 + (i % 4) * 8);
    }
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    // sunken eye sockets with glowing eyes
    for (double side : {-1.0, 1.0}) {
        double cx = 400 + side * 105;
        EllipsePath(cr, cx, 235, 78, 60);
        FillInk(cr, Shade(Pal::ZombieDark, 0.45), 6);
        EllipsePath(cr, cx + side * 4, 240, 46, 38);
        FillInk(cr, Rgb{1.0, 0.95, 0.65}, 5);
        cairo_arc(cr, cx + side * 4, 244, 16, 0, 2 * M_PI);
        FillInk(cr, Rgb{0.9, 0.1, 0.05}, 3);
        cairo_arc(cr, cx + side * 4, 244, 6, 0, 2 * M_PI);
        SetColor(cr, Pal::Ink);
        cairo_fill(cr);
        // angry brow
        cairo_move_to(cr, cx - 80 * side, 160);
        cairo_line_to(cr, cx + 60 * side, 195);
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
    }
    // nose holes
    EllipsePath(cr, 385, 335, 10, 16);
    EllipsePath(cr, 415, 335, 10, 16);
    SetColor(cr, Pal::Ink);
    cairo_fill(cr);
    // gaping mouth with ragged teeth
    EllipsePath(cr, 400, 450, 150, 85);
    FillInk(cr, Rgb{0.20, 0.02, 0.03}, 8);
    cairo_new_path(cr);
    for (int i = 0; i < 9; i++) {
        double x = 278 + i * 28;
        double top = 450 - 85 * std::sqrt(std::fmax(0.0, 1 - std::pow((x + 14 - 400) / 150, 2)));
        cairo_move_to(cr, x, top + 2);
        cairo_line_to(cr, x + 14, top + 30 + (i % 3) * 10);
        cairo_line_to(cr, x + 26, top + 2);
        cairo_close_path(cr);
    }
    FillInk(cr, Rgb{0.93, 0.90, 0.70}, 3);
    cairo_new_path(cr);
    for (int i = 0; i < 7; i++) {
        double x = 306 + i * 28;
        double bottom = 450 + 85 * std::sqrt(std::fmax(0.0, 1 - std::pow((x + 14 - 400) / 150, 2)));
        cairo_move_to(cr, x, bottom - 2);
        cairo_line_to(cr, x + 14, bottom - 26 - (i % 2) * 10);
        cairo_line_to(cr, x + 26, bottom - 2);
        cairo_close_path(cr);
    }
    FillInk(cr, Rgb{0.88, 0.84, 0.62}, 3);
    // stitched scar and blood drips
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 520, 100);
    cairo_curve_to(cr, 560, 140, 570, 200, 600, 250);
    cairo_stroke(cr);
    for (int i = 0; i < 6; i++) {
        double t = i / 5.0;
        double x = 520 + 80 * t, y = 100 + 150 * t;
        cairo_move_to(cr, x - 12, y + 8);
        cairo_line_to(cr, x + 12, y - 8);
    }
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 4; i++) {
        double x = 330 + i * 45;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 7, 520);
        cairo_line_to(cr, x - 5, 560 + i * 8);
        cairo_arc(cr, x, 560 + i * 8, 5, M_PI, 0);
        cairo_line_to(cr, x + 7, 520);
        cairo_close_path(cr);
        FillInk(cr, Pal::Blood, 2.5);
    }
}

// The setup dialog's picture, 625 x 500 pixels: the title over a night yard, with a calm white
// panel where the controls sit (x 100 to 400, y 185 to 335). Opaque.
void PaintDialog(cairo_t* cr, double w, double h)
{
    SetVerticalGradient(cr, 0, Pal::NightTop, h, Pal::NightLow);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    Lcg rng{625500};
    for (int i = 0; i < 90; i++) {
        SetColor(cr, Pal::Star, rng.Range(0.4, 1.0));
        cairo_arc(cr, rng.Range(0, w), rng.Range(0, 330), rng.Range(0.6, 1.6), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_arc(cr, 555, 70, 34, 0, 2 * M_PI);
    FillInk(cr, Pal::Moon, 3);
    // ground, trees, cottage and the burning barrel on the right of the panel
    cairo_new_path(cr);
    cairo_move_to(cr, -5, 505);
    cairo_line_to(cr, -5, 400);
    cairo_curve_to(cr, 200, 380, 400, 410, 630, 385);
    cairo_line_to(cr, 630, 505);
    cairo_close_path(cr);
    FillInk(cr, Shade(Pal::Grass, 0.55), 3);
    for (int i = 0; i < 5; i++)
        FirTree(cr, 20 + i * 22, 410, 120 - i * 10, 50, Shade(Pal::Fir, 0.7), 1.8);
    PaintFarCottage(cr,
                    {.Wall = Shade(Pal::CottageRed, 0.8), .Left = 470, .Top = 300, .Width = 120, .Height = 95,
                     .Overhang = 12, .EavesY = 302, .RidgeY = 240, .WindowTop = 320, .WindowSide = 26, .Line = 3,
                     .WindowLine = 2},
                    {490, 544});
    // the yard's own burning barrel, at three quarters of its size on the canvas
    cairo_save(cr);
    cairo_translate(cr, 392, 338);
    cairo_scale(cr, 0.75, 0.75);
    PaintBarrel(cr, 128, 128);
    cairo_translate(cr, -3, -80);  // the flame picture's mouth onto the barrel's mouth
    PaintFlames(cr, 128, 128, 1);
    cairo_restore(cr);
    // title
    DrawTextFit(cr, Face::SansBold, "KELVO PRESENTS", 312, 30, 260, 22, Pal::Paper, 1.5);
    DrawTextFit(cr, Face::FreeSansBold, "INVITATION TO", 312, 70, 300, 34, Pal::Paper, 2.5);
    DrawTextFit(cr, Face::FreeSansBold, "VARNOTESKIL 2008", 312, 128, 580, 64, Pal::Title, 4);
    // the calm panel under the controls
    RoundRect(cr, 96, 180, 308, 160, 14);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    SetColor(cr, Pal::White);
    cairo_fill(cr);
}

// The window icon: a red cottage with a burning barrel, drawn in a 48-unit square.
void PaintIcon(cairo_t* cr, double w, double h)
{
    cairo_scale(cr, w / 48, h / 48);
    RoundRect(cr, 1, 1, 46, 46, 9);
    SetVerticalGradient(cr, 0, Pal::NightTop, 48, Pal::NightLow);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 36, 48, 12);
    SetColor(cr, Pal::Grass);
    cairo_fill(cr);
    PaintFarCottage(cr,
                    {.Wall = Pal::CottageRed, .Left = 8, .Top = 20, .Width = 26, .Height = 18, .Overhang = 3,
                     .EavesY = 21, .RidgeY = 8, .WindowTop = 25, .WindowSide = 8, .Line = 2, .WindowLine = 1.5},
                    {15});
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 38);
    cairo_curve_to(cr, 32, 30, 38, 28, 38, 20);
    cairo_curve_to(cr, 42, 27, 46, 30, 44, 38);
    cairo_close_path(cr);
    FillInk(cr, Pal::FireOrange, 1.5);
    RoundRect(cr, 33, 36, 12, 10, 2);
    FillInk(cr, Pal::BarrelBlue, 1.5);
    RoundRect(cr, 1, 1, 46, 46, 9);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}
