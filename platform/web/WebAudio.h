#pragma once
// What the browser's audio layer needs beyond platform/audio/Audio.h: a page has one thread,
// so the soundtrack decodes in pieces when the page's frame step asks.
#include <cstdint>

// Sample frames kept queued ahead of what is heard (4 s at 44100 Hz).
constexpr uint64_t WebAudioAheadFrames = 4 * 44100;

// Decodes one piece of the current stream when less than it needs is queued: before playback
// the first seconds, then WebAudioAheadFrames ahead of the audible position. Cheap when
// nothing is needed; called once per frame, loading frames too.
void WebAudioPump();
