// The point-path loader and its player: whatever the data, loading either refuses it or gives
// a player whose every step reads inside the data.
#include <string>

#include "motion/PathPlayer.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetFuzzBlock(data, size);
    PathPlayer path;
    std::string error;
    if (!path.Load(FuzzBlockName, true, &error))
        return 0;
    // Enough steps to walk any path the input could hold, and on past its end.
    for (size_t i = 0; i < size / 4 + 8; i++) {
        volatile double x = path.CurrentX();
        volatile double y = path.CurrentY();
        (void)x;
        (void)y;
        if (!path.Step())
            break;
    }
    return 0;
}
