#pragma once
// The demo host: the window and its OpenGL context, the window's event handling, the outer
// loop that re-creates the window after a fullscreen toggle, and the frame loop that reads the
// music clock, checks the quit conditions, dispatches to one scene by beat and masks the sides.
#include <array>
#include <cstdint>

struct SDL_Window;
union SDL_Event;

// Key state by Windows virtual-key code (Escape is 27); true from key-down to key-up.
using KeyState = std::array<bool, 256>;

struct DemoClass {
    const char* ClassName;  // "KelvoDemo"
};

// One life of the demo window.
struct DemoWindow {
    KeyState* Keys;           // the key array the event handling updates
    SDL_Window* Window;       // nullptr while no window exists
    void* RenderContext;      // the SDL OpenGL context; nullptr while none exists
    DemoClass* ClassInfo;
    const char* Title;
    int32_t Width;            // requested drawing area, pixels
    int32_t Height;           // pixels
    int32_t Bits;             // colour depth, bits per pixel
    bool Fullscreen;          // switch the display mode and use a borderless window
    int32_t RefreshRate;      // Hz, for the fullscreen switch
    bool VerticalSync;        // read by InitDemo for the swap interval
    bool Visible;             // false while minimised: nothing is drawn
    double LastFrameTime;     // seconds: the music position of the last presented frame, 0 before one
};

// The timeline. MusicTime and PreviousMusicTime are written only by the frame loop (and the
// frame renderer, which replaces it), once per drawn frame.
extern double MusicTime;          // seconds, the music position read at the start of this frame
extern double PreviousMusicTime;  // seconds, MusicTime of the previous drawn frame
constexpr double BeatLength = 60.0 / 137.0;  // seconds; the soundtrack runs at 137 bpm
// Beat is never stored: every user computes MusicTime / BeatLength afresh.

// The clock's step for one frame: PreviousMusicTime takes the old MusicTime, MusicTime the new
// position (seconds). The frame loop, the frame renderer, the benchmarks and the tests all move
// the clock through here.
void StepMusicClock(double seconds);
// Both timeline values back to 0, as before the first frame.
void ResetMusicClock();
// The music time of a beat, nudged up so that dividing by the beat length gives the beat
// itself rather than a hair below it (which would belong to the scene before).
double SecondsAtBeat(double beat);

// Run state.
extern bool DemoRunning;           // the outer loop goes on while set
extern bool FullscreenRequested;   // the fullscreen choice for the next window
extern DemoWindow* CurrentWindow;  // stored by InitDemo
extern KeyState* CurrentKeys;      // stored by InitDemo
extern uint32_t MusicChannel;      // the soundtrack stream, created by InitDemo

// The host's entry point, called once after the setup dialog closed. 0 after a normal run or
// an aborted dialog, -1 when the window class could not be registered.
int RunDemo();

// Ends the frame loop at its next event check and the outer loop after the teardown.
void RequestQuit(DemoWindow& window);

// RequestQuit for CurrentWindow when Escape is down, or was pressed since the last check
// (however short the press was).
void CheckEscape();

// One frame's drawing, after MusicTime is set: the scene that owns the current beat (or the
// quit request at beat 270 and above), then the side masks. Shared by the frame loop and the
// headless frame renderer.
void DrawTimelineFrame();

// The scene table: which routine owns a beat (a range includes its lower bound and excludes
// its upper one; from 270 on no scene is drawn and the presentation ends).
enum class TimelineScene { Opening, HillRoad, Party, Closing, End };
TimelineScene SceneAtBeat(double beat);

// The black strips outside the design width, in canvas units at depth -1 with the canvas
// projection the scene installed.
void DrawSideMasks();

// The window life (used by RunDemo; the tests call them too).
bool RegisterDemoClass(DemoClass& demoClass);
bool CreateDemoWindow(DemoWindow& window);
bool DestroyDemoWindow(DemoWindow& window);
bool ChangeDisplayMode(int32_t width, int32_t height, int32_t bits, int32_t refresh);
void ResizeViewport(int32_t width, int32_t height);

// The window's event handling: keys, minimise and restore, the close request and the toggle.
void DemoWindowProc(DemoWindow& window, const SDL_Event& event);
