// TGA decoding, raw and run-length.
#include "assets/Textures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UploadBuffer buffer;
    LoadMessage message;
    const bool fromResource = size > 0 && (data[size - 1] & 1) != 0;
    if (DecodeTGAData(data, size, "fuzz.tga", fromResource, &buffer, &message) == DecodeResult::Decoded) {
        // Bytes per pixel follow the format the decoder reports: a decoded 2 x 2 picture must hold
        // 16 bytes for GL_RGBA, 12 otherwise, or the run traps.
        const size_t channels = buffer.Format == GL_RGBA ? 4 : 3;
        if (buffer.Pixels.size() != size_t(buffer.Width) * buffer.Height * channels)
            __builtin_trap();
    }
    return 0;
}
