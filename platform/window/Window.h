#pragma once
// The window layer: what the demo host needs of SDL2's video side. One OpenGL 1.x
// compatibility window at the top-left corner, the real fullscreen mode switch and its
// restore, the cursor, the swap interval, the window icon, and the toggle signal (SIGUSR1)
// that asks for the fullscreen toggle.
#include <cstdint>
#include <string>

#include "platform/display/FullscreenClaim.h"

struct SDL_Window;

// What the window layer carries from one window life to the next while SDL video runs. Its
// owner (the window program's window, a tool's or a test's) hands it to the calls below that
// take it, which alone write it, and to WindowVideoQuit.
struct WindowKeep {
    // Under SDL's wayland driver a window life does not destroy its window: it is kept here for
    // the next life. SDL 2.26 crashes in libdecor's configure handler when a window is destroyed
    // and another made (the fullscreen toggle does exactly that), with or without a frame
    // plugin; re-shaping the one window works both ways. nullptr elsewhere.
    SDL_Window* KeptWindow = nullptr;
    SwitchedDisplayClaim Claim;  // held from a real mode switch until the desktop mode is back
};

// The swaps' own pacing where vertical sync was asked of a driver without swap control: one
// per window life, set by WindowSetSwapInterval and followed by WindowSwapBuffers.
struct SwapPacing {
    bool Pace = false;          // vertical sync was asked of a driver without swap control
    uint64_t NextDeadline = 0;  // SDL performance-counter ticks; 0 before the first paced swap
    double WaitedSeconds = 0.0; // the last swap's pacing wait after its picture was shown; 0 unpaced
};

// Starts SDL's video subsystem and keeps the screen saver and monitor power-down off while it
// runs. False when no video driver can start (no display at all).
bool WindowVideoInit();
// After WindowVideoInit failed: one line for stderr naming the video driver asked for (or else
// the session's X and Wayland displays) and SDL's reason. Empty when the failure was already
// explained on stderr.
std::string WindowVideoFailure();
// Ends what WindowVideoInit started, and destroys the window `keep` kept.
void WindowVideoQuit(WindowKeep& keep);

// Creates a shown OpenGL window with its drawing area at the screen's top-left corner:
// double-buffered RGBA with the colour bits of `bits` (32 and 24: 8 per channel, 16: 565,
// 15: 555), a 16-bit depth buffer (nothing draws with the depth test on, so no frame clears
// it), compatibility profile. framed: title bar and borders,
// resizable; otherwise borderless. Re-shapes the window `keep` kept, if any. nullptr on failure.
SDL_Window* WindowCreate(WindowKeep& keep, const char* title, int32_t width, int32_t height, int32_t bits, bool framed);
// Sizes a framed window so that its OUTER size, frame included, is width x height and puts
// that outer rectangle at the top-left corner. Without a window manager there is no frame
// and the drawing area gets the whole size.
void WindowFitOuterSize(SDL_Window* window, int32_t width, int32_t height);
// Destroys the window. Under SDL's wayland driver the window is kept in `keep` instead and the
// next WindowCreate re-shapes it (SDL 2.26 with libdecor crashes when a window is made again);
// WindowVideoQuit destroys it.
void WindowDestroy(WindowKeep& keep, SDL_Window* window);

// Creates the OpenGL context for the window and makes it current; nullptr on failure.
void* WindowCreateContext(SDL_Window* window);
// Makes no context current and deletes the context.
void WindowDeleteContext(void* context);

// Switches the display to exactly this mode with the window covering it: the display must list
// a mode of that width, height and bits (and refresh, unless refresh is 0). True only when the
// display is now in that mode.
// While another presentation holds the display in its own mode, the switch is refused with
// one line on stderr (platform/display/FullscreenClaim.h); `keep` holds the claim.
bool WindowEnterFullscreen(WindowKeep& keep, SDL_Window* window, int32_t width, int32_t height, int32_t bits, int32_t refresh);
// False where fullscreen modes are only emulated (SDL's wayland driver scales a drawing area
// of the mode's size to the output): the display itself never changes, so nothing needs
// restoring.
bool WindowModeSwitchIsReal();
// Leaves fullscreen, which brings the desktop mode back. True when the display is again in
// the mode width x height; then `keep` gives the claim back.
bool WindowLeaveFullscreen(WindowKeep& keep, SDL_Window* window, int32_t width, int32_t height);

// The display's current mode as SDL sees it (width, height, refresh); false when unknown.
bool WindowCurrentMode(int32_t* width, int32_t* height, int32_t* refresh);

void WindowShowCursor(bool show);

// Sets the swap interval; a driver without swap control leaves it alone silently, and with
// an interval above 0 `pacing` then paces the swaps to the display's refresh rate.
void WindowSetSwapInterval(SwapPacing& pacing, int interval);
// Presents the back buffer. Paced, the picture is shown first and the wait for the refresh
// period follows (pacing.WaitedSeconds): the time from a draw to its picture on screen is up
// when the swap returns less that wait. With the driver's own swap control the swap itself
// waits for the refresh, and that wait is time to the screen.
void WindowSwapBuffers(SDL_Window* window, SwapPacing& pacing);
// The drawing area's size in pixels.
void WindowDrawableSize(SDL_Window* window, int32_t* width, int32_t* height);

// Decodes an .ico file of PNG images and makes its largest image the window's icon. False
// (and no icon) when the bytes are no such file.
bool WindowSetIconFromIco(SDL_Window* window, const unsigned char* data, uint32_t size);

// SIGUSR1 from any process asks for the fullscreen toggle. The handler only counts the
// requests; WindowTakeToggleRequest takes them, and an even number of them (signals that came
// while a toggle's window loaded) cancel out, so that every signal counts: an even number of
// them ends in the mode it began in.
void WindowInstallToggleSignal();
bool WindowTakeToggleRequest();
