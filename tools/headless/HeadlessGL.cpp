// The headless OpenGL drawing area shared by the tests and the companion programs.
#include "tools/headless/HeadlessGL.h"

#include <algorithm>
#include <cstdlib>

#include "host/FrameStep.h"
#include "assets/Textures.h"
#include "platform/window/Window.h"

// Opens the drawing area through the window layer on the offscreen driver.
bool OpenHeadlessGL(HeadlessGL& gl, int32_t width, int32_t height, int32_t modeWidth, int32_t modeHeight)
{
    // No display is needed or wanted; Mesa's shader cache would write under $HOME.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    if (!WindowVideoInit())
        return false;
    gl.Window = WindowCreate(gl.Keep, "headless", width, height, 32, false);
    if (gl.Window == nullptr) {
        WindowVideoQuit(gl.Keep);
        return false;
    }
    gl.Context = WindowCreateContext(gl.Window);
    if (gl.Context == nullptr) {
        WindowDestroy(gl.Keep, gl.Window);
        gl.Window = nullptr;
        WindowVideoQuit(gl.Keep);
        return false;
    }
    gl.Width = width;
    gl.Height = height;
    gl.Canvas = CanvasShapeFor(modeWidth > 0 ? modeWidth : width, modeHeight > 0 ? modeHeight : height);
    glViewport(0, 0, width, height);
    SetGLDefaults();
    return true;
}

// Releases the context and the window.
void CloseHeadlessGL(HeadlessGL& gl)
{
    if (gl.Window == nullptr)
        return;
    WindowDeleteContext(gl.Context);
    WindowDestroy(gl.Keep, gl.Window);
    gl.Context = nullptr;
    gl.Window = nullptr;
    WindowVideoQuit(gl.Keep);
}

// Asks a tiny context what it can draw.
bool HeadlessMaxViewport(int32_t* width, int32_t* height)
{
    HeadlessGL probe;
    if (!OpenHeadlessGL(probe, 16, 16))
        return false;
    GLint dims[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
    CloseHeadlessGL(probe);
    *width = dims[0];
    *height = dims[1];
    return dims[0] > 0 && dims[1] > 0;
}

// Reads the whole back buffer as RGB.
void ReadBackBuffer(int32_t width, int32_t height, bool topFirst, std::vector<uint8_t>& rgb)
{
    const size_t row = size_t(width) * 3;
    rgb.resize(row * size_t(height));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    if (!topFirst)
        return;
    std::vector<uint8_t> swap(row);
    for (int32_t y = 0; y < height / 2; y++) {
        uint8_t* top = rgb.data() + size_t(y) * row;
        uint8_t* bottom = rgb.data() + size_t(height - 1 - y) * row;
        std::copy(top, top + row, swap.data());
        std::copy(bottom, bottom + row, top);
        std::copy(swap.data(), swap.data() + row, bottom);
    }
}

// Clears colour and depth to one colour.
void FillBackBuffer(float r, float g, float b)
{
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// One pixel of the back buffer.
std::array<int, 3> BackBufferPixel(int32_t x, int32_t y)
{
    uint8_t rgba[4] = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

// Uploads RGBA texels as the loaders do, then samples them nearest and clamps the edges.
GLuint NearestTexture(int32_t w, int32_t h, const uint8_t* rgba)
{
    const GLuint name = CreateTexture(uint16_t(w), uint16_t(h), GL_RGBA, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// A flat 2 x 2 texture.
GLuint SolidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    uint8_t texels[16];
    for (int i = 0; i < 4; ++i) {
        texels[i * 4 + 0] = r;
        texels[i * 4 + 1] = g;
        texels[i * 4 + 2] = b;
        texels[i * 4 + 3] = a;
    }
    return NearestTexture(2, 2, texels);
}
