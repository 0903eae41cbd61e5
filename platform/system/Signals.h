#pragma once
// Ending signals while the setup dialog is up. Nothing of the display is switched then and no
// window of the presentation exists, so SIGINT, SIGTERM and SIGHUP end the program at once, as
// the signal itself ends a program (a shell reports 128 + its number); the display guardian sees
// the program gone and ends too. Without this, SDL (started to list the display modes) would
// turn SIGINT and SIGTERM into a quit event that waits through the dialog and then cuts the
// presentation short.

// From now on the three signals end the program at once. A signal the program was started with
// ignored (nohup, a background job) stays ignored.
void DialogSignalsInstall();

// After the dialog: the signals go back to what they were at the start, and the SDL video that
// listing the modes started is shut, so that the host starts SDL afresh. SDL then installs its
// own handlers, which turn the signals into the demo window's quit with the display restored,
// and nothing queued during the dialog survives into the frame loop.
void DialogSignalsRelease();
