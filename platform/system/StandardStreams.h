#pragma once
// The standard descriptors and the standard output's fate, as GNU programs treat them.
//
// A program started with descriptor 0, 1 or 2 closed would hand that number to the first thing
// it opens (the display guardian's socket, the X connection), and its own messages would then
// go into that. OpenMissingStandardDescriptors, first thing at start, gives each closed one
// /dev/null instead.
//
// Output that could not be written (a full disk, /dev/full, a closed pipe's reader gone) must
// not pass for success: FinishStandardOutput flushes and closes the standard output and turns
// a failure into one line on stderr and a failing status.

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed.
void OpenMissingStandardDescriptors();

// Flushes and closes stdout. Returns `status` when everything written reached its place;
// otherwise says "varnoteskil: write error: REASON" on stderr and returns 1 (or `status` when
// that is already a failure).
int FinishStandardOutput(int status);
