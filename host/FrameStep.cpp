// The loading steps and the frame step: the presentation's whole life between the window's
// creation and its end, one returning call at a time.
#include "host/FrameStep.h"

#include <GL/gl.h>

#include <algorithm>

#include "assets/Catalogue.h"
#include "assets/LoadingBar.h"
#include "assets/Textures.h"
#include "platform/audio/Audio.h"
#include "platform/resources/Resources.h"
#include "scenes/Scenes.h"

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

// The driver's present, then the flush every presented frame ends with.
void PresentFrame(Presentation& presentation)
{
    if (presentation.Present != nullptr)
        presentation.Present(presentation.PresentContext);
    glFlush();
}

// A 2 x 2 sample stands for every picture of its format: a picture with a side that is not a
// power of two would be another kind of texture to the software renderer.
#define ASSET_PICTURE(NAME, FILE, STORED, PX_W, PX_H, HELD, ART) \
    static_assert(((PX_W) & ((PX_W) - 1)) == 0 && ((PX_H) & ((PX_H) - 1)) == 0, #NAME ": a side not a power of two");
#define ASSET_AGAIN(NAME, FILE, STORED, HELD)
#define ASSET_DATA(NAME, FILE)
#define ASSET_EXTRA(NAME, FILE)
#include "gfx/AssetList.h"
#undef ASSET_PICTURE
#undef ASSET_AGAIN
#undef ASSET_DATA
#undef ASSET_EXTRA

// A sample texture for each upload format of the catalogue, and the draw states to use.
static void StartFirstUses(FirstUses& uses)
{
    uses = FirstUses{};
    const uint8_t white[2 * 2 * 4] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    std::vector<uint32_t> formats;
    for (const CatalogueStep& row : Catalogue)
        if (row.Texture != nullptr && std::find(formats.begin(), formats.end(), row.Format) == formats.end()) {
            formats.push_back(row.Format);
            uses.Samples.push_back(CreateTexture(2, 2, uint16_t(row.Format), white));
        }
    uses.States = EveryDrawState(uses.Samples);
}

bool UseNextDrawState(Presentation& presentation)
{
    FirstUses& uses = presentation.Uses;
    const size_t pieces = uses.States.size() + 1;
    if (uses.PiecesDone >= pieces)
        return false;
    if (uses.PiecesDone < uses.States.size()) {
        DrawQuadInState(uses.States[uses.PiecesDone], 0.0, 0.0, 1.0, 1.0);
    } else {
        for (const DrawState& before : uses.States)
            for (const DrawState& after : uses.States) {
                DrawQuadInState(before, 0.0, 0.0, 1.0, 1.0);
                DrawQuadInState(after, 0.0, 0.0, 1.0, 1.0);
            }
    }
    // The draw is built now, not when the bar's state change would send it.
    glFlush();
    uses.PiecesDone++;
    if (uses.PiecesDone == pieces && !uses.Samples.empty()) {
        glDeleteTextures(GLsizei(uses.Samples.size()), uses.Samples.data());
        uses.Samples.clear();
    }
    return true;
}

void BeginLoading(Presentation& presentation)
{
    // The pictures and the soundtrack start decoding on both cores at once, ahead of the bar:
    // opening the sound output and the first cleared frame overlap with them. After a
    // fullscreen toggle the previous soundtrack still plays until the new one replaces it:
    // decoding the new one early would hold both (21 MB each) through the whole load, so then
    // it decodes at its own step.
    ResourceBlock music{};
    if (presentation.Soundtrack == nullptr && FindResource(Catalogue[CatalogueMusicStep - 1].Name, &music))
        SoundtrackPrepare(*presentation.Sound, music.Data, music.Size);
    if (presentation.Ahead == nullptr)
        presentation.Ahead = std::make_unique<LoadAhead>();
    StartLoadingAhead(*presentation.Ahead);

    SetGLDefaults();
    // Opened on the output's own thread: a sound server that never answers holds up neither
    // the loading nor the frames.
    AudioInit(*presentation.Sound, 0.0);

    // The cleared first frame; the canvas projection, the translation and the white colour
    // stay in place for the loading bar.
    BeginCanvas2D(presentation.Canvas);
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glTranslatef(0.0f, 0.0f, -3.0f);
    PresentFrame(presentation);

    presentation.LoadingStep = 0;
    presentation.PicturesUsed = false;
    presentation.Failure.clear();
    // Texture names of the previous window life died with its context.
    presentation.Art = Pictures{};
    StartFirstUses(presentation.Uses);
}

void StopLoading(Presentation& presentation)
{
    if (presentation.Ahead != nullptr)
        StopLoadingAhead(*presentation.Ahead);
}

// The last step: the soundtrack from its data block, played at once.
static void LoadSoundtrack(Presentation& presentation)
{
    const char* name = Catalogue[CatalogueMusicStep - 1].Name;
    // A second open while the output is open changes nothing; after a failed first one it is
    // a second attempt. Without waiting: until the output opens the music plays on the silent
    // clock.
    AudioInit(*presentation.Sound, 0.0);
    // The soundtrack decodes the whole music when it is created, so it keeps no pointer into
    // the block. The previous window life's soundtrack is freed first.
    ResourceBlock music{};
    presentation.Soundtrack = nullptr;
    if (FindResource(name, &music))
        presentation.Soundtrack = SoundtrackCreate(*presentation.Sound, music.Data, music.Size);
}

void UseEveryPictureOnce(Presentation& presentation)
{
    while (UseNextDrawState(presentation)) {
    }
    // Each quad states its own texturing, texture and blending, and so does the bar.
    for (const CatalogueStep& row : Catalogue)
        if (row.Texture != nullptr && row.Texture(presentation.Art) != 0)
            DrawTexturedQuad(row.Texture(presentation.Art), 0.0, 0.0, 1.0, 1.0);
    DrawLoadingBar(presentation.LoadingStep);
}

bool LoadStep(Presentation& presentation)
{
    if (presentation.LoadingStep >= LoadingStepTotal)
        return false;
    const int32_t step = presentation.LoadingStep + 1;
    // Every picture is in before the last step starts the music: their first use takes a step
    // of its own now, so that the music does not run ahead of the first frame.
    if (step == LoadingStepTotal && !presentation.PicturesUsed) {
        UseEveryPictureOnce(presentation);
        presentation.PicturesUsed = true;
        PresentFrame(presentation);
        return true;
    }
    const CatalogueStep& row = Catalogue[step - 1];
    // The other core decodes the picture meanwhile.
    if (row.Texture != nullptr && presentation.Ahead != nullptr && PictureStillDecoding(*presentation.Ahead, row.Name))
        UseNextDrawState(presentation);
    if (row.Texture != nullptr) {
        GLuint& texture = row.Texture(presentation.Art);
        PictureCover cover = LoadCataloguePicture(presentation.Ahead.get(), row.Name, texture);
        KeepCover(presentation.Art, texture, std::move(cover));
    } else if (step == CataloguePathStep)
        StartWorld(presentation.Objects);
    else if (step == CatalogueMusicStep)
        LoadSoundtrack(presentation);
    if (step == CreditCopyStep)
        presentation.Art.CreditTextures[CreditCopySlot] = presentation.Art.CreditTextures[CreditCopiedSlot];

    presentation.LoadingStep = step;
    DrawLoadingBar(step);
    PresentFrame(presentation);

    if (step < LoadingStepTotal)
        return true;
    // Without a soundtrack there is no music clock: the first frame would find it stopped and end
    // the run without a word.
    if (presentation.Soundtrack == nullptr)
        presentation.Failure = std::string("Couldn't play the soundtrack \"") + row.Name +
                               "\": its data are missing or do not decode as MP3.";
    else
        SoundtrackPlay(presentation.Soundtrack.get());
    return false;
}

void DrawSideMasks(const CanvasShape& canvas)
{
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -1.0f);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    // Only a canvas wider than the design area has strips to cover.
    if (canvas.Width > 800.0) {
        DrawOpaqueSolidQuad(400.0 - canvas.Width / 2.0, 0.0, 0.0, 600.0);
        DrawOpaqueSolidQuad(800.0, 0.0, 400.0 + canvas.Width / 2.0, 600.0);
    }
}

// Each scene's step and draw, in the scene table's order.
struct SceneRoutines {
    void (*Step)(const SceneStep& step);
    void (*Draw)(const SceneFrame& frame);
};
#define TIMELINE_SCENE(NAME, FIRST_BEAT, STEP, DRAW) {STEP, DRAW},
constexpr SceneRoutines SceneRoutinesOf[] = {
#include "timeline/SceneTable.h"
};
#undef TIMELINE_SCENE

void StepTimelineFrame(Presentation& presentation)
{
    const SceneStep step{presentation.Clock, presentation.Objects};
    SceneRoutinesOf[int(SceneAtBeat(BeatOf(presentation.Clock)))].Step(step);
}

bool DrawTimelineFrame(const Presentation& presentation)
{
    const SceneFrame frame{presentation.Clock, presentation.Art, presentation.Objects, presentation.Canvas};
    const TimelineScene scene = SceneAtBeat(BeatOf(presentation.Clock));
    SceneRoutinesOf[int(scene)].Draw(frame);
    DrawSideMasks(presentation.Canvas);
    return scene != TimelineScene::End;
}

bool FrameStep(Presentation& presentation, double musicSeconds, bool soundtrackPlaying)
{
    StepMusicClock(presentation.Clock, musicSeconds);
    StepTimelineFrame(presentation);
    const bool goesOn = DrawTimelineFrame(presentation);
    if (presentation.Present != nullptr)
        presentation.Present(presentation.PresentContext);
    return goesOn && soundtrackPlaying;
}

// How fast the running average of the frame interval follows a change: within a few frames.
constexpr double SeenFollow = 0.2;

double SeenMusicTime(SeenAhead& ahead, double musicSeconds, double readSeconds)
{
    if (ahead.LastReadSeconds >= 0.0) {
        const double interval = std::max(readSeconds - ahead.LastReadSeconds, 0.0);
        ahead.IntervalSeconds += (interval - ahead.IntervalSeconds) * SeenFollow;
    }
    ahead.LastReadSeconds = readSeconds;
    // A picture reaches the screen no sooner than its clock read: with the lead bounded by the
    // interval, it is never more than one frame interval ahead.
    const double lead = musicSeconds > 0.0 ? std::min(ahead.LeadSeconds, ahead.IntervalSeconds) : 0.0;
    ahead.LastMusicSeconds = std::max(ahead.LastMusicSeconds, musicSeconds + lead);
    return ahead.LastMusicSeconds;
}

void NoteFrameShown(SeenAhead& ahead, double readSeconds, double shownSeconds)
{
    ahead.Leads[ahead.LeadCount % SeenLeadFrames] = std::max(shownSeconds - readSeconds, 0.0);
    ahead.LeadCount++;
    const int count = std::min(ahead.LeadCount, SeenLeadFrames);
    ahead.LeadSeconds = *std::min_element(ahead.Leads, ahead.Leads + count);
}
