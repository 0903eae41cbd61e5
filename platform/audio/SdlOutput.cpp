// The SDL output (platform/audio/SdlOutput.h): the device, its callback and the position on it.
#include "platform/audio/SdlOutput.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/audio/SilentClock.h"

namespace {

// The steady clock's correction towards the estimate: the part of the difference taken per
// second of wall time, the most per query as a part of its step, and the most in frames.
constexpr double SteadyCatchUpPerSecond = 5.0;    // 1/s: a difference halves in about 0.14 s
constexpr double SteadyMostPartOfStep = 0.1;      // of the wall step: never backwards
constexpr double SteadyMostFrames = 1.5e-3 * OutputRate;  // 1.5 ms
constexpr double SteadySnapFrames = 0.1 * OutputRate;     // 100 ms: taken over at once

// SDL's audio subsystem is one per process and its start, stop, open and close are not safe
// from two threads at once: the openers of two outputs take turns.
std::mutex SdlAudioCalls;

// The SDL audio callback: copies the next frames of the playing stream, silence after its end.
void FillOutput(void* userdata, Uint8* out, int len)
{
    SdlOutput& output = *static_cast<SdlOutput*>(userdata);
    const uint64_t frames = static_cast<uint64_t>(len) / FrameBytes;
    output.CallbackFrames.store(output.CallbackFrames.load(std::memory_order_relaxed) + frames, std::memory_order_relaxed);
    Soundtrack* stream = output.OnOutput;
    if (stream == nullptr || !stream->Playing || !stream->OnDevice) {
        std::memset(out, 0, static_cast<size_t>(len));
        StampCallback(output.Delay, MonotonicNanos());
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
    StampCallback(output.Delay, now);
}

// alsa-lib's error handler: says nothing.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...)
{
}

// alsa-lib prints every reason for not finding a sound card straight to stderr (sixteen lines
// a window life with no sound server), beside the one line the audio layer gives. Its error
// handler is process-wide in the one loaded copy of the library, which SDL's ALSA driver loads
// later under the same name: a silent handler set first, in a copy kept loaded, quiets it.
// Setting it again at a later open changes nothing.
void SilenceAlsaMessages()
{
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NODELETE);
    if (alsa == nullptr) return;
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set != nullptr) set(SilentAlsaError);
}

// Quits SDL's audio subsystem if this output started it.
void QuitSubsystem(SdlOutput& output)
{
    if (output.SubsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        output.SubsystemStarted = false;
    }
}

}  // namespace

bool OpenSdlOutput(SdlOutput& output, const char** why, bool* lasting)
{
    *lasting = false;
    if (output.Device != 0) return true;
    std::lock_guard<std::mutex> turn(SdlAudioCalls);
    SilenceAlsaMessages();
    if (!output.SubsystemStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            *why = SDL_GetError();
            return false;
        }
        output.SubsystemStarted = true;
    }
    // The timer-paced drivers run several per cent fast: as a clock they are worse than none.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) {
        *why = driver != nullptr ? "only a timer-paced driver is available" : "no audio driver";
        *lasting = true;
        QuitSubsystem(output);
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = OutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = DeviceSamples;
    want.callback = FillOutput;
    want.userdata = &output;
    output.CallbackFrames.store(0, std::memory_order_relaxed);
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts if the hardware differs, so the callback's frames are
    // always the stream's frames.
    output.Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (output.Device == 0) {
        *why = SDL_GetError();
        QuitSubsystem(output);
        return false;
    }
    // The device runs from now on and plays silence until a stream starts, so a start is heard
    // one buffer later instead of after the sound server has set up a new stream.
    SDL_PauseAudioDevice(output.Device, 0);
    if (std::strcmp(driver, "pulseaudio") == 0 || std::strcmp(driver, "pipewire") == 0)
        StartServerDelay(output.Delay, OutputRate, DeviceSamples);
    return true;
}

void CloseSdlOutput(SdlOutput& output)
{
    std::lock_guard<std::mutex> turn(SdlAudioCalls);
    StopServerDelay(output.Delay);
    if (output.Device != 0) {
        SDL_CloseAudioDevice(output.Device);
        output.Device = 0;
    }
    QuitSubsystem(output);
}

void LockSdlOutput(SdlOutput& output)
{
    if (output.Device != 0) SDL_LockAudioDevice(output.Device);
}

void UnlockSdlOutput(SdlOutput& output)
{
    if (output.Device != 0) SDL_UnlockAudioDevice(output.Device);
}

bool SdlOutputLost(const SdlOutput& output)
{
    return SDL_GetAudioDeviceStatus(output.Device) == SDL_AUDIO_STOPPED;
}

uint64_t DeviceFrames(const SdlOutput& output, const Soundtrack* stream, int64_t now, uint64_t* handedOut)
{
    if (handedOut != nullptr)
        *handedOut = 0;
    if (!stream->Playing) return 0;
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
    const double measured = output.Delay.QueueFrames.load(std::memory_order_relaxed);
    const uint64_t queued = measured > 0.0 ? static_cast<uint64_t>(measured) : buffer + buffer / 2;
    if (handed + since <= queued) return 0;       // the first buffer has not reached the listener yet
    return std::min(handed + since - queued, handed);
}

uint64_t SteadyFrames(const SdlOutput& output, Soundtrack* stream, int64_t now)
{
    uint64_t handed = 0;
    const double estimate = static_cast<double>(std::min(DeviceFrames(output, stream, now, &handed), LengthOf(stream)));
    if (!stream->Steady) {
        // Until the first sound the estimate is 0; from then on the steady clock takes over.
        stream->SteadyNanos = now;
        stream->SteadyFrames = estimate;
        stream->Steady = estimate > 0.0;
        return static_cast<uint64_t>(estimate);
    }
    const double step = static_cast<double>(std::max<int64_t>(now - stream->SteadyNanos, 0)) * OutputRate / NanosPerSecond;
    double next = stream->SteadyFrames + step;
    if (handed == 0) {
        // Moved onto a device that has not called back yet: the clock runs on with the wall
        // time from where it was taken over.
        stream->SteadyFrames = std::min(next, static_cast<double>(LengthOf(stream)));
        stream->SteadyNanos = now;
        return static_cast<uint64_t>(stream->SteadyFrames);
    }
    const double difference = estimate - next;
    if (std::fabs(difference) > SteadySnapFrames) {
        next = estimate;
    } else {
        const double most = std::min(step * SteadyMostPartOfStep, SteadyMostFrames);
        const double part = std::min(1.0, step / OutputRate * SteadyCatchUpPerSecond);
        next += std::clamp(difference * part, -most, most);
    }
    // Not past the end, nor more than the queue's worth past what was handed out: a server that
    // pulls in quanta larger than a buffer takes them in bursts, and between bursts the estimate
    // stands at what was handed while the sound runs on; a stalled output still stops the clock
    // within that margin.
    const double measured = output.Delay.QueueFrames.load(std::memory_order_relaxed);
    const double margin = measured > 0.0 ? measured : DeviceSamples + DeviceSamples / 2;
    next = std::min({next, static_cast<double>(handed) + margin, static_cast<double>(LengthOf(stream))});
    stream->SteadyFrames = next;
    stream->SteadyNanos = now;
    return static_cast<uint64_t>(next);
}
