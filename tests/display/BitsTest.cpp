// Bits per pixel as Windows counts them, for the formats SDL reports.
#include "platform/display/DisplayModes.h"

#include <SDL.h>
#include <gtest/gtest.h>

TEST(WindowsBits, PaddingCountsFullPackedDoesNot)
{
    struct Case {
        uint32_t Format;
        uint32_t Bits;
    };
    const Case cases[] = {
        {SDL_PIXELFORMAT_RGB888, 32},    // 8-bit channels and a padding byte (X11's 24-bit depth)
        {SDL_PIXELFORMAT_BGR888, 32},
        {SDL_PIXELFORMAT_ARGB8888, 32},
        {SDL_PIXELFORMAT_ARGB2101010, 32},
        {SDL_PIXELFORMAT_RGB24, 24},     // packed three bytes
        {SDL_PIXELFORMAT_BGR24, 24},
        {SDL_PIXELFORMAT_RGB565, 16},
        {SDL_PIXELFORMAT_RGB555, 15},
        {SDL_PIXELFORMAT_INDEX8, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowsBitsOfFormat(c.Format), c.Bits) << SDL_GetPixelFormatName(c.Format);
    }
}
