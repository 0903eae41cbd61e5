// The audio layer: libmpg123 decodes the soundtrack, SDL2 audio plays it, and the position
// answers "which sample is the listener hearing right now".
//
// A soundtrack object (a stream, below) is its caller's; the output knows only the newest one,
// and creating another retires the earlier: it is taken off the output, its decoding stops and
// its samples go, and from then on it answers as an absent one until its owner frees it. So the
// layer never holds a pointer to a freed object, and never has to tell one from another.
//
// A stream decodes into one buffer that never moves (about 100 ms of processor time and 21 MB
// for two minutes of music), on a thread of its own. Creating it waits only for the first
// seconds: then a broken file has been refused, the length is known from the Xing frame and
// playback can start, while the rest decodes in the background at the lowest priority, far
// ahead of what is heard (the whole file takes about a thousandth of its playing time). A
// stream prepared ahead pauses after its first seconds until it is taken, so that it does not
// compete with the work done meanwhile (the loading). The callback copies what is decoded and
// never runs ahead of it. A file without a Xing frame
// decodes completely before the stream is handed out. The length ends up exact either way: a
// truncated file simply has fewer samples, and the stream's length becomes what decoded. A
// header that says less than the file holds does not end the music early: the buffer grows
// (the callback's copy and the move to the larger buffer exclude each other) and the length
// follows what decoded.
//
// The position is estimated from the callback's bookkeeping: the frames handed to the device,
// minus what is still queued in front of the listener, plus the wall time since that callback,
// capped at what was handed out and never moving backwards. Between callbacks it therefore
// advances with the wall clock instead of in 23 ms steps. What is queued at a callback comes
// from the sound server itself: on PulseAudio (and PipeWire's server for it) a second
// connection asks for our stream's buffered time and the sink's every 50 ms, which is the
// real delay to the speaker whatever the server, the sink and its latency settings. Until the
// first answer, and where no server answers (plain ALSA), it is taken as the buffer just
// handed and half a buffer more (measured on PulseAudio's null sink: the first frame of a
// buffer reaches it 0.55 to 0.7 buffers after its callback).
//
// That estimate jumps by the callback's own timing jitter at every buffer (several ms under
// load), so the position query answers with a steadier clock built on it: from one query to
// the next it advances by the wall time in between, corrected towards the estimate by a
// small part of the difference (at most a tenth of the step, and never more than 1.5 ms), so
// that frame-to-frame steps stay within 1.5 ms of the wall clock while it still follows what
// is heard. It never exceeds what was handed to the device; a difference beyond 100 ms (a
// stalled or resumed output) is taken over at once.
//
// Without a device the music plays on the silent clock, which behaves like a device: it runs
// with the wall clock while the program runs (minimised too), and stands still while the
// program does not (stopped by SIGSTOP until SIGCONT, or a suspended machine). A thread of its
// own reads the monotonic clock every 20 ms, as a device's callback would run; a gap of more
// than 500 ms between two readings is time in which the program did not run, and counts as
// one tick. So after a stop the music goes on from where it was, as it does from a device.
#include "platform/audio/Audio.h"

#include <SDL.h>
#include <dlfcn.h>
#include <mpg123.h>
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>

namespace {

constexpr int OutputRate = 44100;      // sample frames per second, device and streams alike
constexpr int FrameBytes = 4;          // one 16-bit stereo sample frame
constexpr int DeviceSamples = 1024;    // sample frames per callback (about 23 ms)
constexpr int64_t NanosPerSecond = 1000000000;
constexpr uint64_t HeadStartFrames = 2 * OutputRate;  // decoded before a stream is handed out

// The steady clock's correction towards the estimate: the part of the difference taken per
// second of wall time, the most per query as a part of its step, and the most in frames.
constexpr double SteadyCatchUpPerSecond = 5.0;    // 1/s: a difference halves in about 0.14 s
constexpr double SteadyMostPartOfStep = 0.1;      // of the wall step: never backwards
constexpr double SteadyMostFrames = 1.5e-3 * OutputRate;  // 1.5 ms
constexpr double SteadySnapFrames = 0.1 * OutputRate;     // 100 ms: taken over at once

// The silent clock's tick, and the longest gap between two readings still counted in full.
constexpr int64_t SilentTickNanos = 20 * 1000000;         // 20 ms
constexpr int64_t SilentLongestGapNanos = 500 * 1000000;  // 500 ms: longer is a stop


}  // namespace

// One soundtrack. The main thread creates, starts and retires it with the device locked; the
// audio callback (which SDL runs with the device locked) reads the PCM and publishes its
// progress through the sequence-locked snapshot, which the main thread reads without a lock.
// The decoding thread writes the PCM beyond Decoded and publishes Decoded, Length and
// DecodeDone (release); the others read them (acquire) and never touch samples beyond Decoded.
struct Soundtrack {
    int16_t* Pcm;              // interleaved left/right, OutputRate; mapped memory, moved only under PcmLock
    size_t PcmBytes;           // bytes mapped at Pcm
    std::mutex PcmLock;        // held by the callback while it copies, and by the decoder while it moves Pcm
    std::atomic<uint64_t> Decoded;  // sample frames decoded into Pcm so far
    std::atomic<uint64_t> Length;   // sample frames in all: the Xing frame's count (or more decoded) while decoding, then what decoded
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

namespace {

// A soundtrack started decoding ahead by SoundtrackPrepare, with the bytes it decodes.
struct PreparedDecode {
    const void* Data = nullptr;   // the bytes being decoded
    uint32_t Size = 0;            // bytes
    Soundtrack* Stream = nullptr;
};

// The output and what plays on it, process-wide like the sound card behind it: opened once,
// closed only by AudioFree. Written by the main thread only (AudioInit, SoundtrackCreate,
// SoundtrackPrepare, SoundtrackFree, AudioFree); the callback reads OnOutput,
// which changes only with the device locked.
struct AudioOutput {
    SDL_AudioDeviceID Device = 0;       // 0: none open, soundtracks play on the silent clock
    bool SubsystemStarted = false;      // SDL's audio subsystem is up
    bool SilentNoticeShown = false;     // the "no output" line is printed once per run, not per attempt
    bool AlsaQuieted = false;           // alsa-lib's error handler was replaced (once per process)
    bool DecoderLibraryReady = false;   // mpg123_init done: libmpg123 before 1.27 wants it once per process
    Soundtrack* OnOutput = nullptr;     // the one soundtrack not retired (the presentation has one); never a freed one
    PreparedDecode Prepared;            // the decode started ahead, not taken yet
    // Written by the callback after each buffer, whatever plays (sequence-locked: odd while
    // it writes); read by the delay asker.
    std::atomic<uint32_t> CallbackSequence{0};
    std::atomic<int64_t> CallbackNanos{0};  // CLOCK_MONOTONIC when the last buffer was handed out

    // At program end without AudioFree: the decoding threads stop, and a soundtrack its owner
    // frees later (a static of its own) finds itself retired and touches nothing here.
    ~AudioOutput();
};
AudioOutput Output;

// CLOCK_MONOTONIC in nanoseconds.
int64_t MonotonicNanos()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * NanosPerSecond + ts.tv_nsec;
}

// The silent clock: the monotonic clock less the time in which the program did not run. The
// ticker thread starts with the first stream that plays silently and ends with AudioFree (or
// the program); the clock's readers are that thread and the main thread.
struct SilentClock {
    std::mutex Lock;
    int64_t LastReading = 0;  // ns, CLOCK_MONOTONIC at the last reading (under Lock)
    int64_t LeftOut = 0;      // ns of CLOCK_MONOTONIC not counted: the gaps of a stop (under Lock)
    bool Stopping = false;    // under Lock: the ticker ends
    std::condition_variable StopTicking;
    std::thread Ticker;       // reads the clock every SilentTickNanos; main thread starts and joins it

    // A ticker still running when the program ends without AudioFree is stopped.
    ~SilentClock();
};
SilentClock Silent;

// The silent clock's reading at CLOCK_MONOTONIC `now`, with Silent.Lock held: a gap since the
// last reading longer than a running program leaves counts as one tick.
int64_t ReadSilentClockLocked(int64_t now)
{
    if (Silent.LastReading != 0 && now - Silent.LastReading > SilentLongestGapNanos)
        Silent.LeftOut += now - Silent.LastReading - SilentTickNanos;
    Silent.LastReading = std::max(Silent.LastReading, now);
    return Silent.LastReading - Silent.LeftOut;
}

// The silent clock now, in ns.
int64_t SilentNanos()
{
    std::lock_guard<std::mutex> hold(Silent.Lock);
    return ReadSilentClockLocked(MonotonicNanos());
}

// The ticker: reads the clock every tick, so that while the program runs no gap grows long
// (the main thread may be waiting for a message meanwhile, with the music playing on).
void TickSilentClock()
{
    std::unique_lock<std::mutex> hold(Silent.Lock);
    while (!Silent.Stopping) {
        ReadSilentClockLocked(MonotonicNanos());
        Silent.StopTicking.wait_for(hold, std::chrono::nanoseconds(SilentTickNanos));
    }
}

// Starts the ticker if it does not run. Without a thread to be had, the position queries alone
// read the clock, and a gap between them longer than SilentLongestGapNanos is left out too.
void StartSilentClock()
{
    if (Silent.Ticker.joinable()) return;
    {
        std::lock_guard<std::mutex> hold(Silent.Lock);
        Silent.Stopping = false;
        ReadSilentClockLocked(MonotonicNanos());
    }
    try {
        Silent.Ticker = std::thread(TickSilentClock);
    } catch (const std::system_error&) {
    }
}

// Ends the ticker.
void StopSilentClock()
{
    if (!Silent.Ticker.joinable()) return;
    {
        std::lock_guard<std::mutex> hold(Silent.Lock);
        Silent.Stopping = true;
        Silent.StopTicking.notify_all();
    }
    Silent.Ticker.join();
}

SilentClock::~SilentClock()
{
    StopSilentClock();
}

// ---- The sound server's answer: what is still between the program and the speaker ----
// SDL's sound server stream is its own and tells nothing of its delay. A second connection to
// the server (libpulse, loaded when the output is PulseAudio or PipeWire's server for it) asks
// every AskEveryNanos for our stream's entry: its buffered time and the sink's, which is what
// the server still holds before the speaker (the null sink's included). Paired with the
// callback's last stamp this gives the queue at a callback: the frames between the last frame
// handed out and the one heard, at the moment of that callback. A reading is used only when
// no callback ran while it was asked (the pairing is exact then), the last callback is at least
// FreshCallbackNanos old (its buffer has surely reached the server), and the answer came back
// within SlowAnswerNanos; the median of the last DelayReadings readings is published.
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

// The asker thread and what it publishes. The main thread starts and stops it (AudioInit,
// AudioFree); the asker alone writes QueueFrames; EstimateFrames reads it.
struct ServerDelay {
    std::thread Asker;
    std::atomic<bool> Stopping{false};
    std::atomic<double> QueueFrames{0.0};  // frames queued at a callback, measured; 0: none measured yet

    // An asker still running when the program ends without AudioFree is stopped.
    ~ServerDelay();
};
ServerDelay Delay;

// One answer of the server: our stream's delay, if exactly one entry is ours.
struct DelayAnswer {
    PulseCalls* Pa;
    std::string Pid;      // our process id, as the server's entries carry it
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
    answer->Frames = static_cast<double>(info->buffer_usec + info->sink_usec) * OutputRate / 1e6;
}

// Runs the loop for at most `nanos`, or until *done.
void RunPulseLoop(PulseCalls& pa, pa_mainloop* loop, int64_t nanos, const bool* done)
{
    const int64_t end = MonotonicNanos() + nanos;
    while ((done == nullptr || !*done) && !Delay.Stopping.load(std::memory_order_relaxed)) {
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
void AskServerDelay()
{
    PulseCalls pa{};
    if (!LoadPulseCalls(&pa)) return;
    pa_mainloop* loop = pa.MainloopNew();
    if (loop == nullptr) return;
    pa_context* context = pa.ContextNew(pa.MainloopGetApi(loop), "varnoteskil output delay");
    bool ready = false;
    if (context != nullptr && pa.ContextConnect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        const int64_t giveUp = MonotonicNanos() + ConnectGiveUpNanos;
        while (!Delay.Stopping.load(std::memory_order_relaxed) && MonotonicNanos() < giveUp) {
            const pa_context_state_t state = pa.ContextGetState(context);
            if (state == PA_CONTEXT_READY) ready = true;
            if (ready || !PA_CONTEXT_IS_GOOD(state)) break;
            RunPulseLoop(pa, loop, 20 * 1000000, nullptr);
        }
    }
    double readings[DelayReadings];
    int count = 0, next = 0;
    const std::string pid = std::to_string(getpid());
    while (ready && !Delay.Stopping.load(std::memory_order_relaxed)) {
        const uint32_t before = Output.CallbackSequence.load(std::memory_order_acquire);
        DelayAnswer answer{&pa, pid};
        const int64_t asked = MonotonicNanos();
        pa_operation* op = pa.GetSinkInputs(context, TakeSinkInput, &answer);
        if (op == nullptr) break;
        RunPulseLoop(pa, loop, NanosPerSecond, &answer.Done);
        pa.OperationUnref(op);
        const int64_t answered = MonotonicNanos();
        const int64_t stamp = Output.CallbackNanos.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        const bool unchanged = Output.CallbackSequence.load(std::memory_order_relaxed) == before;
        if (answer.Done && answer.Ours == 1 && unchanged && (before & 1) == 0 && stamp != 0 &&
            asked - stamp >= FreshCallbackNanos && answered - asked <= SlowAnswerNanos) {
            // Heard at the answer's moment: the frames handed out less the delay; so at the
            // callback's moment the queue was the delay plus what has been heard since.
            const double queue = answer.Frames + static_cast<double>((asked + answered) / 2 - stamp) * OutputRate / NanosPerSecond;
            // Less than the buffer just handed is no true answer (a server that reports no delay).
            if (queue >= DeviceSamples) {
                readings[next] = queue;
                next = (next + 1) % DelayReadings;
                count = std::min(count + 1, DelayReadings);
                Delay.QueueFrames.store(MedianOf(readings, count), std::memory_order_relaxed);
            }
        }
        RunPulseLoop(pa, loop, AskEveryNanos, nullptr);
    }
    if (context != nullptr) {
        pa.ContextDisconnect(context);
        pa.ContextUnref(context);
    }
    pa.MainloopFree(loop);
}

// Starts the asker for an output on a sound server.
void StartServerDelay()
{
    const char* driver = SDL_GetCurrentAudioDriver();
    if (Delay.Asker.joinable() || driver == nullptr ||
        (std::strcmp(driver, "pulseaudio") != 0 && std::strcmp(driver, "pipewire") != 0))
        return;
    Delay.Stopping.store(false);
    Delay.QueueFrames.store(0.0);
    try {
        Delay.Asker = std::thread(AskServerDelay);
    } catch (const std::system_error&) {
    }
}

// Ends the asker; the callback model takes over again.
void StopServerDelay()
{
    if (!Delay.Asker.joinable()) return;
    Delay.Stopping.store(true);
    Delay.Asker.join();
    Delay.QueueFrames.store(0.0);
}

ServerDelay::~ServerDelay()
{
    StopServerDelay();
}

// The device's snapshot for the delay asker: when the last buffer was handed out.
void StampCallback(int64_t now)
{
    const uint32_t seq = Output.CallbackSequence.load(std::memory_order_relaxed);
    Output.CallbackSequence.store(seq + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    Output.CallbackNanos.store(now, std::memory_order_relaxed);
    Output.CallbackSequence.store(seq + 2, std::memory_order_release);
}

// The SDL audio callback: copies the next frames of the playing stream, silence after its end.
void FillOutput(void*, Uint8* out, int len)
{
    const uint64_t frames = static_cast<uint64_t>(len) / FrameBytes;
    Soundtrack* stream = Output.OnOutput;
    if (stream == nullptr || !stream->Playing || !stream->OnDevice) {
        std::memset(out, 0, static_cast<size_t>(len));
        StampCallback(MonotonicNanos());
        return;
    }
    const uint64_t start = stream->HandedFrames;
    // Done first: once it reads true, Decoded is final.
    const bool done = stream->DecodeDone.load(std::memory_order_acquire);
    const uint64_t decoded = stream->Decoded.load(std::memory_order_acquire);
    const uint64_t copy = start < decoded ? std::min(frames, decoded - start) : 0;
    if (copy > 0) {
        std::lock_guard<std::mutex> hold(stream->PcmLock);
        std::memcpy(out, stream->Pcm + start * 2, static_cast<size_t>(copy * FrameBytes));
    }
    std::memset(out + copy * FrameBytes, 0, static_cast<size_t>(len) - copy * FrameBytes);
    // After the end the silence counts as handed out; a decoder that has fallen behind (a
    // starved machine) makes the music wait instead of skipping what it has not decoded yet.
    stream->HandedFrames = start + (done ? frames : copy);

    const uint32_t seq = stream->Sequence.load(std::memory_order_relaxed);
    stream->Sequence.store(seq + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    stream->SnapHanded.store(stream->HandedFrames, std::memory_order_relaxed);
    stream->SnapBuffer.store(frames, std::memory_order_relaxed);
    const int64_t now = MonotonicNanos();
    stream->SnapNanos.store(now, std::memory_order_relaxed);
    stream->Sequence.store(seq + 2, std::memory_order_release);
    StampCallback(now);
}

// Prints the one line that says the music will be silent, and why.
void ReportSilentOutput(const char* why)
{
    if (!Output.SilentNoticeShown) {
        std::fprintf(stderr, "audio: no sound output (%s); the music plays silently on the wall clock\n", why);
        Output.SilentNoticeShown = true;
    }
}

// alsa-lib's error handler: says nothing.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...)
{
}

// alsa-lib prints every reason for not finding a sound card straight to stderr (sixteen lines
// a window life with no sound server), beside the one line ReportSilentOutput gives. Its error
// handler is process-wide in the one loaded copy of the library, which SDL's ALSA driver loads
// later under the same name: a silent handler set first, in a copy kept loaded, quiets it.
void SilenceAlsaMessages()
{
    if (Output.AlsaQuieted) return;
    Output.AlsaQuieted = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NODELETE);
    if (alsa == nullptr) return;
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set != nullptr) set(SilentAlsaError);
}

// Tries to open the default output as 44100 Hz 16-bit stereo; 0 and a reason when none exists.
SDL_AudioDeviceID OpenOutput(const char** why)
{
    SilenceAlsaMessages();
    if (!Output.SubsystemStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            *why = SDL_GetError();
            return 0;
        }
        Output.SubsystemStarted = true;
    }
    // The timer-paced drivers run several per cent fast: as a clock they are worse than none.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) {
        *why = driver != nullptr ? "only a timer-paced driver is available" : "no audio driver";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Output.SubsystemStarted = false;
        return 0;
    }
    SDL_AudioSpec want{};
    want.freq = OutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = DeviceSamples;
    want.callback = FillOutput;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts if the hardware differs, so the callback's frames are
    // always the stream's frames.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        *why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Output.SubsystemStarted = false;
        return 0;
    }
    // The device runs from now on and plays silence until a stream starts, so a start is heard
    // one buffer later instead of after the sound server has set up a new stream.
    SDL_PauseAudioDevice(device, 0);
    return device;
}

// Maps zeroed memory for VALUES samples in 2 MB huge pages where the kernel allows them: the
// page faults of 21 MB in 4 KB pages cost as much as decoding the music. nullptr on failure.
int16_t* MapSamples(size_t values, size_t* mappedBytes)
{
    const size_t huge = size_t{2} << 20;
    const size_t bytes = (values * sizeof(int16_t) + huge - 1) / huge * huge;
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    madvise(p, bytes, MADV_HUGEPAGE);
    *mappedBytes = bytes;
    return static_cast<int16_t*>(p);
}

// Returns a stream's samples to the system.
void UnmapSamples(Soundtrack* stream)
{
    if (stream->Pcm != nullptr) munmap(stream->Pcm, stream->PcmBytes);
    stream->Pcm = nullptr;
    stream->PcmBytes = 0;
}

// Makes room for at least VALUES more samples after FILLED, keeping what is there. The samples
// move to the larger buffer under PcmLock, so the callback copies from one or the other whole.
bool ReserveSamples(Soundtrack* stream, size_t filled, size_t values)
{
    if (stream->PcmBytes / sizeof(int16_t) >= filled + values) return true;
    size_t mapped = 0;
    int16_t* grown = MapSamples(std::max(filled + values, stream->PcmBytes / sizeof(int16_t) * 2), &mapped);
    if (grown == nullptr) return false;
    if (filled > 0) std::memcpy(grown, stream->Pcm, filled * sizeof(int16_t));
    int16_t* old = stream->Pcm;
    const size_t oldBytes = stream->PcmBytes;
    {
        std::lock_guard<std::mutex> hold(stream->PcmLock);
        stream->Pcm = grown;
        stream->PcmBytes = mapped;
    }
    if (old != nullptr) munmap(old, oldBytes);
    return true;
}

// Readies libmpg123 once; on the main thread, before any decoding thread starts.
bool StartDecoderLibrary()
{
    if (!Output.DecoderLibraryReady && mpg123_init() == MPG123_OK) Output.DecoderLibraryReady = true;
    return Output.DecoderLibraryReady;
}

// The length so far in frames: the Xing frame's count while decoding, then what decoded.
uint64_t LengthOf(const Soundtrack* stream)
{
    return stream->Length.load(std::memory_order_acquire);
}

// Marks the stream ready to hand out (failed: it is not one).
void SignalReady(Soundtrack* stream, bool failed)
{
    std::lock_guard<std::mutex> hold(stream->ReadyLock);
    if (stream->Ready) return;
    stream->Ready = true;
    stream->Failed = failed;
    stream->ReadyChanged.notify_all();
}

// Decodes MP3 bytes to 44100 Hz 16-bit stereo into the stream, publishing each step, and says
// when the stream is ready: after the first seconds when the Xing frame tells the length (the
// buffer is then mapped once for all of it, and grows only when the file holds more), otherwise
// at the end. The bytes are fed to the
// decoder first, so they need to last only until the stream is ready. Touches nothing but the
// stream, so it runs on a thread of its own (ownThread; otherwise it decodes all at once).
void DecodeMp3(const void* data, uint32_t size, Soundtrack* stream, bool ownThread)
{
    int err = MPG123_OK;
    mpg123_handle* mh = Output.DecoderLibraryReady ? mpg123_new(nullptr, &err) : nullptr;
    if (mh == nullptr) {
        stream->DecodeDone.store(true, std::memory_order_release);
        SignalReady(stream, true);
        return;
    }
    // Quiet: junk bytes would otherwise fill stderr with resync notes.
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(mh);
    bool ok = mpg123_format(mh, OutputRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) == MPG123_OK &&
              mpg123_open_feed(mh) == MPG123_OK &&
              mpg123_feed(mh, static_cast<const unsigned char*>(data), size) == MPG123_OK;
    constexpr size_t ReadValues = 32768;  // samples asked of the decoder at a time
    bool formatSeen = false;
    bool announced = false;  // the Xing frame told the length, and the buffer was mapped for it
    size_t filled = 0;       // samples (not frames) decoded
    while (ok && !stream->StopDecoding.load(std::memory_order_relaxed)) {
        // Past an announced length the file holds more than its header says: it all plays.
        if (!ReserveSamples(stream, filled, ReadValues)) break;
        size_t done = 0;
        const int r = mpg123_read(mh, reinterpret_cast<unsigned char*>(stream->Pcm + filled), ReadValues * sizeof(int16_t), &done);
        filled += done / sizeof(int16_t);
        // The length first: a position capped at it never reaches the end while more decodes.
        if (announced && filled / 2 > LengthOf(stream)) stream->Length.store(filled / 2, std::memory_order_release);
        stream->Decoded.store(filled / 2, std::memory_order_release);
        if (r == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(mh, &rate, &channels, &encoding);
            ok = rate == OutputRate && channels == 2 && encoding == MPG123_ENC_SIGNED_16;
            formatSeen = true;
            // With a Xing frame the exact length is known now: map the memory once. A header
            // can claim any length, so never more than the bytes could hold.
            const off_t length = mpg123_length(mh);
            if (ok && length > 0) {
                const uint64_t most = static_cast<uint64_t>(size) * 16 + 1152 * 4;
                const uint64_t frames = std::min<uint64_t>(static_cast<uint64_t>(length), most);
                ok = ReserveSamples(stream, filled, static_cast<size_t>(frames) * 2 + ReadValues);
                announced = ok;
                stream->Length.store(std::max<uint64_t>(frames, filled / 2), std::memory_order_release);
            }
        } else if (r != MPG123_OK) {
            // MPG123_NEED_MORE is the end of the bytes in feed mode; an error mid-way keeps
            // what decoded before it, as a player would.
            break;
        }
        if (ownThread && announced && filled / 2 >= HeadStartFrames && !stream->Ready) {
            SignalReady(stream, false);
            // A stream decoded ahead waits until it is taken, so that the rest does not
            // compete with the work that goes on meanwhile (the loading). Then the rest is far
            // ahead of playback even on the smallest share of the processor.
            std::unique_lock<std::mutex> hold(stream->ReadyLock);
            stream->ReadyChanged.wait(hold, [stream] { return stream->Taken; });
            hold.unlock();
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
        }
    }
    mpg123_delete(mh);
    const uint64_t frames = filled / 2;
    stream->Length.store(frames, std::memory_order_release);
    stream->DecodeDone.store(true, std::memory_order_release);
    SignalReady(stream, !(ok && formatSeen && frames > 0));
}

// Starts decoding the bytes into a new stream on a thread of its own (here and now when no
// thread can be had).
Soundtrack* StartStream(const void* data, uint32_t size)
{
    Soundtrack* stream = new Soundtrack{};
    try {
        stream->Decoder = std::thread(DecodeMp3, data, size, stream, true);
    } catch (const std::system_error&) {
        DecodeMp3(data, size, stream, false);
    }
    return stream;
}

// Waits until the stream may be handed out and lets its decoding go on; false when it failed.
bool TakeWhenReady(Soundtrack* stream)
{
    std::unique_lock<std::mutex> hold(stream->ReadyLock);
    stream->ReadyChanged.wait(hold, [stream] { return stream->Ready; });
    stream->Taken = true;
    stream->ReadyChanged.notify_all();
    return !stream->Failed;
}

// Waits until the whole stream is decoded.
void WaitDecoded(Soundtrack* stream)
{
    if (stream->Decoder.joinable()) stream->Decoder.join();
}

// Stops the decoding and returns a stream's samples to the system; the stream itself stays.
void StopStream(Soundtrack* stream)
{
    stream->StopDecoding.store(true, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> hold(stream->ReadyLock);
        stream->Taken = true;
        stream->ReadyChanged.notify_all();
    }
    WaitDecoded(stream);
    UnmapSamples(stream);
}

// Stops the decoding and frees a stream and its samples.
void DeleteStream(Soundtrack* stream)
{
    StopStream(stream);
    delete stream;
}

// Hands over the prepared stream (nullptr when none was prepared).
Soundtrack* TakePrepared()
{
    Soundtrack* stream = Output.Prepared.Stream;
    Output.Prepared.Data = nullptr;
    Output.Prepared.Size = 0;
    Output.Prepared.Stream = nullptr;
    return stream;
}

// Frees a prepared stream nobody will take.
void DropPrepared()
{
    if (Soundtrack* stream = TakePrepared()) DeleteStream(stream);
}

// The soundtrack if it may be asked (not retired), or nullptr.
Soundtrack* Live(Soundtrack* soundtrack)
{
    return soundtrack != nullptr && !soundtrack->Retired ? soundtrack : nullptr;
}

// Takes the soundtrack on the output off it (the callback no longer reads it), stops its
// decoding and lets go of its samples; the object stays for its owner to free.
void RetireOnOutput()
{
    Soundtrack* old = Output.OnOutput;
    if (old == nullptr) return;
    if (Output.Device != 0) SDL_LockAudioDevice(Output.Device);
    Output.OnOutput = nullptr;
    if (Output.Device != 0) SDL_UnlockAudioDevice(Output.Device);
    StopStream(old);
    old->Playing = false;
    old->Retired = true;
}

AudioOutput::~AudioOutput()
{
    DropPrepared();
    RetireOnOutput();
}

// The audible position of a stream in frames, before the never-backwards rule, at
// CLOCK_MONOTONIC `now` (on the silent clock: now). handedOut, if given, receives the frames
// handed to the device so far (0 on the silent clock).
uint64_t EstimateFrames(const Soundtrack* stream, int64_t now, uint64_t* handedOut = nullptr)
{
    if (handedOut != nullptr)
        *handedOut = 0;
    if (!stream->Playing) return 0;
    if (!stream->OnDevice) {
        const int64_t elapsed = std::max<int64_t>(SilentNanos() - stream->PlayNanos, 0);
        return static_cast<uint64_t>(elapsed / NanosPerSecond * OutputRate +
                                     elapsed % NanosPerSecond * OutputRate / NanosPerSecond);
    }
    uint64_t handed = 0, buffer = 0;
    int64_t stamp = 0;
    for (;;) {
        const uint32_t before = stream->Sequence.load(std::memory_order_acquire);
        handed = stream->SnapHanded.load(std::memory_order_relaxed);
        buffer = stream->SnapBuffer.load(std::memory_order_relaxed);
        stamp = stream->SnapNanos.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if ((before & 1) == 0 && stream->Sequence.load(std::memory_order_relaxed) == before) break;
    }
    if (handedOut != nullptr)
        *handedOut = handed;
    if (handed == 0) return 0;
    const int64_t elapsed = std::clamp<int64_t>(now - stamp, 0, NanosPerSecond);
    const uint64_t since = static_cast<uint64_t>(elapsed * OutputRate / NanosPerSecond);
    // The buffer just handed and what the server still holds before it: as the server says,
    // or, until it has said, one and a half buffers.
    const double measured = Delay.QueueFrames.load(std::memory_order_relaxed);
    const uint64_t queued = measured > 0.0 ? static_cast<uint64_t>(measured) : buffer + buffer / 2;
    if (handed + since <= queued) return 0;       // the first buffer has not reached the listener yet
    return std::min(handed + since - queued, handed);
}

// A lost output (the sound server went away) leaves SDL firing the callback on a coarse
// timer: the stream goes on from where it was heard on the silent clock instead.
void MoveToSilentClock(Soundtrack* stream)
{
    const int64_t now = MonotonicNanos();
    const uint64_t heard = std::max(stream->LastPosition, std::min(EstimateFrames(stream, now), LengthOf(stream)));
    StartSilentClock();
    const int64_t silentNow = SilentNanos();
    SDL_LockAudioDevice(Output.Device);
    stream->OnDevice = false;
    stream->PlayNanos = silentNow - static_cast<int64_t>(heard / OutputRate) * NanosPerSecond -
                        static_cast<int64_t>(heard % OutputRate) * NanosPerSecond / OutputRate;
    SDL_UnlockAudioDevice(Output.Device);
    std::fprintf(stderr, "audio: the sound output was lost; the music goes on silently on the wall clock\n");
}

// The steady clock for a stream on the device at `now`, in frames: the last answer advanced by
// the wall time since, corrected towards the estimate, capped at what was handed out.
uint64_t SteadyFrames(Soundtrack* stream, int64_t now)
{
    uint64_t handed = 0;
    const double estimate = static_cast<double>(std::min(EstimateFrames(stream, now, &handed), LengthOf(stream)));
    if (!stream->Steady) {
        // Until the first sound the estimate is 0; from then on the steady clock takes over.
        stream->SteadyNanos = now;
        stream->SteadyFrames = estimate;
        stream->Steady = estimate > 0.0;
        return static_cast<uint64_t>(estimate);
    }
    const double step = static_cast<double>(std::max<int64_t>(now - stream->SteadyNanos, 0)) * OutputRate / NanosPerSecond;
    double next = stream->SteadyFrames + step;
    const double difference = estimate - next;
    if (std::fabs(difference) > SteadySnapFrames) {
        next = estimate;
    } else {
        const double most = std::min(step * SteadyMostPartOfStep, SteadyMostFrames);
        const double part = std::min(1.0, step / OutputRate * SteadyCatchUpPerSecond);
        next += std::clamp(difference * part, -most, most);
    }
    next = std::min(next, static_cast<double>(std::min(handed, LengthOf(stream))));
    stream->SteadyFrames = next;
    stream->SteadyNanos = now;
    return static_cast<uint64_t>(next);
}

}  // namespace

// Opens the default output, or settles for the silent clock when there is none.
bool AudioInit()
{
    if (Output.Device != 0) return true;
    const char* why = "unknown";
    Output.Device = OpenOutput(&why);
    if (Output.Device == 0) ReportSilentOutput(why);
    else StartServerDelay();
    return true;
}

// Stops and frees a soundtrack, taking it off the output first if it is there.
void SoundtrackFree(Soundtrack* soundtrack)
{
    if (soundtrack == nullptr) return;
    if (!soundtrack->Retired) RetireOnOutput();  // only the one on the output is not retired
    delete soundtrack;
}

// Decodes the MP3 bytes into a new soundtrack, retiring any earlier one.
OwnedSoundtrack SoundtrackCreate(const void* data, uint32_t size)
{
    // An earlier soundtrack left running could play on top of the new one: it stops now and
    // lets go of its samples, whenever its owner gets round to freeing it.
    RetireOnOutput();
    Soundtrack* stream = nullptr;
    if (data != nullptr && data == Output.Prepared.Data && size == Output.Prepared.Size) {
        stream = TakePrepared();
    } else {
        DropPrepared();
        if (data == nullptr || size == 0 || !StartDecoderLibrary()) return nullptr;
        stream = StartStream(data, size);
    }
    if (!TakeWhenReady(stream)) {
        DeleteStream(stream);
        return nullptr;
    }
    if (Output.Device != 0) SDL_LockAudioDevice(Output.Device);
    Output.OnOutput = stream;
    if (Output.Device != 0) SDL_UnlockAudioDevice(Output.Device);
    return OwnedSoundtrack(stream);
}

// Starts decoding the bytes on a thread of their own.
void SoundtrackPrepare(const void* data, uint32_t size)
{
    DropPrepared();
    if (data == nullptr || size == 0 || !StartDecoderLibrary()) return;
    Output.Prepared.Data = data;
    Output.Prepared.Size = size;
    Output.Prepared.Stream = StartStream(data, size);
}

// The decode has a thread of its own: nothing to give it, and SoundtrackCreate waits for it.
bool SoundtrackDecodeFor(double)
{
    return true;
}

// Starts the soundtrack from its first sample.
bool SoundtrackPlay(Soundtrack* soundtrack)
{
    Soundtrack* stream = Live(soundtrack);
    if (stream == nullptr) return false;
    if (Output.Device == 0) StartSilentClock();
    const int64_t silentNow = Output.Device == 0 ? SilentNanos() : 0;
    if (Output.Device != 0) SDL_LockAudioDevice(Output.Device);
    stream->OnDevice = Output.Device != 0;
    stream->HandedFrames = 0;
    stream->SnapHanded.store(0, std::memory_order_relaxed);
    stream->SnapBuffer.store(0, std::memory_order_relaxed);
    stream->SnapNanos.store(0, std::memory_order_relaxed);
    stream->LastPosition = 0;
    stream->Steady = false;
    stream->SteadyFrames = 0.0;
    stream->PlayNanos = silentNow;
    stream->Playing = true;
    if (Output.Device != 0) SDL_UnlockAudioDevice(Output.Device);
    return true;
}

// The audible position in bytes of 16-bit stereo PCM.
uint64_t SoundtrackPosition(Soundtrack* soundtrack)
{
    Soundtrack* stream = Live(soundtrack);
    if (stream == nullptr) return 0;
    if (stream->Playing && stream->OnDevice && SDL_GetAudioDeviceStatus(Output.Device) == SDL_AUDIO_STOPPED) {
        MoveToSilentClock(stream);
    }
    const int64_t now = MonotonicNanos();
    const uint64_t frames = stream->OnDevice && stream->Playing ? SteadyFrames(stream, now)
                                                                : std::min(EstimateFrames(stream, now), LengthOf(stream));
    stream->LastPosition = std::max(stream->LastPosition, frames);
    return stream->LastPosition * FrameBytes;
}

// The decoded length in bytes, once all is decoded.
uint64_t SoundtrackLength(Soundtrack* soundtrack)
{
    Soundtrack* stream = Live(soundtrack);
    if (stream == nullptr) return 0;
    WaitDecoded(stream);
    return LengthOf(stream) * FrameBytes;
}

// The decoded samples, for a program that writes the sound somewhere other than the device.
const int16_t* SoundtrackSamples(Soundtrack* soundtrack, uint64_t* frames, int* rate)
{
    Soundtrack* stream = Live(soundtrack);
    if (stream != nullptr) WaitDecoded(stream);
    *frames = stream != nullptr ? LengthOf(stream) : 0;
    *rate = OutputRate;
    return stream != nullptr ? stream->Pcm : nullptr;
}

// Bytes of 44100 Hz 16-bit stereo PCM to seconds; every soundtrack is decoded to that format.
double SoundtrackBytesToSeconds(uint64_t position)
{
    return static_cast<double>(position) / (OutputRate * FrameBytes);
}

// True from the start until the last sample has been heard.
bool SoundtrackIsPlaying(Soundtrack* soundtrack)
{
    Soundtrack* stream = Live(soundtrack);
    if (stream == nullptr || !stream->Playing) return false;
    // While the decoding goes on, more may come than the length known so far.
    if (!stream->DecodeDone.load(std::memory_order_acquire)) return true;
    return SoundtrackPosition(stream) < LengthOf(stream) * FrameBytes;
}

// Retires the soundtrack on the output and closes the output.
void AudioFree()
{
    DropPrepared();
    RetireOnOutput();
    StopSilentClock();
    StopServerDelay();
    if (Output.Device != 0) {
        SDL_CloseAudioDevice(Output.Device);
        Output.Device = 0;
    }
    if (Output.SubsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Output.SubsystemStarted = false;
    }
}
