#pragma once
// The window program: the window and its OpenGL context on SDL2, the window's event handling,
// the outer loop that re-creates the window after a fullscreen toggle, and the few lines that
// drive the presentation's steps (host/FrameStep.h) with the soundtrack's position.
#include <cstdint>
#include <cstdio>

#include "platform/display/DisplayModes.h"
#include "platform/window/Window.h"
#include "settings/DemoSettings.h"

struct SDL_Window;
union SDL_Event;

// The demo window: one life of it at a time, and what the window layer carries from one life
// to the next.
struct DemoWindow {
    SDL_Window* Window = nullptr;    // nullptr while no window exists
    void* RenderContext = nullptr;   // the SDL OpenGL context; nullptr while none exists
    const char* Title = nullptr;
    int32_t Width = 0;               // chosen drawing area, pixels: the fullscreen mode, and the
                                     // framed size where the desktop holds it (CreateDemoWindow)
    int32_t Height = 0;              // pixels
    int32_t Bits = 0;                // colour depth, bits per pixel
    bool Fullscreen = false;         // switch the display mode and use a borderless window
    bool FitsDesktop = false;        // a framed window larger than the desktop is scaled down to fit
                                     // (the window program; tools keep the exact size they ask for)
    int32_t RefreshRate = 0;         // Hz, for the fullscreen switch
    bool VerticalSync = false;       // the swap interval of the window's context
    bool Visible = false;            // false while minimised: nothing is drawn
    bool EscapePressed = false;      // Escape went down since the last frame; set by the event
                                     // handling, taken by each frame, cleared by each creation
    DisplayModeRecord SavedMode{};   // the desktop mode from before this window's fullscreen
                                     // switch; written by CreateDemoWindow, restored at teardown
    SwapPacing Pacing;               // this life's swap pacing; set by ApplyVerticalSync
    WindowKeep Keep;                 // carried over the lives; WindowVideoQuit(Keep) ends it
};

// The window program over all its window lives: whether it goes on, the fullscreen choice
// for the next window, its private messages. Written by the event handling and the quit
// requests; RunDemo owns it.
struct WindowLives {
    bool Running = false;           // the outer loop goes on while set
    bool FullscreenWanted = false;  // the fullscreen choice for the next window; the toggle flips it
    // The two private messages as SDL event types: the posted quit (ends the frames of the
    // window whose id it carries) and the fullscreen toggle. Named by RunDemo; 0 while unnamed
    // (nothing is posted then).
    uint32_t QuitMessage = 0;
    uint32_t ToggleMessage = 0;
    // The frame log: one line "MUSIC_SECONDS FRAME_MS" per presented frame of the presentation
    // (the music time it was drawn for, the ms since the previous present). Set by RunDemo,
    // written by the frames alone; nullptr: no log.
    std::FILE* FrameLog = nullptr;
    double LastPresentSeconds = 0.0;  // steady clock, s: the last present the log measures from
};

// The title of the demo window.
constexpr const char* DemoTitle = "Kelvo - Varnoteskil 2008 Duvoruvizoda";

// The host's entry point, called once after the setup dialog closed. 0 after a normal run or
// an aborted dialog, -1 when no video driver starts at all. A frame log, when given, gets a line
// per presented frame (the caller opens and closes it).
int RunDemo(const DemoSettings& settings, std::FILE* frameLog = nullptr);

// A windowed DemoWindow of the chosen size (what the tools and tests open).
DemoWindow WindowedDemoWindow(int32_t width, int32_t height, bool verticalSync);

// Starts SDL video, which every window life needs. False (after a message box) when no video
// driver starts.
bool StartDemoVideo();
// The window life (used by RunDemo; the tools and tests call them too).
bool CreateDemoWindow(DemoWindow& window);
void DestroyDemoWindow(DemoWindow& window);
// The swap interval the window asks for: 1 with vertical sync, 0 without.
void ApplyVerticalSync(DemoWindow& window);
// Presents the window's back buffer: the buffer swap, paced where the driver cannot.
void SwapDemoWindow(DemoWindow& window);
void ResizeViewport(int32_t width, int32_t height);

// The window's event handling: Escape, minimise and restore, the close request and the toggle.
void HandleWindowEvent(DemoWindow& window, WindowLives& lives, const SDL_Event& event);

// Ends the window's frames at their next event check and the run after the teardown.
void RequestQuit(DemoWindow& window, WindowLives& lives);

// Whether Escape went down since the last call (however short the press was); clears it.
bool TakeEscape(DemoWindow& window);
