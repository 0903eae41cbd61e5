// The window program: the window life on SDL2, the window's event handling, the outer loop
// that re-creates the window after a fullscreen toggle, and the frames on the music clock.
#include "host/WindowProgram.h"

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "draw/Canvas.h"
#include "host/Run.h"
#include "platform/audio/Audio.h"
#include "platform/display/DisplayModes.h"
#include "platform/guardian/Guardian.h"
#include "platform/resources/Resources.h"
#include "platform/system/Report.h"
#include "platform/system/Signals.h"
#include "platform/window/Window.h"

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

// Starts SDL video, which every window life needs.
bool StartDemoVideo()
{
    if (!WindowVideoInit()) {
        // The box can neither name the display or driver nor appear without a display: the
        // reason goes to stderr in one line, and the box only where one can be shown.
        const std::string failure = WindowVideoFailure();
        if (!failure.empty())
            std::fprintf(stderr, "%s\n", failure.c_str());
        // Intended: the box keeps this text although no window class is registered here.
        TryShowMessageBox("RegisterClassEx Failed!", "Error");
        return false;
    }
    return true;
}

// Names the run's two private messages as SDL event types (none when SDL has no more).
static void NameRunMessages(WindowLives& lives)
{
    const Uint32 first = SDL_RegisterEvents(2);
    if (first != static_cast<Uint32>(-1)) {
        lives.QuitMessage = first;
        lives.ToggleMessage = first + 1;
    }
}

void ApplyVerticalSync(DemoWindow& window)
{
    WindowSetSwapInterval(window.Pacing, window.VerticalSync ? 1 : 0);
}

void SwapDemoWindow(DemoWindow& window)
{
    WindowSwapBuffers(window.Window, window.Pacing);
}

DemoWindow WindowedDemoWindow(int32_t width, int32_t height, bool verticalSync)
{
    DemoWindow window;
    window.Title = DemoTitle;
    window.Width = width;
    window.Height = height;
    window.Bits = 32;
    window.Fullscreen = false;
    window.RefreshRate = 60;
    window.VerticalSync = verticalSync;
    return window;
}

// Sets the viewport to the drawing area; every frame installs its own canvas projection.
void ResizeViewport(int32_t width, int32_t height)
{
    // A framed window dragged to no height keeps a row.
    if (height == 0)
        height = 1;
    glViewport(0, 0, width, height);
}

// Brings the desktop mode back after a fullscreen window, and the cursor with it.
static void RestoreDesktop(DemoWindow& demo, SDL_Window* window)
{
    const bool restored = WindowLeaveFullscreen(demo.Keep, window, static_cast<int32_t>(demo.SavedMode.Width),
                                                static_cast<int32_t>(demo.SavedMode.Height));
    WindowShowCursor(true);
    // When the mode could not be confirmed, the guardian still owes the restore and brings the
    // desktop back when the program ends.
    if (restored)
        GuardianNothingOwed();
}

// The drawing area of a framed window: the chosen size, or, where that is larger than the
// desktop (a windowed start, the window that replaces a refused fullscreen mode, a toggle out
// of a listed mode larger than the desktop; only a command line can ask for the first two),
// the chosen size scaled down with its shape kept to fit the desktop, with one line saying
// so: a window nobody can see whole would be mapped at the memory of its size. The chosen
// size stays the mode of a later toggle to fullscreen. Only where the window asks for it
// (FitsDesktop): the tools draw at exactly the size they are given.
static void FramedSize(const DemoWindow& window, int32_t* width, int32_t* height)
{
    *width = window.Width;
    *height = window.Height;
    DisplayModeRecord desktop{};
    if (!window.FitsDesktop || !GetCurrentDisplayMode(&desktop) || desktop.Width == 0 || desktop.Height == 0)
        return;
    const int32_t deskWidth = static_cast<int32_t>(desktop.Width), deskHeight = static_cast<int32_t>(desktop.Height);
    if (window.Width <= deskWidth && window.Height <= deskHeight)
        return;
    const double scale = std::min(double(deskWidth) / window.Width, double(deskHeight) / window.Height);
    *width = std::max<int32_t>(1, static_cast<int32_t>(window.Width * scale));
    *height = std::max<int32_t>(1, static_cast<int32_t>(window.Height * scale));
    std::fprintf(stderr, "varnoteskil: a %dx%d window is larger than the %dx%d desktop; it plays in %dx%d\n",
                 window.Width, window.Height, deskWidth, deskHeight, *width, *height);
}

// Creates the window (fullscreen in the chosen mode, or framed) with a current OpenGL context.
bool CreateDemoWindow(DemoWindow& window)
{
    SDL_Window* created = nullptr;
    int32_t width = window.Width, height = window.Height;  // this life's drawing area, pixels
    if (window.Fullscreen) {
        window.SavedMode = DisplayModeRecord{};
        GetCurrentDisplayMode(&window.SavedMode);
        bool switched = false;
        created = WindowCreate(window.Keep, window.Title, window.Width, window.Height, window.Bits, false);
        if (created != nullptr) {
            // An emulated mode (Wayland) changes nothing on the display: the guardian stays idle.
            if (WindowModeSwitchIsReal())
                GuardianOweRestore(static_cast<int>(window.SavedMode.Width),
                                   static_cast<int>(window.SavedMode.Height),
                                   static_cast<int>(window.SavedMode.RefreshRate));
            // The display switches to the mode through the window that is to cover it.
            switched = WindowEnterFullscreen(window.Keep, created, window.Width, window.Height, window.Bits,
                                             window.RefreshRate);
        }
        if (switched) {
            WindowShowCursor(false);
        } else {
            GuardianNothingOwed();
            WindowDestroy(window.Keep, created);
            ShowMessageBox("Mode Switch Failed.\nRunning In Windowed Mode.", "Error");
            window.Fullscreen = false;
            FramedSize(window, &width, &height);
            // The framed window takes the requested size including its frame.
            created = WindowCreate(window.Keep, window.Title, width, height, window.Bits, true);
            if (created != nullptr)
                WindowFitOuterSize(created, width, height);
        }
    } else {
        FramedSize(window, &width, &height);
        created = WindowCreate(window.Keep, window.Title, width, height, window.Bits, true);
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
            RestoreDesktop(window, created);
        WindowDestroy(window.Keep, created);
        window.Window = nullptr;
        return false;
    }
    window.Visible = true;
    ResizeViewport(width, height);
    window.EscapePressed = false;
    return true;
}

// Releases the context and the window and restores the desktop mode of a fullscreen window.
void DestroyDemoWindow(DemoWindow& window)
{
    if (window.Window != nullptr) {
        WindowDeleteContext(window.RenderContext);
        window.RenderContext = nullptr;
        // SDL can only leave a mode through the window that entered it.
        if (window.Fullscreen)
            WindowLeaveFullscreen(window.Keep, window.Window, static_cast<int32_t>(window.SavedMode.Width),
                                  static_cast<int32_t>(window.SavedMode.Height));
        WindowDestroy(window.Keep, window.Window);
        window.Window = nullptr;
    }
    if (window.Fullscreen)
        RestoreDesktop(window, nullptr);
}

// Escape, minimise and restore, the close request and the toggle of one window.
void HandleWindowEvent(DemoWindow& window, WindowLives& lives, const SDL_Event& event)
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
            RequestQuit(window, lives);
            break;
        default:
            break;
        }
    } else if (event.type == SDL_QUIT) {
        // The last window's close, and SDL's own SIGINT and SIGTERM handling where the program
        // installed none of its own, arrive here: the display mode must come back.
        RequestQuit(window, lives);
    } else if (event.type == SDL_KEYDOWN) {
        // Escape is the one key read. Latched, not held: a press and its release that arrive in
        // one batch of events (a quick tap, a synthetic key, a slow frame) still end the run.
        if (event.key.keysym.sym == SDLK_ESCAPE)
            window.EscapePressed = true;
    } else if (lives.ToggleMessage != 0 && event.type == lives.ToggleMessage) {
        lives.FullscreenWanted = !lives.FullscreenWanted;
        PostDemoMessage(lives.QuitMessage, window.Window);
    }
}

// Ends the window's frames at their next event check and the run after the teardown.
void RequestQuit(DemoWindow& window, WindowLives& lives)
{
    PostDemoMessage(lives.QuitMessage, window.Window);
    lives.Running = false;
}

bool TakeEscape(DemoWindow& window)
{
    const bool pressed = window.EscapePressed;
    window.EscapePressed = false;
    return pressed;
}

// Presents a frame of the window program (the presentation's present function).
static void PresentDemoWindow(void* window)
{
    SwapDemoWindow(*static_cast<DemoWindow*>(window));
}

// The monotonic clock in seconds, for the time a frame takes to reach the screen.
static double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One frame for the instant it will be seen: the soundtrack's position plus the time frames
// take from the clock read to the screen. Escape, the stopped soundtrack or the timeline's end
// request the quit.
static void DrawDemoFrame(DemoWindow& window, WindowLives& lives, PresentationRun& run, SeenAhead& ahead)
{
    const double read = SteadySeconds();
    RunFrameInput input;
    input.MusicSeconds = SeenMusicTime(ahead, HeardSeconds(run), read);
    input.Stop = TakeEscape(window);
    input.SoundtrackPlaying = SoundtrackGoesOn(run);
    RunFrame(run, input);
    // The picture is on screen when the swap returns; a pacing wait after it is not on the way.
    const double shown = SteadySeconds() - window.Pacing.WaitedSeconds;
    NoteFrameShown(ahead, read, shown);
    if (lives.FrameLog != nullptr && run.Phase == RunPhase::Playing) {
        std::fprintf(lives.FrameLog, "%.6f %.3f\n", input.MusicSeconds, (shown - lives.LastPresentSeconds) * 1000.0);
        lives.LastPresentSeconds = shown;
    }
    if (run.Phase == RunPhase::Ended)
        RequestQuit(window, lives);
}

// Handles every waiting event before each frame; ends when the window's quit message arrives.
static void RunFrames(DemoWindow& window, WindowLives& lives, PresentationRun& run)
{
    const Uint32 windowId = SDL_GetWindowID(window.Window);
    SeenAhead ahead;
    // The loading's last bar was just presented.
    lives.LastPresentSeconds = SteadySeconds();
    for (;;) {
        // An ending signal (SIGINT, SIGTERM, SIGHUP) ends the run with the display restored.
        if (EndingSignal() != 0 && lives.Running)
            RequestQuit(window, lives);
        // The signal handler can only set a flag; here it becomes the toggle message.
        if (WindowTakeToggleRequest())
            PostDemoMessage(lives.ToggleMessage, window.Window);
        SDL_Event event;
        if (SDL_PollEvent(&event) != 0) {
            if (lives.QuitMessage != 0 && event.type == lives.QuitMessage) {
                // A quit posted to an earlier window life has nothing left to end.
                if (event.user.windowID == windowId)
                    return;
                continue;
            }
            HandleWindowEvent(window, lives, event);
            continue;
        }
        if (!window.Visible) {
            // Short waits: a signal does not wake SDL's wait, and the toggle must still be
            // noticed within 100 ms while minimised.
            SDL_WaitEventTimeout(nullptr, 50);
            continue;
        }
        DrawDemoFrame(window, lives, run, ahead);
    }
}

// The presentation after the setup dialog: the outer loop of window lives.
int RunDemo(const DemoSettings& settings, std::FILE* frameLog)
{
    if (settings.Aborted)
        return 0;
    DemoWindow window;
    window.Title = DemoTitle;
    window.Width = settings.ScreenWidth;
    window.Height = settings.ScreenHeight;
    window.Bits = settings.ColorDepth;
    window.Fullscreen = !settings.Windowed;
    window.FitsDesktop = true;
    window.RefreshRate = settings.RefreshRate;
    window.VerticalSync = settings.VerticalSync;

    WindowInstallToggleSignal();
    // A toggle asked for during the dialog had no window to go to, as a message to no window.
    WindowTakeToggleRequest();
    if (!StartDemoVideo()) {
        TryShowMessageBox("Error Registering Window Class!", "Error");
        return -1;
    }
    WindowLives lives;
    lives.Running = true;
    lives.FrameLog = frameLog;
    lives.FullscreenWanted = window.Fullscreen;
    NameRunMessages(lives);
    // One run over every window life: a toggle's new window loads again while the soundtrack
    // plays on.
    PresentationRun run;
    const OwnedAudioOutput sound = AudioCreate();
    run.Presentation.Sound = sound.get();
    run.Presentation.Canvas = CanvasShapeFor(window.Width, window.Height);
    run.Presentation.Present = PresentDemoWindow;
    run.Presentation.PresentContext = &window;

    while (lives.Running && EndingSignal() == 0) {
        window.Fullscreen = lives.FullscreenWanted;
        if (!CreateDemoWindow(window)) {
            ShowMessageBox("Error Creating OpenGL Window", "Error");
            lives.Running = false;
            continue;
        }
        ApplyVerticalSync(window);
        // The whole loading before the window's events are read, every step's bar presented.
        BeginRun(run);
        if (RunFrame(run, RunFrameInput{}) == RunPhase::Playing)
            RunFrames(window, lives, run);
        else
            RequestQuit(window, lives);
        DestroyDemoWindow(window);
        if (!run.Presentation.Failure.empty())
            ShowMessageBox(run.Presentation.Failure.c_str(), "Error");
    }

    AudioFree(*sound);
    WindowVideoQuit(window.Keep);
    return 0;
}
