#pragma once
// The painting kit shared by every picture painter: the palette, Cairo surfaces laid out in the
// units a picture is shown in, outlined shapes and text, and the PNG/JPEG writers.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One palette for the whole presentation, so that every picture looks like part of one set.
struct Rgb {
    double r, g, b;  // 0..1
};

namespace Pal {
constexpr Rgb Ink{0.11, 0.09, 0.16};        // every outline
constexpr Rgb White{1.0, 1.0, 1.0};
constexpr Rgb Paper{0.99, 0.97, 0.90};      // bubbles, text fills
constexpr Rgb SkyTop{0.20, 0.50, 0.86};
constexpr Rgb SkyLow{0.66, 0.86, 0.97};
constexpr Rgb NightTop{0.03, 0.04, 0.15};
constexpr Rgb NightLow{0.13, 0.17, 0.40};
constexpr Rgb Cloud{0.98, 0.98, 1.0};
constexpr Rgb NightCloud{0.22, 0.25, 0.45};
constexpr Rgb Grass{0.33, 0.64, 0.22};
constexpr Rgb GrassDark{0.21, 0.47, 0.16};
constexpr Rgb GrassLight{0.52, 0.78, 0.30};
constexpr Rgb Fir{0.10, 0.36, 0.22};
constexpr Rgb FirLight{0.16, 0.48, 0.28};
constexpr Rgb FarHill{0.45, 0.62, 0.60};
constexpr Rgb CottageRed{0.72, 0.13, 0.12};
constexpr Rgb CottageDark{0.52, 0.08, 0.09};
constexpr Rgb Roof{0.25, 0.22, 0.26};
constexpr Rgb Window{0.98, 0.86, 0.40};
constexpr Rgb Wood{0.55, 0.35, 0.17};
constexpr Rgb WoodDark{0.38, 0.23, 0.11};
constexpr Rgb Metal{0.45, 0.50, 0.56};
constexpr Rgb MetalDark{0.28, 0.31, 0.36};
constexpr Rgb MetalLight{0.70, 0.74, 0.78};
constexpr Rgb Rust{0.66, 0.33, 0.16};
constexpr Rgb BarrelBlue{0.16, 0.38, 0.62};
constexpr Rgb Road{0.32, 0.31, 0.33};
constexpr Rgb RoadLine{0.98, 0.92, 0.55};
constexpr Rgb Sun{1.0, 0.83, 0.20};
constexpr Rgb SunRay{1.0, 0.62, 0.10};
constexpr Rgb Moon{0.96, 0.94, 0.80};
constexpr Rgb MoonShade{0.80, 0.78, 0.62};
constexpr Rgb Star{1.0, 0.95, 0.55};
constexpr Rgb FireRed{0.93, 0.22, 0.07};
constexpr Rgb FireOrange{1.0, 0.56, 0.10};
constexpr Rgb FireYellow{1.0, 0.90, 0.40};
constexpr Rgb Smoke{0.62, 0.63, 0.66};
constexpr Rgb CarBody{0.95, 0.60, 0.10};
constexpr Rgb Glass{0.62, 0.84, 0.95};
constexpr Rgb Tyre{0.14, 0.13, 0.15};
constexpr Rgb Zombie{0.55, 0.70, 0.40};
constexpr Rgb ZombieDark{0.30, 0.42, 0.22};
constexpr Rgb Blood{0.55, 0.05, 0.07};
constexpr Rgb Title{1.0, 0.78, 0.18};
constexpr Rgb Accent{0.93, 0.30, 0.42};
}  // namespace Pal

// The fonts we letter with, loaded from their Debian file paths.
enum class Face { Sans, SansBold, SansCondBold, Hand, HandBold, SerifBold, FreeSansBold };

// A finished picture: straight (not premultiplied) RGBA rows, top row first.
struct Picture {
    int width = 0, height = 0;     // pixels
    std::vector<uint8_t> rgba;     // width * height * 4
};

// Paints one picture in its own units. cr is scaled so that (0,0)-(unitsW,unitsH) covers the
// whole picture, y pointing down.
using Painter = std::function<void(cairo_t* cr, double unitsW, double unitsH)>;

// Runs painter on a transparent pxW x pxH surface mapped to unitsW x unitsH units.
Picture PaintPicture(int pxW, int pxH, double unitsW, double unitsH, const Painter& painter);

// Writes a non-interlaced 8-bit PNG of colour type 6 (RGBA) or 2 (RGB), no time stamp.
bool WritePng(const std::string& path, const Picture& pic, int colorType);

// Writes a baseline three-component JPEG.
bool WriteJpeg(const std::string& path, const Picture& pic, int quality);

// Encodes a picture as an in-memory PNG (used inside the icon file).
std::vector<uint8_t> EncodePng(const Picture& pic, int colorType);

// Sets the source colour.
void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Fills the current path with c and strokes it with the ink outline of width lw units.
void FillInk(cairo_t* cr, Rgb c, double lw);

// A vertical linear gradient from top colour to bottom colour between y0 and y1.
void SetVerticalGradient(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom);

// Rounded rectangle path.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Ellipse path centred on (cx, cy).
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

// Closed smooth path through the points (Catmull-Rom turned into Bezier segments).
void SmoothClosedPath(cairo_t* cr, const double* xy, int count);

// Selects a font face at a size in units.
void UseFont(cairo_t* cr, Face face, double size);

// Text laid out on several lines ('\n') centred on (cx, cy), scaled down uniformly until it fits
// maxW x maxH, filled with fill and outlined with ink of width outline (0: none). Returns the
// font size used.
double DrawTextFit(cairo_t* cr, Face face, const std::string& text, double cx, double cy,
                   double maxW, double maxH, Rgb fill, double outline, double lineGap = 1.08);

// One line of text with its left baseline at (x, y), filled and outlined.
void DrawTextAt(cairo_t* cr, Face face, double size, const std::string& text, double x, double y,
                Rgb fill, double outline);

// A small deterministic generator so that scattered details repeat exactly from run to run.
struct Lcg {
    uint32_t state;
    double Next();                  // [0, 1)
    double Range(double a, double b);
};
