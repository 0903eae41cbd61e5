// The audio layer on the desktop (platform/audio/Audio.h): the output its holder owns, and the
// soundtracks on it. The parts live in files of their own: the decode shared with the browser
// (Mp3Decoder), a soundtrack's samples and their decoding thread (Stream), the SDL device and
// the position on it (SdlOutput), the sound server's delay (PulseDelay) and the clock of a
// program without sound (SilentClock).
//
// A soundtrack object is its caller's; the output knows only the newest one, and creating
// another retires the earlier: it is taken off the output, its decoding stops and its samples
// go, and from then on it answers as an absent one until its owner frees it. Closing the output
// retires it too. So the layer never holds a pointer to a freed object, a retired soundtrack
// never touches its output again, and the owners may free the two in either order.
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cstdio>

#include "platform/audio/SdlOutput.h"
#include "platform/audio/SilentClock.h"
#include "platform/audio/Stream.h"

// A soundtrack started decoding ahead by SoundtrackPrepare, with the bytes it decodes.
struct PreparedDecode {
    const void* Data = nullptr;   // the bytes being decoded
    uint32_t Size = 0;            // bytes
    Soundtrack* Stream = nullptr;
};

// The output and what plays on it. Written by its holder's thread only (the calls of
// platform/audio/Audio.h); the SDL callback reads Sdl (SdlOutput.h).
struct AudioOutput {
    SdlOutput Sdl;                   // the device; none open: soundtracks play on the silent clock
    SilentClock Silent;              // the clock of soundtracks without a device
    PreparedDecode Prepared;         // the decode started ahead, not taken yet
    bool SilentNoticeShown = false;  // the "no output" line is printed once per output, not per attempt
};

namespace {

// Hands over the prepared stream (nullptr when none was prepared).
Soundtrack* TakePrepared(AudioOutput& output)
{
    Soundtrack* stream = output.Prepared.Stream;
    output.Prepared = PreparedDecode{};
    return stream;
}

// Frees a prepared stream nobody will take.
void DropPrepared(AudioOutput& output)
{
    if (Soundtrack* stream = TakePrepared(output)) DeleteStream(stream);
}

// The soundtrack if it may be asked (not retired), or nullptr.
Soundtrack* Live(Soundtrack* soundtrack)
{
    return soundtrack != nullptr && !soundtrack->Retired ? soundtrack : nullptr;
}

// Takes the soundtrack on the output off it (the callback no longer reads it), stops its
// decoding and lets go of its samples; the object stays for its owner to free.
void RetireOnOutput(AudioOutput& output)
{
    Soundtrack* old = output.Sdl.OnOutput;
    if (old == nullptr) return;
    LockSdlOutput(output.Sdl);
    output.Sdl.OnOutput = nullptr;
    UnlockSdlOutput(output.Sdl);
    StopStream(old);
    old->Playing = false;
    old->Retired = true;
}

// The position of a stream on the silent clock, in frames.
uint64_t SilentFrames(AudioOutput& output, const Soundtrack* stream)
{
    if (!stream->Playing) return 0;
    const int64_t elapsed = std::max<int64_t>(SilentNanos(output.Silent) - stream->PlayNanos, 0);
    return static_cast<uint64_t>(elapsed / NanosPerSecond * OutputRate + elapsed % NanosPerSecond * OutputRate / NanosPerSecond);
}

// A lost output (the sound server went away) leaves SDL firing the callback on a coarse
// timer: the stream goes on from where it was heard on the silent clock instead.
void MoveToSilentClock(AudioOutput& output, Soundtrack* stream)
{
    const int64_t now = MonotonicNanos();
    const uint64_t heard = std::max(stream->LastPosition, std::min(DeviceFrames(output.Sdl, stream, now), LengthOf(stream)));
    StartSilentClock(output.Silent);
    const int64_t silentNow = SilentNanos(output.Silent);
    LockSdlOutput(output.Sdl);
    stream->OnDevice = false;
    stream->PlayNanos = silentNow - static_cast<int64_t>(heard / OutputRate) * NanosPerSecond -
                        static_cast<int64_t>(heard % OutputRate) * NanosPerSecond / OutputRate;
    UnlockSdlOutput(output.Sdl);
    std::fprintf(stderr, "audio: the sound output was lost; the music goes on silently on the wall clock\n");
}

}  // namespace

OwnedAudioOutput AudioCreate()
{
    return OwnedAudioOutput(new AudioOutput{});
}

bool AudioInit(AudioOutput& output)
{
    const char* why = "unknown";
    if (!OpenSdlOutput(output.Sdl, &why) && !output.SilentNoticeShown) {
        std::fprintf(stderr, "audio: no sound output (%s); the music plays silently on the wall clock\n", why);
        output.SilentNoticeShown = true;
    }
    return true;
}

void AudioFree(AudioOutput& output)
{
    DropPrepared(output);
    RetireOnOutput(output);
    StopSilentClock(output.Silent);
    CloseSdlOutput(output.Sdl);
}

void AudioDelete(AudioOutput* output)
{
    if (output == nullptr) return;
    AudioFree(*output);
    delete output;
}

void SoundtrackFree(Soundtrack* soundtrack)
{
    if (soundtrack == nullptr) return;
    // Only the one on the output is not retired.
    if (!soundtrack->Retired) RetireOnOutput(*soundtrack->Output);
    delete soundtrack;
}

OwnedSoundtrack SoundtrackCreate(AudioOutput& output, const void* data, uint32_t size)
{
    // An earlier soundtrack left running could play on top of the new one: it stops now and
    // lets go of its samples, whenever its owner gets round to freeing it.
    RetireOnOutput(output);
    Soundtrack* stream = nullptr;
    if (data != nullptr && data == output.Prepared.Data && size == output.Prepared.Size) {
        stream = TakePrepared(output);
    } else {
        DropPrepared(output);
        if (data == nullptr || size == 0) return nullptr;
        stream = StartStream(&output, data, size);
    }
    if (!TakeWhenReady(stream)) {
        DeleteStream(stream);
        return nullptr;
    }
    LockSdlOutput(output.Sdl);
    output.Sdl.OnOutput = stream;
    UnlockSdlOutput(output.Sdl);
    return OwnedSoundtrack(stream);
}

void SoundtrackPrepare(AudioOutput& output, const void* data, uint32_t size)
{
    DropPrepared(output);
    if (data == nullptr || size == 0) return;
    output.Prepared = PreparedDecode{data, size, StartStream(&output, data, size)};
}

// The decode has a thread of its own: nothing to give it, and SoundtrackCreate waits for it.
bool SoundtrackDecodeFor(AudioOutput&, double)
{
    return true;
}

bool SoundtrackPlay(Soundtrack* soundtrack)
{
    Soundtrack* stream = Live(soundtrack);
    if (stream == nullptr) return false;
    AudioOutput& output = *stream->Output;
    const bool onDevice = output.Sdl.Device != 0;
    if (!onDevice) StartSilentClock(output.Silent);
    const int64_t silentNow = onDevice ? 0 : SilentNanos(output.Silent);
    LockSdlOutput(output.Sdl);
    stream->OnDevice = onDevice;
    stream->HandedFrames = 0;
    stream->SnapHanded.store(0, std::memory_order_relaxed);
    stream->SnapBuffer.store(0, std::memory_order_relaxed);
    stream->SnapNanos.store(0, std::memory_order_relaxed);
    stream->LastPosition = 0;
    stream->Steady = false;
    stream->SteadyFrames = 0.0;
    stream->PlayNanos = silentNow;
    stream->Playing = true;
    UnlockSdlOutput(output.Sdl);
    return true;
}

uint64_t SoundtrackPosition(Soundtrack* soundtrack)
{
    Soundtrack* stream = Live(soundtrack);
    if (stream == nullptr) return 0;
    AudioOutput& output = *stream->Output;
    if (stream->Playing && stream->OnDevice && SdlOutputLost(output.Sdl))
        MoveToSilentClock(output, stream);
    const int64_t now = MonotonicNanos();
    uint64_t frames = 0;
    if (stream->OnDevice && stream->Playing)
        frames = SteadyFrames(output.Sdl, stream, now);
    else
        frames = std::min(stream->OnDevice ? DeviceFrames(output.Sdl, stream, now) : SilentFrames(output, stream), LengthOf(stream));
    stream->LastPosition = std::max(stream->LastPosition, frames);
    return stream->LastPosition * FrameBytes;
}

uint64_t SoundtrackLength(Soundtrack* soundtrack)
{
    Soundtrack* stream = Live(soundtrack);
    if (stream == nullptr) return 0;
    WaitDecoded(stream);
    return LengthOf(stream) * FrameBytes;
}

const int16_t* SoundtrackSamples(Soundtrack* soundtrack, uint64_t* frames, int* rate)
{
    Soundtrack* stream = Live(soundtrack);
    if (stream != nullptr) WaitDecoded(stream);
    *frames = stream != nullptr ? LengthOf(stream) : 0;
    *rate = OutputRate;
    return stream != nullptr ? stream->Pcm : nullptr;
}

double SoundtrackBytesToSeconds(uint64_t position)
{
    return static_cast<double>(position) / (OutputRate * FrameBytes);
}

bool SoundtrackIsPlaying(Soundtrack* soundtrack)
{
    Soundtrack* stream = Live(soundtrack);
    if (stream == nullptr || !stream->Playing) return false;
    // While the decoding goes on, more may come than the length known so far.
    if (!stream->DecodeDone.load(std::memory_order_acquire)) return true;
    return SoundtrackPosition(stream) < LengthOf(stream) * FrameBytes;
}
