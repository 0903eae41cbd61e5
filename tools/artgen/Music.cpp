// Placeholder until the soundtrack is sequenced.
#include "tools/artgen/Music.h"

#include <cstdio>

bool WriteSoundtrack(const std::string&)
{
    std::fprintf(stderr, "artgen: the soundtrack generator is not written yet\n");
    return false;
}
