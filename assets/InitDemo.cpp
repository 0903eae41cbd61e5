// The initialisation of one window life: OpenGL state, audio output, vertical sync, a cleared
// first frame, every picture of the catalogue behind the loading bar, every body, box and the
// car's path player, and the soundtrack as the very last step.
#include "assets/InitDemo.h"

#include <string>

#include "assets/Catalogue.h"
#include "assets/LoadAhead.h"
#include "assets/LoadingBar.h"
#include "draw/Canvas.h"
#include "platform/audio/Audio.h"
#include "platform/resources/Resources.h"
#include "platform/window/Window.h"
#include "scenes/party/PartyScene.h"

// Set by InitDemo only, read by the host after a failed one.
const char* InitDemoFailure = nullptr;

// Program-wide because the scenes draw with these and re-reading them every frame is free;
// InitDemo refills them for every window life.
int32_t LoadingStep = 0;

GLuint GFX_DAGBAKGRUND = 0, GFX_NATTBAKGRUND = 0, GFX_FONT = 0, GFX_BAKGRUNDS0 = 0, GFX_TUNNA = 0,
       GFX_SOL = 0, GFX_MANE = 0, GFX_STJARNA = 0, GFX_TUNNAROK1 = 0, GFX_TUNNAROK2 = 0,
       GFX_TUNNAROK3 = 0, GFX_TUNNAELD1 = 0, GFX_TUNNAELD2 = 0, GFX_TUNNAELD3 = 0, GFX_TUNNAELD4 = 0,
       GFX_BOOMBOX1 = 0, GFX_BOOMBOX2 = 0, GFX_BOOMBOX3 = 0, GFX_FAGLAR = 0, GFX_BAKGRUNDS2 = 0,
       GFX_OKENBUSKE = 0, GFX_INFOTEXT = 0, GFX_DEMODIE = 0, GFX_GREETINGS = 0, GFX_BUBBLAHOGER = 0,
       GFX_BUBBLAVANSTER = 0, GFX_SKRAP = 0, GFX_TANDSTICKA = 0, GFX_ZOMBIE = 0;
GLuint BubbleTextures[32] = {};
GLuint CreditTextures[13] = {};
GLuint CarTextures[3] = {};

// Bodies and boxes are program-wide because every scene steps or reads them and they must keep
// their motion from frame to frame; InitDemo gives them fresh start values every window life.
BoundingBox ScreenBox, WideBox, MoonBox, StarBox, CarBox;

Objekt3D SunBody, MoonBody, CarBody, RightBubbleBody, LeftBubbleBody;
Objekt3D StarBodies[6];
Objekt3D CreditBodies[14];
Objekt3D LetterBodies[21];

StarScale StarScales[6] = {{1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}};

PunktRitaAni CarPath;
int32_t CarPathSteps = -1;

// A box corner or a body vector, in canvas units.
struct Point3 {
    double X, Y, Z;
};

// Box corners: Min, then Max.
struct BoxCorners {
    Point3 Min;
    Point3 Max;
};
constexpr BoxCorners ScreenBoxCorners = {{0, 0, -1000}, {800, 600, 1000}};
constexpr BoxCorners WideBoxCorners   = {{-1000, 0, -1000}, {1800, 600, 1000}};
constexpr BoxCorners MoonBoxCorners   = {{0, 530, -1000}, {800, 1100, 1000}};
constexpr BoxCorners StarBoxCorners   = {{-10000, -10000, -10000}, {10000, 10000, 10000}};
constexpr BoxCorners CarBoxCorners    = {{-128, 0, -1}, {2528, 600, 1}};

// Start values of the bodies: position, target, velocity.
struct BodyStart {
    Point3 Position;
    Point3 Target;
    Point3 Velocity;
};
constexpr BodyStart SunStart         = {{0, 570, 0},   {0, 570, 0},    {0, 0, 0}};
constexpr BodyStart MoonStart        = {{450, 1000, 0}, {450, 1000, 0}, {0, 0, 0}};
constexpr BodyStart CreditStart      = {{564, 400, 0}, {564, -1, 0},   {-400, 200, 0}};
constexpr BodyStart MatchStart       = {{700, 400, 0}, {564, 364, 0},  {-100, 400, 0}};  // CreditBodies slot 13
constexpr BodyStart LetterStart      = {{564, 400, 0}, {564, -1, 0},   {-500, 200, 0}};
constexpr BodyStart RightBubbleStart = {{608, 500, 0}, {608, 500, 0},  {0, 0, 0}};
constexpr BodyStart LeftBubbleStart  = {{748, 500, 0}, {748, 500, 0},  {0, 0, 0}};

// The stars start at their home points, StarPlaces, beside the sky that draws them.

// Catalogue rows (1-based steps) loaded in one stretch.
static void LoadCatalogueSteps(int32_t firstStep, int32_t lastStep)
{
    for (int32_t step = firstStep; step <= lastStep; step++) {
        const CatalogueStep& row = Catalogue[step - 1];
        LoadTextureStep(row.Name, *row.Texture);
    }
}

// A box from its table row.
static BoundingBox BoxOf(const BoxCorners& corners)
{
    return BoxFromMinMax(Vektor3D(corners.Min.X, corners.Min.Y, corners.Min.Z),
                         Vektor3D(corners.Max.X, corners.Max.Y, corners.Max.Z));
}

// A fresh body with the three start vectors.
static void StartBody(Objekt3D& body, const BodyStart& start)
{
    body = Objekt3D{};
    body.SetPosition(start.Position.X, start.Position.Y, start.Position.Z);
    body.SetTarget(start.Target.X, start.Target.Y, start.Target.Z);
    body.SetVelocity(start.Velocity.X, start.Velocity.Y, start.Velocity.Z);
}

// The OpenGL state all drawing relies on; depth testing and texturing stay off.
void SetGLDefaults()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// Every box, body, star twinkle and the car's path player at its start value.
void StartWorld()
{
    ScreenBox = BoxOf(ScreenBoxCorners);
    WideBox = BoxOf(WideBoxCorners);
    MoonBox = BoxOf(MoonBoxCorners);
    StarBox = BoxOf(StarBoxCorners);
    CarBox = BoxOf(CarBoxCorners);

    StartBody(SunBody, SunStart);
    StartBody(MoonBody, MoonStart);
    for (int i = 0; i < 6; i++) {
        StarBodies[i] = Objekt3D{};
        StarScales[i] = StarScale{1.0, 0.0};
        StarBodies[i].SetPosition(StarPlaces[i].HomeX, StarPlaces[i].HomeY, 0.0);
        StarBodies[i].SetTarget(StarPlaces[i].HomeX, StarPlaces[i].HomeY, 0.0);
    }

    CarBody = Objekt3D{};
    // A path that fails to load leaves the player empty; the road scene then has no heights.
    CarPath = PunktRitaAni{};
    CarPath.Load(Catalogue[CataloguePathStep - 1].Name, true, nullptr);
    CarPathSteps = -1;

    for (int i = 0; i < 13; i++)
        StartBody(CreditBodies[i], CreditStart);
    StartBody(CreditBodies[13], MatchStart);
    for (Objekt3D& letter : LetterBodies)
        StartBody(letter, LetterStart);
    StartBody(RightBubbleBody, RightBubbleStart);
    StartBody(LeftBubbleBody, LeftBubbleStart);
}

// Sets up one window life and starts the soundtrack as its very last step.
bool InitDemo(DemoWindow& window, KeyState& keys)
{
    CurrentWindow = &window;
    CurrentKeys = &keys;

    // The pictures and the soundtrack start decoding on both cores at once, ahead of the bar:
    // opening the sound output and the first cleared frame overlap with them.
    StartLoadingAhead();

    SetGLDefaults();

    AudioInit();
    WindowSetSwapInterval(window.VerticalSync ? 1 : 0);

    // The cleared first frame; the canvas projection, the translation and the white colour
    // stay in place for the loading bar.
    BeginCanvas2D();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glTranslatef(0.0f, 0.0f, -3.0f);
    WindowSwapBuffers(window.Window);
    glFlush();

    LoadingStep = 0;
    // Texture names of the previous window life died with its context.
    for (const CatalogueStep& row : Catalogue)
        if (row.Texture != nullptr)
            *row.Texture = 0;
    CreditTextures[7] = 0;

    LoadCatalogueSteps(1, 18);

    LoadCatalogueSteps(19, 24);

    // The bodies, boxes and the car's path player; the path is loading step 25.
    StartWorld();
    AdvanceLoading();

    for (GLuint& texture : BubbleTextures)
        texture = 0;

    LoadCatalogueSteps(26, 30);
    LoadCatalogueSteps(31, 62);  // BubbleTextures slots 0 to 31
    LoadCatalogueSteps(63, 65);
    LoadCatalogueSteps(66, 72);  // CreditTextures slots 0 to 6
    CreditTextures[7] = CreditTextures[1];
    LoadCatalogueSteps(73, 77);  // CreditTextures slots 8 to 12

    // A second open while the output is open changes nothing; after a failed first one it is
    // a second attempt.
    AudioInit();
    // The stream decodes the whole soundtrack when it is created, so it keeps no pointer into
    // the block. Creating the new stream frees the previous window life's one.
    ResourceBlock music{};
    MusicChannel = 0;
    InitDemoFailure = nullptr;
    if (FindResource(Catalogue[CatalogueMusicStep - 1].Name, &music))
        MusicChannel = AudioStreamCreate(music.Data, music.Size);
    AdvanceLoading();
    // Without a stream there is no music clock: the first frame would find the channel
    // stopped and end the run without a word.
    if (MusicChannel == 0) {
        static const std::string failure =
            std::string("Couldn't play the soundtrack \"") + Catalogue[CatalogueMusicStep - 1].Name +
            "\": its data are missing or do not decode as MP3.";
        InitDemoFailure = failure.c_str();
        return false;
    }
    AudioChannelPlay(MusicChannel);
    return true;
}
