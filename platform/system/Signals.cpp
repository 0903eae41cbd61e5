// The ending signals during the setup dialog and during play; see Signals.h.
#include "platform/system/Signals.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>

// The signals that end the program, in the order of SavedEndingActions.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The ending signal that came during play (0: none). Program-wide because a signal handler can
// reach nothing else; written by OnPlaySignal, read by the frame loop and the program entry.
static std::atomic<int> RecordedSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Resets to the default action (SA_RESETHAND did it on entry) and sends the signal again:
// once this handler returns, the program ends as that signal ends a program.
static void EndAtOnce(int signal)
{
    raise(signal);
}

// Records the first ending signal; nothing else is safe in a handler.
static void OnPlaySignal(int signal)
{
    int none = 0;
    RecordedSignal.compare_exchange_strong(none, signal);
}

// Routes the ending signals that are not ignored to `handler`; remembers the old actions in
// `save` unless it is nullptr.
static void RouteEndingSignals(void (*handler)(int), int flags, SavedEndingActions* save)
{
    for (int i = 0; i < 3; ++i) {
        struct sigaction old {};
        if (sigaction(EndingSignals[i], nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        action.sa_flags = flags;
        const bool set = sigaction(EndingSignals[i], &action, nullptr) == 0;
        if (save != nullptr) {
            save->Saved[i] = old;
            save->Installed[i] = set;
        }
    }
}

// From now on SIGINT, SIGTERM and SIGHUP end the program at once.
SavedEndingActions DialogSignalsInstall()
{
    SavedEndingActions saved;
    RouteEndingSignals(EndAtOnce, SA_RESETHAND, &saved);
    return saved;
}

// Puts back what the three signals were set to before the install.
static void RestoreEndingActions(SavedEndingActions& saved)
{
    for (int i = 0; i < 3; ++i) {
        if (saved.Installed[i])
            sigaction(EndingSignals[i], &saved.Saved[i], nullptr);
        saved.Installed[i] = false;
    }
}

// Puts the signals back and shuts the SDL video the dialog started.
void DialogSignalsRelease(SavedEndingActions& saved)
{
    RestoreEndingActions(saved);
    // SDL installs its signal handlers only when its events start while a signal is at its
    // default action, and drops its queue when they stop. Listing the modes started video
    // (and events) with our handlers in place; one start of video is all the dialog makes.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A box waits as the dialog does: the same install, and the release without the SDL shutdown.
SavedEndingActions BoxSignalsInstall()
{
    return DialogSignalsInstall();
}

void BoxSignalsRelease(SavedEndingActions& saved)
{
    RestoreEndingActions(saved);
}

// From now on the three signals are recorded for the frame loop.
void PlaySignalsInstall()
{
    RouteEndingSignals(OnPlaySignal, SA_RESTART, nullptr);
}

// The recorded signal.
int EndingSignal()
{
    return RecordedSignal.load();
}

// Ends the program by the signal's default action.
void EndBySignal(int signal)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    _exit(128 + signal);
}
