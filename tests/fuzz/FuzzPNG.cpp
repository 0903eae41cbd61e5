// PNG decoding through libpng, rows written bottom-up.
#include "assets/PNGTexture.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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
