#pragma once
// The audio layer: plays the MP3 soundtrack from bytes in memory and tells how much of it has
// been heard. libmpg123 decodes (gapless, the length what decodes), SDL2 audio plays (in the
// browser, WebAudio). When no output can be opened at all, a soundtrack plays silently on a
// clock that runs like a device's (with the wall clock while the program runs, not while it is
// stopped), so the presentation still runs in step. The calls are few: one output, held by the
// program that plays sound and handed to the calls that need it, one soundtrack object at a
// time on it, positions in bytes of 16-bit stereo PCM.
#include <cstdint>
#include <memory>

// The sound output and what plays on it. Its holder makes it with AudioCreate, opens it with
// AudioInit, and closes it with AudioFree, at the latest when its OwnedAudioOutput goes.
struct AudioOutput;

// One decoded MP3 soundtrack and its playback. The caller owns it (OwnedSoundtrack frees it).
// Only the newest one is on its output: creating another retires it, and so does AudioFree; a
// retired soundtrack keeps no samples and answers as if absent (0, false, nullptr), as does a
// null pointer. A soundtrack and its output may be freed in either order.
struct Soundtrack;

// Closes the output (AudioFree) and frees it. nullptr is ignored.
void AudioDelete(AudioOutput* output);

struct AudioOutputDeleter {
    void operator()(AudioOutput* output) const { AudioDelete(output); }
};
using OwnedAudioOutput = std::unique_ptr<AudioOutput, AudioOutputDeleter>;

// A new output, not open yet.
OwnedAudioOutput AudioCreate();

// How long AudioInit waits by default for the output to open: a sound server that has not
// answered by then is taken as none, and the music starts on the silent clock.
constexpr double AudioOpenWaitSeconds = 2.0;

// Opens the default output at 44100 Hz, on a thread of the output's own, waiting for it at
// most waitSeconds (0: not at all; a program that must stay responsive draws on meanwhile, and
// a soundtrack started before the output opens plays on the silent clock until it does). A
// second call while it is open changes nothing; after a failed one it is a second attempt.
// Where no output opens, or one is lost, another attempt follows every second, and the music
// moves onto the output that opens at the clock's position. Returns true: an output, real or
// the silent clock, is always there.
bool AudioInit(AudioOutput& output, double waitSeconds = AudioOpenWaitSeconds);

// Retires the soundtrack on the output, drops a prepared decode and closes the output (it may
// be opened again); it waits a moment for the close, never for a sound server that does not
// answer. The soundtrack's owner still frees the soundtrack object.
void AudioFree(AudioOutput& output);

// Stops a soundtrack, takes it off the output and frees it. nullptr is ignored.
void SoundtrackFree(Soundtrack* soundtrack);

struct SoundtrackDeleter {
    void operator()(Soundtrack* soundtrack) const { SoundtrackFree(soundtrack); }
};
using OwnedSoundtrack = std::unique_ptr<Soundtrack, SoundtrackDeleter>;

// Creates a soundtrack on the output from MP3 bytes. It returns once the first seconds are
// decoded (all of a file without a Xing frame); the rest decodes on a thread of its own, behind
// playback. The decoder copies the bytes first, so they need not outlive the call (see
// SoundtrackPrepare for a decode started earlier).
// Retires any earlier soundtrack first (it stops and lets go of its samples), even when the new
// bytes turn out not to be MP3. Returns nullptr when the bytes are not MP3 or hold no sound.
OwnedSoundtrack SoundtrackCreate(AudioOutput& output, const void* data, uint32_t size);

// Starts decoding MP3 bytes on a thread of their own, so that other work can go on meanwhile;
// the bytes must stay valid until SoundtrackCreate takes the result. SoundtrackCreate with the
// same bytes (same address and size) waits for that decode instead of decoding again.
// A prepared decode nobody takes is dropped by the next preparation or by AudioFree.
void SoundtrackPrepare(AudioOutput& output, const void* data, uint32_t size);

// Gives a decode that SoundtrackPrepare started up to this long (ms) of the calling thread, for
// a platform whose decode has no thread of its own; true once it has ended (or none is under
// way). Where the decode has a thread it returns true at once: SoundtrackCreate waits for it.
bool SoundtrackDecodeFor(AudioOutput& output, double milliseconds);

// Starts the soundtrack from its beginning. False for a retired or absent one.
bool SoundtrackPlay(Soundtrack* soundtrack);

// What is audible now, in bytes of 16-bit stereo PCM (4 bytes a sample frame). Never goes
// backwards and never runs ahead of what was handed to the device by more than the sound
// server's queue (platform/audio/SdlOutput.h). 0 for a retired or absent
// soundtrack.
uint64_t SoundtrackPosition(Soundtrack* soundtrack);

// The soundtrack's whole length in the same bytes as the position, waiting for the decode to
// end (a truncated file is shorter than its header says). 0 for a retired or absent one.
uint64_t SoundtrackLength(Soundtrack* soundtrack);

// The soundtrack's whole decoded sound: interleaved left/right 16-bit samples, *frames sample
// frames at *rate Hz, waiting for the decode to end. Valid until the soundtrack is retired or
// freed; nullptr for a retired or absent one.
const int16_t* SoundtrackSamples(Soundtrack* soundtrack, uint64_t* frames, int* rate);

// Bytes of soundtrack PCM (44100 Hz, 16-bit stereo, whatever the file) to seconds.
double SoundtrackBytesToSeconds(uint64_t position);

// True while the soundtrack plays, false once its last sample has been heard (and before it
// starts, and for a retired or absent one).
bool SoundtrackIsPlaying(Soundtrack* soundtrack);
