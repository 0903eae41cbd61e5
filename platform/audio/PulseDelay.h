#pragma once
// The sound server's answer to "what is still between the program and the speaker". SDL's
// stream on a sound server is its own and tells nothing of its delay. A second connection to
// the server (libpulse, loaded with dlopen as SDL itself loads it, when the output is
// PulseAudio or PipeWire's server for it) asks every 50 ms for our stream's entry: its buffered
// time and the sink's, which is the real delay to the speaker whatever the server, the sink
// and its latency settings. Paired with the output callback's last stamp this gives the queue
// at a callback: the frames between the last frame handed out and the one heard, at the
// moment of that callback. A machine without libpulse, or without a server that answers (plain
// ALSA), never gets an answer, and the output estimates the queue by itself.
#include <atomic>
#include <cstdint>
#include <thread>

// The asker and what it publishes. The output's owner starts and stops it; the output callback
// stamps it (StampCallback); the asker alone writes QueueFrames, the position query reads it.
struct ServerDelay {
    std::thread Asker;
    std::atomic<bool> Stopping{false};
    std::atomic<double> QueueFrames{0.0};  // frames queued at a callback, measured; 0: none measured yet
    std::atomic<bool> Forget{false};       // set by the position query: readings so far are void; the asker clears it
    int Rate = 0;                          // sample frames per second of the output; set at the start
    int BufferFrames = 0;                  // sample frames per callback; a smaller queue is no true answer
    // Written by the callback after each buffer (sequence-locked: odd while it writes).
    std::atomic<uint32_t> CallbackSequence{0};
    std::atomic<int64_t> CallbackNanos{0};  // CLOCK_MONOTONIC when the last buffer was handed out
};

// Starts the asker for an output of `rate` Hz with `bufferFrames` a callback; it gives up
// quietly when there is no library or no server.
void StartServerDelay(ServerDelay& delay, int rate, int bufferFrames);

// Ends the asker; the queue is unmeasured again.
void StopServerDelay(ServerDelay& delay);

// The callback's stamp: a buffer was handed out at CLOCK_MONOTONIC `now`.
void StampCallback(ServerDelay& delay, int64_t now);
