// The run of the presentation: its phases over the loading steps and the frame step.
#include "host/Run.h"

#include <chrono>

#include "assets/Catalogue.h"
#include "assets/LoadingBar.h"
#include "platform/audio/Audio.h"

namespace {

// Milliseconds on the steady clock (the seeded counter of a renderer run is no clock).
double NowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Loading steps and the soundtrack's decode within the budget, half each while both have work.
// The decode must end before the last two steps: the pictures' first use and the music's
// start, each taking what is left of a frame, so that the music never runs ahead of the first
// frame. False once the last step is done.
static_assert(Catalogue[LoadingStepTotal - 1].Texture == nullptr, "the last loading step loads a picture");
bool LoadWithin(Presentation& show, double budgetMs, double (*clockMs)())
{
    const auto now = clockMs != nullptr ? clockMs : NowMs;
    const double begin = now();
    const auto spent = [begin, now] { return now() - begin; };
    const double pictureBudget = SoundtrackDecodeFor(*show.Sound, 0.0) ? budgetMs : budgetMs / 2;
    bool more = true;
    while (more && show.LoadingStep + 1 < LoadingStepTotal && spent() < pictureBudget)
        more = LoadStep(show);
    const bool decoded = SoundtrackDecodeFor(*show.Sound, budgetMs - spent());
    while (more && decoded && show.LoadingStep + 1 >= LoadingStepTotal && spent() < budgetMs)
        more = LoadStep(show);
    return more;
}

}  // namespace

void BeginRun(PresentationRun& run)
{
    run.Phase = RunPhase::Loading;
    run.FirstFrameShown = false;
    BeginLoading(run.Presentation);
}

RunPhase RunFrame(PresentationRun& run, const RunFrameInput& input)
{
    switch (run.Phase) {
    case RunPhase::Loading:
        if (input.Stop) {
            StopLoading(run.Presentation);
            run.Phase = RunPhase::Ended;
            break;
        }
        if (!run.FirstFrameShown && input.LoadingBudgetMs < std::numeric_limits<double>::infinity()) {
            // The empty bar first: a frame that returns before the first picture decodes.
            run.FirstFrameShown = true;
            DrawLoadingBar(0);
            PresentFrame(run.Presentation);
            break;
        }
        run.FirstFrameShown = true;
        if (!LoadWithin(run.Presentation, input.LoadingBudgetMs, run.LoadingClockMs))
            run.Phase = run.Presentation.Failure.empty() ? RunPhase::Playing : RunPhase::Ended;
        break;
    case RunPhase::Playing:
        if (!FrameStep(run.Presentation, input.MusicSeconds, input.SoundtrackPlaying) || input.Stop)
            run.Phase = RunPhase::Ended;
        break;
    case RunPhase::Ended:
        break;
    }
    return run.Phase;
}

double HeardSeconds(const PresentationRun& run)
{
    return SoundtrackBytesToSeconds(SoundtrackPosition(run.Presentation.Soundtrack.get()));
}

bool SoundtrackGoesOn(const PresentationRun& run)
{
    return SoundtrackIsPlaying(run.Presentation.Soundtrack.get());
}

long StepTicksBelow(PresentationRun& run, double seconds, int fps, long nextTick)
{
    long tick = nextTick;
    for (; double(tick) / fps < seconds; tick++) {
        const double at = double(tick) / fps;
        if (double(tick + 1) / fps >= seconds) {
            FrameStep(run.Presentation, at, true);
            continue;
        }
        StepMusicClock(run.Presentation.Clock, at);
        StepTimelineFrame(run.Presentation);
    }
    return tick;
}
