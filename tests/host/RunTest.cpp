// The run's phases, driven frame by frame as a host drives them, on a real loading (Mesa's
// software OpenGL, no display, the silent clock for sound). The loading budget is spent on a
// stand-in clock that moves 10 ms with every presented frame, so a budget says exactly how
// many loading steps fit in one frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "host/Run.h"
#include "platform/resources/Resources.h"
#include "tools/headless/HeadlessGL.h"

namespace {

double StandInMs = 0.0;
double StandInClock()
{
    return StandInMs;
}

class RunPhases : public ::testing::Test {
protected:
    HeadlessGL GL;
    OwnedAudioOutput Sound;
    PresentationRun Run;
    int Presented = 0;

    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    void SetUp() override
    {
        ASSERT_TRUE(OpenHeadlessGL(GL, 800, 600));
        Sound = AudioCreate();
        Run.Presentation.Canvas = GL.Canvas;
        Run.Presentation.Sound = Sound.get();
        Run.Presentation.PresentContext = this;
        Run.Presentation.Present = [](void* self) {
            static_cast<RunPhases*>(self)->Presented++;
            StandInMs += 10.0;
        };
        Run.LoadingClockMs = StandInClock;
    }

    void TearDown() override
    {
        StopLoading(Run.Presentation);
        Run.Presentation.Soundtrack.reset();
        AudioFree(*Sound);
        Sound.reset();
        CloseHeadlessGL(GL);
    }

    RunPhase Frame(double budgetMs, bool stop = false)
    {
        RunFrameInput input;
        input.LoadingBudgetMs = budgetMs;
        input.Stop = stop;
        return RunFrame(Run, input);
    }
};

// 35 ms a frame: the first frame only shows the empty bar, then four 10 ms steps a frame. The
// 78 steps and the pictures' first use end in the 21st frame: frames 2 to 20 take 76 steps,
// the 21st the last two and the first use. Every step is presented once.
TEST_F(RunPhases, LoadingTakesTheStepsThatFitTheBudgetInEachFrame)
{
    BeginRun(Run);
    EXPECT_EQ(Presented, 1) << "the cleared first frame";
    EXPECT_EQ(Frame(35.0), RunPhase::Loading);
    EXPECT_EQ(Run.Presentation.LoadingStep, 0);
    EXPECT_EQ(Presented, 2) << "the empty bar";
    EXPECT_EQ(Frame(35.0), RunPhase::Loading);
    EXPECT_EQ(Run.Presentation.LoadingStep, 4);
    int frames = 2;
    while (Frame(35.0) == RunPhase::Loading && frames < 100)
        frames++;
    EXPECT_EQ(frames + 1, 21);
    EXPECT_EQ(Run.Phase, RunPhase::Playing);
    EXPECT_EQ(Run.Presentation.LoadingStep, 78);
    EXPECT_TRUE(Run.Presentation.PicturesUsed);
    EXPECT_EQ(Presented, 81) << "the cleared frame, the empty bar, 78 steps and the first use";
    EXPECT_TRUE(Run.Presentation.Failure.empty());
}

// Without a budget (the window program) the whole loading is one call, with no empty bar.
TEST_F(RunPhases, WithoutABudgetTheWholeLoadingIsOneFrame)
{
    BeginRun(Run);
    EXPECT_EQ(RunFrame(Run, RunFrameInput{}), RunPhase::Playing);
    EXPECT_EQ(Presented, 80);
}

// Escape while loading ends the run at that frame: nothing more is loaded or presented.
TEST_F(RunPhases, EscapeWhileLoadingEndsAtOnce)
{
    BeginRun(Run);
    Frame(35.0);
    Frame(35.0);
    ASSERT_EQ(Run.Presentation.LoadingStep, 4);
    const int presented = Presented;
    EXPECT_EQ(Frame(35.0, true), RunPhase::Ended);
    EXPECT_EQ(Frame(35.0), RunPhase::Ended);
    EXPECT_EQ(Run.Presentation.LoadingStep, 4);
    EXPECT_EQ(Presented, presented);
    EXPECT_TRUE(Run.Presentation.Failure.empty());
}

// A playing run ends at beat 270, when the soundtrack stops, or on Escape; the frame is drawn
// and presented either way, and an ended run presents nothing more.
TEST_F(RunPhases, PlayingEndsAtTheEndTheSoundtracksEndOrEscape)
{
    const struct {
        const char* Why;
        double Beat;
        bool SoundtrackPlaying;
        bool Stop;
        RunPhase After;
    } cases[] = {
        {"a frame in the party", 100.0, true, false, RunPhase::Playing},
        {"the last frame before the end", 269.99, true, false, RunPhase::Playing},
        {"beat 270", 270.0, true, false, RunPhase::Ended},
        {"the soundtrack stopped", 100.0, false, false, RunPhase::Ended},
        {"Escape", 100.0, true, true, RunPhase::Ended},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        BeginRun(Run);
        ASSERT_EQ(RunFrame(Run, RunFrameInput{}), RunPhase::Playing);
        const int presented = Presented;
        RunFrameInput input;
        input.MusicSeconds = SecondsAtBeat(c.Beat);
        input.SoundtrackPlaying = c.SoundtrackPlaying;
        input.Stop = c.Stop;
        EXPECT_EQ(RunFrame(Run, input), c.After);
        EXPECT_EQ(Presented, presented + 1);
        RunFrame(Run, input);
        EXPECT_EQ(Presented, presented + (c.After == RunPhase::Ended ? 1 : 2));
    }
}

// Every block but the soundtrack's.
bool WithoutTheSoundtrack(const char* name, ResourceBlock* block)
{
    if (std::strcmp(name, "MP3_MUSIK") == 0) {
        *block = {};
        return false;
    }
    return FindLinkedResource(name, block);
}

// A loading that cannot play the soundtrack ends the run and says why.
TEST_F(RunPhases, ALoadingWithoutItsSoundtrackEndsAndSaysWhy)
{
    SetResourceSource(WithoutTheSoundtrack);
    BeginRun(Run);
    EXPECT_EQ(RunFrame(Run, RunFrameInput{}), RunPhase::Ended);
    SetResourceSource(nullptr);
    EXPECT_EQ(Run.Presentation.LoadingStep, 78);
    EXPECT_EQ(Run.Presentation.Failure,
              "Couldn't play the soundtrack \"MP3_MUSIK\": its data are missing or do not decode as MP3.");
}

}  // namespace
