// The painting kit: surfaces in picture units, outlined shapes and text, PNG and JPEG output.
#include "tools/artgen/Paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>
#include <turbojpeg.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Font files by absolute path, so that the lettering never depends on fontconfig's setup.
const char* const FontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
    "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
    "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
};
constexpr int FaceCount = sizeof(FontFiles) / sizeof(FontFiles[0]);

// The FreeType library and the Cairo faces live for the whole run of the generator: Cairo keeps
// referring to the FT_Face for as long as any surface uses the font, and loading each file once
// keeps the run short.
FT_Library FontLibrary = nullptr;
cairo_font_face_t* FontFaces[FaceCount] = {};

// Loads (once) and returns the Cairo face for a font; null if the file is missing.
cairo_font_face_t* LoadFace(Face face)
{
    int i = static_cast<int>(face);
    if (FontFaces[i])
        return FontFaces[i];
    if (!FontLibrary && FT_Init_FreeType(&FontLibrary) != 0) {
        std::fprintf(stderr, "artgen: FreeType does not start\n");
        return nullptr;
    }
    FT_Face ft = nullptr;
    if (FT_New_Face(FontLibrary, FontFiles[i], 0, &ft) != 0) {
        std::fprintf(stderr, "artgen: cannot load font %s\n", FontFiles[i]);
        return nullptr;
    }
    FontFaces[i] = cairo_ft_font_face_create_for_ft_face(ft, 0);
    return FontFaces[i];
}

// Writes straight RGBA rows through libpng into an open stream or memory sink.
struct PngSink {
    FILE* file = nullptr;
    std::vector<uint8_t>* memory = nullptr;
};

void PngWriteData(png_structp png, png_bytep data, png_size_t length)
{
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (sink->memory) {
        sink->memory->insert(sink->memory->end(), data, data + length);
    } else if (std::fwrite(data, 1, length, sink->file) != length) {
        png_error(png, "write failed");
    }
}

void PngFlush(png_structp) {}

// Encodes pic into sink; false when libpng reports an error.
bool EncodePngTo(PngSink& sink, const Picture& pic, int colorType)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const int channels = colorType == PNG_COLOR_TYPE_RGBA ? 4 : 3;
    std::vector<uint8_t> row(static_cast<size_t>(pic.width) * channels);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &sink, PngWriteData, PngFlush);
    // Fixed settings so that two runs give the same bytes on any machine with this libpng/zlib.
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
    png_set_compression_strategy(png, 0);
    // No row filter: flat colours scaled up are long repeats, which deflate compresses best as
    // they are (smaller files than with adaptive filtering), and a picture without filtered
    // rows decodes in about half the time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, pic.width, pic.height, 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < pic.height; y++) {
        const uint8_t* src = &pic.rgba[static_cast<size_t>(y) * pic.width * 4];
        for (int x = 0; x < pic.width; x++)
            for (int c = 0; c < channels; c++)
                row[static_cast<size_t>(x) * channels + c] = src[x * 4 + c];
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

// Runs painter on a transparent surface and converts Cairo's premultiplied BGRA to straight RGBA.
Picture PaintPicture(int pxW, int pxH, double unitsW, double unitsH, const Painter& painter)
{
    Picture pic;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pxW, pxH);
    cairo_t* cr = cairo_create(surface);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_scale(cr, pxW / unitsW, pxH / unitsH);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    painter(cr, unitsW, unitsH);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    pic.width = pxW;
    pic.height = pxH;
    pic.rgba.resize(static_cast<size_t>(pxW) * pxH * 4);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < pxH; y++) {
        const uint32_t* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* dst = &pic.rgba[static_cast<size_t>(y) * pxW * 4];
        for (int x = 0; x < pxW; x++) {
            uint32_t p = src[x];
            uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            // Fully transparent texels keep black: nothing of them shows when blended.
            dst[x * 4 + 0] = static_cast<uint8_t>(r > 255 ? 255 : r);
            dst[x * 4 + 1] = static_cast<uint8_t>(g > 255 ? 255 : g);
            dst[x * 4 + 2] = static_cast<uint8_t>(b > 255 ? 255 : b);
            dst[x * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return pic;
}

// Writes pic as a PNG file of the given colour type.
bool WritePng(const std::string& path, const Picture& pic, int colorType)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    PngSink sink;
    sink.file = f;
    bool ok = EncodePngTo(sink, pic, colorType);
    ok = (std::fclose(f) == 0) && ok;
    if (!ok)
        std::fprintf(stderr, "artgen: writing %s failed\n", path.c_str());
    return ok;
}

// Encodes pic as PNG bytes in memory.
std::vector<uint8_t> EncodePng(const Picture& pic, int colorType)
{
    std::vector<uint8_t> bytes;
    PngSink sink;
    sink.memory = &bytes;
    if (!EncodePngTo(sink, pic, colorType))
        bytes.clear();
    return bytes;
}

// Writes pic (alpha ignored) as a baseline JPEG with full-resolution chroma.
bool WriteJpeg(const std::string& path, const Picture& pic, int quality)
{
    tjhandle tj = tjInitCompress();
    if (!tj)
        return false;
    unsigned char* out = nullptr;
    unsigned long size = 0;
    int rc = tjCompress2(tj, pic.rgba.data(), pic.width, pic.width * 4, pic.height, TJPF_RGBA, &out,
                         &size, TJSAMP_444, quality, TJFLAG_ACCURATEDCT);
    bool ok = rc == 0;
    if (ok) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ok = f && std::fwrite(out, 1, size, f) == size;
        if (f)
            ok = (std::fclose(f) == 0) && ok;
    }
    if (!ok)
        std::fprintf(stderr, "artgen: writing %s failed\n", path.c_str());
    tjFree(out);
    tjDestroy(tj);
    return ok;
}

// Sets the source colour.
void SetColor(cairo_t* cr, Rgb c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Fills the current path and outlines it in ink.
void FillInk(cairo_t* cr, Rgb c, double lw)
{
    SetColor(cr, c);
    cairo_fill_preserve(cr);
    SetColor(cr, Pal::Ink);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// A vertical gradient source.
void SetVerticalGradient(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Rounded rectangle path.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Ellipse path.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Closed Catmull-Rom curve through count points (xy holds x, y pairs).
void SmoothClosedPath(cairo_t* cr, const double* xy, int count)
{
    auto px = [&](int i) { return xy[((i % count + count) % count) * 2]; };
    auto py = [&](int i) { return xy[((i % count + count) % count) * 2 + 1]; };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, px(0), py(0));
    for (int i = 0; i < count; i++) {
        double c1x = px(i) + (px(i + 1) - px(i - 1)) / 6, c1y = py(i) + (py(i + 1) - py(i - 1)) / 6;
        double c2x = px(i + 1) - (px(i + 2) - px(i)) / 6, c2y = py(i + 1) - (py(i + 2) - py(i)) / 6;
        cairo_curve_to(cr, c1x, c1y, c2x, c2y, px(i + 1), py(i + 1));
    }
    cairo_close_path(cr);
}

// Selects a font face at a size in units.
void UseFont(cairo_t* cr, Face face, double size)
{
    cairo_font_face_t* f = LoadFace(face);
    if (f)
        cairo_set_font_face(cr, f);
    cairo_set_font_size(cr, size);
}

namespace {

// Splits text at '\n'.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// Strokes the current path with the ink outline, then fills it with fill.
void OutlineAndFill(cairo_t* cr, Rgb fill, double outline)
{
    if (outline > 0) {
        SetColor(cr, Pal::Ink);
        cairo_set_line_width(cr, outline * 2);
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, fill);
    cairo_fill(cr);
}

}  // namespace

// Lays out lines centred on (cx, cy), fitted into maxW x maxH.
double DrawTextFit(cairo_t* cr, Face face, const std::string& text, double cx, double cy,
                   double maxW, double maxH, Rgb fill, double outline, double lineGap)
{
    std::vector<std::string> lines = SplitLines(text);
    const double probe = 100;
    UseFont(cr, face, probe);
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "H", &cap);
    double capH = -cap.y_bearing;
    double widest = 0;
    for (const std::string& line : lines) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, line.c_str(), &e);
        if (e.width > widest)
            widest = e.width;
    }
    double blockH = (lines.size() - 1) * probe * lineGap + capH;
    double scale = std::fmin((maxW - 2 * outline) / widest, (maxH - 2 * outline) / blockH);
    double size = probe * scale;
    UseFont(cr, face, size);
    double lineH = size * lineGap;
    double top = cy - blockH * scale / 2 + capH * scale;
    for (size_t i = 0; i < lines.size(); i++) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, lines[i].c_str(), &e);
        double x = cx - e.width / 2 - e.x_bearing;
        cairo_new_path(cr);
        cairo_move_to(cr, x, top + i * lineH);
        cairo_text_path(cr, lines[i].c_str());
        OutlineAndFill(cr, fill, outline);
    }
    return size;
}

// One outlined line of text from a left baseline point.
void DrawTextAt(cairo_t* cr, Face face, double size, const std::string& text, double x, double y,
                Rgb fill, double outline)
{
    UseFont(cr, face, size);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    OutlineAndFill(cr, fill, outline);
}

// Next value of a fixed-seed linear congruential generator, in [0, 1).
double Lcg::Next()
{
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
}

// A value in [a, b).
double Lcg::Range(double a, double b)
{
    return a + (b - a) * Next();
}
