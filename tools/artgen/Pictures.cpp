// The picture catalogue: every picture file under gfx/ with its pixel size, colour type and the
// units it is shown in, plus the dialog picture, the icon, the path file and the contact sheet.
#include "tools/artgen/Pictures.h"

#include "tools/artgen/PicturePainters.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// How a picture file is stored.
enum class Store { Rgba, Rgb, Jpeg };

// One picture of the catalogue.
struct PictureSpec {
    const char* resource;  // data block name
    const char* file;      // path under gfx/
    int pxW, pxH;          // pixels in the file
    Store store;
    double unitsW, unitsH; // canvas units in which it is shown (and painted)
    Painter paint;
};

// Tilt of the three car pictures, degrees, positive nose up: GFX_BIL drives the steep
// descents, GFX_BIL2 the level stretches, GFX_BIL3 the climbs out of the valleys.
constexpr double CarNoseDown = -16;
constexpr double CarLevel = 0;
constexpr double CarNoseUp = 8;

// The painters of the picture series, one per frame, pattern, tilt, side, remark or word.
Painter Smoke(int frame) { return [frame](cairo_t* cr, double w, double h) { PaintSmoke(cr, w, h, frame); }; }
Painter Flames(int frame) { return [frame](cairo_t* cr, double w, double h) { PaintFlames(cr, w, h, frame); }; }
Painter Boombox(int pattern) { return [pattern](cairo_t* cr, double w, double h) { PaintBoombox(cr, w, h, pattern); }; }
Painter Car(double tilt) { return [tilt](cairo_t* cr, double w, double h) { PaintCar(cr, w, h, tilt); }; }
Painter Bubble(bool right) { return [right](cairo_t* cr, double w, double h) { PaintBubble(cr, w, h, right); }; }
Painter Remark(const char* text)
{
    return [remark = std::string(text)](cairo_t* cr, double w, double h) { PaintRemark(cr, w, h, remark); };
}
Painter Credit(const char* word)
{
    return [credit = std::string(word)](cairo_t* cr, double w, double h) { PaintCredit(cr, w, h, credit); };
}

// The whole catalogue in loading order, each picture once, from gfx/AssetList.h.
std::vector<PictureSpec> Catalogue()
{
#define ARTGEN_STORE_PNG_RGBA Store::Rgba
#define ARTGEN_STORE_PNG_RGB Store::Rgb
#define ARTGEN_STORE_JPEG Store::Jpeg
#define ART(UNITS_W, UNITS_H, PAINTER) UNITS_W, UNITS_H, PAINTER
#define ASSET_PICTURE(NAME, FILE, STORED, PX_W, PX_H, HELD, ART_) \
    {#NAME, FILE, PX_W, PX_H, ARTGEN_STORE_##STORED, ART_},
#define ASSET_AGAIN(NAME, FILE, STORED, HELD)
#define ASSET_DATA(NAME, FILE)
#define ASSET_EXTRA(NAME, FILE)
    return {
#include "gfx/AssetList.h"
    };
#undef ASSET_PICTURE
#undef ASSET_AGAIN
#undef ASSET_DATA
#undef ASSET_EXTRA
#undef ART
#undef ARTGEN_STORE_JPEG
#undef ARTGEN_STORE_PNG_RGB
#undef ARTGEN_STORE_PNG_RGBA
}

// Creates a folder if it is missing.
bool MakeDir(const std::string& path)
{
    if (mkdir(path.c_str(), 0755) == 0 || errno == EEXIST)
        return true;
    std::fprintf(stderr, "artgen: cannot create folder %s\n", path.c_str());
    return false;
}

// Creates every missing folder above a file.
bool MakeParents(const std::string& file)
{
    for (size_t i = 1; i < file.size(); i++)
        if (file[i] == '/' && !MakeDir(file.substr(0, i)))
            return false;
    return true;
}

// Writes bytes to a file.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f)
        ok = (std::fclose(f) == 0) && ok;
    if (!ok)
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
    return ok;
}

// Appends a little-endian 32-bit value.
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Appends a little-endian 16-bit value.
void PutU16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// The car's road as a point path: header, the 15 points, the end mark; 160 bytes.
std::vector<uint8_t> RoadPathBytes()
{
    static const uint32_t points[15][2] = {
        {76, 172},   {149, 187},  {213, 275},  {266, 375},  {306, 439},
        {364, 459},  {512, 514},  {569, 524},  {649, 503},  {762, 471},
        {932, 462},  {1084, 484}, {1177, 504}, {1279, 551}, {1349, 597},
    };
    std::vector<uint8_t> out;
    PutU32(out, 32);    // offset of the first coordinate
    PutU32(out, 1600);  // x extent
    PutU32(out, 600);   // y extent
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    double two = 2.0;
    uint64_t bits;
    std::memcpy(&bits, &two, 8);
    PutU32(out, static_cast<uint32_t>(bits));
    PutU32(out, static_cast<uint32_t>(bits >> 32));
    for (const auto& p : points) {
        PutU32(out, p[0]);
        PutU32(out, p[1]);
    }
    PutU32(out, 0xFFFFFFFFu);
    PutU32(out, 0xFFFFFFFFu);
    return out;
}

// An icon file holding PNG images of 16, 32 and 48 pixels.
std::vector<uint8_t> IconBytes()
{
    const int sizes[] = {16, 32, 48};
    std::vector<std::vector<uint8_t>> images;
    for (int s : sizes)
        images.push_back(EncodePng(PaintPicture(s, s, s, s, PaintIcon), PNG_COLOR_TYPE_RGBA));
    std::vector<uint8_t> out;
    PutU16(out, 0);  // reserved
    PutU16(out, 1);  // icon
    PutU16(out, 3);  // image count
    uint32_t offset = 6 + 16 * 3;
    for (int i = 0; i < 3; i++) {
        out.push_back(static_cast<uint8_t>(sizes[i]));
        out.push_back(static_cast<uint8_t>(sizes[i]));
        out.push_back(0);  // no palette
        out.push_back(0);
        PutU16(out, 1);    // planes
        PutU16(out, 32);   // bits per pixel
        PutU32(out, static_cast<uint32_t>(images[i].size()));
        PutU32(out, offset);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const auto& img : images)
        out.insert(out.end(), img.begin(), img.end());
    return out;
}

// Turns a straight-RGBA picture into a premultiplied Cairo surface for the contact sheet.
cairo_surface_t* SurfaceOf(const Picture& pic)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.width, pic.height);
    cairo_surface_flush(s);
    uint8_t* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < pic.height; y++) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < pic.width; x++) {
            const uint8_t* p = &pic.rgba[(static_cast<size_t>(y) * pic.width + x) * 4];
            uint32_t a = p[3];
            uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

// One entry of the contact sheet.
struct SheetItem {
    std::string name;
    const Picture* pic;
    const Picture* backdrop;  // drawn first (the bubble under a remark), or null
    double showW, showH;      // pixels on the sheet, in on-screen proportions
};

// Lays out every picture at its on-screen proportions with its name, over a checkerboard that
// shows where it is transparent.
Picture ContactSheet(const std::vector<SheetItem>& items)
{
    const double sheetW = 1800, pad = 14, label = 18;
    // First pass: flow layout.
    struct Placed {
        double x, y;
    };
    std::vector<Placed> placed;
    double x = pad, y = pad, rowH = 0;
    for (const SheetItem& it : items) {
        double cellW = std::fmax(it.showW, 120), cellH = it.showH + label;
        if (x + cellW > sheetW - pad) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        placed.push_back({x, y});
        x += cellW + pad;
        rowH = std::fmax(rowH, cellH);
    }
    const double sheetH = y + rowH + pad;
    std::vector<Placed> where = placed;
    return PaintPicture(static_cast<int>(sheetW), static_cast<int>(std::ceil(sheetH)), sheetW,
                        std::ceil(sheetH), [&](cairo_t* cr, double w, double h) {
        SetColor(cr, Rgb{0.85, 0.85, 0.87});
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        for (size_t i = 0; i < items.size(); i++) {
            const SheetItem& it = items[i];
            double px = where[i].x, py = where[i].y;
            // checkerboard
            for (double cy = 0; cy < it.showH; cy += 8)
                for (double cx = 0; cx < it.showW; cx += 8) {
                    bool dark = (static_cast<int>(cx / 8) + static_cast<int>(cy / 8)) % 2;
                    SetColor(cr, dark ? Rgb{0.62, 0.62, 0.66} : Rgb{0.75, 0.75, 0.78});
                    cairo_rectangle(cr, px + cx, py + cy, std::fmin(8, it.showW - cx), std::fmin(8, it.showH - cy));
                    cairo_fill(cr);
                }
            for (const Picture* pic : {it.backdrop, it.pic}) {
                if (!pic)
                    continue;
                cairo_surface_t* s = SurfaceOf(*pic);
                cairo_save(cr);
                cairo_translate(cr, px, py);
                cairo_scale(cr, it.showW / pic->width, it.showH / pic->height);
                cairo_set_source_surface(cr, s, 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_rectangle(cr, 0, 0, pic->width, pic->height);
                cairo_fill(cr);
                cairo_restore(cr);
                cairo_surface_destroy(s);
            }
            UseFont(cr, Face::Sans, 11);
            SetColor(cr, Pal::Ink);
            cairo_move_to(cr, px, py + it.showH + 13);
            cairo_show_text(cr, it.name.c_str());
        }
    });
}

}  // namespace

// Paints and writes every picture, the dialog picture, the icon, the path and the sheet.
bool WritePictures(const std::string& gfxDir, const std::string& contactSheetPath)
{
    const std::vector<PictureSpec> catalogue = Catalogue();
    std::vector<Picture> pictures;
    pictures.reserve(catalogue.size());
    for (const char* sub : {"", "/scen0", "/scen1", "/scen2", "/scen3"})
        if (!MakeDir(gfxDir + sub))
            return false;
    for (const PictureSpec& spec : catalogue) {
        pictures.push_back(PaintPicture(spec.pxW, spec.pxH, spec.unitsW, spec.unitsH, spec.paint));
        std::string path = gfxDir + "/" + spec.file;
        bool ok = spec.store == Store::Jpeg ? WriteJpeg(path, pictures.back(), 92)
                                            : WritePng(path, pictures.back(),
                                                       spec.store == Store::Rgb ? PNG_COLOR_TYPE_RGB
                                                                                : PNG_COLOR_TYPE_RGBA);
        if (!ok)
            return false;
    }
    Picture dialog = PaintPicture(625, 500, 625, 500, PaintDialog);
    if (!WritePng(gfxDir + "/Setup.png", dialog, PNG_COLOR_TYPE_RGB))
        return false;
    if (!WriteBytes(gfxDir + "/Iconen.ico", IconBytes()))
        return false;
    if (!WriteBytes(gfxDir + "/Smart_bilbana.pth", RoadPathBytes()))
        return false;

    // The contact sheet: full-screen pictures at 0.3 of their canvas size, the rest at the size
    // they have on the canvas.
    std::vector<SheetItem> items;
    const Picture* bubble = nullptr;
    for (size_t i = 0; i < catalogue.size(); i++) {
        const PictureSpec& s = catalogue[i];
        double k = (s.unitsW >= 800 || s.unitsH >= 600) ? 0.3 : 1.0;
        if (std::strcmp(s.resource, "GFX_FONT") == 0)
            k = 0.5;
        if (std::strcmp(s.resource, "GFX_BUBBLAHOGER") == 0)
            bubble = &pictures[i];
        bool remark = std::strncmp(s.resource, "GFX_B_", 6) == 0;
        items.push_back({s.resource, &pictures[i], remark ? bubble : nullptr, s.unitsW * k,
                         (remark ? 85 : s.unitsH) * k});
    }
    items.push_back({"SETUP_IMAGE", &dialog, nullptr, 625 * 0.5, 500 * 0.5});
    Picture icon = PaintPicture(48, 48, 48, 48, PaintIcon);
    items.push_back({"ICONEN", &icon, nullptr, 48, 48});
    Picture sheet = ContactSheet(items);
    return MakeParents(contactSheetPath) && WritePng(contactSheetPath, sheet, PNG_COLOR_TYPE_RGB);
}
