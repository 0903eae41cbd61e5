// BMP decoding in both modes' message paths.
#include "assets/Textures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UploadBuffer buffer;
    LoadMessage message;
    // The last byte's low bit picks the mode, so mutated inputs reach both; empty input has no
    // last byte and counts as false.
    const bool fromResource = size > 0 && (data[size - 1] & 1) != 0;
    if (DecodeBMPData(data, size, "fuzz.bmp", fromResource, &buffer, &message) == DecodeResult::Decoded &&
        buffer.Pixels.size() != size_t(buffer.Width) * buffer.Height * 3)
        __builtin_trap();
    return 0;
}
