#pragma once
// The soundtrack: sequenced from pattern data, rendered with FluidSynth's General MIDI
// instruments and encoded with LAME into gfx/Musik.mp3.
#include <string>

// Writes Musik.mp3 into gfxDir. False (with a message on stderr) on failure.
bool WriteSoundtrack(const std::string& gfxDir);
