// The demo host in-process and headless: the scene table at its boundaries, the last frame of
// the timeline, the frame step's verdict, the side masks, the viewport guard, the Escape latch,
// the aborted dialog, the window icon, the message of a refused mode, and the music time a
// window frame is drawn for.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "draw/Canvas.h"
#include "host/WindowProgram.h"
#include "host/FrameStep.h"
#include "platform/resources/Resources.h"
#include "platform/system/Report.h"
#include "platform/window/Window.h"
#include "tools/headless/HeadlessGL.h"

TEST(SceneTable, TheLaterRangeWinsAtEachBoundary)
{
    struct {
        double Beat;
        TimelineScene Scene;
    } cases[] = {
        {-1.0, TimelineScene::Opening},   {0.0, TimelineScene::Opening},
        {7.999, TimelineScene::Opening},  {8.0, TimelineScene::HillRoad},
        {55.999, TimelineScene::HillRoad}, {56.0, TimelineScene::Party},
        {255.999, TimelineScene::Party},  {256.0, TimelineScene::Closing},
        {269.999, TimelineScene::Closing}, {270.0, TimelineScene::End},
        {1e9, TimelineScene::End},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "beat " << c.Beat);
        EXPECT_EQ(SceneAtBeat(c.Beat), c.Scene);
    }
    // The same boundaries reached from music times, as the frame loop divides them.
    EXPECT_EQ(SceneAtBeat(SecondsAtBeat(8.0) / BeatLength), TimelineScene::HillRoad);
    EXPECT_EQ(SceneAtBeat(SecondsAtBeat(56.0) / BeatLength), TimelineScene::Party);
    EXPECT_EQ(SceneAtBeat(SecondsAtBeat(256.0) / BeatLength), TimelineScene::Closing);
    EXPECT_EQ(SceneAtBeat(SecondsAtBeat(270.0) / BeatLength), TimelineScene::End);
}

// The end of the run, tested here alone: the frame step goes on just before beat 270; the
// frame at beat 270 draws no scene, is presented all the same, and the step says stop although
// the soundtrack still plays.
TEST(FrameStep, Beat270EndsTheRunAndDrawsNoScene)
{
    HeadlessGL gl;
    ASSERT_TRUE(OpenHeadlessGL(gl, 800, 600, 800, 600));
    BeginCanvas2D(gl.Canvas);
    Presentation presentation;
    presentation.Canvas = gl.Canvas;
    StartWorld(presentation.Objects);
    int presented = 0;
    presentation.Present = [](void* count) { ++*static_cast<int*>(count); };
    presentation.PresentContext = &presented;
    EXPECT_TRUE(FrameStep(presentation, SecondsAtBeat(269.99), true));
    FillBackBuffer(1, 0, 0);
    EXPECT_FALSE(FrameStep(presentation, SecondsAtBeat(270.0), true));
    EXPECT_EQ(presented, 2);
    // Only the (zero-wide, on 4:3) masks were drawn over the previous contents.
    for (const int x : {0, 1, 400, 798, 799})
        for (const int y : {0, 300, 599})
            EXPECT_EQ(BackBufferPixel(x, y), Red) << x << "," << y;
    CloseHeadlessGL(gl);
}

// The frame step goes on only while the soundtrack plays, and presents every frame it draws.
TEST(FrameStep, GoesOnWhileTheSoundtrackPlays)
{
    HeadlessGL gl;
    ASSERT_TRUE(OpenHeadlessGL(gl, 80, 60, 800, 600));
    Presentation presentation;
    presentation.Canvas = gl.Canvas;
    StartWorld(presentation.Objects);
    int presented = 0;
    presentation.Present = [](void* count) { ++*static_cast<int*>(count); };
    presentation.PresentContext = &presented;
    const struct {
        double Beat;
        bool Playing;
        bool GoesOn;
    } cases[] = {{1.0, true, true}, {1.0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "beat " << c.Beat << (c.Playing ? ", playing" : ", stopped"));
        const int before = presented;
        EXPECT_EQ(FrameStep(presentation, SecondsAtBeat(c.Beat), c.Playing), c.GoesOn);
        EXPECT_EQ(presented, before + 1);
        EXPECT_EQ(presentation.Clock.MusicTime, SecondsAtBeat(c.Beat));
    }
    CloseHeadlessGL(gl);
}

// Frames at a steady 20 ms whose picture reaches the screen 12 ms after the clock read: the
// lead is learnt within a few frames, and one interrupted frame does not move it; while
// drawing takes longer than the frames' interval, no frame is drawn more than one interval
// ahead; a position that falls back never moves the frame's time backwards; and nothing is
// added before the music is heard.
TEST(SeenAhead, LearnsTheLeadBoundedByTheIntervalAndNeverGoesBackwards)
{
    SeenAhead ahead;
    EXPECT_EQ(SeenMusicTime(ahead, 0.0, 10.0), 0.0);
    NoteFrameShown(ahead, 10.0, 10.012);
    double music = 0.0;
    for (int frame = 1; frame <= 40; frame++) {
        const double read = 10.0 + 0.02 * frame;
        music = 0.02 * frame;
        const double drawn = SeenMusicTime(ahead, music, read);
        EXPECT_GE(drawn, music);
        EXPECT_LE(drawn - music, ahead.IntervalSeconds + 1e-12);
        NoteFrameShown(ahead, read, read + 0.012);
    }
    EXPECT_NEAR(ahead.LeadSeconds, 0.012, 0.0005);
    EXPECT_NEAR(SeenMusicTime(ahead, music + 0.02, 10.0 + 0.02 * 41) - (music + 0.02), 0.012, 0.0005);

    // One frame the machine interrupted for 80 ms does not move the lead.
    NoteFrameShown(ahead, 0.0, 0.080);
    EXPECT_NEAR(ahead.LeadSeconds, 0.012, 0.0005);

    // Drawing slows to 60 ms a frame while the frames come every 20 ms: still one interval at most.
    SeenAhead slow = ahead;
    for (int frame = 0; frame < SeenLeadFrames; frame++)
        NoteFrameShown(slow, 0.0, 0.060);
    const double slowLead = SeenMusicTime(slow, 5.0, 10.0 + 0.02 * 42) - 5.0;
    EXPECT_NEAR(slowLead, slow.IntervalSeconds, 1e-9);
    EXPECT_NEAR(slowLead, 0.02, 0.001);

    // The position falls back (a resumed output): the frame's time stays where it was.
    const double before = SeenMusicTime(ahead, 3.0, 20.0);
    EXPECT_EQ(SeenMusicTime(ahead, 2.5, 20.02), before);
}

TEST(SideMasks, CoverWhatLiesOutsideTheDesignWidth)
{
    struct {
        const char* Name;
        int ModeWidth, ModeHeight, PixelWidth;
        int BlackLeft, BlackRight;  // pixel columns: black below BlackLeft and from BlackRight on
    } cases[] = {
        {"16:10", 1680, 1050, 960, 80, 880},
        {"4:3", 1024, 768, 800, 0, 800},
        {"5:4", 1280, 1024, 750, 0, 750},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        HeadlessGL gl;
        ASSERT_TRUE(OpenHeadlessGL(gl, c.PixelWidth, 600, c.ModeWidth, c.ModeHeight));
        BeginCanvas2D(gl.Canvas);
        FillBackBuffer(1, 1, 1);
        glDisable(GL_TEXTURE_2D);
        DrawSideMasks(gl.Canvas);
        for (const int y : {0, 300, 599}) {
            if (c.BlackLeft > 0) {
                EXPECT_EQ(BackBufferPixel(0, y), Black);
                EXPECT_EQ(BackBufferPixel(c.BlackLeft - 1, y), Black);
            }
            EXPECT_EQ(BackBufferPixel(c.BlackLeft, y), White);
            EXPECT_EQ(BackBufferPixel(c.BlackRight - 1, y), White);
            if (c.BlackRight < c.PixelWidth) {
                EXPECT_EQ(BackBufferPixel(c.BlackRight, y), Black);
                EXPECT_EQ(BackBufferPixel(c.PixelWidth - 1, y), Black);
            }
        }
        CloseHeadlessGL(gl);
    }
}

TEST(ResizeViewport, ZeroHeightIsTreatedAsOne)
{
    HeadlessGL gl;
    ASSERT_TRUE(OpenHeadlessGL(gl, 64, 48, 800, 600));
    ResizeViewport(640, 0);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 1);
    CloseHeadlessGL(gl);
}

// A window and the run it belongs to, set by hand for each test and gone with it.
class Keys : public ::testing::Test {
protected:
    DemoWindow Window;
    WindowLives Lives;

    void Key(Uint32 type, SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        HandleWindowEvent(Window, Lives, event);
    }
};

// Escape is latched by its press, whatever comes after; no other key does anything.
TEST_F(Keys, OnlyEscapeIsLatched)
{
    for (const SDL_Keycode key : {SDLK_a, SDLK_SPACE, SDLK_RETURN, SDLK_F1, SDLK_q, SDLK_AUDIOPLAY}) {
        Key(SDL_KEYDOWN, key);
        Key(SDL_KEYUP, key);
        EXPECT_FALSE(TakeEscape(Window)) << SDL_GetKeyName(key);
    }
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_TRUE(TakeEscape(Window));
    // Taken once: the next frame sees nothing.
    EXPECT_FALSE(TakeEscape(Window));
    // Its release alone is no press.
    Key(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_FALSE(TakeEscape(Window));
    // The run is left to the frame that takes the latch.
    Lives.Running = true;
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_TRUE(Lives.Running);
}

// A tap: press and release handled in one batch before the frame. The press still ends the
// run at that frame, and only once.
TEST_F(Keys, EscapeTappedBetweenTwoFramesIsTakenOnce)
{
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    Key(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_TRUE(TakeEscape(Window));
    EXPECT_FALSE(TakeEscape(Window));
}

// A quit request queues the quit message for this window (none here: id 0), which ends its
// frames, and no window life follows.
TEST_F(Keys, AQuitRequestQueuesTheQuitAndEndsTheWindowLives)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Lives.Running = true;
    Lives.QuitMessage = SDL_USEREVENT + 7;
    RequestQuit(Window, Lives);
    SDL_Event event{};
    ASSERT_EQ(SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1);
    EXPECT_EQ(event.type, uint32_t(SDL_USEREVENT + 7));
    EXPECT_EQ(event.user.windowID, 0u);
    EXPECT_EQ(SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
    EXPECT_FALSE(Lives.Running);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(RunDemo, AnAbortedDialogReturnsAtOnce)
{
    DemoSettings setup;
    setup.Aborted = true;
    EXPECT_EQ(RunDemo(setup), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(WindowIcon, DecodesTheIconBlockAndRefusesDamagedOnes)
{
    HeadlessGL gl;
    ASSERT_TRUE(OpenHeadlessGL(gl, 64, 48, 800, 600));
    ResourceBlock icon{};
    ASSERT_TRUE(FindResource("ICONEN", &icon));
    EXPECT_TRUE(WindowSetIconFromIco(gl.Window, icon.Data, icon.Size));
    // Cut inside the directory, cut inside the last image, not an icon at all.
    EXPECT_FALSE(WindowSetIconFromIco(gl.Window, icon.Data, 20));
    std::vector<unsigned char> damaged(icon.Data, icon.Data + icon.Size);
    for (size_t i = 6 + 14; i < 6 + 16 * 3; i += 16)
        damaged[i + 1] = 0x7F;  // every image's offset far past the end
    EXPECT_FALSE(WindowSetIconFromIco(gl.Window, damaged.data(), static_cast<uint32_t>(damaged.size())));
    const unsigned char text[] = "not an icon file at all";
    EXPECT_FALSE(WindowSetIconFromIco(gl.Window, text, sizeof text));
    CloseHeadlessGL(gl);
}

// Messages collected instead of boxes, as "caption|text".
static std::vector<std::string> Messages;
static void CollectMessage(const char* text, const char* caption)
{
    Messages.push_back(std::string(caption) + "|" + text);
}

TEST(ModeSwitch, ARefusedModeSaysSoOnTwoLinesAndOpensAFramedWindow)
{
    Messages.clear();
    SetMessageSink(CollectMessage);
    ASSERT_TRUE(StartDemoVideo());
    DemoWindow window = WindowedDemoWindow(1024, 768, true);
    window.Fullscreen = true;
    // The offscreen driver lists no 1024x768 mode at all.
    ASSERT_TRUE(CreateDemoWindow(window));
    EXPECT_FALSE(window.Fullscreen);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "Error|Mode Switch Failed.\nRunning In Windowed Mode.");
    DestroyDemoWindow(window);
    WindowVideoQuit(window.Keep);
    SetMessageSink(nullptr);
}
