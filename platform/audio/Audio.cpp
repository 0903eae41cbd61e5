// The audio layer on the desktop (platform/audio/Audio.h): the output its holder owns, and the
// soundtracks on it. The parts live in files of their own: the decode shared with the browser
// (Mp3Decoder), a soundtrack's samples and their decoding thread (Stream), the SDL device and
// the position on it (SdlOutput), the thread that opens it (Opener), the sound server's delay
// (PulseDelay) and the clock of a program without sound (SilentClock).
//
// No call here waits for the sound server: the opener opens the device on its own thread, and
// the holder takes it over at its next call once it is open. A soundtrack started meanwhile
// plays on the silent clock and moves onto the device when it opens, from the silent clock's
// position; one whose device is lost (the server went away) moves back onto the silent clock,
// and onto the device again when the opener has opened a new one. So the position a picture is
// drawn for never jumps, and the music comes back after a sound server's restart.
//
// A soundtrack object is its caller's; the output knows only the newest one, and creating
// another retires the earlier: it is taken off the output, its decoding stops and its samples
// go, and from then on it answers as an absent one until its owner frees it. Closing the output
// retires it too. So the layer never holds a pointer to a freed object, a retired soundtrack
// never touches its output again, and the owners may free the two in either order.
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/audio/Opener.h"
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
// platform/audio/Audio.h); the opener shares Opener with it (Opener.h).
struct AudioOutput {
    OutputOpener* Opener = nullptr;  // from the first AudioInit to AudioFree; its Sdl is the device
    bool DeviceHeld = false;         // the opener handed the device over: Opener->Sdl is open and ours
    Soundtrack* Current = nullptr;   // the one soundtrack not retired, on the device or the silent clock
    SilentClock Silent;              // the clock of soundtracks without a device
    PreparedDecode Prepared;         // the decode started ahead, not taken yet
    bool SilentNoticeShown = false;  // the "no output" line is printed once per output, not per attempt
    // A device taken over plays silence until it keeps pace with the wall clock (a fresh sound
    // server may hold a stream for a second before it pulls): what it had asked for at a moment.
    int64_t PaceSinceNanos = 0;      // CLOCK_MONOTONIC ns; 0: not watched yet
    uint64_t PaceSinceFrames = 0;    // Opener->Sdl.CallbackFrames then
    int64_t PaceKeptNanos = 0;       // when it was seen to keep pace and its delay readings were voided; 0: not yet
};

// How long a taken-over device must have asked for frames at the wall clock's pace before a
// stream moves onto it.
constexpr int64_t PaceWatchNanos = 300 * 1000000;  // 300 ms
// How long after that a stream waits for a fresh reading of the server's delay (none comes
// without a sound server) before it moves with the output's guess.
constexpr int64_t FreshDelayWaitNanos = 500 * 1000000;  // 500 ms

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

// Excludes the callback while the device is ours (no callback runs otherwise).
void LockDevice(AudioOutput& output)
{
    if (output.DeviceHeld) LockSdlOutput(output.Opener->Sdl);
}

void UnlockDevice(AudioOutput& output)
{
    if (output.DeviceHeld) UnlockSdlOutput(output.Opener->Sdl);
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
    Soundtrack* old = output.Current;
    if (old == nullptr) return;
    LockDevice(output);
    output.Current = nullptr;
    if (output.DeviceHeld) output.Opener->Sdl.OnOutput = nullptr;
    UnlockDevice(output);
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
    const uint64_t heard = std::max(stream->LastPosition, std::min(SteadyFrames(output.Opener->Sdl, stream, now), LengthOf(stream)));
    StartSilentClock(output.Silent);
    const int64_t silentNow = SilentNanos(output.Silent);
    LockDevice(output);
    stream->OnDevice = false;
    stream->PlayNanos = silentNow - static_cast<int64_t>(heard / OutputRate) * NanosPerSecond -
                        static_cast<int64_t>(heard % OutputRate) * NanosPerSecond / OutputRate;
    UnlockDevice(output);
    std::fprintf(stderr, "audio: the sound output was lost; the music goes on silently on the wall clock\n");
}

// True once the device has asked for frames at the wall clock's pace for PaceWatchNanos.
bool DeviceKeepsPace(AudioOutput& output)
{
    const int64_t now = MonotonicNanos();
    const uint64_t frames = output.Opener->Sdl.CallbackFrames.load(std::memory_order_relaxed);
    if (output.PaceSinceNanos == 0 || frames == 0) {
        output.PaceSinceNanos = now;
        output.PaceSinceFrames = frames;
        return false;
    }
    const int64_t span = now - output.PaceSinceNanos;
    if (span < PaceWatchNanos) return false;
    const bool kept = static_cast<double>(frames - output.PaceSinceFrames + 2 * DeviceSamples) >=
                      static_cast<double>(span) * OutputRate / NanosPerSecond;
    output.PaceSinceNanos = now;
    output.PaceSinceFrames = frames;
    return kept;
}

// A device that keeps pace under a stream playing on the silent clock: the stream goes on
// there from the silent clock's position, handed out what the server holds ahead of it (as
// measured, or as the output guesses until measured), less the half buffer by which a callback
// on a running device comes, on average, after any moment (SdlOutput.h); the steady clock takes
// over from the same position and follows what is heard from the device's first callback on.
// With the device locked.
void MoveToDevice(AudioOutput& output, Soundtrack* stream)
{
    const uint64_t heard = std::max(stream->LastPosition, std::min(SilentFrames(output, stream), LengthOf(stream)));
    const double measured = output.Opener->Sdl.Delay.QueueFrames.load(std::memory_order_relaxed);
    const uint64_t queued = measured > 0.0 ? static_cast<uint64_t>(measured) : DeviceSamples + DeviceSamples / 2;
    stream->OnDevice = true;
    stream->HandedFrames = heard + queued - DeviceSamples / 2;
    stream->SnapHanded.store(0, std::memory_order_relaxed);
    stream->SnapBuffer.store(0, std::memory_order_relaxed);
    stream->SnapNanos.store(0, std::memory_order_relaxed);
    stream->Steady = true;
    stream->SteadyFrames = static_cast<double>(heard);
    stream->SteadyNanos = MonotonicNanos();
}

// The holder's look at the opener, at every call that plays or asks a position: a lost device
// goes back to it (the stream onto the silent clock), an opened one is taken over (a playing
// stream onto it), and the first failure, or an attempt without an answer for OpenAnswerNanos,
// is announced once.
void FollowOpener(AudioOutput& output)
{
    OutputOpener* opener = output.Opener;
    if (opener == nullptr) return;
    Soundtrack* stream = output.Current;
    if (output.DeviceHeld && SdlOutputLost(opener->Sdl)) {
        if (stream != nullptr && stream->Playing && stream->OnDevice) MoveToSilentClock(output, stream);
        output.SilentNoticeShown = true;
        LockDevice(output);
        opener->Sdl.OnOutput = nullptr;
        UnlockDevice(output);
        output.DeviceHeld = false;
        std::lock_guard<std::mutex> hold(opener->Lock);
        opener->Open = false;
        opener->Changed.notify_all();
        return;
    }
    if (output.DeviceHeld) {
        if (stream == nullptr || !stream->Playing || stream->OnDevice) return;
        // Readings of the delay taken while the server held the stream back are voided once
        // it keeps pace; the stream moves with the first fresh one.
        ServerDelay& delay = opener->Sdl.Delay;
        const int64_t now = MonotonicNanos();
        if (output.PaceKeptNanos == 0) {
            if (DeviceKeepsPace(output)) {
                output.PaceKeptNanos = now;
                delay.Forget.store(true, std::memory_order_relaxed);
            }
            return;
        }
        const bool fresh = !delay.Forget.load(std::memory_order_acquire) && delay.QueueFrames.load(std::memory_order_relaxed) > 0.0;
        if (fresh || now - output.PaceKeptNanos > FreshDelayWaitNanos) {
            output.PaceKeptNanos = 0;
            LockDevice(output);
            MoveToDevice(output, stream);
            UnlockDevice(output);
            if (output.SilentNoticeShown)
                std::fprintf(stderr, "audio: the sound output is back; the music goes on from the clock's position\n");
        }
        return;
    }
    bool open = false, answerless = false, failed = false;
    std::string why;  // a copy: the opener writes the next failure's text into the same place
    {
        std::lock_guard<std::mutex> hold(opener->Lock);
        open = opener->Open;
        failed = opener->Failures > 0 && opener->Why != nullptr;
        if (failed) why = opener->Why;
        answerless = opener->Busy && MonotonicNanos() - opener->BusySince > OpenAnswerNanos;
    }
    if (open) {
        // A playing stream stays on the silent clock until the device keeps pace.
        output.DeviceHeld = true;
        output.PaceSinceNanos = 0;
        output.PaceKeptNanos = 0;
        LockDevice(output);
        opener->Sdl.OnOutput = stream;
        UnlockDevice(output);
        return;
    }
    if (output.SilentNoticeShown) return;
    if (failed)
        std::fprintf(stderr, "audio: no sound output (%s); the music plays silently on the wall clock\n", why.c_str());
    else if (answerless)
        std::fprintf(stderr, "audio: no sound output (the sound server does not answer); the music plays silently on the wall clock\n");
    else
        return;
    output.SilentNoticeShown = true;
}

}  // namespace

OwnedAudioOutput AudioCreate()
{
    return OwnedAudioOutput(new AudioOutput{});
}

bool AudioInit(AudioOutput& output, double waitSeconds)
{
    if (output.Opener == nullptr) output.Opener = new OutputOpener;
    OpenerWant(*output.Opener);
    if (waitSeconds > 0.0) OpenerWait(*output.Opener, static_cast<int64_t>(waitSeconds * NanosPerSecond));
    FollowOpener(output);
    return true;
}

void AudioFree(AudioOutput& output)
{
    DropPrepared(output);
    RetireOnOutput(output);
    StopSilentClock(output.Silent);
    // The device goes back to the opener, which closes it; one stuck in a call to the server
    // is left behind rather than waited for.
    output.DeviceHeld = false;
    OpenerRelease(output.Opener);
    output.Opener = nullptr;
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
    FollowOpener(output);
    LockDevice(output);
    output.Current = stream;
    if (output.DeviceHeld) output.Opener->Sdl.OnOutput = stream;
    UnlockDevice(output);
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
    FollowOpener(output);
    const bool onDevice = output.DeviceHeld;
    if (!onDevice) StartSilentClock(output.Silent);
    const int64_t silentNow = onDevice ? 0 : SilentNanos(output.Silent);
    LockDevice(output);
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
    UnlockDevice(output);
    return true;
}

uint64_t SoundtrackPosition(Soundtrack* soundtrack)
{
    Soundtrack* stream = Live(soundtrack);
    if (stream == nullptr) return 0;
    AudioOutput& output = *stream->Output;
    FollowOpener(output);
    const int64_t now = MonotonicNanos();
    uint64_t frames = 0;
    if (stream->OnDevice && stream->Playing)
        frames = SteadyFrames(output.Opener->Sdl, stream, now);
    else if (stream->Playing)
        frames = std::min(SilentFrames(output, stream), LengthOf(stream));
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
