// varnoteskil-render: the presentation's own initialisation and frame code, headless, on a
// simulated music clock, writing the frames as PNG pictures or as one video file with the
// soundtrack. How the tests look at scenes, and how a person makes a video of the presentation.
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/FrameStep.h"
#include "platform/audio/Audio.h"
#include "tools/headless/Offscreen.h"
#include "tools/render/Progress.h"
#include "tools/render/VideoSink.h"

namespace {

constexpr const char* Usage =
    "Usage: varnoteskil-render [options] --out DIR (--beats LIST | --from B --to B)\n"
    "       varnoteskil-render [options] --video FILE [--from B] [--to B]\n"
    "\n"
    "Runs the presentation's real initialisation and frame code headless (SDL's offscreen\n"
    "driver, software OpenGL) and writes frames as PNG pictures: exactly what would be\n"
    "presented, side masks included. The music clock is simulated: it starts at 0 and\n"
    "advances by 1/fps per frame; the sound is never played. The counter that seeds the\n"
    "random generator returns a fixed sequence from the seed, so a run is reproducible.\n"
    "The run ends where the presentation ends, at beat 270.\n"
    "\n"
    "Video mode writes the same frames as one file instead: H.264 (yuv420p) with the\n"
    "soundtrack as AAC, cut to the same span (its first sample is the first frame's\n"
    "instant). The extension picks the container: .mp4 or .mkv. Without --from/--to it\n"
    "holds the whole presentation, e.g.\n"
    "  varnoteskil-render --video varnoteskil.mp4 --size 1280x720 --fps 30\n"
    "The file appears under its name only when complete; an existing file of that name is\n"
    "replaced then, and kept if the run fails. Ctrl+C or SIGTERM stops after the frame in\n"
    "hand and still completes the file.\n"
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
    "  --video FILE   video mode: write FILE (.mp4 or .mkv); --from defaults to 0 and --to\n"
    "                 to 270; the size must be even both ways\n"
    "  --quality N    video mode: x264's constant rate factor, 0 (lossless) to 51 (worst),\n"
    "                 lower is better and larger (default 18)\n"
    "  --quiet        no progress lines\n"
    "  --help         this text\n"
    "  --version      the version\n"
    "\n"
    "Bad options, an unwritable folder or a size the OpenGL context cannot draw end the\n"
    "program with status 2 before anything is drawn. In video mode an unwritable file or a\n"
    "failed write (a full disk) ends it with status 1.\n";

// A video without --to runs to here: where SceneAtBeat ends the presentation.
constexpr double WholeRunEndBeat = TimelineEndBeat;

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
    std::string VideoPath;      // video mode when not empty
    int Quality = VideoQualityDefault;
    bool Quiet = false;
};

// The signal that asked the video mode to stop, 0 while none did; written only by StopOnSignal.
volatile sig_atomic_t StopSignal = 0;

// SIGINT and SIGTERM in video mode: the frame loop ends after the frame in hand.
void StopOnSignal(int signal)
{
    StopSignal = signal;
}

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

// The options' combination checked, and the defaults that depend on it filled in: the span of
// a video, the sorted listed beats.
void SettleOptions(RenderOptions& o, bool haveFrom, bool haveTo, bool haveBeats, bool haveQuality)
{
    if (!o.VideoPath.empty()) {
        if (!o.OutDir.empty())
            FailOptions("give either --out DIR or --video FILE, not both");
        if (haveBeats)
            FailOptions("a video is one span: give --from/--to, not --beats");
        if (VideoContainerFor(o.VideoPath) == nullptr)
            FailOptions("--video '" + o.VideoPath + "': the name must end in .mp4 or .mkv");
        if (o.Width % 2 != 0 || o.Height % 2 != 0)
            FailOptions("--size " + std::to_string(o.Width) + "x" + std::to_string(o.Height) +
                        ": a video needs an even width and height");
        if (!VideoSizeFits(o.Width, o.Height))
            FailOptions("--size " + std::to_string(o.Width) + "x" + std::to_string(o.Height) +
                        ": too large for the video encoder (FFmpeg takes about 16200x16200 at most)");
        if (!haveFrom)
            o.From = 0.0;
        if (!haveTo)
            o.To = WholeRunEndBeat;
        if (!(o.From < o.To))
            FailOptions("--from must lie before --to");
        o.Range = true;
        return;
    }
    if (haveQuality)
        FailOptions("--quality is for --video");
    if (o.OutDir.empty())
        FailOptions("--out DIR or --video FILE is missing");
    if (haveBeats && (haveFrom || haveTo))
        FailOptions("give either --beats or --from/--to, not both");
    if (!haveBeats && !(haveFrom && haveTo))
        FailOptions("give --beats LIST, or both --from and --to");
    if (haveFrom && !(o.From < o.To))
        FailOptions("--from must lie before --to");
    o.Range = !haveBeats;
    std::sort(o.Beats.begin(), o.Beats.end());
    o.Beats.erase(std::unique(o.Beats.begin(), o.Beats.end()), o.Beats.end());
}

// Ends after --help or --version: status 0 once the text reached its place, else one line
// and status 1 (a full disk, /dev/full, a closed pipe).
[[noreturn]] void ExitAfterOutput()
{
    signal(SIGPIPE, SIG_IGN);
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0 || std::fclose(stdout) != 0) {
        std::fprintf(stderr, "varnoteskil-render: write error: %s\n", std::strerror(errno));
        std::_Exit(1);
    }
    std::exit(0);
}

RenderOptions ParseOptions(int argc, char** argv)
{
    RenderOptions o;
    bool haveFrom = false, haveTo = false, haveBeats = false, haveQuality = false;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            ExitAfterOutput();
        }
        if (arg == "--version") {
            std::printf("varnoteskil-render %s\n", VARNOTESKIL_VERSION);
            ExitAfterOutput();
        }
        if (arg == "--quiet") {
            o.Quiet = true;
            continue;
        }
        if (arg != "--size" && arg != "--fps" && arg != "--seed" && arg != "--beats" &&
            arg != "--from" && arg != "--to" && arg != "--out" && arg != "--video" && arg != "--quality")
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
        } else if (arg == "--video") {
            if (value.empty())
                FailOptions("--video needs a file name");
            o.VideoPath = value;
        } else if (arg == "--quality") {
            uint64_t quality = 0;
            if (!ParseUnsigned(value, VideoQualityWorst, &quality))
                FailOptions("--quality '" + value + "' is not a whole number from " +
                            std::to_string(VideoQualityBest) + " to " + std::to_string(VideoQualityWorst));
            o.Quality = int(quality);
            haveQuality = true;
        } else {
            o.OutDir = value;
        }
    }
    SettleOptions(o, haveFrom, haveTo, haveBeats, haveQuality);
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

// libpng's error handler: no text of its own (the caller says what failed in one line), the
// system's reason kept for that line.
[[noreturn]] void PngFailed(png_structp png, const char*)
{
    png_longjmp(png, 1);
}

void PngWarning(png_structp, const char*)
{
}

// Writes top-row-first RGB as an 8-bit PNG. Fast compression: frames are many and large.
// Written under a temporary name beside it and renamed once complete, so that a file under a
// frame's name is always a whole picture. False with *why (errno's text) when it could not be.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgb, int32_t width, int32_t height, std::string* why)
{
    const size_t slash = path.rfind('/');
    const std::string partial = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".part";
    errno = 0;
    FILE* f = std::fopen(partial.c_str(), "wb");
    if (!f) {
        *why = std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false;  // set after the setjmp
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_compression_level(png, 1);
        png_set_filter(png, 0, PNG_FILTER_SUB);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int32_t y = 0; y < height; y++)
            png_write_row(png, rgb.data() + size_t(y) * size_t(width) * 3);
        png_write_end(png, nullptr);
        ok = std::fflush(f) == 0;
    }
    const int failure = errno;
    png_destroy_write_struct(&png, &info);
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(partial.c_str(), path.c_str()) == 0)
        return true;
    *why = std::strerror(errno != 0 ? errno : failure != 0 ? failure : EIO);
    std::remove(partial.c_str());
    return false;
}

// A beat as a file-name part: as short as it reads ("8", "32.5").
std::string BeatName(double beat)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", beat);
    return text;
}

// A span without a frame: refused before anything opens.
constexpr const char* NoFrameInSpan = "no frame of the clock falls between --from and --to (the presentation ends at beat 270)";

// The clock ticks of a span as the frame loop will run them: the first with From <= beat,
// and how many are drawn in all (those before the span too), ending before To or with the
// first frame at the timeline's end.
void CountSpanTicks(const RenderOptions& o, long* firstTick, long* ticks)
{
    *firstTick = -1;
    long tick = 0;
    for (;; tick++) {
        const double beat = double(tick) / o.Fps / BeatLength;
        if (beat >= o.To)
            break;
        if (beat >= o.From && *firstTick < 0)
            *firstTick = tick;
        if (SceneAtBeat(beat) == TimelineScene::End) {
            tick++;
            break;
        }
    }
    *ticks = tick;
}

// Video mode before the presentation opens: the file is proven writable, and Ctrl+C, SIGTERM,
// SIGHUP, a closed stderr and an exceeded file-size limit no longer kill the program (the frame loop finishes the
// file; a write beyond the limit fails as a write).
void PrepareVideo(const RenderOptions& o, long firstTick)
{
    if (firstTick < 0)
        FailOptions(NoFrameInSpan);
    struct sigaction action{};
    action.sa_handler = StopOnSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    signal(SIGXFSZ, SIG_IGN);
    // A closed stderr (a pipe whose reader went) fails the progress line's write instead.
    signal(SIGPIPE, SIG_IGN);
    std::string error;
    if (!VideoSinkCreate(o.VideoPath, &error)) {
        std::fprintf(stderr, "varnoteskil-render: %s\n", error.c_str());
        std::exit(1);
    }
}

// Video mode once the presentation is open: the encoders start with the decoded soundtrack.
bool StartVideo(const OffscreenHarness& harness, const RenderOptions& o, long firstTick, long ticks)
{
    VideoSinkSettings settings;
    settings.Width = o.Width;
    settings.Height = o.Height;
    settings.Fps = o.Fps;
    settings.Quality = o.Quality;
    settings.FirstTick = firstTick;
    settings.Sound = SoundtrackSamples(harness.Run.Presentation.Soundtrack.get(), &settings.SoundFrames, &settings.SoundRate);
    std::string error;
    if (settings.Sound == nullptr)
        error = "the soundtrack did not decode";
    if (settings.Sound == nullptr || !VideoSinkStart(settings, &error)) {
        std::fprintf(stderr, "varnoteskil-render: %s\n", error.c_str());
        return false;
    }
    ProgressBegin(ticks, o.Quiet);
    return true;
}

// Writes the frames the steps present: each frame marked before its step is read back and
// written (a PNG file, or the video's next frame) just before it is presented.
struct FrameWriter {
    const OffscreenHarness& Harness;
    const RenderOptions& Options;
    bool Video = false;
    bool Marked = false;        // the frame being drawn is to be written
    std::string Name;           // its file name, picture mode
    double Beat = 0.0;          // its beat
    std::vector<uint8_t> Rgb;
    size_t Written = 0;
    bool Ok = true;
    double LastBeat = 0.0;      // beat of the last frame written
    bool Tty = false;           // progress rewrites one line on a terminal
    size_t Wanted = 0;          // frames asked for by --beats; 0 with a range

    FrameWriter(const OffscreenHarness& harness, const RenderOptions& options) : Harness(harness), Options(options) {}

    // The next frame step's frame is written as `name` (picture mode) at `beat`.
    void Mark(std::string name, double beat)
    {
        Marked = true;
        Name = std::move(name);
        Beat = beat;
    }

    // The sink: called for every presented frame, writes the marked one.
    void OnPresent()
    {
        if (!Marked)
            return;
        Marked = false;
        LastBeat = Beat;
        if (Video)
            WriteVideoFrame();
        else
            WritePicture();
    }

    void WriteVideoFrame()
    {
        uint8_t* frame = VideoSinkFrameBuffer();
        if (frame == nullptr) {
            Ok = false;
            return;
        }
        ReadOffscreenFrameBgra(Harness, frame);
        VideoSinkSubmit();
        Written++;
    }

    void WritePicture()
    {
        ReadOffscreenFrame(Harness, Rgb);
        const std::string path = Options.OutDir + "/" + Name;
        std::string why;
        if (!WritePng(path, Rgb, Options.Width, Options.Height, &why)) {
            std::fprintf(stderr, "%svarnoteskil-render: cannot write %s: %s\n", Tty && Written > 0 && !Options.Quiet ? "\n" : "",
                         path.c_str(), why.c_str());
            Ok = false;
            return;
        }
        Written++;
        if (Options.Quiet)
            return;
        if (Tty || Written % 100 == 0 || (!Options.Range && Written == Wanted))
            std::fprintf(stderr, "%sbeat %8.3f  frames written %zu%s%s", Tty ? "\r" : "", Beat, Written,
                         Wanted ? (" of " + std::to_string(Wanted)).c_str() : "", Tty ? "" : "\n");
    }
};

// Every tick of the clock with beat < To, the ticks from From on written. False once the
// timeline ended the run.
bool StepSpan(OffscreenHarness& harness, const RenderOptions& o, FrameWriter& writer, bool video)
{
    bool running = true;
    for (long tick = 0; running && writer.Ok && StopSignal == 0; tick++) {
        const double seconds = double(tick) / o.Fps;
        const double beat = seconds / BeatLength;
        if (beat >= o.To)
            break;
        if (beat >= o.From) {
            char name[32] = "";
            if (!video)
                std::snprintf(name, sizeof name, "frame-%06ld.png", tick);
            writer.Mark(name, beat);
        }
        running = StepOffscreenFrame(harness, seconds);
        if (video)
            ProgressFrame(tick + 1, beat);
    }
    return running;
}

// Each listed beat as a frame of its own, drawn at exactly that beat and written, after the
// still's schedule of every tick of the clock below it (host/Run.h: the world stepped, the
// tick just before drawn). A tick that falls exactly on a listed beat is that beat's frame.
// False once the timeline ended the run; *next is the first listed beat not drawn.
bool StepListedBeats(OffscreenHarness& harness, const RenderOptions& o, FrameWriter& writer, size_t* next)
{
    bool running = true;
    long tick = 0;  // the first tick of the clock not taken
    size_t& nextBeat = *next;
    while (running && writer.Ok && nextBeat < o.Beats.size()) {
        const double listed = o.Beats[nextBeat++];
        const double seconds = SecondsAtBeat(listed);
        tick = StepTicksBelow(harness.Run, seconds, o.Fps, tick);
        if (double(tick) / o.Fps == seconds)
            tick++;
        writer.Mark("beat-" + BeatName(listed) + ".png", listed);
        running = StepOffscreenFrame(harness, seconds);
    }
    return running;
}

// Picture mode: PNG files into the output folder.
int RenderPictures(const RenderOptions& o)
{
    if (o.Range) {
        long firstTick = -1, ticks = 0;
        CountSpanTicks(o, &firstTick, &ticks);
        if (firstTick < 0)
            FailOptions(NoFrameInSpan);
    }
    CheckOutputFolder(o.OutDir);
    std::string error;
    OffscreenHarness harness;
    if (!OpenOffscreenPresentation(harness, o.Width, o.Height, o.Seed, &error)) {
        std::fprintf(stderr, "varnoteskil-render: %s\n", error.c_str());
        return 2;
    }
    if (!o.Quiet)
        std::fprintf(stderr, "varnoteskil-render: the music clock is simulated, 1/%d s a frame; no sound is played\n", o.Fps);
    FrameWriter writer(harness, o);
    writer.Tty = isatty(STDERR_FILENO) != 0;
    writer.Wanted = o.Range ? 0 : o.Beats.size();
    harness.Sink = [&writer] { writer.OnPresent(); };

    size_t nextBeat = 0;
    const bool running = o.Range ? StepSpan(harness, o, writer, false) : StepListedBeats(harness, o, writer, &nextBeat);
    bool ok = writer.Ok;
    if (writer.Tty && writer.Written > 0 && !o.Quiet)
        std::fputc('\n', stderr);
    if (!running)
        std::fprintf(stderr, "the presentation ended at beat %.3f\n", BeatOf(harness.Run.Presentation.Clock));
    if (!o.Range && nextBeat < o.Beats.size()) {
        std::fprintf(stderr, "varnoteskil-render: the run ended before beat %s\n", BeatName(o.Beats[nextBeat]).c_str());
        ok = false;
    }
    CloseOffscreenPresentation(harness);
    return ok ? 0 : 1;
}

// Video mode: one file with the soundtrack, completed even when a signal stops the run.
int RenderVideo(const RenderOptions& o)
{
    long firstTick = -1, ticks = 0;  // the span's first tick, and ticks drawn
    CountSpanTicks(o, &firstTick, &ticks);
    PrepareVideo(o, firstTick);

    std::string error;
    OffscreenHarness harness;
    if (!OpenOffscreenPresentation(harness, o.Width, o.Height, o.Seed, &error)) {
        std::fprintf(stderr, "varnoteskil-render: %s\n", error.c_str());
        VideoSinkDiscard();
        return 2;
    }
    if (!o.Quiet)
        std::fprintf(stderr, "varnoteskil-render: the music clock is simulated, 1/%d s a frame; the soundtrack "
                             "goes into the video file, no sound is played\n", o.Fps);
    if (!StartVideo(harness, o, firstTick, ticks)) {
        VideoSinkDiscard();
        CloseOffscreenPresentation(harness);
        return 1;
    }
    FrameWriter writer(harness, o);
    writer.Video = true;
    harness.Sink = [&writer] { writer.OnPresent(); };
    StepSpan(harness, o, writer, true);

    ProgressEnd();
    CloseOffscreenPresentation(harness);
    if (StopSignal != 0 && writer.Written == 0) {
        VideoSinkDiscard();
    } else if (!VideoSinkFinish(&error)) {
        std::fprintf(stderr, "varnoteskil-render: %s\n", error.c_str());
        return 1;
    } else if (StopSignal != 0) {
        std::fprintf(stderr, "varnoteskil-render: stopped; %s holds %zu frames, up to beat %.3f\n",
                     o.VideoPath.c_str(), writer.Written, writer.LastBeat);
    } else if (!o.Quiet) {
        std::fprintf(stderr, "wrote %s: %zu frames at %d per second, beats %.3f to %.3f\n",
                     o.VideoPath.c_str(), writer.Written, o.Fps, o.From, writer.LastBeat);
    }
    if (StopSignal != 0) {
        // Ended by the signal after all, as the caller expects.
        signal(StopSignal, SIG_DFL);
        raise(StopSignal);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const RenderOptions o = ParseOptions(argc, argv);
    return o.VideoPath.empty() ? RenderPictures(o) : RenderVideo(o);
}
