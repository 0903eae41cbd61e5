// The display's modes on SDL2: what the primary display lists, counted the way the setup dialog
// and the demo window expect (bits as Windows counts them, refresh 0 when the display does not
// say).
#include "platform/display/DisplayModes.h"
#include "platform/display/VideoDriver.h"

#include <SDL.h>

// The test-controlled source lives here, beside the three calls it replaces, so that no caller
// needs to know whether it talks to a real display. Written only by SetDisplayModeSource.
static const DisplayModeSource* ActiveSource = nullptr;

// Replaces the display with a source the tests control; nullptr brings the real display back.
void SetDisplayModeSource(const DisplayModeSource* source)
{
    ActiveSource = source;
}

// Bits per pixel of an SDL pixel format as Windows counts them: a four-byte pixel is 32 bits
// even when one byte is padding (SDL calls RGB888 a 24-bit format), a three-byte one 24, and
// narrower formats keep SDL's own count (16 for 565, 15 for 555).
uint32_t WindowsBitsOfFormat(uint32_t format)
{
    const uint32_t bytes = SDL_BYTESPERPIXEL(format);
    if (bytes == 4) {
        return 32;
    }
    if (bytes == 3) {
        return 24;
    }
    return SDL_BITSPERPIXEL(format);
}

// SDL's video subsystem must be up before any mode query; the dialog asks before the demo
// window exists, so the first query brings it up and leaves it up for the host.
static bool EnsureVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        return true;
    }
    return StartVideoSubsystem();
}

// Converts one SDL mode into the record the callers use.
static void RecordFromSdl(const SDL_DisplayMode& sdlMode, DisplayModeRecord* mode)
{
    mode->BitsPerPixel = WindowsBitsOfFormat(sdlMode.format);
    mode->Width = sdlMode.w > 0 ? static_cast<uint32_t>(sdlMode.w) : 0;
    mode->Height = sdlMode.h > 0 ? static_cast<uint32_t>(sdlMode.h) : 0;
    mode->RefreshRate = sdlMode.refresh_rate > 0 ? static_cast<uint32_t>(sdlMode.refresh_rate) : 0;
}

// Mode number index of the primary display; false past the last one.
bool ListDisplayMode(int index, DisplayModeRecord* mode)
{
    *mode = DisplayModeRecord{};
    if (ActiveSource != nullptr) {
        return ActiveSource->List(index, mode);
    }
    if (index < 0 || !EnsureVideo()) {
        return false;
    }
    if (index >= SDL_GetNumDisplayModes(0)) {
        return false;
    }
    SDL_DisplayMode sdlMode{};
    if (SDL_GetDisplayMode(0, index, &sdlMode) != 0) {
        return false;
    }
    RecordFromSdl(sdlMode, mode);
    return true;
}

// True when the primary display lists exactly this width, height, bits and refresh. A closest
// match is not enough: SDL would round to a larger mode and invent the refresh.
bool DisplayModeTestOnlyListed()
{
    return ActiveSource == nullptr;
}

bool TestDisplayMode(const DisplayModeRecord& mode)
{
    if (ActiveSource != nullptr) {
        return ActiveSource->Test(mode);
    }
    DisplayModeRecord listed{};
    for (int index = 0; ListDisplayMode(index, &listed); ++index) {
        if (listed.Width == mode.Width && listed.Height == mode.Height &&
            listed.BitsPerPixel == mode.BitsPerPixel && listed.RefreshRate == mode.RefreshRate) {
            return true;
        }
    }
    return false;
}

// The primary display's current mode.
bool GetCurrentDisplayMode(DisplayModeRecord* mode)
{
    *mode = DisplayModeRecord{};
    if (ActiveSource != nullptr) {
        return ActiveSource->Current(mode);
    }
    if (!EnsureVideo()) {
        return false;
    }
    SDL_DisplayMode sdlMode{};
    if (SDL_GetCurrentDisplayMode(0, &sdlMode) != 0) {
        return false;
    }
    RecordFromSdl(sdlMode, mode);
    return true;
}

// Brings up SDL's video side for the mode queries.
bool DisplayModesAvailable()
{
    return ActiveSource != nullptr || EnsureVideo();
}

