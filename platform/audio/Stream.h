#pragma once
// A soundtrack on the desktop (the Soundtrack of platform/audio/Audio.h): its samples, decoded
// by the shared MP3 decoder on a thread of its own into one buffer (21 MB for two minutes),
// and its playback's bookkeeping, which the output keeps (platform/audio/SdlOutput.h). It is
// ready after its first seconds (a broken file refused, the length known from the Xing frame;
// without one, after the whole file); the rest decodes in the background at the lowest
// priority, and a stream prepared ahead waits until it is taken. The length is what decoded:
// the buffer grows, never while the callback copies from it, when the file holds more than
// its header says.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/audio/Mp3Decoder.h"

struct AudioOutput;

constexpr int OutputRate = Mp3Rate;  // sample frames per second, device and streams alike
constexpr int FrameBytes = 4;        // one 16-bit stereo sample frame

// One soundtrack. The main thread creates, starts and retires it with the device locked; the
// audio callback (which SDL runs with the device locked) reads the PCM and publishes its
// progress through the sequence-locked snapshot, which the main thread reads without a lock.
// The decoding thread writes the PCM beyond Decoded and publishes Decoded, Length and
// DecodeDone (release); the others read them (acquire) and never touch samples beyond Decoded.
struct Soundtrack {
    AudioOutput* Output;       // the output it was made on; not touched once Retired
    int16_t* Pcm;              // interleaved left/right, OutputRate; mapped memory, moved only under PcmLock
    size_t PcmBytes;           // bytes mapped at Pcm
    std::mutex PcmLock;        // held by the callback while it copies, and by the decoder while it moves Pcm
    std::atomic<uint64_t> Decoded;  // sample frames decoded into Pcm so far
    std::atomic<uint64_t> Length;   // sample frames in all, as far as known (Mp3Length), final with DecodeDone
    std::atomic<bool> DecodeDone;   // Decoded and Length are final
    std::atomic<bool> StopDecoding; // set by the main thread to end the decoding thread early
    std::thread Decoder;            // the decoding thread; joined before the stream is freed
    std::mutex ReadyLock;
    std::condition_variable ReadyChanged;
    bool Ready;                // under ReadyLock: the stream may be handed out (or it failed)
    bool Failed;               // under ReadyLock: not MP3, or not one frame decoded
    bool Taken;                // under ReadyLock: handed out by SoundtrackCreate (or being retired)
    bool Retired;              // taken off the output, decoder stopped, samples unmapped; answers as absent (main thread only)
    bool Playing;              // set by SoundtrackPlay
    bool OnDevice;             // played through the device; false: on the silent clock
    int64_t PlayNanos;         // the silent clock when playback started (SilentNanos)
    uint64_t HandedFrames;     // frames handed to the device since the start, trailing silence included (callback only)
    uint64_t LastPosition;     // frames; the last answer of the position query (main thread only)
    bool Steady;               // the steady clock runs (main thread only; from the first sound on)
    double SteadyFrames;       // frames; the steady clock at SteadyNanos (main thread only)
    int64_t SteadyNanos;       // CLOCK_MONOTONIC of the last query (main thread only)

    // Snapshot written by the callback after each buffer: even Sequence means consistent.
    std::atomic<uint32_t> Sequence;
    std::atomic<uint64_t> SnapHanded;   // frames handed out, this buffer included
    std::atomic<uint64_t> SnapBuffer;   // frames in this buffer
    std::atomic<int64_t> SnapNanos;     // CLOCK_MONOTONIC when this buffer was handed out
};

// A new stream of the MP3 bytes for `output`, decoding on a thread of its own (here and now,
// all of it, when no thread can be had). The bytes must last until TakeWhenReady returns.
Soundtrack* StartStream(AudioOutput* output, const void* data, uint32_t size);

// Waits until the stream may be handed out and lets its decoding go on; false when it failed.
bool TakeWhenReady(Soundtrack* stream);

// Waits until the whole stream is decoded.
void WaitDecoded(Soundtrack* stream);

// Stops the decoding and returns the stream's samples to the system; the stream itself stays.
void StopStream(Soundtrack* stream);

// Stops the decoding and frees the stream and its samples.
void DeleteStream(Soundtrack* stream);

// The length so far in frames (Soundtrack::Length).
uint64_t LengthOf(const Soundtrack* stream);
