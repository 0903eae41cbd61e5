#pragma once
// The ending signals: SIGINT, SIGTERM and SIGHUP (a closed terminal, an ended session).
//
// One rule for how a run they end reports it: the program ends as the signal ends a program
// (the parent's wait sees WIFSIGNALED with that signal; a shell shows 128 + its number), after
// whatever teardown the moment calls for. Re-raising rather than exiting with 128 + n keeps the
// parent's view honest: a shell loop or a make that runs the program stops on Ctrl+C as it
// would for any other program that Ctrl+C ended.
//
// While the setup dialog is up, nothing of the display is switched and no window of the
// presentation exists, so the signals end the program at once; the display guardian sees the
// program gone and ends too. Without this, SDL (started to list the display modes) would turn
// SIGINT and SIGTERM into a quit event that waits through the dialog and then cuts the
// presentation short.
//
// While the presentation plays, a signal only records its number: the frame loop turns it into
// the quit, the window life's teardown restores the display mode itself (the guardian stays
// idle), and the program entry then ends by the recorded signal (EndBySignal). SDL keeps out of
// the way: it installs its own handlers only for signals still at their default action.
//
// A signal the program was started with ignored (nohup, a background job) stays ignored.
#include <signal.h>

// What each of the three signals was set to before the dialog: written by DialogSignalsInstall,
// put back by DialogSignalsRelease. The caller of both holds it.
struct SavedEndingActions {
    struct sigaction Saved[3] = {};             // SIGINT, SIGTERM, SIGHUP
    bool Installed[3] = {false, false, false};  // the dialog's action is in place of Saved
};

// From now on the three signals end the program at once.
SavedEndingActions DialogSignalsInstall();

// After the dialog: the signals go back to what they were at the start (`saved`), and the SDL
// video that listing the modes started is shut, so that the host starts SDL afresh and nothing
// queued during the dialog survives into the frame loop.
void DialogSignalsRelease(SavedEndingActions& saved);

// While a message box waits for its OK (SDL's box runs an event loop of its own, which no
// recorded signal reaches): the three signals end the program at once, as during the dialog;
// no display mode is owed then (the guardian restores one that is). BoxSignalsRelease puts
// back what was there before.
SavedEndingActions BoxSignalsInstall();
void BoxSignalsRelease(SavedEndingActions& saved);

// Before the presentation starts SDL: from now on the three signals are recorded for the frame
// loop instead of ending the program.
void PlaySignalsInstall();

// The ending signal recorded since PlaySignalsInstall, 0 while none came. Safe to poll.
int EndingSignal();

// Ends the program as `signal` ends a program: the default action is put back, the signal
// unblocked and raised. Never returns (falls back to _exit(128 + signal)).
[[noreturn]] void EndBySignal(int signal);
