#pragma once
// Loading ahead: the catalogue's pictures are decoded on both cores (beside the soundtrack's
// first seconds, which the audio layer decodes on a thread of its own) while the
// initialisation uploads and draws the loading bar. The pictures are decoded in catalogue
// order by a worker thread and by the loading thread itself (which takes the next picture
// when nobody has started it yet). Uploads stay on the thread that owns the OpenGL context:
// LoadTextureStep takes each decoded picture in turn and uploads it there, so the bar still
// grows step by step in the catalogue's order.
// Decoded pictures waiting for their upload are held to LoadAheadMostBytes, and their buffers
// are reused, so loading needs a few pictures' worth of memory beyond the textures.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "assets/Textures.h"

// Decoded bytes that may wait for their upload before the worker pauses.
constexpr size_t LoadAheadMostBytes = size_t{8} << 20;
// Uploaded pictures' buffers kept for the next decodes.
constexpr size_t LoadAheadSpareBuffers = 3;

// Starts decoding every catalogue picture; an earlier run still going is stopped first. The
// first thing loading does, beside the soundtrack's own decode (SoundtrackPrepare).
void StartLoadingAhead();

// The decode of the catalogue picture `name` if it is the next one loading ahead: waits for
// it (or decodes it here when nobody has started it) and moves it into the outputs. False
// when no loading ahead runs or `name` is not the next picture; the caller then decodes it.
bool TakeDecodedPicture(const char* name, DecodeResult* result, UploadBuffer* buffer, LoadMessage* message);

// Hands the pixel storage of an uploaded picture back for the next decode: loading reuses a
// few buffers instead of touching fresh memory for every picture (the first touch of each
// page costs more than the decode's own writes). Dropped once loading has taken everything.
void ReturnPictureStorage(std::vector<uint8_t>&& pixels);

// Stops the worker and drops what it decoded and nobody took.
void StopLoadingAhead();
