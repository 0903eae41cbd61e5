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
    double unitsW, unitsH; // canvas units in which it is shown (and painted)
    Store store;
    Painter paint;
};

// The remarks of the speech bubbles, by resource name and loose file.
struct RemarkSpec {
    const char* resource;
    const char* file;
    const char* text;
};

const RemarkSpec Remarks[] = {
    {"GFX_B_BORTAOL", "scen3/Bubbla-bortaol.png", "WHERE'S\nMY BEER?!"},
    {"GFX_B_DEMODIE", "scen3/Bubbla-demodie.png", "DEMO\nOR DIE!"},
    {"GFX_B_DIE", "scen3/Bubbla-die.png", "DIE!!!"},
    {"GFX_B_DOG", "scen3/Bubbla-dog.png", "WOOF\nWOOF!"},
    {"GFX_B_DOG2", "scen3/Bubbla-dog2.png", "GRRRR..."},
    {"GFX_B_DUNKEN", "scen3/Bubbla-dunken.png", "DUNK DUNK\nDUNK!"},
    {"GFX_B_DALIGT", "scen3/Bubbla-daligt.png", "DÅLIGT!"},
    {"GFX_B_DODA", "scen3/Bubbla-doda.png", "DÖDA\nDÖDA!"},
    {"GFX_B_DORVI", "scen3/Bubbla-dorvi.png", "DÖR VI\nNU?!"},
    {"GFX_B_DOTT", "scen3/Bubbla-dott.png", "DÖTT\nHÄR!"},
    {"GFX_B_FUCKDOPE", "scen3/Bubbla-fckdope.png", "#@%&!\nDOPE!"},
    {"GFX_B_FUCKTRUL", "scen3/Bubbla-fcktrul.png", "#@%&!\nTRULT!"},
    {"GFX_B_FINGRAR", "scen3/Bubbla-fingrar.png", "MINA\nFINGRAR!"},
    {"GFX_B_FRYSER", "scen3/Bubbla-fryser.png", "JAG\nFRYSER!"},
    {"GFX_B_FORNEDRANDE", "scen3/Bubbla-fornedrande.png", "FÖRNED-\nRANDE!"},
    {"GFX_B_GRANBARR", "scen3/Bubbla-granbarr.png", "GRANBARR\nI ÖLET!"},
    {"GFX_B_KALLT", "scen3/Bubbla-kallt.png", "KALLT!!"},
    {"GFX_B_KURWA", "scen3/Bubbla-KURWA.png", "K#@%A!"},
    {"GFX_B_LAAAAAG", "scen3/Bubbla-laaaaaag.png", "LAAAAAG!"},
    {"GFX_B_LADA", "scen3/Bubbla-lada.png", "VROOM\nLADA!"},
    {"GFX_B_PORTVIN", "scen3/Bubbla-portvin.png", "PORTVIN!"},
    {"GFX_B_PSSCHHT", "scen3/Bubbla-Pssschhhttt.png", "PSSSCH-\nHHTTT!"},
    {"GFX_B_PUKE", "scen3/Bubbla-puke.png", "BLÄÄÄ!"},
    {"GFX_B_STOL", "scen3/Bubbla-stol.png", "VEM TOG\nMIN STOL?"},
    {"GFX_B_SUGPARTY", "scen3/Bubbla-sugparty.png", "SEGT\nPARTY!"},
    {"GFX_B_TRAPPAN", "scen3/Bubbla-trappan.png", "AJ!\nTRAPPAN!"},
    {"GFX_B_TYSTKVART", "scen3/Bubbla-tystkvart.png", "TYST\nKVART!"},
    {"GFX_B_UNTZ", "scen3/Bubbla-Untz.png", "UNTZ\nUNTZ!"},
    {"GFX_B_UTVARMER", "scen3/Bubbla-utvarmer.png", "UTE-\nVÄRMARE!"},
    {"GFX_B_VODKA", "scen3/Bubbla-vodka.png", "VODKA!"},
    {"GFX_B_WTF", "scen3/Bubbla-wtf.png", "WTF?!"},
};

// The credits words, by resource name and loose file; an empty word is the smiley.
struct CreditSpec {
    const char* resource;
    const char* file;
    const char* word;
};

const CreditSpec Credits[] = {
    {"GFX_C_CODE", "scen3/credz-code.png", "CODE"},
    {"GFX_C_ZABREL", "scen3/credz-zabrel.png", "ZABREL"},
    {"GFX_C_ORVIK", "scen3/credz-orvik.png", "ORVIK"},
    {"GFX_C_GFX", "scen3/credz-gfx.png", "GFX"},
    {"GFX_C_TUMPEL", "scen3/credz-tumpel.png", "TUMPEL"},
    {"GFX_C_KWISTO", "scen3/credz-kwisto.png", "KWISTO"},
    {"GFX_C_MUSIC", "scen3/credz-music.png", "MUSIC"},
    {"GFX_C_RESEARCH", "scen3/credz-research.png", "RESEARCH"},
    {"GFX_C_DRABBE", "scen3/credz-drabbe.png", "DRABBE"},
    {"GFX_C_FONT", "scen3/credz-font.png", "FONT"},
    {"GFX_C_ULMOR", "scen3/credz-ulmor.png", "ULMOR"},
    {"GFX_C_SMILIE", "scen3/credz-;).png", ""},
};

// Tilt of the three car pictures, degrees, positive nose up: GFX_BIL drives the steep
// descents, GFX_BIL2 the level stretches, GFX_BIL3 the climbs out of the valleys.
constexpr double CarNoseDown = -16;
constexpr double CarLevel = 0;
constexpr double CarNoseUp = 8;

// Builds the whole catalogue in loading order (remarks and credits from their tables).
std::vector<PictureSpec> Catalogue()
{
    std::vector<PictureSpec> c = {
        {"GFX_DAGBAKGRUND", "scen3/Dagbakgrund.png", 1024, 1024, 800, 600, Store::Rgb, PaintDaySky},
        {"GFX_NATTBAKGRUND", "scen3/Nattbakgrund.png", 1024, 1024, 800, 600, Store::Rgb, PaintNightSky},
        {"GFX_FONT", "scen0/font.png", 1024, 1024, 1024, 1024, Store::Rgba, PaintFont},
        {"GFX_BAKGRUNDS0", "scen0/bakgrund.png", 1024, 1024, 800, 600, Store::Rgba, PaintYard},
        {"GFX_TUNNA", "scen0/Tunna.png", 128, 128, 128, 128, Store::Rgba, PaintBarrel},
        {"GFX_SOL", "scen0/Sol.png", 256, 256, 256, 256, Store::Rgba, PaintSun},
        {"GFX_MANE", "scen0/Mane.png", 256, 256, 112, 112, Store::Rgba, PaintMoon},
        {"GFX_STJARNA", "scen0/Stjarna.png", 64, 64, 56, 56, Store::Rgba, PaintStar},
    };
    for (int f = 0; f < 3; f++) {
        static const char* const names[] = {"GFX_TUNNAROK1", "GFX_TUNNAROK2", "GFX_TUNNAROK3"};
        static const char* const files[] = {"scen0/Tunna-rok1.png", "scen0/Tunna-rok2.png",
                                            "scen0/Tunna-rok3.png"};
        c.push_back({names[f], files[f], 128, 128, 128, 128, Store::Rgba,
                     [f](cairo_t* cr, double w, double h) { PaintSmoke(cr, w, h, f); }});
    }
    for (int f = 0; f < 4; f++) {
        static const char* const names[] = {"GFX_TUNNAELD1", "GFX_TUNNAELD2", "GFX_TUNNAELD3",
                                            "GFX_TUNNAELD4"};
        static const char* const files[] = {"scen0/Tunna-eld1.png", "scen0/Tunna-eld2.png",
                                            "scen0/Tunna-eld3.png", "scen0/Tunna-eld4.png"};
        c.push_back({names[f], files[f], 128, 128, 128, 128, Store::Rgba,
                     [f](cairo_t* cr, double w, double h) { PaintFlames(cr, w, h, f); }});
    }
    for (int p = 0; p < 3; p++) {
        static const char* const names[] = {"GFX_BOOMBOX1", "GFX_BOOMBOX2", "GFX_BOOMBOX3"};
        static const char* const files[] = {"scen0/Boombox_1.png", "scen0/Boombox_2.png",
                                            "scen0/Boombox_3.png"};
        c.push_back({names[p], files[p], 256, 256, 256, 128, Store::Rgba,
                     [p](cairo_t* cr, double w, double h) { PaintBoombox(cr, w, h, p); }});
    }
    c.push_back({"GFX_FAGLAR", "scen1/Faglar.jpg", 1024, 512, 800, 480, Store::Jpeg, PaintBirdsTitle});
    c.push_back({"GFX_BAKGRUNDS2", "scen2/bakgrund.png", 1024, 1024, 2400, 600, Store::Rgba, PaintHillsStrip});
    const double tilts[] = {CarNoseDown, CarLevel, CarNoseUp};
    static const char* const carNames[] = {"GFX_BIL", "GFX_BIL2", "GFX_BIL3"};
    static const char* const carFiles[] = {"scen2/Bil.png", "scen2/Bil2.png", "scen2/Bil3.png"};
    for (int i = 0; i < 3; i++) {
        double tilt = tilts[i];
        c.push_back({carNames[i], carFiles[i], 256, 256, 128, 128, Store::Rgba,
                     [tilt](cairo_t* cr, double w, double h) { PaintCar(cr, w, h, tilt); }});
    }
    c.push_back({"GFX_OKENBUSKE", "scen2/okenbuske.png", 256, 256, 64, 64, Store::Rgba, PaintTumbleweed});
    c.push_back({"GFX_INFOTEXT", "scen3/Infotext.png", 1024, 1024, 800, 600, Store::Rgba, PaintInfoCard});
    c.push_back({"GFX_DEMODIE", "scen3/Demodie.png", 1024, 1024, 800, 600, Store::Rgba, PaintDemoDieCard});
    c.push_back({"GFX_GREETINGS", "scen3/Greetings.png", 1024, 1024, 800, 600, Store::Rgba, PaintGreetingsCard});
    c.push_back({"GFX_BUBBLAHOGER", "scen3/Bubbla-hoger.png", 256, 256, 96, 85, Store::Rgba,
                 [](cairo_t* cr, double w, double h) { PaintBubble(cr, w, h, true); }});
    c.push_back({"GFX_BUBBLAVANSTER", "scen3/Bubbla-vanster.png", 256, 256, 96, 75, Store::Rgba,
                 [](cairo_t* cr, double w, double h) { PaintBubble(cr, w, h, false); }});
    for (const RemarkSpec& r : Remarks) {
        std::string text = r.text;
        c.push_back({r.resource, r.file, 256, 256, 96, 80, Store::Rgba,
                     [text](cairo_t* cr, double w, double h) { PaintRemark(cr, w, h, text); }});
    }
    c.push_back({"GFX_SKRAP", "scen3/skrap.png", 256, 256, 128, 128, Store::Rgba, PaintLitter});
    c.push_back({"GFX_TANDSTICKA", "scen3/tandsticka.png", 32, 32, 32, 32, Store::Rgba, PaintMatch});
    c.push_back({"GFX_ZOMBIE", "scen3/Zombie.png", 1024, 1024, 800, 600, Store::Rgb, PaintZombie});
    for (const CreditSpec& k : Credits) {
        std::string word = k.word;
        if (word.empty())
            c.push_back({k.resource, k.file, 128, 64, 128, 64, Store::Rgba, PaintSmileyCredit});
        else
            c.push_back({k.resource, k.file, 128, 64, 128, 64, Store::Rgba,
                         [word](cairo_t* cr, double w, double h) { PaintCredit(cr, w, h, word); }});
    }
    return c;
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
