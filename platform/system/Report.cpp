#include "platform/system/Report.h"

#include "platform/display/VideoDriver.h"
#include "platform/system/Signals.h"

#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>

// Program-wide because messages come from deep inside loaders that know nothing of tools.
// Written only by SetMessageSink.
static MessageSink ActiveSink = nullptr;

void SetMessageSink(MessageSink sink)
{
    ActiveSink = sink;
}

// SDL draws a box on X11 in a child process of its own (on Wayland the child runs zenity) and
// waits for it. A program ended by a signal while its box waits must not leave that child
// behind with the box still up: a child forked while a box is being shown is killed when the
// program ends. BoxParent is the program's process id while a box waits, 0 otherwise; written
// by TryShowMessageBox, read in the forked child.
static std::atomic<pid_t> BoxParent{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

// pthread_atfork's child handler: only calls that are safe in a forked child.
static void BoxChildEndsWithProgram()
{
    const pid_t parent = BoxParent.load();
    if (parent == 0)
        return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The program may have ended before the line above took effect.
    if (getppid() != parent)
        _exit(1);
}

bool TryShowMessageBox(const char* text, const char* caption)
{
    if (ActiveSink != nullptr) {
        ActiveSink(text, caption);
        return true;
    }
    // SDL needs its video subsystem for a box; it is cheap to ask for again when present.
    // Where video cannot start (a driver that does not exist), SDL can still show the box on
    // an X display by itself.
    // A program already told to end does not wait for an OK.
    if (EndingSignal() != 0)
        return false;
    bool startedVideo = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        startedVideo = StartVideoSubsystem();
    // The box's own event loop never sees a recorded signal: while it waits, the ending
    // signals end the program at once.
    SavedEndingActions actions = BoxSignalsInstall();
    static const bool watched = pthread_atfork(nullptr, nullptr, BoxChildEndsWithProgram) == 0;
    if (watched)
        BoxParent.store(getpid());
    const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, text, nullptr) == 0;
    BoxParent.store(0);
    BoxSignalsRelease(actions);
    if (startedVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

void ShowMessageBox(const char* text, const char* caption)
{
    if (!TryShowMessageBox(text, caption))
        std::fprintf(stderr, "%s: %s\n", caption, text);
}
