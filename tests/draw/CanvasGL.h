#pragma once
// A headless OpenGL window for drawing tests (SDL's offscreen driver on Mesa's software
// renderer), made by the window layer itself, with the GL state the initialisation sets once
// and the settings form the canvas reads. Pixels are read from the back buffer before any swap.
#include <GL/gl.h>
#include <SDL.h>

#include <array>
#include <cstdint>

#include "launcher/DemoSettings.h"
#include "platform/window/Window.h"

struct CanvasGL {
    SDL_Window* Window = nullptr;
    void* Context = nullptr;
    DemoSettings Settings;
    int Width = 0;   // drawing area, pixels
    int Height = 0;

    // A drawing area of width x height pixels, the canvas reading the chosen mode modeWidth x
    // modeHeight.
    bool Open(int width, int height, int modeWidth, int modeHeight)
    {
        if (!WindowVideoInit())
            return false;
        Window = WindowCreate("canvas test", width, height, 32, false);
        if (Window == nullptr)
            return false;
        Context = WindowCreateContext(Window);
        if (Context == nullptr)
            return false;
        Width = width;
        Height = height;
        Settings.ScreenWidth = modeWidth;
        Settings.ScreenHeight = modeHeight;
        Settings.Aborted = false;
        ChosenSettings = &Settings;
        glViewport(0, 0, width, height);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glDisable(GL_DEPTH_TEST);
        return true;
    }

    void Close()
    {
        ChosenSettings = nullptr;
        WindowDeleteContext(Context);
        WindowDestroy(Window);
        Context = nullptr;
        Window = nullptr;
        WindowVideoQuit();
    }

    // Fills the whole drawing area with one colour.
    static void Fill(float r, float g, float b)
    {
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // The RGB of one pixel of the back buffer, (0, 0) at the bottom left.
    static std::array<int, 3> Pixel(int x, int y)
    {
        uint8_t rgba[4] = {};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    // A 2 x 2 RGBA texture from four texels, first row first, with nearest filtering.
    static GLuint Texture2x2(const uint8_t texels[16])
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        return name;
    }
};

constexpr std::array<int, 3> Black{0, 0, 0};
constexpr std::array<int, 3> White{255, 255, 255};
constexpr std::array<int, 3> Red{255, 0, 0};
constexpr std::array<int, 3> Green{0, 255, 0};
constexpr std::array<int, 3> Blue{0, 0, 255};
constexpr std::array<int, 3> Magenta{255, 0, 255};
