#pragma once
// The video mode's progress line on stderr: percent, beat, frames per second and time left.
// On a terminal it is redrawn in place a few times a second; otherwise a plain line is written
// at every tenth of the work, so a log stays short.
#include <cstdint>

// Starts the count for `total` frames; quiet turns every line off.
void ProgressBegin(int64_t total, bool quiet);

// `done` frames of the total are handed on; the last one showed `beat`.
void ProgressFrame(int64_t done, double beat);

// Ends a redrawn line so that later messages start on a line of their own.
void ProgressEnd();
