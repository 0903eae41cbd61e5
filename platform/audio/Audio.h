#pragma once
// The audio layer: plays the MP3 soundtrack from bytes in memory and tells how much of it has
// been heard. libmpg123 decodes (gapless, exact length from the Xing frame), SDL2 audio plays.
// When no output can be opened at all, a stream plays silently on a clock that runs like a
// device's (with the wall clock while the program runs, not while it is stopped), so the
// presentation still runs in step. The calls are few: one output, stream handles, positions
// in bytes of 16-bit stereo PCM.
#include <cstdint>

// Opens the default output at 44100 Hz. A second call while it is open changes nothing.
// Returns true when an output (real or the silent clock) is ready.
bool AudioInit();

// Creates a stream from MP3 bytes. It returns once the first seconds are decoded (all of a file
// without a Xing frame); the rest decodes on a thread of its own, behind playback. The decoder
// copies the bytes first, so they need not outlive the call (see AudioStreamPrepare for a
// decode started earlier).
// Stops and frees any earlier stream first, even when the new bytes turn out not to be MP3.
// Returns the stream handle, 0 when the bytes are not MP3 or hold no sound.
uint32_t AudioStreamCreate(const void* data, uint32_t size);

// Starts decoding MP3 bytes on a thread of their own, so that other work can go on meanwhile;
// the bytes must stay valid until AudioStreamCreate takes the result. AudioStreamCreate with
// the same bytes (same address and size) waits for that decode instead of decoding again.
// A prepared decode nobody takes is dropped by the next preparation or by AudioFree.
void AudioStreamPrepare(const void* data, uint32_t size);

// Starts the stream from its beginning. False for an unknown handle.
bool AudioChannelPlay(uint32_t channel);

// What is audible now, in bytes of 16-bit stereo PCM (4 bytes a sample frame). Never goes
// backwards and never runs ahead of what was handed to the device. 0 for an unknown handle.
uint64_t AudioChannelGetPosition(uint32_t channel);

// The stream's whole length in the same bytes as the position, waiting for the decode to end
// (a truncated file is shorter than its header says). 0 for an unknown handle.
uint64_t AudioChannelGetLength(uint32_t channel);

// The stream's whole decoded sound: interleaved left/right 16-bit samples, *frames sample
// frames at *rate Hz, waiting for the decode to end. Valid until the stream is freed; nullptr
// for an unknown handle.
const int16_t* AudioChannelSamples(uint32_t channel, uint64_t* frames, int* rate);

// Bytes of the stream's PCM to seconds.
double AudioChannelBytes2Seconds(uint32_t channel, uint64_t position);

// 1 while the stream plays, 0 once its last sample has been heard (or for an unknown handle).
int AudioChannelIsActive(uint32_t channel);

// Stops and frees the stream.
void AudioStreamFree(uint32_t channel);

// Closes the output and frees every stream (at program end).
void AudioFree();
