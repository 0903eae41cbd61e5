// First, thin version of the initialisation: the OpenGL state, the audio output, vertical
// sync, a cleared first frame and the soundtrack. The pictures, the loading bar and the bodies
// come with the full version.
#include "assets/InitDemo.h"

#include "draw/Nyttigt.h"
#include "platform/audio/Audio.h"
#include "platform/resources/Resources.h"
#include "platform/window/Window.h"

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

BoundingBox ScreenBox, WideBox, MoonBox, StarBox, CarBox;

Objekt3D SunBody, MoonBody, CarBody, RightBubbleBody, LeftBubbleBody;
Objekt3D StarBodies[6];
Objekt3D CreditBodies[14];
Objekt3D LetterBodies[21];

StarScale StarScales[6] = {{1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}};

PunktRitaAni CarPath;
int32_t CarPathSteps = -1;

// Sets up one window life and starts the soundtrack as its very last step.
bool InitDemo(DemoWindow& window, KeyState& keys)
{
    CurrentWindow = &window;
    CurrentKeys = &keys;

    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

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
    CarPathSteps = -1;

    // A second open while the output is open changes nothing; after a failed first one it is
    // a second attempt.
    AudioInit();
    ResourceBlock music{};
    MusicChannel = 0;
    if (FindResource("MP3_MUSIK", &music))
        MusicChannel = AudioStreamCreate(music.Data, music.Size);
    LoadingStep = LoadingStepTotal;
    AudioChannelPlay(MusicChannel);
    return true;
}
