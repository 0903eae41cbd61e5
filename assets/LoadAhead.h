#pragma once
// Loading ahead: the catalogue's pictures are decoded on both cores (beside the soundtrack's
// first seconds, which the audio layer decodes on a thread of its own) while the
// initialisation uploads and draws the loading bar. The pictures are decoded in catalogue
// order by a worker thread and by the loading thread itself (which takes the next picture
// when nobody has started it yet). Uploads stay on the thread that owns the OpenGL context:
// LoadCataloguePicture (assets/LoadingBar.h) takes each decoded picture in turn and uploads it
// there, so the bar still grows step by step in the catalogue's order.
// Decoded pictures waiting for their upload are held to LoadAheadMostBytes, and their buffers
// are reused, so loading needs a few pictures' worth of memory beyond the textures. Whoever
// starts loading ahead owns the LoadAhead record (the presentation, host/FrameStep.h) and stops
// it; the record stops its worker when it goes.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "assets/Catalogue.h"
#include "assets/Textures.h"
#include "draw/PictureCover.h"

// Decoded bytes that may wait for their upload before the worker pauses.
constexpr size_t LoadAheadMostBytes = size_t{8} << 20;
// Uploaded pictures' buffers kept for the next decodes.
constexpr size_t LoadAheadSpareBuffers = 3;

// One catalogue picture on its way to the upload.
struct DecodeSlot {
    const CatalogueStep* Row = nullptr;
    bool Ready = false;         // the decode below is complete
    DecodeResult Result = DecodeResult::NoTexture;
    UploadBuffer Buffer;
    LoadMessage Message;
    PictureCover Cover;         // the decoded picture's cover, worked out beside the decode
};

// One run of loading ahead. Written under Lock by the loading thread and the worker alike,
// through the functions below only.
struct LoadAhead {
    std::mutex Lock;
    std::condition_variable Changed;  // a slot became ready, one was taken, or the run stops
    std::vector<DecodeSlot> Slots;    // the catalogue's pictures in order
    size_t NextClaim = 0;             // the first slot nobody has started
    size_t NextTake = 0;              // the slot the loading thread takes next
    size_t WaitingBytes = 0;          // decoded bytes not yet taken
    std::vector<std::vector<uint8_t>> Spare;  // emptied pixel storage for the next decodes
    bool Stopping = false;
    std::thread Worker;

    LoadAhead() = default;
    LoadAhead(const LoadAhead&) = delete;
    LoadAhead& operator=(const LoadAhead&) = delete;
    // Stops the worker of a run its owner did not stop.
    ~LoadAhead();
};

// Starts decoding every catalogue picture; an earlier run of the record still going is stopped
// first. The first thing loading does, beside the soundtrack's own decode (SoundtrackPrepare).
void StartLoadingAhead(LoadAhead& ahead);

// The decode of the catalogue picture `name` if it is the next one loading ahead: waits for
// it (or decodes it here when nobody has started it) and moves it into the outputs. False
// when no loading ahead runs or `name` is not the next picture; the caller then decodes it.
// The picture's cover comes with it into *cover when one is asked for.
bool TakeDecodedPicture(LoadAhead& ahead, const char* name, DecodeResult* result, UploadBuffer* buffer, LoadMessage* message,
                        PictureCover* cover = nullptr);

// True when the catalogue picture `name` is the next one loading ahead and its decode is not
// complete: TakeDecodedPicture would wait for it (or decode it there), and the loading thread
// may do other work first.
bool PictureStillDecoding(LoadAhead& ahead, const char* name);

// Hands the pixel storage of an uploaded picture back for the next decode: loading reuses a
// few buffers instead of touching fresh memory for every picture (the first touch of each
// page costs more than the decode's own writes). Dropped once loading has taken everything.
void ReturnPictureStorage(LoadAhead& ahead, std::vector<uint8_t>&& pixels);

// Stops the worker, waits for it to end, and drops what it decoded and nobody took.
void StopLoadingAhead(LoadAhead& ahead);
