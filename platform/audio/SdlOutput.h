#pragma once
// The SDL output: the default device at 44100 Hz 16-bit stereo, opened once and left running
// (it plays silence until a soundtrack starts), and its callback, which copies the soundtrack
// on it and never runs ahead of what is decoded.
//
// The position on it is estimated from the callback's bookkeeping: the frames handed to the
// device, minus what is still queued in front of the listener, plus the wall time since that
// callback, capped at what was handed out. Between callbacks it therefore advances with the
// wall clock instead of in 23 ms steps. What is queued at a callback comes from the sound
// server where one answers (platform/audio/PulseDelay.h); until its first answer, and where
// none answers (plain ALSA), it is taken as the buffer just handed and half a buffer more
// (measured on PulseAudio's null sink: the first frame of a buffer reaches it 0.55 to 0.7
// buffers after its callback).
//
// That estimate jumps by the callback's own timing jitter at every buffer (several ms under
// load), so the position query answers with a steadier clock built on it: from one query to
// the next it advances by the wall time in between, corrected towards the estimate by a small
// part of the difference (at most a tenth of the step, and never more than 1.5 ms), so that
// frame-to-frame steps stay within 1.5 ms of the wall clock while it still follows what is
// heard. It runs ahead of what was handed to the device by no more than the queue: a server
// that pulls in quanta larger than a buffer (PipeWire at a forced quantum of 2048) calls back
// in bursts, and between two the estimate stands at what was handed while the sound runs on,
// so a hard cap there would stop the clock for a few ms at every burst. A difference beyond
// 100 ms (a stalled or resumed output) is taken over at once.
#include <atomic>
#include <cstdint>

#include "platform/audio/PulseDelay.h"
#include "platform/audio/Stream.h"

constexpr int DeviceSamples = 1024;  // sample frames per callback (about 23 ms)

// The device and what plays on it. Device and SubsystemStarted are written by the opener's
// thread (OpenSdlOutput, CloseSdlOutput; platform/audio/Opener.h), OnOutput by the output's
// holder with the device locked once the opener has handed the device over; the callback,
// which SDL hands this record, reads OnOutput and writes the stream's snapshot and the delay's
// stamp.
struct SdlOutput {
    uint32_t Device = 0;             // SDL's device id; 0: none open
    bool SubsystemStarted = false;   // SDL's audio subsystem is up
    Soundtrack* OnOutput = nullptr;  // the one soundtrack not retired; never a freed one
    ServerDelay Delay;               // the sound server's answer, asked while the device is open
    std::atomic<uint64_t> CallbackFrames{0};  // callback only: frames asked for since the open, silence included
};

// Opens the default device (SDL's audio subsystem first); false and a reason when there is
// none, or only a timer-paced driver (then *lasting: asking again would not change it). On a
// sound server the delay asker starts.
bool OpenSdlOutput(SdlOutput& output, const char** why, bool* lasting);

// Stops the asker and closes the device and SDL's audio subsystem.
void CloseSdlOutput(SdlOutput& output);

// Excludes the callback (while the device is open) until UnlockSdlOutput.
void LockSdlOutput(SdlOutput& output);
void UnlockSdlOutput(SdlOutput& output);

// True when the device stopped under a playing stream (the sound server went away).
bool SdlOutputLost(const SdlOutput& output);

// The audible position of a playing stream on the device, in frames, at CLOCK_MONOTONIC `now`;
// handedOut, if given, receives the frames handed to the device so far.
uint64_t DeviceFrames(const SdlOutput& output, const Soundtrack* stream, int64_t now, uint64_t* handedOut = nullptr);

// The steady clock for a stream on the device at `now`, in frames: the last answer advanced by
// the wall time since, corrected towards the estimate, at most the queue past what was handed out.
uint64_t SteadyFrames(const SdlOutput& output, Soundtrack* stream, int64_t now);
