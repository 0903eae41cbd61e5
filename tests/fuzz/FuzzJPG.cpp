// JPEG decoding through TurboJPEG: a broken JPEG must come back as a failure, never end the
// process.
#include <turbojpeg.h>

#include "assets/Textures.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tjhandle probe = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    const bool huge = probe != nullptr &&
                      tjDecompressHeader3(probe, const_cast<uint8_t*>(data), (unsigned long)size, &width, &height,
                                          &subsampling, &colourspace) == 0 &&
                      uint64_t(width) * uint64_t(height) > FuzzMaxPixels;
    if (probe != nullptr)
        tjDestroy(probe);
    if (huge)
        return 0;
    UploadBuffer buffer;
    LoadMessage message;
    const bool fromResource = size > 0 && (data[size - 1] & 1) != 0;
    if (DecodeJPGData(data, size, "fuzz.jpg", fromResource, &buffer, &message) == DecodeResult::Decoded &&
        buffer.Pixels.size() != size_t(buffer.Width) * buffer.Height * 4)
        __builtin_trap();
    return 0;
}
