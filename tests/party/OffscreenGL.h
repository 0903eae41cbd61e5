#pragma once
// A headless OpenGL context for drawing tests (SDL's offscreen driver on Mesa's software
// renderer): an 800 x 600 drawing area, so one canvas unit is one pixel, and the GL state the
// presentation sets once at start (alpha blending, modulate, no depth test).
#include <SDL2/SDL.h>
#include <GL/gl.h>

#include <array>
#include <cstdint>

struct OffscreenGL {
    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;

    bool Open()
    {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        Window = SDL_CreateWindow("party test", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (Window == nullptr)
            return false;
        Context = SDL_GL_CreateContext(Window);
        if (Context == nullptr)
            return false;
        glViewport(0, 0, 800, 600);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glDisable(GL_DEPTH_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        return true;
    }

    void Close()
    {
        if (Context != nullptr)
            SDL_GL_DeleteContext(Context);
        if (Window != nullptr)
            SDL_DestroyWindow(Window);
        Context = nullptr;
        Window = nullptr;
        SDL_Quit();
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

    // A 2 x 2 texture of one colour, with nearest filtering and no mipmaps.
    static GLuint SolidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    {
        uint8_t texels[16];
        for (int i = 0; i < 4; ++i) {
            texels[i * 4 + 0] = r;
            texels[i * 4 + 1] = g;
            texels[i * 4 + 2] = b;
            texels[i * 4 + 3] = a;
        }
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        return name;
    }
};
