#include "platform/system/Report.h"

#include "platform/display/VideoDriver.h"

#include <SDL.h>

#include <cstdio>

// Program-wide because messages come from deep inside loaders that know nothing of tools.
// Written only by SetMessageSink.
static MessageSink ActiveSink = nullptr;

void SetMessageSink(MessageSink sink)
{
    ActiveSink = sink;
}

void ShowMessageBox(const char* text, const char* caption)
{
    if (ActiveSink != nullptr) {
        ActiveSink(text, caption);
        return;
    }
    // SDL needs its video subsystem for a box; it is cheap to ask for again when present.
    bool startedVideo = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        startedVideo = StartVideoSubsystem();
    int shown = -1;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, text, nullptr);
    if (shown != 0)
        std::fprintf(stderr, "%s: %s\n", caption, text);
    if (startedVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
