// A soundtrack's samples on the desktop (platform/audio/Stream.h): the decoding thread and the
// buffer it fills.
#include "platform/audio/Stream.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <system_error>

namespace {

constexpr uint64_t HeadStartFrames = 2 * OutputRate;  // decoded before a stream is handed out
constexpr size_t ReadValues = 32768;                  // samples (not frames) asked of the decoder at a time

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

// Marks the stream ready to hand out (failed: it is not one).
void SignalReady(Soundtrack* stream, bool failed)
{
    std::lock_guard<std::mutex> hold(stream->ReadyLock);
    if (stream->Ready) return;
    stream->Ready = true;
    stream->Failed = failed;
    stream->ReadyChanged.notify_all();
}

// Decodes MP3 bytes into the stream, publishing each step, and says when the stream is ready:
// after the first seconds when the Xing frame tells the length (the buffer is then mapped once
// for all of it, and grows only when the file holds more), otherwise at the end. The bytes are
// fed to the decoder first, so they need to last only until the stream is ready. Touches
// nothing but the stream, so it runs on a thread of its own (ownThread; otherwise it decodes
// all at once).
void DecodeStream(const void* data, uint32_t size, Soundtrack* stream, bool ownThread)
{
    Mp3Decoder mp3;
    bool ok = Mp3Open(mp3, data, size);
    bool announced = false;  // the Xing frame told the length, and the buffer was mapped for it
    size_t filled = 0;       // samples (not frames) decoded
    while (!mp3.Ended && !stream->StopDecoding.load(std::memory_order_relaxed)) {
        // Past an announced length the file holds more than its header says: it all plays.
        if (!ReserveSamples(stream, filled, ReadValues)) break;
        filled += Mp3Read(mp3, stream->Pcm + filled, ReadValues / 2) * 2;
        if (!announced && mp3.Announced > 0) {
            ok = ReserveSamples(stream, filled, static_cast<size_t>(mp3.Announced) * 2 + ReadValues);
            announced = ok;
            if (!ok) break;
        }
        // The length first: a position capped at it never reaches the end while more decodes.
        stream->Length.store(Mp3Length(mp3), std::memory_order_release);
        stream->Decoded.store(filled / 2, std::memory_order_release);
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
    Mp3Close(mp3);
    const uint64_t frames = filled / 2;
    stream->Length.store(frames, std::memory_order_release);
    stream->DecodeDone.store(true, std::memory_order_release);
    SignalReady(stream, !ok || Mp3Failed(mp3));
}

}  // namespace

Soundtrack* StartStream(AudioOutput* output, const void* data, uint32_t size)
{
    Soundtrack* stream = new Soundtrack{};
    stream->Output = output;
    try {
        stream->Decoder = std::thread(DecodeStream, data, size, stream, true);
    } catch (const std::system_error&) {
        DecodeStream(data, size, stream, false);
    }
    return stream;
}

bool TakeWhenReady(Soundtrack* stream)
{
    std::unique_lock<std::mutex> hold(stream->ReadyLock);
    stream->ReadyChanged.wait(hold, [stream] { return stream->Ready; });
    stream->Taken = true;
    stream->ReadyChanged.notify_all();
    return !stream->Failed;
}

void WaitDecoded(Soundtrack* stream)
{
    if (stream->Decoder.joinable()) stream->Decoder.join();
}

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

void DeleteStream(Soundtrack* stream)
{
    StopStream(stream);
    delete stream;
}

uint64_t LengthOf(const Soundtrack* stream)
{
    return stream->Length.load(std::memory_order_acquire);
}
