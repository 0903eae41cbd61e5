#include "platform/system/Report.h"

#include "platform/display/VideoDriver.h"
#include "platform/system/Signals.h"

#include <SDL.h>

#include <cstdio>

// Program-wide because messages come from deep inside loaders that know nothing of tools.
// Written only by SetMessageSink.
static MessageSink ActiveSink = nullptr;

void SetMessageSink(MessageSink sink)
{
    ActiveSink = sink;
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
    const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, text, nullptr) == 0;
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
