// Ending signals during the setup dialog; see Signals.h.
#include "platform/system/Signals.h"

#include <SDL.h>
#include <signal.h>

// The signals that end the program, and what each was set to before the dialog. Written only
// by DialogSignalsInstall and DialogSignalsRelease, on the main thread.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
static struct {
    struct sigaction Saved[3];
    bool Installed[3] = {false, false, false};
} EndingActions;

// Resets to the default action (SA_RESETHAND did it on entry) and sends the signal again:
// once this handler returns, the program ends as that signal ends a program.
static void EndAtOnce(int signal)
{
    raise(signal);
}

// From now on SIGINT, SIGTERM and SIGHUP end the program at once.
void DialogSignalsInstall()
{
    for (int i = 0; i < 3; ++i) {
        EndingActions.Installed[i] = false;
        if (sigaction(EndingSignals[i], nullptr, &EndingActions.Saved[i]) != 0 ||
            EndingActions.Saved[i].sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = EndAtOnce;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        EndingActions.Installed[i] = sigaction(EndingSignals[i], &action, nullptr) == 0;
    }
}

// Puts the signals back and shuts the SDL video the dialog started.
void DialogSignalsRelease()
{
    for (int i = 0; i < 3; ++i) {
        if (EndingActions.Installed[i])
            sigaction(EndingSignals[i], &EndingActions.Saved[i], nullptr);
        EndingActions.Installed[i] = false;
    }
    // SDL installs its signal handlers only when its events start while a signal is at its
    // default action, and drops its queue when they stop. Listing the modes started video
    // (and events) with our handlers in place; one start of video is all the dialog makes.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
