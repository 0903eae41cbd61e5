// Placeholder until the pictures are painted.
#include "tools/artgen/Pictures.h"

#include <cstdio>

bool WritePictures(const std::string&, const std::string&)
{
    std::fprintf(stderr, "artgen: the picture generator is not written yet\n");
    return false;
}
