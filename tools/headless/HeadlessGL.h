#pragma once
// The one headless OpenGL drawing area of the tests and the companion programs: a window and
// context made by the window layer itself (the same attributes as the presentation's window)
// on SDL's offscreen driver, so Mesa's software renderer draws with no display at all. It
// carries the GL state the loading sets once and the canvas of its chosen mode.
// Pixels are read from the back buffer before any swap.
#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <vector>

#include "draw/Canvas.h"
#include "platform/window/Window.h"

struct HeadlessGL {
    SDL_Window* Window = nullptr;
    void* Context = nullptr;
    WindowKeep Keep;        // the window layer's, from OpenHeadlessGL to CloseHeadlessGL
    SwapPacing Pacing;      // for a swap of the drawing area (none is paced: no swap interval is set)
    int32_t Width = 0;      // drawing area, pixels
    int32_t Height = 0;     // pixels
    CanvasShape Canvas;     // the chosen mode's canvas: the drawing area's shape unless changed
};

// Opens a width x height drawing area with its context current, the viewport over all of it,
// the presentation's GL defaults, and gl.Canvas the canvas of a mode of modeWidth x modeHeight
// (0: the drawing area's size). False when no context can be made (SDL_GetError tells why).
bool OpenHeadlessGL(HeadlessGL& gl, int32_t width, int32_t height, int32_t modeWidth = 0, int32_t modeHeight = 0);
// Releases what OpenHeadlessGL made.
void CloseHeadlessGL(HeadlessGL& gl);

// The largest drawing area a context of this machine allows (GL_MAX_VIEWPORT_DIMS, asked of a
// throw-away 16 x 16 one); false when no context can be made.
bool HeadlessMaxViewport(int32_t* width, int32_t* height);

// The back buffer's RGB bytes, width x height from the bottom left; topFirst puts the top row
// first, as pictures store it, otherwise the bottom row comes first, as OpenGL gives it.
void ReadBackBuffer(int32_t width, int32_t height, bool topFirst, std::vector<uint8_t>& rgb);

// Clears the whole drawing area to one opaque colour.
void FillBackBuffer(float r, float g, float b);

// The RGB of one back-buffer pixel, (0, 0) at the bottom left, and colours to compare it with.
std::array<int, 3> BackBufferPixel(int32_t x, int32_t y);
constexpr std::array<int, 3> Black{0, 0, 0};
constexpr std::array<int, 3> White{255, 255, 255};
constexpr std::array<int, 3> Red{255, 0, 0};
constexpr std::array<int, 3> Green{0, 255, 0};
constexpr std::array<int, 3> Blue{0, 0, 255};
constexpr std::array<int, 3> Magenta{255, 0, 255};

// A w x h RGBA texture from texels given bottom row first, sampled nearest and clamped at its
// edges, so texel borders land on exact canvas units.
GLuint NearestTexture(int32_t w, int32_t h, const uint8_t* rgba);
// A 2 x 2 texture of one colour.
GLuint SolidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
