// varnoteskil-loadbench [RUNS] [TOGGLES]: how long loading the 76 catalogue pictures takes and
// how much memory it needs, on Mesa's software OpenGL with no display.
//   plain decode       libpng's simplified API with a negative row stride and TurboJPEG with
//                      TJFLAG_BOTTOMUP: the least any loader could do with these libraries
//   decode             the loaders' decode halves (bottom-up upload buffers, checks included)
//   decode + upload    LoadTexture into the context, textures deleted after each run
// Runs alternate between the three so that machine noise hits them alike; medians are printed,
// with decode / plain decode (the loaders may cost at most 1.15 times the plain decode).
// Memory: the peak resident size above what stays resident once the textures exist, and the
// resident size after each of TOGGLES whole initialisations in fresh contexts.
// Each whole initialisation also prints the time from its start (the press of "Die!") to the
// presentation's first frame finished, and the peak resident size while it ran.
#include <png.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "assets/Catalogue.h"
#include "host/FrameStep.h"
#include "assets/PNGTexture.h"
#include "host/WindowProgram.h"
#include "platform/audio/Audio.h"
#include "platform/resources/Resources.h"
#include "platform/system/Report.h"
#include "platform/window/Window.h"
#include "tools/headless/HeadlessGL.h"

static double MsOf(const timeval& t)
{
    return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0;
}

static double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

static double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A field of /proc/self/status in kB.
static long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0)
            return std::atol(line.c_str() + length + 1);
    return -1;
}

// Starts a new peak: the kernel resets VmHWM to the current resident size.
static void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The plain decode of one catalogue picture; the pixel bytes, 0 on failure.
static size_t PlainDecode(const CatalogueStep& row, std::unique_ptr<uint8_t[]>& pixels)
{
    ResourceBlock block{};
    if (!FindResource(ResourceName(row.Name).c_str(), &block))
        return 0;
    if (PictureKindOf(row.Name) == PictureKind::JPG) {
        tjhandle decoder = tjInitDecompress();
        int width = 0, height = 0, subsampling = 0, colourspace = 0;
        unsigned char* jpeg = const_cast<unsigned char*>(block.Data);
        size_t bytes = 0;
        if (tjDecompressHeader3(decoder, jpeg, block.Size, &width, &height, &subsampling, &colourspace) == 0) {
            pixels.reset(new uint8_t[size_t(width) * height * 4]);
            if (tjDecompress2(decoder, jpeg, block.Size, pixels.get(), width, 0, height, TJPF_RGBA,
                              TJFLAG_BOTTOMUP) == 0)
                bytes = size_t(width) * height * 4;
        }
        tjDestroy(decoder);
        return bytes;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, block.Data, block.Size))
        return 0;
    image.format = (image.format & PNG_FORMAT_FLAG_ALPHA) ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const png_int_32 stride = png_int_32(PNG_IMAGE_ROW_STRIDE(image));
    pixels.reset(new uint8_t[PNG_IMAGE_SIZE(image)]);
    // A negative stride makes libpng write the bottom row first.
    if (!png_image_finish_read(&image, nullptr, pixels.get(), -stride, nullptr)) {
        png_image_free(&image);
        return 0;
    }
    return PNG_IMAGE_SIZE(image);
}

// Every catalogue row that holds a picture.
static std::vector<const CatalogueStep*> PictureRows()
{
    std::vector<const CatalogueStep*> rows;
    for (const CatalogueStep& row : Catalogue)
        if (row.Texture != nullptr)
            rows.push_back(&row);
    return rows;
}

// In a child process of its own: per picture, the peak resident size while it loads above
// what stays resident once its texture exists. The child fixes malloc's mapping threshold
// before anything is allocated, so that every large buffer lives in its own mapping that goes
// back to the system when freed and the resident size shows what loading holds at each moment.
static long MeasurePeakExtraKb(const std::vector<const CatalogueStep*>& rows)
{
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        long peakKb = -1;
        HeadlessGL gl;
        if (OpenHeadlessGL(gl, 800, 600)) {
            peakKb = 0;
            std::vector<GLuint> textures(rows.size(), 0);
            for (size_t i = 0; i < rows.size(); i++) {
                ResetPeak();
                LoadTexture(rows[i]->Name, textures[i], true);
                glFinish();
                peakKb = std::max(peakKb, StatusKb("VmHWM") - StatusKb("VmRSS"));
            }
        }
        if (write(channel[1], &peakKb, sizeof peakKb) != sizeof peakKb)
            _exit(1);
        _exit(0);
    }
    close(channel[1]);
    long peakKb = -1;
    if (read(channel[0], &peakKb, sizeof peakKb) != sizeof peakKb)
        peakKb = -1;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return peakKb;
}

static void CountMessage(const char* text, const char* caption)
{
    std::fprintf(stderr, "unexpected message: %s: %s\n", caption, text);
}

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int toggles = argc > 2 ? std::max(0, std::atoi(argv[2])) : 5;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SetMessageSink(CountMessage);
    const std::vector<const CatalogueStep*> rows = PictureRows();
    const long peakExtraKb = MeasurePeakExtraKb(rows);
    HeadlessGL gl;
    if (!OpenHeadlessGL(gl, 800, 600)) {
        std::fprintf(stderr, "no OpenGL context\n");
        return 1;
    }

    // Warm-up: first-touch costs of the libraries and the driver stay out of the figures.
    {
        std::unique_ptr<uint8_t[]> pixels;
        for (const CatalogueStep* row : rows)
            PlainDecode(*row, pixels);
    }

    std::vector<double> plainMs, decodeMs, loadMs;
    size_t decodedBytes = 0;
    for (int run = 0; run < runs; run++) {
        double start = NowMs();
        decodedBytes = 0;
        for (const CatalogueStep* row : rows) {
            std::unique_ptr<uint8_t[]> pixels;
            decodedBytes += PlainDecode(*row, pixels);
        }
        plainMs.push_back(NowMs() - start);

        start = NowMs();
        for (const CatalogueStep* row : rows) {
            UploadBuffer buffer;
            LoadMessage message;
            DecodePicture(row->Name, true, &buffer, &message);
        }
        decodeMs.push_back(NowMs() - start);

        std::vector<GLuint> textures(rows.size(), 0);
        start = NowMs();
        for (size_t i = 0; i < rows.size(); i++)
            LoadTexture(rows[i]->Name, textures[i], true);
        glFinish();
        loadMs.push_back(NowMs() - start);
        glDeleteTextures(GLsizei(textures.size()), textures.data());
        glFinish();
    }
    const double ratio = Median(decodeMs) / Median(plainMs);
    std::printf("pictures: %zu, %.1f MB decoded, %d runs (medians)\n", rows.size(), decodedBytes / 1048576.0, runs);
    std::printf("plain decode (libpng simplified, TurboJPEG):  %7.1f ms\n", Median(plainMs));
    std::printf("decode (the loaders' decode halves):          %7.1f ms   %.3f x plain %s\n", Median(decodeMs),
                ratio, ratio <= 1.15 ? "(within 1.15)" : "(ABOVE 1.15)");
    std::printf("decode + upload (LoadTexture):                %7.1f ms   upload share %.1f ms\n", Median(loadMs),
                Median(loadMs) - Median(decodeMs));
    std::printf("peak memory while a picture loads, beyond its texture: %.1f MB\n", peakExtraKb / 1024.0);

    CloseHeadlessGL(gl);

    // Whole initialisations, each in a new window and context as after a fullscreen toggle.
    // One presentation over all of them: the soundtrack of one plays on into the next.
    static Presentation presentation;
    const OwnedAudioOutput sound = AudioCreate();
    presentation.Sound = sound.get();
    presentation.Present = [](void* context) {
        HeadlessGL& drawn = *static_cast<HeadlessGL*>(context);
        WindowSwapBuffers(drawn.Window, drawn.Pacing);
    };
    for (int toggle = 0; toggle < toggles; toggle++) {
        if (!OpenHeadlessGL(gl, 800, 600))
            return 1;
        presentation.Canvas = gl.Canvas;
        presentation.PresentContext = &gl;
        const long before = StatusKb("VmRSS");
        ResetPeak();
        rusage usageBefore{};
        getrusage(RUSAGE_SELF, &usageBefore);
        const double start = NowMs();
        BeginLoading(presentation);
        while (LoadStep(presentation)) {
        }
        const double ms = NowMs() - start;
        // The first frame of the presentation, drawn and finished as the window program would.
        presentation.Clock = Timeline{};
        FrameStep(presentation, 0.0, true);
        glFinish();
        const double firstFrameMs = NowMs() - start;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("loading %d: %7.1f ms, Die! to first frame %7.1f ms, resident %7.1f MB, peak %7.1f MB "
                    "(%.1f MB above the resident before)\n",
                    toggle + 1, ms, firstFrameMs, StatusKb("VmRSS") / 1024.0, StatusKb("VmHWM") / 1024.0,
                    (StatusKb("VmHWM") - before) / 1024.0);
        // Processor time of every thread up to the first frame, and the pages touched for the
        // first time (each a fault into the kernel).
        std::printf("  processor time %6.1f ms user + %5.1f ms system, %ld page faults\n",
                    MsOf(usage.ru_utime) - MsOf(usageBefore.ru_utime), MsOf(usage.ru_stime) - MsOf(usageBefore.ru_stime),
                    usage.ru_minflt - usageBefore.ru_minflt);
        CloseHeadlessGL(gl);
        std::printf("  after its context is gone: resident %7.1f MB\n", StatusKb("VmRSS") / 1024.0);
    }
    return ratio <= 1.15 ? 0 : 1;
}
