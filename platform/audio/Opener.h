#pragma once
// The opener: a thread of the output's own that opens the SDL device, closes it, and opens it
// again after it failed (but for a refusal that would stand, a timer-paced driver) or was lost, so that a sound server which accepts the connection and
// never answers (a stopped server, one without its session manager) holds up that thread and
// never the program's frames, its Escape or its signals. While no device is open the music
// plays on the silent clock; when one opens, it goes on there from the clock's position.
//
// The device is handed back and forth: the opener alone touches SdlOutput's device fields while
// Open is false, the output's holder alone (and SDL's callback) once the opener has set Open;
// the holder gives it back by clearing Open (a lost device, or closing). A holder that must go
// while the opener is stuck in a call to the server leaves it (Abandoned): the opener then
// closes whatever it opened and frees the record itself when, if ever, the call returns.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/audio/SdlOutput.h"

constexpr int64_t OpenRetryNanos = 1000 * 1000000;        // 1 s between attempts after a failure or a loss
constexpr int64_t OpenAnswerNanos = 2000 * 1000000;       // 2 s: an attempt this old counts as no answer
constexpr int64_t CloseWaitNanos = 300 * 1000000;         // 300 ms: a close that takes longer is left to the opener

// What the opener and the holder share; freed by whichever of the two lets go last.
struct OutputOpener {
    SdlOutput Sdl;                 // the device (see above for whose it is when)
    std::mutex Lock;
    std::condition_variable Changed;
    std::thread Thread;            // started by the holder, joined by it unless Abandoned
    // Under Lock:
    bool Wanted = false;           // holder: keep an output open (open again after a loss)
    bool AttemptNow = false;       // holder: the next attempt is due at once, not after the wait
    bool Leaving = false;          // holder: close the device and end
    bool Open = false;             // opener sets it when the device is open; holder clears it to give the device back
    bool Abandoned = false;        // holder: gone; the opener cleans up and frees the record
    bool Ended = false;            // opener: its thread has returned from its last call
    bool Busy = false;             // opener: inside an attempt or a close
    int64_t BusySince = 0;         // opener: CLOCK_MONOTONIC ns when that call began
    int Failures = 0;              // opener: attempts that ended without a device
    const char* Why = nullptr;     // opener: the last failure's reason (SDL's text or ours; static or SDL's)
    char WhyText[160] = {};        // opener: a copy of SDL's text, which the next SDL call may overwrite
};

// Starts the opener (once per record) and asks it for an output.
void OpenerWant(OutputOpener& opener);

// Waits up to `nanos` for the opener to end its current attempt (or to have the device open).
void OpenerWait(OutputOpener& opener, int64_t nanos);

// The holder's end: asks the opener to close the device and end, and waits up to
// CloseWaitNanos for it; after that the opener is left to itself and frees the record. Either
// way the record must not be touched again by the caller.
void OpenerRelease(OutputOpener* opener);
