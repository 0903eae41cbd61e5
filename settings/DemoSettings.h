#pragma once
// The choices that start a run, as a plain record: the display mode, vertical sync, windowed
// operation, and whether the run starts at all. The setup dialog fills one (the form is one),
// and so may the command line or anything else that starts the presentation (the tools, the
// tests); the program entry hands it to the host. It sits below both the launcher and the
// host, so that each reads it without reaching into the other. No FLTK here.
#include <cstdint>

struct DemoSettings {
    int32_t ScreenWidth = 0;   // pixels
    int32_t ScreenHeight = 0;  // pixels
    int32_t RefreshRate = 0;   // Hz
    int32_t ColorDepth = 0;    // bits per pixel
    bool VerticalSync = false;
    bool Windowed = false;
    bool Aborted = true;       // true until something says "start"
};

// The choices the dialog opens with: 800 x 600, 32 bits, 60 Hz, vertical sync on. Windowed and
// Aborted are left as they are.
inline void SetDefaultSettings(DemoSettings& settings)
{
    settings.ScreenWidth = 800;
    settings.ScreenHeight = 600;
    settings.ColorDepth = 32;
    settings.RefreshRate = 60;
    settings.VerticalSync = true;
}
