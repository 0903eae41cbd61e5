// Loading ahead on both cores: a worker thread and the loading thread decode the catalogue's
// pictures in order into slots; the loading thread takes them in the same order and uploads
// them. One mutex guards the slots and the counters; the worker only ever writes a slot it
// has claimed, and a slot's buffer is moved out only once it is marked ready.
#include "assets/LoadAhead.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "assets/Catalogue.h"
#include "assets/PNGTexture.h"
#include "platform/system/Memory.h"

namespace {

// One catalogue picture on its way to the upload.
struct DecodeSlot {
    const CatalogueStep* Row = nullptr;
    bool Ready = false;         // the decode below is complete
    DecodeResult Result = DecodeResult::NoTexture;
    UploadBuffer Buffer;
    LoadMessage Message;
};

// The run of loading ahead. Written under Lock by the loading thread and the worker alike.
struct LoadAheadRun {
    std::mutex Lock;
    std::condition_variable Changed;  // a slot became ready, one was taken, or the run stops
    std::vector<DecodeSlot> Slots;    // the catalogue's pictures in order
    size_t NextClaim = 0;             // the first slot nobody has started
    size_t NextTake = 0;              // the slot the loading thread takes next
    size_t WaitingBytes = 0;          // decoded bytes not yet taken
    std::vector<std::vector<uint8_t>> Spare;  // emptied pixel storage for the next decodes
    bool Stopping = false;
    std::thread Worker;

    // Stops the worker when the program ends without a StopLoadingAhead.
    ~LoadAheadRun() { StopLoadingAhead(); }
};
LoadAheadRun Run;

// Decodes a claimed slot outside the lock and marks it ready.
void DecodeSlotNow(size_t index)
{
    DecodeSlot& slot = Run.Slots[index];
    UploadBuffer buffer;
    {
        // The roomiest spare: most pictures are the same few sizes.
        std::lock_guard<std::mutex> hold(Run.Lock);
        const auto roomiest = std::max_element(Run.Spare.begin(), Run.Spare.end(), [](const auto& a, const auto& b) {
            return a.capacity() < b.capacity();
        });
        if (roomiest != Run.Spare.end()) {
            buffer.Pixels = std::move(*roomiest);
            Run.Spare.erase(roomiest);
        }
    }
    LoadMessage message;
    const DecodeResult result = DecodePicture(slot.Row->Name, true, &buffer, &message);
    std::lock_guard<std::mutex> hold(Run.Lock);
    slot.Result = result;
    slot.Buffer = std::move(buffer);
    slot.Message = std::move(message);
    slot.Ready = true;
    Run.WaitingBytes += slot.Buffer.Pixels.size();
    Run.Changed.notify_all();
}

// The worker: claims the next slot while the waiting bytes allow, until all are claimed.
void DecodeAhead()
{
    for (;;) {
        size_t index = 0;
        {
            std::unique_lock<std::mutex> hold(Run.Lock);
            Run.Changed.wait(hold, [] {
                return Run.Stopping || Run.NextClaim >= Run.Slots.size() || Run.WaitingBytes < LoadAheadMostBytes;
            });
            if (Run.Stopping || Run.NextClaim >= Run.Slots.size())
                return;
            index = Run.NextClaim++;
        }
        DecodeSlotNow(index);
    }
}

}  // namespace

void StartLoadingAhead()
{
    StopLoadingAhead();
    {
        std::lock_guard<std::mutex> hold(Run.Lock);
        Run.Slots.clear();
        for (const CatalogueStep& row : Catalogue)
            if (row.Texture != nullptr) {
                Run.Slots.emplace_back();
                Run.Slots.back().Row = &row;
            }
        Run.NextClaim = 0;
        Run.NextTake = 0;
        Run.WaitingBytes = 0;
        Run.Stopping = false;
    }
    try {
        Run.Worker = std::thread(DecodeAhead);
    } catch (const std::system_error&) {
        // No second thread: the loading thread decodes every picture itself as it takes it.
    }
}

bool TakeDecodedPicture(const char* name, DecodeResult* result, UploadBuffer* buffer, LoadMessage* message)
{
    std::unique_lock<std::mutex> hold(Run.Lock);
    if (Run.NextTake >= Run.Slots.size() || std::strcmp(Run.Slots[Run.NextTake].Row->Name, name) != 0)
        return false;
    const size_t index = Run.NextTake;
    DecodeSlot& slot = Run.Slots[index];
    if (!slot.Ready && Run.NextClaim == index) {
        // Nobody has started it: decoding it here is sooner than waiting for the worker.
        Run.NextClaim++;
        hold.unlock();
        DecodeSlotNow(index);
        hold.lock();
    }
    Run.Changed.wait(hold, [&slot] { return slot.Ready; });
    *result = slot.Result;
    *buffer = std::move(slot.Buffer);
    *message = std::move(slot.Message);
    Run.WaitingBytes -= buffer->Pixels.size();
    slot.Buffer = UploadBuffer{};
    Run.NextTake++;
    Run.Changed.notify_all();
    const bool last = Run.NextTake >= Run.Slots.size();
    hold.unlock();
    // Every picture is claimed once the last is taken: the worker has ended or is ending.
    if (last && Run.Worker.joinable())
        Run.Worker.join();
    return true;
}

void ReturnPictureStorage(std::vector<uint8_t>&& pixels)
{
    std::vector<std::vector<uint8_t>> dropped;  // freed after the lock is released
    bool loaded = false;
    {
        std::lock_guard<std::mutex> hold(Run.Lock);
        loaded = Run.NextTake >= Run.Slots.size();
        if (loaded || Run.NextClaim >= Run.Slots.size()) {
            // Nothing more to decode: the spares go too.
            dropped = std::move(Run.Spare);
            Run.Spare.clear();
            dropped.push_back(std::move(pixels));
        } else if (Run.Spare.size() < LoadAheadSpareBuffers) {
            pixels.clear();
            Run.Spare.push_back(std::move(pixels));
        } else {
            dropped.push_back(std::move(pixels));
        }
    }
    dropped.clear();
    // After the last picture the decode buffers are all free: their pages go back to the
    // system instead of staying with the presentation.
    if (loaded)
        ReturnFreeMemory();
}

void StopLoadingAhead()
{
    {
        std::lock_guard<std::mutex> hold(Run.Lock);
        Run.Stopping = true;
        Run.Changed.notify_all();
    }
    if (Run.Worker.joinable())
        Run.Worker.join();
    std::lock_guard<std::mutex> hold(Run.Lock);
    Run.Slots.clear();
    Run.Spare.clear();
    Run.NextClaim = 0;
    Run.NextTake = 0;
    Run.WaitingBytes = 0;
}
