#pragma once
// What the browser's audio layer needs beyond platform/audio/Audio.h: a page has one thread,
// so the soundtrack prepared by SoundtrackPrepare decodes in slices that the page's loading
// frames hand it; SoundtrackCreate finishes whatever is left.

// Decodes the prepared soundtrack for about this long (ms). True once its decode has ended
// (or when none is under way).
bool WebAudioDecodeFor(double milliseconds);
