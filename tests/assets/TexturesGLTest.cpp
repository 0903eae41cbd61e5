// Uploads, the catalogue's textures, the loading bar and the whole initialisation on Mesa's
// software OpenGL with no display (SDL's offscreen driver), checked by reading pixels and
// texture state back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <time.h>

#include <cstdlib>
#include <map>
#include <string>

#include "assets/Catalogue.h"
#include "assets/LoadingBar.h"
#include "assets/PNGTexture.h"
#include "assets/Textures.h"
#include "draw/Canvas.h"
#include "host/WindowProgram.h"
#include "host/FrameStep.h"
#include "platform/resources/Resources.h"
#include "platform/window/Window.h"
#include "tests/assets/Fixtures.h"
#include "tools/headless/HeadlessGL.h"

namespace {

// The headless drawing area as a window life of the host, with the presentation it loads.
struct Headless {
    HeadlessGL GL;
    DemoWindow Demo{};
    OwnedAudioOutput Sound = AudioCreate();  // what the soundtrack is made on (the dummy driver: never heard)
    Presentation Run;

    bool Open(int width, int height)
    {
        if (!OpenHeadlessGL(GL, width, height))
            return false;
        Demo.Window = GL.Window;
        Run.Canvas = GL.Canvas;
        Run.Sound = Sound.get();
        Run.Present = [](void* window) { SwapDemoWindow(*static_cast<DemoWindow*>(window)); };
        Run.PresentContext = &Demo;
        Demo.RenderContext = GL.Context;
        Demo.Width = width;
        Demo.Height = height;
        Demo.Bits = 32;
        Demo.VerticalSync = false;
        Demo.Visible = true;
        return true;
    }
    void Close() { CloseHeadlessGL(GL); }
};

class OnGL : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    static void TearDownTestSuite() { SDL_Quit(); }
    void SetUp() override
    {
        ASSERT_TRUE(gl.Open(800, 600)) << SDL_GetError();
        ShownMessages().clear();
        SetMessageSink(CollectMessage);
    }
    void TearDown() override
    {
        SetMessageSink(nullptr);
        gl.Close();
    }
    Headless gl;
};

GLint TextureLevelValue(GLenum what)
{
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, what, &value);
    return value;
}

GLint TextureValue(GLenum what)
{
    GLint value = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, what, &value);
    return value;
}

// A 3-byte picture whose rows are 18 bytes long goes up whole and exactly, without the
// default 4-byte row alignment reading past the buffer, and the alignment is put back.
TEST_F(OnGL, UnalignedRgbRowsUploadExactly)
{
    ASSERT_FALSE(FixtureDir().empty());
    UploadBuffer buffer;
    LoadMessage message;
    ASSERT_EQ(DecodeBMPPicture(FixturePath("bmp6.bmp").c_str(), false, &buffer, &message), DecodeResult::Decoded);
    const GLuint texture = CreateTexture(6, 5, GL_RGB, buffer.Pixels.data());
    ASSERT_NE(texture, 0u);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);

    std::vector<uint8_t> back(6 * 5 * 3, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back.data());
    EXPECT_TRUE(back == buffer.Pixels);
}

// Every texture samples linearly, repeats at its edges and modulates the current colour.
TEST_F(OnGL, TexturesAreLinearRepeatingAndModulated)
{
    const uint8_t pixels[4 * 4 * 4] = {};
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const GLuint texture = CreateTexture(4, 4, GL_RGBA, pixels);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), texture);
    EXPECT_EQ(TextureValue(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(TextureValue(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(TextureValue(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(TextureValue(GL_TEXTURE_WRAP_T), GL_REPEAT);
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
}

// Drawn one texel per pixel, the uploaded picture shows upright: the window's bottom row
// (read first) is the file's bottom row, colours in place.
TEST_F(OnGL, UploadedPicturesDrawUpright)
{
    ASSERT_FALSE(FixtureDir().empty());
    for (const char* file : {"bmp6.bmp", "png6.png", "tga32rle.tga", "photo.jpg"}) {
        SCOPED_TRACE(file);
        UploadBuffer buffer;
        LoadMessage message;
        ASSERT_EQ(DecodePicture(FixturePath(file).c_str(), false, &buffer, &message), DecodeResult::Decoded);
        GLuint texture = 0;
        ASSERT_TRUE(FinishLoad(DecodeResult::Decoded, buffer, message, texture));
        ASSERT_NE(texture, 0u);

        const GLsizei w = GLsizei(buffer.Width);
        const GLsizei h = GLsizei(buffer.Height);
        glViewport(0, 0, w, h);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1, 0, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glColor4f(1, 1, 1, 1);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_QUADS);
        glTexCoord2d(0, 0); glVertex2d(0, 0);
        glTexCoord2d(1, 0); glVertex2d(1, 0);
        glTexCoord2d(1, 1); glVertex2d(1, 1);
        glTexCoord2d(0, 1); glVertex2d(0, 1);
        glEnd();
        glFinish();

        const uint32_t channels = buffer.Format == GL_RGBA ? 4 : 3;
        std::vector<uint8_t> shown(size_t(w) * h * channels, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, channels == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, shown.data());
        // The window has no alpha channel to keep: compare colours only.
        int wrong = 0;
        for (size_t p = 0; p < size_t(w) * h; p++)
            for (uint32_t c = 0; c < 3; c++)
                wrong += std::abs(int(shown[p * channels + c]) - int(buffer.Pixels[p * channels + c])) > 1;
        EXPECT_EQ(wrong, 0);
    }
}

// Every picture of the catalogue loads from the data blocks into a texture of the listed
// format and the decoded size, and its loose file holds the same picture.
TEST_F(OnGL, EveryCataloguePictureLoadsFromTheDataBlocks)
{
    std::map<std::string, int> kinds;
    int pictures = 0;
    for (const CatalogueStep& row : Catalogue) {
        if (row.Texture == nullptr)
            continue;
        SCOPED_TRACE(row.Name);
        pictures++;
        GLuint texture = 0;
        LoadTexture(row.Name, texture, true);
        ASSERT_NE(texture, 0u);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Three components or four, the texture keeps four.
        EXPECT_GT(TextureLevelValue(GL_TEXTURE_ALPHA_SIZE), 0);

        UploadBuffer fromBlock;
        UploadBuffer fromFile;
        LoadMessage message;
        ASSERT_EQ(DecodePicture(row.Name, true, &fromBlock, &message), DecodeResult::Decoded);
        const bool rgba = fromBlock.Format == GL_RGBA;
        EXPECT_EQ(fromBlock.Format, row.Format);
        const char* source = PictureKindOf(row.Name) == PictureKind::JPG ? "JPG" : "PNG";
        kinds[std::string(source) + (rgba ? " RGBA" : " RGB")]++;
        EXPECT_EQ(TextureLevelValue(GL_TEXTURE_WIDTH), GLint(fromBlock.Width));
        EXPECT_EQ(TextureLevelValue(GL_TEXTURE_HEIGHT), GLint(fromBlock.Height));
        const std::string loose = std::string(VARNOTESKIL_SOURCE_DIR) + "/" + row.LooseFile;
        const std::string looseName = loose.substr(0, loose.size() - 4) +
                                      (PictureKindOf(row.Name) == PictureKind::JPG ? ".jpg" : ".png");
        ASSERT_EQ(DecodePicture(loose.c_str(), false, &fromFile, &message), DecodeResult::Decoded) << message.Text;
        EXPECT_TRUE(fromFile.Pixels == fromBlock.Pixels) << looseName;
    }
    EXPECT_EQ(pictures, 76);
    EXPECT_EQ(kinds["PNG RGBA"], 72);
    EXPECT_EQ(kinds["PNG RGB"], 3);
    EXPECT_EQ(kinds["JPG RGBA"], 1);
    EXPECT_TRUE(ShownMessages().empty());
}

// Whether the pixel column x of row y shows the bar's white.
bool IsWhite(int x, int y)
{
    uint8_t rgb[3] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255;
}

void ExpectStartValues(const World& w)
{
    auto expectAt = [](const Vector3D& v, double x, double y, double z) {
        EXPECT_EQ(v.GetX(), x);
        EXPECT_EQ(v.GetY(), y);
        EXPECT_EQ(v.GetZ(), z);
    };
    expectAt(w.SunBody.GetPosition(), 0, 570, 0);
    expectAt(w.SunBody.GetTarget(), 0, 570, 0);
    expectAt(w.MoonBody.GetPosition(), 450, 1000, 0);
    expectAt(w.MoonBody.GetTarget(), 450, 1000, 0);
    const double stars[6][2] = {{250, 550}, {125, 575}, {40, 555}, {80, 520}, {175, 530}, {20, 570}};
    for (int i = 0; i < 6; i++) {
        expectAt(w.StarBodies[i].GetPosition(), stars[i][0], stars[i][1], 0);
        expectAt(w.StarBodies[i].GetTarget(), stars[i][0], stars[i][1], 0);
        EXPECT_EQ(w.StarScales[i].Scale, 1.0);
        EXPECT_EQ(w.StarScales[i].ScaleRate, 0.0);
    }
    expectAt(w.CarBody.GetPosition(), 0, 0, 0);
    expectAt(w.CarBody.GetTarget(), 0, 0, 0);
    for (int i = 0; i < 13; i++) {
        expectAt(w.CreditBodies[i].GetPosition(), 564, 400, 0);
        expectAt(w.CreditBodies[i].GetTarget(), 564, -1, 0);
    }
    expectAt(w.MatchBody.GetPosition(), 700, 400, 0);
    expectAt(w.MatchBody.GetTarget(), 564, 364, 0);
    for (const Body& letter : w.LetterBodies) {
        expectAt(letter.GetPosition(), 564, 400, 0);
        expectAt(letter.GetTarget(), 564, -1, 0);
    }
    expectAt(w.RightBubbleBody.GetPosition(), 608, 500, 0);
    expectAt(w.RightBubbleBody.GetTarget(), 608, 500, 0);
    expectAt(w.LeftBubbleBody.GetPosition(), 748, 500, 0);
    expectAt(w.LeftBubbleBody.GetTarget(), 748, 500, 0);
    expectAt(w.ScreenBox.Min, 0, 0, -1000);
    expectAt(w.ScreenBox.Max, 800, 600, 1000);
    expectAt(w.WideBox.Min, -1000, 0, -1000);
    expectAt(w.WideBox.Max, 1800, 600, 1000);
    expectAt(w.MoonBox.Min, 0, 530, -1000);
    expectAt(w.MoonBox.Max, 800, 1100, 1000);
    expectAt(w.StarBox.Min, -10000, -10000, -10000);
    expectAt(w.StarBox.Max, 10000, 10000, 10000);
    expectAt(w.CarBox.Min, -128, 0, -1);
    expectAt(w.CarBox.Max, 2528, 600, 1);
    EXPECT_EQ(w.CarPathSteps, -1);
}

// The whole initialisation, twice, as after a fullscreen toggle: every step counted, the full
// bar shown, every texture made, the bodies at their start values, the soundtrack created.
TEST_F(OnGL, LoadingLoadsEverythingAndStartsOverAfterAToggle)
{
    for (int run = 0; run < 2; run++) {
        SCOPED_TRACE(run == 0 ? "first window life" : "after a toggle");
        if (run == 1) {
            // The previous life's bodies moved on; the new life must not inherit that.
            World& w = gl.Run.Objects;
            w.SunBody.SetPosition(1, 2, 3);
            w.LetterBodies[20].SetTarget(9, 9, 9);
            w.StarScales[3] = {7.0, 1.0};
            w.CarPathSteps = 12;
            gl.Close();
            ASSERT_TRUE(gl.Open(800, 600));
        }
        // Vertical sync off in the first life, on in the second: the swap interval follows,
        // where the driver has swap control at all.
        gl.Demo.VerticalSync = run == 1;
        const int wanted = gl.Demo.VerticalSync ? 1 : 0;
        const bool swapControl = SDL_GL_SetSwapInterval(1 - wanted) == 0;
        ApplyVerticalSync(gl.Demo);
        BeginLoading(gl.Run);
        int steps = 0;
        while (LoadStep(gl.Run))
            steps++;
        EXPECT_TRUE(gl.Run.Failure.empty()) << gl.Run.Failure;
        if (swapControl) {
            EXPECT_EQ(SDL_GL_GetSwapInterval(), wanted);
        }
        EXPECT_EQ(steps, 78);  // the catalogue's steps but the last, and the pictures' first use
        EXPECT_EQ(gl.Run.LoadingStep, 78);
        EXPECT_TRUE(ShownMessages().empty());

        // The last bar: canvas x 0 to 800 is pixel 0 to 799 on an 800 by 600 window, y 240 to 360.
        EXPECT_TRUE(IsWhite(0, 300));
        EXPECT_TRUE(IsWhite(799, 300));
        EXPECT_TRUE(IsWhite(400, 241));
        EXPECT_TRUE(IsWhite(400, 358));
        EXPECT_FALSE(IsWhite(400, 238));
        EXPECT_FALSE(IsWhite(400, 361));

        for (const CatalogueStep& row : Catalogue) {
            if (row.Texture != nullptr) {
                EXPECT_NE(row.Texture(gl.Run.Art), 0u) << row.Name;
            }
        }
        const Pictures& art = gl.Run.Art;
        EXPECT_NE(art.BubbleTextures[11], art.BubbleTextures[31]);
        EXPECT_EQ(art.CreditTextures[7], art.CreditTextures[1]);
        EXPECT_NE(art.CreditTextures[7], 0u);
        EXPECT_EQ(art.CarTextures[0], Catalogue[20].Texture(gl.Run.Art));
        ExpectStartValues(gl.Run.Objects);
        EXPECT_NE(gl.Run.Soundtrack, nullptr);
    }
}

// The bar grows by one share per step from the left edge of the 800-unit design area, also
// on a canvas wider than 800 units, where it stays out of the side margins.
TEST_F(OnGL, LoadingBarGrowsFromTheDesignAreaLeftEdge)
{
    struct BarCase {
        int WindowWidth;   // pixels; the canvas is as many units wide (600 units high)
        int Step;
        int LastWhite;     // pixel column
        int FirstDark;     // pixel column
    };
    const BarCase cases[] = {
        {800, 1, 9, 11},     // 800 / 78 = 10.26 units
        {800, 39, 398, 401}, // ends at 400
        {800, 78, 799, -1},
        {1000, 78, 899, 900},  // design area from pixel 100 to 900
        {1000, 1, 109, 111},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.WindowWidth << ", step " << c.Step);
        gl.Close();
        ASSERT_TRUE(gl.Open(c.WindowWidth, 600));
        glClearColor(0, 0, 0, 0.5f);
        BeginCanvas2D(CanvasShapeFor(c.WindowWidth, 600));
        glLoadIdentity();
        glColor4f(1, 1, 1, 1);
        glTranslatef(0, 0, -3);
        DrawLoadingBar(c.Step);
        const int left = (c.WindowWidth - 800) / 2;
        EXPECT_TRUE(IsWhite(left, 300));
        EXPECT_TRUE(IsWhite(c.LastWhite, 300));
        if (c.FirstDark >= 0) {
            EXPECT_FALSE(IsWhite(c.FirstDark, 300));
        }
        if (left > 0) {
            EXPECT_FALSE(IsWhite(left - 1, 300));
        }
    }
}

// A step whose picture fails still counts and still grows the bar.
TEST_F(OnGL, AFailedPictureStillAdvancesTheBar)
{
    BeginCanvas2D(gl.Run.Canvas);
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
    glTranslatef(0, 0, -3);
    // Step 39 is a picture; its data block is taken away for the test.
    ASSERT_NE(Catalogue[38].Texture, nullptr);
    SetResourceSource([](const char* name, ResourceBlock* block) {
        return std::string(name) != ResourceName(Catalogue[38].Name) && FindLinkedResource(name, block);
    });
    gl.Run.LoadingStep = 38;
    EXPECT_TRUE(LoadStep(gl.Run));
    SetResourceSource(nullptr);
    EXPECT_EQ(gl.Run.LoadingStep, 39);
    EXPECT_EQ(Catalogue[38].Texture(gl.Run.Art), 0u);
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_TRUE(IsWhite(398, 300));
    EXPECT_FALSE(IsWhite(401, 300));
}

// The drawing thread's processor time so far, in ms: what a driver spends building a way of
// drawing, and not what a loaded machine takes from the thread.
double DrawingThreadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}

// No frame of the presentation waits for the first use of a way of drawing: after the loading,
// each frame of the whole timeline, four a second on a 16:9 canvas (so that the side masks
// are drawn too), costs the drawing thread under 4 ms, where a first use costs Mesa's software
// renderer 10 to 35 ms (the frames here take 0.1 to 0.5 ms). Left without the draw states'
// first uses, some frame does pay for one: the measure sees them.
TEST_F(OnGL, NoFrameWaitsForAFirstUse)
{
    // The bound is a time on the drawing thread: under a detector that thread runs our code
    // several times slower, and the measure would time the detector.
    if (std::getenv("VARNOTESKIL_SANITIZE") != nullptr)
        GTEST_SKIP() << "a timing: not measured under a sanitizer";
    constexpr double boundMs = 4.0;
    for (const bool firstUses : {true, false}) {
        SCOPED_TRACE(firstUses ? "with the first uses" : "without them");
        gl.Close();
        ASSERT_TRUE(gl.Open(320, 180));
        BeginLoading(gl.Run);
        if (!firstUses)
            gl.Run.Uses.PiecesDone = gl.Run.Uses.States.size() + 1;
        while (LoadStep(gl.Run)) {
        }
        ASSERT_TRUE(gl.Run.Failure.empty()) << gl.Run.Failure;
        gl.Run.Clock = Timeline{};
        double worstMs = 0.0, worstAt = 0.0;
        bool goesOn = true;
        for (double at = 0.0; goesOn; at += 0.25) {
            const double before = DrawingThreadMs();
            goesOn = FrameStep(gl.Run, at, true);
            glFinish();
            const double ms = DrawingThreadMs() - before;
            if (ms > worstMs)
                worstMs = ms, worstAt = at;
        }
        if (firstUses) {
            EXPECT_LT(worstMs, boundMs) << "the frame at " << worstAt << " s";
        } else {
            EXPECT_GT(worstMs, boundMs);
        }
    }
}

}  // namespace
