// The demo host: the window life on SDL2, the window's event handling, the outer loop that
// re-creates the window after a fullscreen toggle, and the frame loop on the music clock.
#include "host/DemoMain.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "assets/InitDemo.h"
#include "draw/Canvas.h"
#include "launcher/DemoSettings.h"
#include "platform/audio/Audio.h"
#include "platform/display/DisplayModes.h"
#include "platform/guardian/Guardian.h"
#include "platform/resources/Resources.h"
#include "platform/system/Report.h"
#include "platform/system/Signals.h"
#include "platform/window/Window.h"
#include "scenes/Scenes.h"

// Keys pressed since the last CheckEscape, whether or not they are still down: a press and its
// release that arrive in one batch of events (a quick tap, a synthetic key, a slow frame) are
// both handled before the next frame, and the key array alone would never show the press.
// Written by the event handling, cleared by CheckEscape and by each window creation.
static KeyState PressedSinceCheck{};

// The desktop mode from before the fullscreen switch; program-wide because the teardown of a
// window life restores it and the switch of the next life overwrites it.
static DisplayModeRecord SavedDisplayMode{};

// SDL switches modes through a window, which ChangeDisplayMode's arguments do not carry: the
// window being created lends itself for the switch.
static SDL_Window* ModeSwitchWindow = nullptr;

// The two private messages as SDL events: the posted quit (ends the frame loop of the window
// whose id it carries) and the fullscreen toggle.
static Uint32 QuitMessage = 0;
static Uint32 ToggleMessage = 0;

constexpr const char* DemoTitle = "Kelvo - Varnoteskil 2008 Duvoruvizoda";

// Posts one of the private messages to a window.
static void PostDemoMessage(Uint32 type, SDL_Window* window)
{
    if (type == 0)
        return;
    SDL_Event event{};
    event.type = type;
    event.user.windowID = window != nullptr ? SDL_GetWindowID(window) : 0;
    SDL_PushEvent(&event);
}

// Starts SDL video, which every window life needs, and names the private messages.
bool RegisterDemoClass(DemoClass& demoClass)
{
    (void)demoClass;
    if (!WindowVideoInit()) {
        // The box can neither name the display or driver nor appear without a display: the
        // reason goes to stderr in one line, and the box only where one can be shown.
        const std::string failure = WindowVideoFailure();
        if (!failure.empty())
            std::fprintf(stderr, "%s\n", failure.c_str());
        TryShowMessageBox("RegisterClassEx Failed!", "Error");
        return false;
    }
    if (QuitMessage == 0) {
        const Uint32 first = SDL_RegisterEvents(2);
        if (first != static_cast<Uint32>(-1)) {
            QuitMessage = first;
            ToggleMessage = first + 1;
        }
    }
    return true;
}

// Switches the display to the mode through the window being created.
bool ChangeDisplayMode(int32_t width, int32_t height, int32_t bits, int32_t refresh)
{
    return WindowEnterFullscreen(ModeSwitchWindow, width, height, bits, refresh);
}

// Brings the desktop mode back after a fullscreen window, and the cursor with it.
static void RestoreDesktop(SDL_Window* window)
{
    const bool restored = WindowLeaveFullscreen(window, static_cast<int32_t>(SavedDisplayMode.PelsWidth),
                                                static_cast<int32_t>(SavedDisplayMode.PelsHeight));
    WindowShowCursor(true);
    // When the mode could not be confirmed, the guardian still owes the restore and brings the
    // desktop back when the program ends.
    if (restored)
        GuardianNothingOwed();
}

// Creates the window (fullscreen in the chosen mode, or framed) with a current OpenGL context.
bool CreateDemoWindow(DemoWindow& window)
{
    SDL_Window* created = nullptr;
    if (window.Fullscreen) {
        SavedDisplayMode = DisplayModeRecord{};
        GetCurrentDisplayMode(&SavedDisplayMode);
        bool switched = false;
        created = WindowCreate(window.Title, window.Width, window.Height, window.Bits, false);
        if (created != nullptr) {
            // An emulated mode (Wayland) changes nothing on the display: the guardian stays idle.
            if (WindowModeSwitchIsReal())
                GuardianOweRestore(static_cast<int>(SavedDisplayMode.PelsWidth),
                                   static_cast<int>(SavedDisplayMode.PelsHeight),
                                   static_cast<int>(SavedDisplayMode.DisplayFrequency));
            ModeSwitchWindow = created;
            switched = ChangeDisplayMode(window.Width, window.Height, window.Bits, window.RefreshRate);
            ModeSwitchWindow = nullptr;
        }
        if (switched) {
            WindowShowCursor(false);
        } else {
            GuardianNothingOwed();
            WindowDestroy(created);
            ShowMessageBox("Mode Switch Failed.\nRunning In Windowed Mode.", "Error");
            window.Fullscreen = false;
            // The framed window takes the requested size including its frame.
            created = WindowCreate(window.Title, window.Width, window.Height, window.Bits, true);
            if (created != nullptr)
                WindowFitOuterSize(created, window.Width, window.Height);
        }
    } else {
        created = WindowCreate(window.Title, window.Width, window.Height, window.Bits, true);
    }
    window.Window = created;
    if (created == nullptr)
        return false;

    ResourceBlock icon{};
    if (FindResource("ICONEN", &icon))
        WindowSetIconFromIco(created, icon.Data, icon.Size);

    window.RenderContext = WindowCreateContext(created);
    if (window.RenderContext == nullptr) {
        // A failed creation after the switch must not leave the display switched and the
        // cursor hidden.
        if (window.Fullscreen)
            RestoreDesktop(created);
        WindowDestroy(created);
        window.Window = nullptr;
        return false;
    }
    window.Visible = true;
    ResizeViewport(window.Width, window.Height);
    if (window.Keys != nullptr)
        window.Keys->fill(false);
    PressedSinceCheck.fill(false);
    window.LastFrameTime = 0.0;
    return true;
}

// Releases the context and the window and restores the desktop mode of a fullscreen window.
bool DestroyDemoWindow(DemoWindow& window)
{
    if (window.Window != nullptr) {
        WindowDeleteContext(window.RenderContext);
        window.RenderContext = nullptr;
        // SDL can only leave a mode through the window that entered it.
        if (window.Fullscreen)
            WindowLeaveFullscreen(window.Window, static_cast<int32_t>(SavedDisplayMode.PelsWidth),
                                  static_cast<int32_t>(SavedDisplayMode.PelsHeight));
        WindowDestroy(window.Window);
        window.Window = nullptr;
    }
    if (window.Fullscreen)
        RestoreDesktop(nullptr);
    return true;
}

// Keys, minimise and restore, the close request and the toggle of one window.
void DemoWindowProc(DemoWindow& window, const SDL_Event& event)
{
    if (event.type == SDL_WINDOWEVENT) {
        if (window.Window == nullptr || event.window.windowID != SDL_GetWindowID(window.Window))
            return;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            window.Visible = true;
            int32_t width = 0, height = 0;
            WindowDrawableSize(window.Window, &width, &height);
            ResizeViewport(width, height);
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
            window.Visible = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            // The window stays until the teardown.
            RequestQuit(window);
            break;
        default:
            break;
        }
    } else if (event.type == SDL_QUIT) {
        // The last window's close, and SDL's own SIGINT and SIGTERM handling where the program
        // installed none of its own, arrive here: the display mode must come back.
        RequestQuit(window);
    } else if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        const int key = WindowVirtualKey(event);
        if (key >= 0 && key <= 255 && window.Keys != nullptr) {
            (*window.Keys)[static_cast<size_t>(key)] = event.type == SDL_KEYDOWN;
            if (event.type == SDL_KEYDOWN)
                PressedSinceCheck[static_cast<size_t>(key)] = true;
        }
    } else if (ToggleMessage != 0 && event.type == ToggleMessage) {
        FullscreenRequested = !FullscreenRequested;
        PostDemoMessage(QuitMessage, window.Window);
    }
}

// Ends the frame loop at its next event check and the outer loop after the teardown.
void RequestQuit(DemoWindow& window)
{
    PostDemoMessage(QuitMessage, window.Window);
    DemoRunning = false;
}

// Escape ends the presentation: held now, or pressed at any time since the last check.
void CheckEscape()
{
    const bool escape = (CurrentKeys != nullptr && (*CurrentKeys)[27]) || PressedSinceCheck[27];
    PressedSinceCheck.fill(false);
    if (escape && CurrentWindow != nullptr)
        RequestQuit(*CurrentWindow);
}

// Reads the music clock, checks the quit conditions, draws and presents one frame.
static void DrawDemoFrame(DemoWindow& window)
{
    const uint64_t position = AudioChannelGetPosition(MusicChannel);
    const double seconds = AudioChannelBytes2Seconds(MusicChannel, position);
    StepMusicClock(seconds);
    CheckEscape();
    if (AudioChannelIsActive(MusicChannel) == 0 && CurrentWindow != nullptr)
        RequestQuit(*CurrentWindow);
    DrawTimelineFrame();
    WindowSwapBuffers(window.Window);
    window.LastFrameTime = seconds;
}

// Handles every waiting event before each frame; ends when the window's quit message arrives.
static void RunFrameLoop(DemoWindow& window)
{
    const Uint32 windowId = SDL_GetWindowID(window.Window);
    for (;;) {
        // An ending signal (SIGINT, SIGTERM, SIGHUP) ends the run with the display restored.
        if (EndingSignal() != 0 && DemoRunning)
            RequestQuit(window);
        // The signal handler can only set a flag; here it becomes the toggle message.
        if (WindowTakeToggleRequest())
            PostDemoMessage(ToggleMessage, window.Window);
        SDL_Event event;
        if (SDL_PollEvent(&event) != 0) {
            if (QuitMessage != 0 && event.type == QuitMessage) {
                // A quit posted to an earlier window life has nothing left to end.
                if (event.user.windowID == windowId)
                    return;
                continue;
            }
            DemoWindowProc(window, event);
            continue;
        }
        if (!window.Visible) {
            // Short waits: a signal does not wake SDL's wait, and the toggle must still be
            // noticed within 100 ms while minimised.
            SDL_WaitEventTimeout(nullptr, 50);
            continue;
        }
        DrawDemoFrame(window);
    }
}

// The presentation after the setup dialog: the outer loop of window lives.
int RunDemo()
{
    DemoClass demoClass{};
    demoClass.ClassName = "KelvoDemo";
    KeyState keys{};
    DemoWindow window{};
    window.Keys = &keys;
    window.ClassInfo = &demoClass;
    window.Title = DemoTitle;

    if (ChosenSettings != nullptr) {
        if (ChosenSettings->Aborted)
            return 0;
        window.Width = ChosenSettings->ScreenWidth;
        window.Height = ChosenSettings->ScreenHeight;
        window.Bits = ChosenSettings->ColorDepth;
        window.Fullscreen = !ChosenSettings->Windowed;
        window.RefreshRate = ChosenSettings->RefreshRate;
        window.VerticalSync = ChosenSettings->VerticalSync;
    } else {
        window.Width = 640;
        window.Height = 480;
        window.Bits = 32;
        window.Fullscreen = false;
        window.RefreshRate = 0;
        window.VerticalSync = true;
    }

    WindowInstallToggleSignal();
    // A toggle asked for during the dialog had no window to go to, as a message to no window.
    WindowTakeToggleRequest();
    if (!RegisterDemoClass(demoClass)) {
        TryShowMessageBox("Error Registering Window Class!", "Error");
        return -1;
    }
    DemoRunning = true;
    FullscreenRequested = window.Fullscreen;

    while (DemoRunning && EndingSignal() == 0) {
        window.Fullscreen = FullscreenRequested;
        if (!CreateDemoWindow(window)) {
            ShowMessageBox("Error Creating OpenGL Window", "Error");
            DemoRunning = false;
            continue;
        }
        if (InitDemo(window, keys))
            RunFrameLoop(window);
        else
            RequestQuit(window);
        DestroyDemoWindow(window);
        if (InitDemoFailure != nullptr)
            ShowMessageBox(InitDemoFailure, "Error");
    }

    // Nothing of this run outlives it.
    CurrentWindow = nullptr;
    CurrentKeys = nullptr;
    AudioFree();
    WindowVideoQuit();
    return 0;
}
