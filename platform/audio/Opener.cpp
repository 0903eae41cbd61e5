// The opener (platform/audio/Opener.h): its thread's loop of attempts, closes and waits.
#include "platform/audio/Opener.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <chrono>
#include <cstring>
#include <system_error>

#include "platform/audio/SilentClock.h"

namespace {

// The opener's loop: attempts while an output is wanted and none is open, one every
// OpenRetryNanos after a failure or a loss; closes a device given back; ends when opener->
void RunOpener(OutputOpener* opener)
{
    std::unique_lock<std::mutex> hold(opener->Lock);
    bool deviceOpen = false;  // the opener opened the device and has not closed it
    int64_t nextAttempt = 0;  // CLOCK_MONOTONIC ns
    for (;;) {
        const bool givenBack = deviceOpen && !opener->Open;
        if (givenBack || (opener->Leaving && deviceOpen)) {
            opener->Busy = true;
            opener->BusySince = MonotonicNanos();
            hold.unlock();
            CloseSdlOutput(opener->Sdl);
            hold.lock();
            opener->Busy = false;
            deviceOpen = false;
            opener->Open = false;
            nextAttempt = MonotonicNanos() + OpenRetryNanos;
            opener->Changed.notify_all();
            continue;
        }
        if (opener->Leaving) break;
        const int64_t now = MonotonicNanos();
        if (opener->Wanted && !deviceOpen && (opener->AttemptNow || now >= nextAttempt)) {
            opener->AttemptNow = false;
            opener->Busy = true;
            opener->BusySince = now;
            hold.unlock();
            const char* why = "unknown";
            bool lasting = false;
            const bool opened = OpenSdlOutput(opener->Sdl, &why, &lasting);
            char text[sizeof opener->WhyText] = {};
            if (!opened) std::strncpy(text, why, sizeof text - 1);
            hold.lock();
            opener->Busy = false;
            if (opened) {
                deviceOpen = true;
                opener->Open = !opener->Leaving;
            } else {
                std::memcpy(opener->WhyText, text, sizeof text);
                opener->Why = opener->WhyText;
                opener->Failures++;
                // A refusal that would stand at every attempt is not tried again but on request.
                nextAttempt = lasting ? INT64_MAX : MonotonicNanos() + OpenRetryNanos;
            }
            opener->Changed.notify_all();
            continue;
        }
        if (opener->Wanted && !deviceOpen && nextAttempt != INT64_MAX)
            opener->Changed.wait_for(hold, std::chrono::nanoseconds(std::max<int64_t>(nextAttempt - now, 1000000)));
        else
            opener->Changed.wait(hold);
    }
    opener->Ended = true;
    opener->Changed.notify_all();
    const bool freeHere = opener->Abandoned;
    hold.unlock();
    // SDL keeps its error text per thread; a thread SDL did not start must hand it back itself.
    SDL_TLSCleanup();
    if (freeHere) delete opener;
}

}  // namespace

void OpenerWant(OutputOpener& opener)
{
    std::lock_guard<std::mutex> hold(opener.Lock);
    opener.Wanted = true;
    if (!opener.Open && !opener.Busy) opener.AttemptNow = true;
    if (!opener.Thread.joinable() && !opener.Ended) {
        try {
            opener.Thread = std::thread(RunOpener, &opener);
        } catch (const std::system_error&) {
            // No thread to be had: no device either, and the music plays on the silent clock.
            opener.Failures++;
            opener.Why = "no thread to open the output on";
            opener.Ended = true;
        }
    }
    opener.Changed.notify_all();
}

void OpenerWait(OutputOpener& opener, int64_t nanos)
{
    std::unique_lock<std::mutex> hold(opener.Lock);
    const int failures = opener.Failures;
    opener.Changed.wait_for(hold, std::chrono::nanoseconds(nanos), [&] {
        return opener.Open || opener.Failures != failures || opener.Ended || (!opener.Busy && !opener.AttemptNow);
    });
}

void OpenerRelease(OutputOpener* opener)
{
    if (opener == nullptr) return;
    std::unique_lock<std::mutex> hold(opener->Lock);
    opener->Wanted = false;
    opener->Open = false;
    opener->Leaving = true;
    opener->Changed.notify_all();
    if (!opener->Thread.joinable()) {
        hold.unlock();
        delete opener;
        return;
    }
    opener->Changed.wait_for(hold, std::chrono::nanoseconds(CloseWaitNanos), [opener] { return opener->Ended; });
    if (!opener->Ended) {
        // Stuck in a call to a server that does not answer: the program does not wait for it.
        opener->Abandoned = true;
        opener->Thread.detach();
        return;
    }
    hold.unlock();
    opener->Thread.join();
    delete opener;
}
