// PNG decoding through libpng, rows written bottom-up.
#include "assets/PNGTexture.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The header chunk follows the 8-byte signature: width and height at bytes 16 and 20.
    if (size >= 24) {
        const uint64_t width = (uint64_t(data[16]) << 24) | (data[17] << 16) | (data[18] << 8) | data[19];
        const uint64_t height = (uint64_t(data[20]) << 24) | (data[21] << 16) | (data[22] << 8) | data[23];
        if (width * height > FuzzMaxPixels)
            return 0;
    }
    UploadBuffer buffer;
    LoadMessage message;
    if (DecodePNGData(data, size, "fuzz.png", &buffer, &message) == DecodeResult::Decoded) {
        const size_t channels = buffer.Format == GL_RGBA ? 4 : 3;
        if (buffer.Pixels.size() != size_t(buffer.Width) * buffer.Height * channels)
            __builtin_trap();
    }
    // The same bytes as a data block, through the resource-mode entry.
    SetFuzzBlock(data, size);
    DecodePNGPicture("FUZZ.PNG", true, &buffer, &message);
    return 0;
}
