// The hand-over of the ending signals from the dialog to the host, in-process on SDL's
// offscreen driver: a quit queued while the dialog's SDL was up does not survive into the
// host's SDL, and once the host has started SDL again, SIGINT becomes its quit event (the demo
// window's way to end with the display restored).
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>

#include <cstdlib>

#include "platform/system/Signals.h"

namespace {

bool QuitWaiting()
{
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

TEST(DialogSignals, NothingQueuedDuringTheDialogReachesTheHostAndSdlTakesOverAfter)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    signal(SIGINT, SIG_DFL);
    SavedEndingActions saved = DialogSignalsInstall();
    // The mode list starts SDL video while the dialog is up.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct sigaction during {};
    sigaction(SIGINT, nullptr, &during);
    EXPECT_NE(during.sa_handler, SIG_DFL);
    EXPECT_NE(during.sa_handler, SIG_IGN);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    ASSERT_TRUE(QuitWaiting());

    DialogSignalsRelease(saved);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL);

    // The host starts SDL again: the old quit is gone, and SIGINT now asks SDL to quit.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_FALSE(QuitWaiting());
    raise(SIGINT);
    EXPECT_TRUE(QuitWaiting());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A signal the program was started with ignored (nohup, a background job) stays ignored.
TEST(DialogSignals, AnIgnoredSignalStaysIgnored)
{
    signal(SIGHUP, SIG_IGN);
    SavedEndingActions saved = DialogSignalsInstall();
    struct sigaction during {};
    sigaction(SIGHUP, nullptr, &during);
    EXPECT_EQ(during.sa_handler, SIG_IGN);
    DialogSignalsRelease(saved);
    sigaction(SIGHUP, nullptr, &during);
    EXPECT_EQ(during.sa_handler, SIG_IGN);
    signal(SIGHUP, SIG_DFL);
}

}  // namespace
