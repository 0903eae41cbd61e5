// The demo host in-process and headless: the scene table at its boundaries, the last frame of
// the timeline, the side masks, the viewport guard, the key codes and key state, Escape, the
// aborted dialog, the window icon, and the message of a refused mode.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "draw/Canvas.h"
#include "host/DemoMain.h"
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

TEST(SceneTable, Beat270RequestsTheQuitAndDrawsNoScene)
{
    HeadlessGL gl;
    ASSERT_TRUE(OpenHeadlessGL(gl, 800, 600, 800, 600));
    BeginCanvas2D();
    FillBackBuffer(1, 0, 0);
    DemoWindow window{};
    KeyState keys{};
    window.Keys = &keys;
    CurrentWindow = &window;
    DemoRunning = true;
    MusicTime = SecondsAtBeat(270.0);
    DrawTimelineFrame();
    EXPECT_FALSE(DemoRunning);
    // Only the (zero-wide, on 4:3) masks were drawn over the previous contents.
    for (const int x : {0, 1, 400, 798, 799})
        for (const int y : {0, 300, 599})
            EXPECT_EQ(BackBufferPixel(x, y), Red) << x << "," << y;
    CurrentWindow = nullptr;
    CloseHeadlessGL(gl);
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
        BeginCanvas2D();
        FillBackBuffer(1, 1, 1);
        glDisable(GL_TEXTURE_2D);
        DrawSideMasks();
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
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
    glMatrixMode(GL_PROJECTION);
    GLfloat projection[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    for (const GLfloat v : projection)
        EXPECT_TRUE(std::isfinite(v));
    // 45 degrees vertically at aspect 640: x scale is cot(22.5 degrees) / 640.
    EXPECT_NEAR(projection[0], 1.0 / std::tan(22.5 * M_PI / 180.0) / 640.0, 1e-6);
    GLint mode = 0;
    ResizeViewport(800, 600);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    CloseHeadlessGL(gl);
}

TEST(Keys, SdlKeysBecomeWindowsVirtualKeyCodes)
{
    struct {
        SDL_Keycode Key;
        int Code;
    } cases[] = {
        {SDLK_ESCAPE, 27}, {SDLK_a, 65},    {SDLK_z, 90},       {SDLK_0, 48},     {SDLK_9, 57},
        {SDLK_F1, 112},    {SDLK_F12, 123}, {SDLK_LEFT, 37},    {SDLK_UP, 38},    {SDLK_RIGHT, 39},
        {SDLK_DOWN, 40},   {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_SPACE, 32}, {SDLK_TAB, 9},
        {SDLK_BACKSPACE, 8}, {SDLK_LSHIFT, 16}, {SDLK_RSHIFT, 16}, {SDLK_LCTRL, 17}, {SDLK_RCTRL, 17},
        {SDLK_LALT, 18},   {SDLK_DELETE, 46}, {SDLK_KP_0, 96},  {SDLK_KP_9, 105}, {SDLK_AUDIOPLAY, -1},
    };
    for (const auto& c : cases) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = c.Key;
        EXPECT_EQ(WindowVirtualKey(event), c.Code) << SDL_GetKeyName(c.Key);
    }
}

TEST(Keys, KeyStateFollowsDownAndUpAndEscapeQuits)
{
    KeyState keys{};
    DemoWindow window{};
    window.Keys = &keys;
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_ESCAPE;
    DemoWindowProc(window, event);
    EXPECT_TRUE(keys[27]);
    // A key without a code changes nothing.
    event.key.keysym.sym = SDLK_AUDIOPLAY;
    DemoWindowProc(window, event);
    int down = 0;
    for (const bool k : keys)
        down += k ? 1 : 0;
    EXPECT_EQ(down, 1);

    CurrentWindow = &window;
    CurrentKeys = &keys;
    DemoRunning = true;
    CheckEscape();
    EXPECT_FALSE(DemoRunning);

    event.type = SDL_KEYUP;
    event.key.keysym.sym = SDLK_ESCAPE;
    DemoWindowProc(window, event);
    EXPECT_FALSE(keys[27]);
    DemoRunning = true;
    CheckEscape();
    EXPECT_TRUE(DemoRunning);
    CurrentWindow = nullptr;
    CurrentKeys = nullptr;
}

// A tap: press and release handled in one batch before the frame's check. The press still
// ends the run at that check, and only once: the next check sees nothing.
TEST(Keys, EscapeTappedBetweenTwoChecksQuitsOnce)
{
    KeyState keys{};
    DemoWindow window{};
    window.Keys = &keys;
    CurrentWindow = &window;
    CurrentKeys = &keys;
    DemoRunning = true;
    CheckEscape();
    ASSERT_TRUE(DemoRunning);
    SDL_Event event{};
    event.key.keysym.sym = SDLK_ESCAPE;
    event.type = SDL_KEYDOWN;
    DemoWindowProc(window, event);
    event.type = SDL_KEYUP;
    DemoWindowProc(window, event);
    EXPECT_FALSE(keys[27]);
    CheckEscape();
    EXPECT_FALSE(DemoRunning);
    DemoRunning = true;
    CheckEscape();
    EXPECT_TRUE(DemoRunning);
    CurrentWindow = nullptr;
    CurrentKeys = nullptr;
}

TEST(RunDemo, AnAbortedDialogReturnsAtOnce)
{
    DemoSettings setup;
    setup.Aborted = true;
    ChosenSettings = &setup;
    DemoRunning = false;
    EXPECT_EQ(RunDemo(), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_FALSE(DemoRunning);
    ChosenSettings = nullptr;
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
    DemoClass demoClass{"KelvoDemo"};
    ASSERT_TRUE(RegisterDemoClass(demoClass));
    KeyState keys{};
    DemoWindow window{};
    window.Keys = &keys;
    window.ClassInfo = &demoClass;
    window.Title = "refused mode";
    window.Width = 1024;
    window.Height = 768;
    window.Bits = 32;
    window.Fullscreen = true;
    window.RefreshRate = 60;
    window.VerticalSync = true;
    // The offscreen driver lists no 1024x768 mode at all.
    ASSERT_TRUE(CreateDemoWindow(window));
    EXPECT_FALSE(window.Fullscreen);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "Error|Mode Switch Failed.\nRunning In Windowed Mode.");
    DestroyDemoWindow(window);
    WindowVideoQuit();
    SetMessageSink(nullptr);
}
