#pragma once
// The display guardian: a small child process that restores the desktop's display mode when
// the presentation dies while the display is switched (crash, kill, abort). It is forked at
// program start, before any display connection exists, and sleeps on a socket.

// Forks the guardian; called from the main thread, whose end the guardian takes for the
// program's end. On failure the presentation still runs; one line on stderr says that
// the mode will not be restored after a crash.
bool StartDisplayGuardian();

// Before a fullscreen mode switch: the mode to come back to (the desktop mode).
void GuardianOweRestore(int width, int height, int refresh);

// After the desktop mode is back: nothing is owed.
void GuardianNothingOwed();
