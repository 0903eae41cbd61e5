// The loading steps and the frame step: the presentation's whole life between the window's
// creation and its end, one returning call at a time.
#include "host/FrameStep.h"

#include <GL/gl.h>

#include <algorithm>

#include "assets/Catalogue.h"
#include "assets/LoadingBar.h"
#include "platform/audio/Audio.h"
#include "platform/resources/Resources.h"
#include "scenes/Scenes.h"

// After CreditTextures slot 6 is loaded,
constexpr int32_t CreditCopyStep = 72;  // after CreditTextures slot 6: slot 7 copies slot 1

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
    AudioInit(*presentation.Sound);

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
    // a second attempt.
    AudioInit(*presentation.Sound);
    // The soundtrack decodes the whole music when it is created, so it keeps no pointer into
    // the block. The previous window life's soundtrack is freed first.
    ResourceBlock music{};
    presentation.Soundtrack = nullptr;
    if (FindResource(name, &music))
        presentation.Soundtrack = SoundtrackCreate(*presentation.Sound, music.Data, music.Size);
}

void UseEveryPictureOnce(Presentation& presentation)
{
    // Each quad states its own texturing, texture and blending, and so does the bar.
    for (const CatalogueStep& row : Catalogue)
        if (row.Texture != nullptr && row.Texture(presentation.Art) != 0) {
            DrawTexturedQuad(row.Texture(presentation.Art), 0.0, 0.0, 1.0, 1.0);
            DrawOpaqueTexturedQuad(row.Texture(presentation.Art), 0.0, 0.0, 1.0, 1.0);
        }
    DrawSolidQuad(0.0, 0.0, 1.0, 1.0);
    DrawOpaqueSolidQuad(0.0, 0.0, 1.0, 1.0);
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
    if (row.Texture != nullptr) {
        GLuint& texture = row.Texture(presentation.Art);
        PictureCover cover = LoadCataloguePicture(presentation.Ahead.get(), row.Name, texture);
        KeepCover(presentation.Art, texture, std::move(cover));
    } else if (step == CataloguePathStep)
        StartWorld(presentation.Objects);
    else if (step == CatalogueMusicStep)
        LoadSoundtrack(presentation);
    if (step == CreditCopyStep)
        presentation.Art.CreditTextures[7] = presentation.Art.CreditTextures[1];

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

void StepTimelineFrame(Presentation& presentation)
{
    const SceneStep step{presentation.Clock, presentation.Objects};
    switch (SceneAtBeat(BeatOf(presentation.Clock))) {
    case TimelineScene::HillRoad: StepHillRoadScene(step); break;
    case TimelineScene::Party: StepPartyScene(step); break;
    case TimelineScene::Opening:
    case TimelineScene::Closing:
    case TimelineScene::End: break;
    }
}

bool DrawTimelineFrame(const Presentation& presentation)
{
    const SceneFrame frame{presentation.Clock, presentation.Art, presentation.Objects, presentation.Canvas};
    bool goesOn = true;
    switch (SceneAtBeat(BeatOf(presentation.Clock))) {
    case TimelineScene::Opening: DrawOpeningScene(frame); break;
    case TimelineScene::HillRoad: DrawHillRoadScene(frame); break;
    case TimelineScene::Party: DrawPartyScene(frame); break;
    case TimelineScene::Closing: DrawClosingScene(frame); break;
    case TimelineScene::End: goesOn = false; break;
    }
    DrawSideMasks(presentation.Canvas);
    return goesOn;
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
