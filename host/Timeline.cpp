// The host's parts that need no window system: the timeline and the run state, the music
// clock's step, the scene table, the side masks, one frame's drawing and the viewport. The
// desktop window program (DemoMain.cpp), the browser page and the headless tools share them.
#include "host/DemoMain.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "draw/Canvas.h"
#include "scenes/Scenes.h"

// The timeline and the run state are program-wide: every scene reads the music time, and the
// frame renderer drives the same values without a window.
double MusicTime = 0.0;
double PreviousMusicTime = 0.0;
bool DemoRunning = false;
bool FullscreenRequested = false;
DemoWindow* CurrentWindow = nullptr;
KeyState* CurrentKeys = nullptr;
uint32_t MusicChannel = 0;

// Moves the clock on by one frame.
void StepMusicClock(double seconds)
{
    PreviousMusicTime = MusicTime;
    MusicTime = seconds;
}

// Puts the clock before the first frame.
void ResetMusicClock()
{
    MusicTime = 0.0;
    PreviousMusicTime = 0.0;
}

// The smallest music time whose beat is at least `beat`.
double SecondsAtBeat(double beat)
{
    double t = beat * BeatLength;
    while (t / BeatLength < beat)
        t = std::nextafter(t, INFINITY);
    return t;
}

// Sets the viewport to the drawing area and a 45-degree perspective projection.
void ResizeViewport(int32_t width, int32_t height)
{
    // A framed window dragged to no height would divide by zero.
    if (height == 0)
        height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(width) / static_cast<double>(height), 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The scene table.
TimelineScene SceneAtBeat(double beat)
{
    if (beat < 8.0)
        return TimelineScene::Opening;
    if (beat < 56.0)
        return TimelineScene::HillRoad;
    if (beat < 256.0)
        return TimelineScene::Party;
    if (beat < 270.0)
        return TimelineScene::Closing;
    return TimelineScene::End;
}

// The black strips outside the design width; none on 4:3 and on narrower shapes.
void DrawSideMasks()
{
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -1.0f);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    // Only a canvas wider than the design area has strips to cover. Either way the frame ends
    // with 2D texturing enabled, as the strips leave it: the hill road's sky relies on that.
    if (CanvasWidth > 800.0) {
        DrawOpaqueSolidQuad(400.0 - CanvasWidth / 2.0, 0.0, 0.0, 600.0);
        DrawOpaqueSolidQuad(800.0, 0.0, 400.0 + CanvasWidth / 2.0, 600.0);
    }
    glEnable(GL_TEXTURE_2D);
}

// One frame after MusicTime is set: the scene of the beat, then the side masks.
void DrawTimelineFrame()
{
    switch (SceneAtBeat(MusicTime / BeatLength)) {
    case TimelineScene::Opening: DrawOpeningScene(); break;
    case TimelineScene::HillRoad: DrawHillRoadScene(); break;
    case TimelineScene::Party: DrawPartyScene(); break;
    case TimelineScene::Closing: DrawClosingScene(); break;
    case TimelineScene::End:
        // The frame renderer draws without a window; it only needs the run flag cleared.
        if (CurrentWindow != nullptr)
            RequestQuit(*CurrentWindow);
        else
            DemoRunning = false;
        break;
    }
    DrawSideMasks();
}
