// Loading ahead on both cores: a worker thread and the loading thread decode the catalogue's
// pictures in order into slots; the loading thread takes them in the same order and uploads
// them. One mutex guards the slots and the counters; the worker only ever writes a slot it
// has claimed, and a slot's buffer is moved out only once it is marked ready.
#include "assets/LoadAhead.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <system_error>

#include "assets/PNGTexture.h"
#include "platform/system/Memory.h"

namespace {

// Decodes a claimed slot outside the lock and marks it ready.
void DecodeSlotNow(LoadAhead& run, size_t index)
{
    DecodeSlot& slot = run.Slots[index];
    UploadBuffer buffer;
    {
        // The roomiest spare: most pictures are the same few sizes.
        std::lock_guard<std::mutex> hold(run.Lock);
        const auto roomiest = std::max_element(run.Spare.begin(), run.Spare.end(), [](const auto& a, const auto& b) {
            return a.capacity() < b.capacity();
        });
        if (roomiest != run.Spare.end()) {
            buffer.Pixels = std::move(*roomiest);
            run.Spare.erase(roomiest);
        }
    }
    LoadMessage message;
    const DecodeResult result = DecodePicture(slot.Row->Name, true, &buffer, &message);
    PictureCover cover;
    if (result == DecodeResult::Decoded)
        cover = CoverOfPicture(buffer.Width, buffer.Height, buffer.Format == GL_RGBA, buffer.Pixels.data());
    std::lock_guard<std::mutex> hold(run.Lock);
    slot.Result = result;
    slot.Cover = std::move(cover);
    slot.Buffer = std::move(buffer);
    slot.Message = std::move(message);
    slot.Ready = true;
    run.WaitingBytes += slot.Buffer.Pixels.size();
    run.Changed.notify_all();
}

// The worker: claims the next slot while the waiting bytes allow, until all are claimed.
void DecodeAhead(LoadAhead& run)
{
    for (;;) {
        size_t index = 0;
        {
            std::unique_lock<std::mutex> hold(run.Lock);
            run.Changed.wait(hold, [&run] {
                return run.Stopping || run.NextClaim >= run.Slots.size() || run.WaitingBytes < LoadAheadMostBytes;
            });
            if (run.Stopping || run.NextClaim >= run.Slots.size())
                return;
            index = run.NextClaim++;
        }
        DecodeSlotNow(run, index);
    }
}

}  // namespace

LoadAhead::~LoadAhead()
{
    StopLoadingAhead(*this);
}

void StartLoadingAhead(LoadAhead& run)
{
    StopLoadingAhead(run);
    {
        std::lock_guard<std::mutex> hold(run.Lock);
        run.Slots.clear();
        for (const CatalogueStep& row : Catalogue)
            if (row.Texture != nullptr) {
                run.Slots.emplace_back();
                run.Slots.back().Row = &row;
            }
        run.NextClaim = 0;
        run.NextTake = 0;
        run.WaitingBytes = 0;
        run.Stopping = false;
    }
    try {
        run.Worker = std::thread(DecodeAhead, std::ref(run));
    } catch (const std::system_error&) {
        // No second thread: the loading thread decodes every picture itself as it takes it.
    }
}

bool TakeDecodedPicture(LoadAhead& run, const char* name, DecodeResult* result, UploadBuffer* buffer, LoadMessage* message,
                        PictureCover* cover)
{
    std::unique_lock<std::mutex> hold(run.Lock);
    if (run.NextTake >= run.Slots.size() || std::strcmp(run.Slots[run.NextTake].Row->Name, name) != 0)
        return false;
    const size_t index = run.NextTake;
    DecodeSlot& slot = run.Slots[index];
    if (!slot.Ready && run.NextClaim == index) {
        // Nobody has started it: decoding it here is sooner than waiting for the worker.
        run.NextClaim++;
        hold.unlock();
        DecodeSlotNow(run, index);
        hold.lock();
    }
    run.Changed.wait(hold, [&slot] { return slot.Ready; });
    *result = slot.Result;
    *buffer = std::move(slot.Buffer);
    *message = std::move(slot.Message);
    if (cover != nullptr)
        *cover = std::move(slot.Cover);
    run.WaitingBytes -= buffer->Pixels.size();
    slot.Buffer = UploadBuffer{};
    run.NextTake++;
    run.Changed.notify_all();
    const bool last = run.NextTake >= run.Slots.size();
    hold.unlock();
    // Every picture is claimed once the last is taken: the worker has ended or is ending.
    if (last && run.Worker.joinable())
        run.Worker.join();
    return true;
}

bool PictureStillDecoding(LoadAhead& run, const char* name)
{
    std::lock_guard<std::mutex> hold(run.Lock);
    return run.NextTake < run.Slots.size() && std::strcmp(run.Slots[run.NextTake].Row->Name, name) == 0 &&
           !run.Slots[run.NextTake].Ready;
}

void ReturnPictureStorage(LoadAhead& run, std::vector<uint8_t>&& pixels)
{
    std::vector<std::vector<uint8_t>> dropped;  // freed after the lock is released
    bool loaded = false;
    {
        std::lock_guard<std::mutex> hold(run.Lock);
        loaded = run.NextTake >= run.Slots.size();
        if (loaded || run.NextClaim >= run.Slots.size()) {
            // Nothing more to decode: the spares go too.
            dropped = std::move(run.Spare);
            run.Spare.clear();
            dropped.push_back(std::move(pixels));
        } else if (run.Spare.size() < LoadAheadSpareBuffers) {
            pixels.clear();
            run.Spare.push_back(std::move(pixels));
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

void StopLoadingAhead(LoadAhead& run)
{
    {
        std::lock_guard<std::mutex> hold(run.Lock);
        run.Stopping = true;
        run.Changed.notify_all();
    }
    if (run.Worker.joinable())
        run.Worker.join();
    std::lock_guard<std::mutex> hold(run.Lock);
    run.Slots.clear();
    run.Spare.clear();
    run.NextClaim = 0;
    run.NextTake = 0;
    run.WaitingBytes = 0;
}
