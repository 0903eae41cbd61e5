// varnoteskil-render: the presentation's own initialisation and frame code, headless, on a
// simulated music clock, writing the frames as PNG pictures. How the tests look at scenes, and
// how a person makes a video of the presentation.
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/DemoMain.h"
#include "tools/render/Offscreen.h"

namespace {

constexpr const char* Usage =
    "Usage: varnoteskil-render [options] --out DIR (--beats LIST | --from B --to B)\n"
    "\n"
    "Runs the presentation's real initialisation and frame code headless (SDL's offscreen\n"
    "driver, software OpenGL) and writes frames as PNG pictures: exactly what would be\n"
    "presented, side masks included. The music clock is simulated: it starts at 0 and\n"
    "advances by 1/fps per frame; the sound is never played. The counter that seeds the\n"
    "random generator returns a fixed sequence from the seed, so a run is reproducible.\n"
    "The run ends where the presentation ends, at beat 270.\n"
    "\n"
    "Options:\n"
    "  --size WxH     the chosen display mode, pixels (default 800x600)\n"
    "  --fps N        simulated frames per second, 1 to 1000 (default 60)\n"
    "  --seed N       seed of the counter sequence, 0 to 2^64-1 (default 0)\n"
    "  --beats LIST   comma-separated beats, 0 to 270 (e.g. 1,8,32.5): one picture per beat,\n"
    "                 DIR/beat-B.png, drawn at exactly that beat after every frame of the clock\n"
    "                 before it, so moving bodies hold their true state\n"
    "  --from B       with --to: every frame of the clock with from <= beat < to,\n"
    "  --to B         DIR/frame-NNNNNN.png numbered by the clock tick (tick / fps = seconds)\n"
    "  --out DIR      output folder; created if missing (its parent must exist)\n"
    "  --help         this text\n"
    "\n"
    "Bad options, an unwritable folder or a size the OpenGL context cannot draw end the\n"
    "program with status 2 before anything is drawn.\n";

struct RenderOptions {
    int32_t Width = 800;   // pixels
    int32_t Height = 600;  // pixels
    int Fps = 60;
    uint64_t Seed = 0;
    std::vector<double> Beats;  // ascending; empty with a range
    bool Range = false;
    double From = 0.0;          // beats
    double To = 0.0;            // beats, exclusive
    std::string OutDir;
};

[[noreturn]] void FailOptions(const std::string& message)
{
    std::fprintf(stderr, "varnoteskil-render: %s\n(--help shows the options)\n", message.c_str());
    std::exit(2);
}

// A whole string as a finite double.
bool ParseNumber(const std::string& text, double* value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || std::isspace(uint8_t(text[0])))
        return false;
    *value = v;
    return true;
}

// A whole string of decimal digits as an unsigned number no larger than max.
bool ParseUnsigned(const std::string& text, uint64_t max, uint64_t* value)
{
    if (text.empty() || text.size() > 20)
        return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        const uint64_t digit = uint64_t(c - '0');
        if (v > (max - digit) / 10)
            return false;
        v = v * 10 + digit;
    }
    *value = v;
    return true;
}

RenderOptions ParseOptions(int argc, char** argv)
{
    RenderOptions o;
    bool haveFrom = false, haveTo = false, haveBeats = false;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            std::exit(0);
        }
        if (arg != "--size" && arg != "--fps" && arg != "--seed" && arg != "--beats" &&
            arg != "--from" && arg != "--to" && arg != "--out")
            FailOptions("unknown option '" + arg + "'");
        if (i + 1 >= argc)
            FailOptions(arg + " needs a value");
        const std::string value = argv[++i];
        if (arg == "--size") {
            const size_t x = value.find('x');
            uint64_t w = 0, h = 0;
            if (x == std::string::npos || !ParseUnsigned(value.substr(0, x), 1u << 30, &w) ||
                !ParseUnsigned(value.substr(x + 1), 1u << 30, &h))
                FailOptions("--size '" + value + "' is not WIDTHxHEIGHT in pixels");
            if (w == 0 || h == 0)
                FailOptions("--size '" + value + "' has no area");
            o.Width = int32_t(w);
            o.Height = int32_t(h);
        } else if (arg == "--fps") {
            uint64_t fps = 0;
            if (!ParseUnsigned(value, 1000000, &fps) || fps < 1 || fps > 1000)
                FailOptions("--fps '" + value + "' is not a whole number from 1 to 1000");
            o.Fps = int(fps);
        } else if (arg == "--seed") {
            if (!ParseUnsigned(value, UINT64_MAX, &o.Seed))
                FailOptions("--seed '" + value + "' is not a whole number from 0 to 2^64-1");
        } else if (arg == "--beats") {
            haveBeats = true;
            size_t start = 0;
            for (;;) {
                const size_t comma = value.find(',', start);
                const std::string item = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                double beat = 0;
                if (!ParseNumber(item, &beat) || beat < 0 || beat > 270)
                    FailOptions("--beats '" + value + "': '" + item + "' is not a beat from 0 to 270");
                o.Beats.push_back(beat);
                if (comma == std::string::npos)
                    break;
                start = comma + 1;
            }
        } else if (arg == "--from" || arg == "--to") {
            double beat = 0;
            if (!ParseNumber(value, &beat) || beat < 0)
                FailOptions(arg + " '" + value + "' is not a beat of 0 or more");
            (arg == "--from" ? o.From : o.To) = beat;
            (arg == "--from" ? haveFrom : haveTo) = true;
        } else {
            o.OutDir = value;
        }
    }
    if (o.OutDir.empty())
        FailOptions("--out DIR is missing");
    if (haveBeats && (haveFrom || haveTo))
        FailOptions("give either --beats or --from/--to, not both");
    if (!haveBeats && !(haveFrom && haveTo))
        FailOptions("give --beats LIST, or both --from and --to");
    if (haveFrom && !(o.From < o.To))
        FailOptions("--from must lie before --to");
    o.Range = !haveBeats;
    std::sort(o.Beats.begin(), o.Beats.end());
    o.Beats.erase(std::unique(o.Beats.begin(), o.Beats.end()), o.Beats.end());
    return o;
}

// Creates the folder if needed and proves it writable by creating a file in it.
void CheckOutputFolder(const std::string& dir)
{
    if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST)
        FailOptions("cannot create the output folder '" + dir + "': " + std::strerror(errno));
    struct stat st{};
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        FailOptions("'" + dir + "' is not a folder");
    const std::string probe = dir + "/.varnoteskil-render-probe";
    FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f)
        FailOptions("cannot write into the output folder '" + dir + "': " + std::strerror(errno));
    std::fclose(f);
    std::remove(probe.c_str());
}

// Writes top-row-first RGB as an 8-bit PNG. Fast compression: frames are many and large.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgb, int32_t width, int32_t height)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < height; y++)
        png_write_row(png, rgb.data() + size_t(y) * size_t(width) * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

// A beat as a file-name part: as short as it reads ("8", "32.5").
std::string BeatName(double beat)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", beat);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    const RenderOptions o = ParseOptions(argc, argv);
    CheckOutputFolder(o.OutDir);

    std::string error;
    if (!OpenOffscreenPresentation(o.Width, o.Height, o.Seed, &error)) {
        std::fprintf(stderr, "varnoteskil-render: %s\n", error.c_str());
        return 2;
    }

    std::vector<uint8_t> rgb;
    size_t written = 0;
    size_t nextBeat = 0;
    bool ok = true;
    bool running = true;
    double lastDrawn = -1.0;  // music time of the last frame drawn for a listed beat
    const bool tty = isatty(STDERR_FILENO) != 0;
    const size_t wanted = o.Range ? 0 : o.Beats.size();

    auto write = [&](const std::string& name, double beat) {
        ReadOffscreenFrame(rgb);
        const std::string path = o.OutDir + "/" + name;
        if (!WritePng(path, rgb, o.Width, o.Height)) {
            std::fprintf(stderr, "\nvarnoteskil-render: cannot write %s\n", path.c_str());
            ok = false;
        }
        written++;
        if (tty || written % 100 == 0 || (!o.Range && written == wanted))
            std::fprintf(stderr, "%sbeat %8.3f  frames written %zu%s%s", tty ? "\r" : "", beat,
                         written, wanted ? (" of " + std::to_string(wanted)).c_str() : "",
                         tty ? "" : "\n");
    };

    for (long tick = 0; running && ok; tick++) {
        const double seconds = double(tick) / o.Fps;
        const double beat = seconds / BeatLength;
        if (o.Range) {
            if (beat >= o.To)
                break;
            running = DrawOffscreenFrame(seconds);
            if (beat >= o.From) {
                char name[32];
                std::snprintf(name, sizeof name, "frame-%06ld.png", tick);
                write(name, beat);
            }
        } else {
            // The listed beats that fall before this tick get a frame of their own first.
            while (running && ok && nextBeat < o.Beats.size() && SecondsAtBeat(o.Beats[nextBeat]) <= seconds) {
                const double listed = o.Beats[nextBeat++];
                lastDrawn = SecondsAtBeat(listed);
                running = DrawOffscreenFrame(lastDrawn);
                write("beat-" + BeatName(listed) + ".png", listed);
                SwapOffscreenFrame();
            }
            if (nextBeat >= o.Beats.size() || !running)
                break;
            if (lastDrawn == seconds)
                continue;  // a listed beat fell exactly on this tick and is drawn already
            running = DrawOffscreenFrame(seconds);
        }
        SwapOffscreenFrame();
    }
    if (tty && written > 0)
        std::fputc('\n', stderr);
    if (!running)
        std::fprintf(stderr, "the presentation ended at beat %.3f\n", MusicTime / BeatLength);
    if (!o.Range && nextBeat < o.Beats.size()) {
        std::fprintf(stderr, "varnoteskil-render: the run ended before beat %s\n", BeatName(o.Beats[nextBeat]).c_str());
        ok = false;
    }
    CloseOffscreenPresentation();
    return ok ? 0 : 1;
}
