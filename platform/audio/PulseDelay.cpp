// The output-delay asker (platform/audio/PulseDelay.h). A reading is used only when no
// callback ran while it was asked (the pairing is exact then), the last callback is at least
// FreshCallbackNanos old (its buffer has surely reached the server), and the answer came back
// within SlowAnswerNanos; the median of the last DelayReadings readings is published.
#include "platform/audio/PulseDelay.h"

#include <dlfcn.h>
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <type_traits>

#include "platform/audio/SilentClock.h"

namespace {

constexpr int64_t AskEveryNanos = 50 * 1000000;          // 50 ms
constexpr int64_t FreshCallbackNanos = 2 * 1000000;      // 2 ms
constexpr int64_t SlowAnswerNanos = 5 * 1000000;         // 5 ms
constexpr int64_t ConnectGiveUpNanos = 3 * NanosPerSecond;
constexpr int DelayReadings = 31;

// The libpulse calls used, loaded with dlopen as SDL itself loads the library: a machine
// without it plays as before, on the callback model.
struct PulseCalls {
    decltype(&pa_mainloop_new) MainloopNew;
    decltype(&pa_mainloop_free) MainloopFree;
    decltype(&pa_mainloop_get_api) MainloopGetApi;
    decltype(&pa_mainloop_prepare) MainloopPrepare;
    decltype(&pa_mainloop_poll) MainloopPoll;
    decltype(&pa_mainloop_dispatch) MainloopDispatch;
    decltype(&pa_context_new) ContextNew;
    decltype(&pa_context_connect) ContextConnect;
    decltype(&pa_context_get_state) ContextGetState;
    decltype(&pa_context_disconnect) ContextDisconnect;
    decltype(&pa_context_unref) ContextUnref;
    decltype(&pa_context_get_sink_input_info_list) GetSinkInputs;
    decltype(&pa_operation_unref) OperationUnref;
    decltype(&pa_proplist_gets) ProplistGets;
};

// Loads the calls; false when the library or one of them is missing.
bool LoadPulseCalls(PulseCalls* pa)
{
    void* lib = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (lib == nullptr) return false;
    bool all = true;
    auto load = [&](auto& call, const char* name) {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(lib, name));
        all = all && call != nullptr;
    };
    load(pa->MainloopNew, "pa_mainloop_new");
    load(pa->MainloopFree, "pa_mainloop_free");
    load(pa->MainloopGetApi, "pa_mainloop_get_api");
    load(pa->MainloopPrepare, "pa_mainloop_prepare");
    load(pa->MainloopPoll, "pa_mainloop_poll");
    load(pa->MainloopDispatch, "pa_mainloop_dispatch");
    load(pa->ContextNew, "pa_context_new");
    load(pa->ContextConnect, "pa_context_connect");
    load(pa->ContextGetState, "pa_context_get_state");
    load(pa->ContextDisconnect, "pa_context_disconnect");
    load(pa->ContextUnref, "pa_context_unref");
    load(pa->GetSinkInputs, "pa_context_get_sink_input_info_list");
    load(pa->OperationUnref, "pa_operation_unref");
    load(pa->ProplistGets, "pa_proplist_gets");
    return all;
}

// One answer of the server: our stream's delay, if exactly one entry is ours.
struct DelayAnswer {
    PulseCalls* Pa;
    std::string Pid;      // our process id, as the server's entries carry it
    int Rate;             // sample frames per second of the output
    int Ours = 0;         // entries of our process seen
    double Frames = 0.0;  // their buffered time and the sink's, in frames
    bool Done = false;    // the list has ended
};

// The list's callback: notes the entries of our process, and the list's end.
void TakeSinkInput(pa_context*, const pa_sink_input_info* info, int eol, void* userdata)
{
    auto* answer = static_cast<DelayAnswer*>(userdata);
    if (eol != 0 || info == nullptr) {
        answer->Done = true;
        return;
    }
    const char* pid = answer->Pa->ProplistGets(info->proplist, "application.process.id");
    if (pid == nullptr || answer->Pid != pid) return;
    answer->Ours++;
    answer->Frames = static_cast<double>(info->buffer_usec + info->sink_usec) * answer->Rate / 1e6;
}

// Runs the loop for at most `nanos`, or until *done.
void RunPulseLoop(PulseCalls& pa, pa_mainloop* loop, int64_t nanos, const bool* done, const ServerDelay& delay)
{
    const int64_t end = MonotonicNanos() + nanos;
    while ((done == nullptr || !*done) && !delay.Stopping.load(std::memory_order_relaxed)) {
        const int64_t left = end - MonotonicNanos();
        if (left <= 0) break;
        if (pa.MainloopPrepare(loop, static_cast<int>(std::min<int64_t>(left, 20 * 1000000) / 1000)) < 0 ||
            pa.MainloopPoll(loop) < 0 || pa.MainloopDispatch(loop) < 0)
            break;
    }
}

// The median of the readings so far.
double MedianOf(const double* readings, int count)
{
    double sorted[DelayReadings];
    std::copy(readings, readings + count, sorted);
    std::nth_element(sorted, sorted + count / 2, sorted + count);
    return sorted[count / 2];
}

// The asker: connects, then asks until told to stop; gives up quietly when there is no server.
void AskServerDelay(ServerDelay* delay)
{
    PulseCalls pa{};
    if (!LoadPulseCalls(&pa)) return;
    pa_mainloop* loop = pa.MainloopNew();
    if (loop == nullptr) return;
    pa_context* context = pa.ContextNew(pa.MainloopGetApi(loop), "varnoteskil output delay");
    bool ready = false;
    if (context != nullptr && pa.ContextConnect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        const int64_t giveUp = MonotonicNanos() + ConnectGiveUpNanos;
        while (!delay->Stopping.load(std::memory_order_relaxed) && MonotonicNanos() < giveUp) {
            const pa_context_state_t state = pa.ContextGetState(context);
            if (state == PA_CONTEXT_READY) ready = true;
            if (ready || !PA_CONTEXT_IS_GOOD(state)) break;
            RunPulseLoop(pa, loop, 20 * 1000000, nullptr, *delay);
        }
    }
    double readings[DelayReadings];
    int count = 0, next = 0;
    const std::string pid = std::to_string(getpid());
    while (ready && !delay->Stopping.load(std::memory_order_relaxed)) {
        if (delay->Forget.load(std::memory_order_acquire)) {
            // Readings of a server that held the stream back are no measure of it now.
            count = next = 0;
            delay->QueueFrames.store(0.0, std::memory_order_relaxed);
            delay->Forget.store(false, std::memory_order_release);
        }
        const uint32_t before = delay->CallbackSequence.load(std::memory_order_acquire);
        DelayAnswer answer{&pa, pid, delay->Rate};
        const int64_t asked = MonotonicNanos();
        pa_operation* op = pa.GetSinkInputs(context, TakeSinkInput, &answer);
        if (op == nullptr) break;
        RunPulseLoop(pa, loop, NanosPerSecond, &answer.Done, *delay);
        pa.OperationUnref(op);
        const int64_t answered = MonotonicNanos();
        const int64_t stamp = delay->CallbackNanos.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        const bool unchanged = delay->CallbackSequence.load(std::memory_order_relaxed) == before;
        if (answer.Done && answer.Ours == 1 && unchanged && (before & 1) == 0 && stamp != 0 &&
            asked - stamp >= FreshCallbackNanos && answered - asked <= SlowAnswerNanos) {
            // Heard at the answer's moment: the frames handed out less the delay; so at the
            // callback's moment the queue was the delay plus what has been heard since.
            const double queue = answer.Frames + static_cast<double>((asked + answered) / 2 - stamp) * delay->Rate / NanosPerSecond;
            // Less than the buffer just handed is no true answer (a server that reports no delay).
            if (queue >= delay->BufferFrames) {
                readings[next] = queue;
                next = (next + 1) % DelayReadings;
                count = std::min(count + 1, DelayReadings);
                delay->QueueFrames.store(MedianOf(readings, count), std::memory_order_relaxed);
            }
        }
        RunPulseLoop(pa, loop, AskEveryNanos, nullptr, *delay);
    }
    if (context != nullptr) {
        pa.ContextDisconnect(context);
        pa.ContextUnref(context);
    }
    pa.MainloopFree(loop);
}

}  // namespace

void StartServerDelay(ServerDelay& delay, int rate, int bufferFrames)
{
    if (delay.Asker.joinable())
        return;
    delay.Rate = rate;
    delay.BufferFrames = bufferFrames;
    delay.Stopping.store(false);
    delay.QueueFrames.store(0.0);
    try {
        delay.Asker = std::thread(AskServerDelay, &delay);
    } catch (const std::system_error&) {
    }
}

void StopServerDelay(ServerDelay& delay)
{
    if (!delay.Asker.joinable())
        return;
    delay.Stopping.store(true);
    delay.Asker.join();
    delay.QueueFrames.store(0.0);
}

void StampCallback(ServerDelay& delay, int64_t now)
{
    const uint32_t seq = delay.CallbackSequence.load(std::memory_order_relaxed);
    delay.CallbackSequence.store(seq + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    delay.CallbackNanos.store(now, std::memory_order_relaxed);
    delay.CallbackSequence.store(seq + 2, std::memory_order_release);
}
