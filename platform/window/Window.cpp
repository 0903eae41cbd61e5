#include "platform/window/Window.h"

#include "platform/display/VideoDriver.h"

#include <SDL.h>
#include <png.h>
#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/display/DisplayModes.h"

// Program-wide because a signal handler can reach nothing else; lock-free, so setting it from
// the handler is safe.
static std::atomic<unsigned> TogglesRequested{0};
static_assert(std::atomic<unsigned>::is_always_lock_free);

// True under SDL's wayland driver, where windows are kept rather than re-created.
static bool WaylandDriver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "wayland") == 0;
}

// Starts SDL video and keeps the screen saver away for as long as it runs.
bool WindowVideoInit()
{
    // A fullscreen window that minimises itself when another window takes the focus would stop
    // the presentation (nothing is drawn while minimised): it stays up instead.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // An error left empty by a failed start means the seat check refused and said why.
    SDL_ClearError();
    if (!StartVideoSubsystem())
        return false;
    // Where no display opens, SDL settles on a driver that shows nothing at all: a
    // presentation nobody can see has failed to start, unless that driver was asked for.
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((requested == nullptr || *requested == '\0') && driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetError("No available video device (only SDL's invisible %s driver started)", driver);
        return false;
    }
    SDL_DisableScreenSaver();
    return true;
}

// Names the driver asked for and the displays it would use (the session's X and Wayland
// displays when none was asked for), then SDL's reason.
std::string WindowVideoFailure()
{
    const std::string reason = SDL_GetError();
    if (reason.empty())
        return "";
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const std::string driver = hint != nullptr ? hint : "";
    const bool anyDriver = driver.empty();
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string where;
    if ((anyDriver || driver == "x11") && x != nullptr && *x != '\0')
        where = std::string("the X display '") + x + "'";
    if ((anyDriver || driver == "wayland") && wayland != nullptr && *wayland != '\0')
        where += std::string(where.empty() ? "" : " or ") + "the Wayland display '" + wayland + "'";
    std::string line = "varnoteskil: ";
    if (!where.empty())
        line += "cannot open " + where + (anyDriver ? "" : " with the video driver '" + driver + "'");
    else if (!anyDriver)
        line += "cannot start the video driver '" + driver + "'";
    else
        line += "cannot open a display: none is set (DISPLAY and WAYLAND_DISPLAY are empty)";
    return line + ": " + reason;
}

// Ends SDL video.
void WindowVideoQuit(WindowKeep& keep)
{
    if (keep.KeptWindow != nullptr) {
        SDL_DestroyWindow(keep.KeptWindow);
        keep.KeptWindow = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Creates a shown OpenGL window at the top-left corner; framed windows get their drawing area
// at exactly width x height.
SDL_Window* WindowCreate(WindowKeep& keep, const char* title, int32_t width, int32_t height, int32_t bits, bool framed)
{
    int red = 8, green = 8, blue = 8;
    if (bits == 16) {
        red = 5, green = 6, blue = 5;
    } else if (bits == 15) {
        red = 5, green = 5, blue = 5;
    }
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    if (keep.KeptWindow != nullptr) {
        // The kept window takes the new life's shape; a compositor places it itself. Its
        // OpenGL context was deleted with the last life, so the attributes above apply to the
        // next one.
        SDL_Window* window = keep.KeptWindow;
        keep.KeptWindow = nullptr;
        SDL_SetWindowTitle(window, title);
        SDL_SetWindowBordered(window, framed ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowResizable(window, framed ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowSize(window, width, height);
        return window;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    flags |= framed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_BORDERLESS;
    SDL_Window* window = SDL_CreateWindow(title, 0, 0, width, height, flags);
    if (window == nullptr)
        return nullptr;
    // With a window manager the frame surrounds the drawing area: move the frame's corner,
    // not the drawing area's, to the top left.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (framed && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && (top > 0 || left > 0))
        SDL_SetWindowPosition(window, left, top);
    return window;
}

// Makes the whole framed window, frame included, width x height at the top-left corner.
void WindowFitOuterSize(SDL_Window* window, int32_t width, int32_t height)
{
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    const int innerWidth = width - left - right;
    const int innerHeight = height - top - bottom;
    if (innerWidth > 0 && innerHeight > 0)
        SDL_SetWindowSize(window, innerWidth, innerHeight);
    SDL_SetWindowPosition(window, left, top);
}

// Destroys the window; under the wayland driver it is kept, out of fullscreen, for the next
// window life (or for WindowVideoQuit).
void WindowDestroy(WindowKeep& keep, SDL_Window* window)
{
    if (window == nullptr)
        return;
    if (WaylandDriver() && keep.KeptWindow == nullptr) {
        SDL_SetWindowFullscreen(window, 0);
        keep.KeptWindow = window;
        return;
    }
    SDL_DestroyWindow(window);
}

// Creates the window's OpenGL context and makes it current.
void* WindowCreateContext(SDL_Window* window)
{
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr)
        return nullptr;
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    return context;
}

// Releases and deletes an OpenGL context.
void WindowDeleteContext(void* context)
{
    SDL_GL_MakeCurrent(nullptr, nullptr);
    if (context != nullptr)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

// Switches the display to exactly the given mode, the window covering the screen.
bool WindowEnterFullscreen(WindowKeep& keep, SDL_Window* window, int32_t width, int32_t height, int32_t bits, int32_t refresh)
{
    if (window == nullptr)
        return false;
    const int display = 0;
    // SDL would settle for the closest mode; only a mode the display lists exactly counts.
    SDL_DisplayMode chosen{};
    bool found = false;
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count && !found; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) != 0)
            continue;
        if (mode.w == width && mode.h == height && static_cast<int32_t>(WindowsBitsOfFormat(mode.format)) == bits &&
            (refresh == 0 || mode.refresh_rate == refresh)) {
            chosen = mode;
            found = true;
        }
    }
    if (!found)
        return false;
    // A real switch while another presentation's mode is active would take that mode for the
    // desktop's: refused (the caller falls back to a window).
    if (WindowModeSwitchIsReal() && !ClaimSwitchedDisplay(keep.Claim))
        return false;
    if (SDL_SetWindowDisplayMode(window, &chosen) != 0) {
        ReleaseSwitchedDisplay(keep.Claim);
        return false;
    }
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) {
        SDL_SetWindowFullscreen(window, 0);
        ReleaseSwitchedDisplay(keep.Claim);
        return false;
    }
    if (!WindowModeSwitchIsReal()) {
        // The compositor scales the window to its output: the mode is the drawing area's size.
        SDL_DisplayMode given{};
        if (SDL_GetWindowDisplayMode(window, &given) != 0 || given.w != width || given.h != height) {
            SDL_SetWindowFullscreen(window, 0);
            return false;
        }
        return true;
    }
    SDL_DisplayMode now{};
    if (SDL_GetCurrentDisplayMode(display, &now) != 0 || now.w != width || now.h != height) {
        SDL_SetWindowFullscreen(window, 0);
        ReleaseSwitchedDisplay(keep.Claim);
        return false;
    }
    return true;
}

// Wayland clients cannot change the output's mode: SDL's wayland driver emulates a fullscreen
// mode by scaling the window's drawing area (of the mode's size) to the whole output.
bool WindowModeSwitchIsReal()
{
    return !WaylandDriver();
}

// Leaves fullscreen; SDL puts the desktop mode back.
bool WindowLeaveFullscreen(WindowKeep& keep, SDL_Window* window, int32_t width, int32_t height)
{
    if (window != nullptr)
        SDL_SetWindowFullscreen(window, 0);
    int32_t nowWidth = 0, nowHeight = 0, nowRefresh = 0;
    if (!WindowCurrentMode(&nowWidth, &nowHeight, &nowRefresh))
        return false;
    const bool restored = nowWidth == width && nowHeight == height;
    // Kept while the desktop mode is not confirmed: the guardian still owes it.
    if (restored)
        ReleaseSwitchedDisplay(keep.Claim);
    return restored;
}

// The display's current mode.
bool WindowCurrentMode(int32_t* width, int32_t* height, int32_t* refresh)
{
    SDL_DisplayMode now{};
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetCurrentDisplayMode(0, &now) != 0)
        return false;
    *width = now.w;
    *height = now.h;
    *refresh = now.refresh_rate;
    return true;
}

// Shows or hides the mouse cursor.
void WindowShowCursor(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

// Sets the swap interval where the driver offers swap control.
void WindowSetSwapInterval(SwapPacing& pacing, int interval)
{
    // -1 means the driver has no swap control (Xvfb, for one): the interval stays as it is.
    // Vertical sync is then kept by pacing the swaps to the display's refresh rate instead:
    // an unpaced loop on a software renderer takes every core and starves the sound output.
    pacing.Pace = SDL_GL_SetSwapInterval(interval) != 0 && interval > 0;
    pacing.NextDeadline = 0;
}

// Presents the back buffer.
void WindowSwapBuffers(SDL_Window* window, SwapPacing& pacing)
{
    SDL_GL_SwapWindow(window);
    pacing.WaitedSeconds = 0.0;
    if (!pacing.Pace)
        return;
    SDL_DisplayMode mode{};
    int refresh = 60;
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
        refresh = mode.refresh_rate;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t period = frequency / static_cast<uint64_t>(refresh);
    const uint64_t now = SDL_GetPerformanceCounter();
    // A late frame starts a new cadence rather than rushing to catch up.
    if (pacing.NextDeadline == 0 || now > pacing.NextDeadline + period)
        pacing.NextDeadline = now;
    pacing.NextDeadline += period;
    if (pacing.NextDeadline > now) {
        SDL_Delay(static_cast<Uint32>((pacing.NextDeadline - now) * 1000 / frequency));
        pacing.WaitedSeconds = double(SDL_GetPerformanceCounter() - now) / double(frequency);
    }
}

// The drawing area in pixels.
void WindowDrawableSize(SDL_Window* window, int32_t* width, int32_t* height)
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    *width = w;
    *height = h;
}

// Little-endian fields of the .ico header.
static uint32_t ReadLE(const unsigned char* p, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

// Decodes the largest PNG image of an .ico file and sets it as the window icon.
bool WindowSetIconFromIco(SDL_Window* window, const unsigned char* data, uint32_t size)
{
    if (window == nullptr || data == nullptr || size < 6)
        return false;
    if (ReadLE(data, 2) != 0 || ReadLE(data + 2, 2) != 1)
        return false;
    const uint32_t count = ReadLE(data + 4, 2);
    if (count == 0 || 6ull + 16ull * count > size)
        return false;
    static const unsigned char PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const unsigned char* best = nullptr;
    uint32_t bestSize = 0, bestWidth = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const unsigned char* entry = data + 6 + 16 * i;
        const uint32_t width = entry[0] == 0 ? 256 : entry[0];
        const uint32_t bytes = ReadLE(entry + 8, 4);
        const uint32_t offset = ReadLE(entry + 12, 4);
        if (bytes < 8 || static_cast<uint64_t>(offset) + bytes > size)
            continue;
        if (std::memcmp(data + offset, PngSignature, 8) != 0)
            continue;
        if (width > bestWidth) {
            best = data + offset;
            bestSize = bytes;
            bestWidth = width;
        }
    }
    if (best == nullptr)
        return false;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, best, bestSize) == 0)
        return false;
    image.format = PNG_FORMAT_RGBA;
    if (image.width == 0 || image.height == 0 || image.width > 256 || image.height > 256) {
        png_image_free(&image);
        return false;
    }
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0)
        return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), static_cast<int>(image.width), static_cast<int>(image.height), 32,
        static_cast<int>(image.width * 4), SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        return false;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    return true;
}

// Sets the toggle flag; nothing else is safe in a handler.
static void OnToggleSignal(int)
{
    TogglesRequested.fetch_add(1);
}

// Routes SIGUSR1 to the toggle flag.
void WindowInstallToggleSignal()
{
    struct sigaction action {};
    action.sa_handler = OnToggleSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
}

// Takes the requests since the last call: an odd number is one toggle, an even one none.
bool WindowTakeToggleRequest()
{
    return (TogglesRequested.exchange(0) & 1u) != 0;
}
