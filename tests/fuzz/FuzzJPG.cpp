// JPEG decoding through TurboJPEG: a broken JPEG must come back as a failure, never end the
// process. Headers that claim huge pictures are fed in too: the loader must refuse them before
// allocating, and the run's allocation cap reports any that it does not.
#include "assets/Textures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UploadBuffer buffer;
    LoadMessage message;
    const bool fromResource = size > 0 && (data[size - 1] & 1) != 0;
    if (DecodeJPGData(data, size, "fuzz.jpg", fromResource, &buffer, &message) == DecodeResult::Decoded &&
        buffer.Pixels.size() != size_t(buffer.Width) * buffer.Height * 4)
        __builtin_trap();
    return 0;
}
