// The real display layer under a private Xvfb at 1280x1024x24 with an 800x600 mode added (the
// script starts it): what SDL reports, counted as Windows would, and the exact mode test.
#include "platform/display/DisplayModes.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<DisplayModeRecord> ListedModes()
{
    std::vector<DisplayModeRecord> modes;
    DisplayModeRecord mode{};
    for (int i = 0; ListDisplayMode(i, &mode); ++i) modes.push_back(mode);
    return modes;
}

bool Listed(const std::vector<DisplayModeRecord>& modes, uint32_t w, uint32_t h, uint32_t bits, uint32_t hz)
{
    for (const auto& m : modes)
        if (m.Width == w && m.Height == h && m.BitsPerPixel == bits && m.RefreshRate == hz) return true;
    return false;
}

TEST(XvfbModes, TwentyFourBitDepthCountsAs32)
{
    // The layer brings SDL's video up by itself.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    const auto modes = ListedModes();
    ASSERT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    SDL_DisplayMode first{};
    ASSERT_EQ(SDL_GetDisplayMode(0, 0, &first), 0);
    // What SDL says of Xvfb's 24-bit depth: four bytes per pixel, 24 significant bits.
    EXPECT_EQ(SDL_BYTESPERPIXEL(first.format), 4u) << SDL_GetPixelFormatName(first.format);
    EXPECT_EQ(SDL_BITSPERPIXEL(first.format), 24u) << SDL_GetPixelFormatName(first.format);

    EXPECT_TRUE(Listed(modes, 1280, 1024, 32, 0));  // the native mode gives no refresh
    EXPECT_TRUE(Listed(modes, 800, 600, 32, 60));
    for (const auto& m : modes) EXPECT_EQ(m.BitsPerPixel, 32u);

    DisplayModeRecord current{};
    ASSERT_TRUE(GetCurrentDisplayMode(&current));
    EXPECT_EQ(current.Width, 1280u);
    EXPECT_EQ(current.Height, 1024u);
    EXPECT_EQ(current.BitsPerPixel, 32u);
}

TEST(XvfbModes, ModeTestIsExact)
{
    struct Case {
        DisplayModeRecord Mode;
        bool Passes;
    };
    const Case cases[] = {
        {{32, 800, 600, 60}, true},
        {{32, 1280, 1024, 0}, true},
        {{24, 800, 600, 60}, false},   // SDL's own 24 is not how the mode is counted
        {{32, 800, 600, 59}, false},
        {{32, 800, 600, 0}, false},    // a closest-mode search would invent the refresh
        {{32, 640, 480, 60}, false},   // a closest-mode search would round up to 800x600
        {{32, 1280, 1024, 60}, false},
        {{8, 42, 37, 50}, false},      // the dialog's probe
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TestDisplayMode(c.Mode), c.Passes)
            << c.Mode.Width << "x" << c.Mode.Height << "x" << c.Mode.BitsPerPixel << "@"
            << c.Mode.RefreshRate;
    }
    // The test never switches the display.
    DisplayModeRecord current{};
    ASSERT_TRUE(GetCurrentDisplayMode(&current));
    EXPECT_EQ(current.Width, 1280u);
}

TEST(XvfbModes, EnumerationEndsPastTheLastMode)
{
    DisplayModeRecord mode{};
    EXPECT_FALSE(ListDisplayMode(-1, &mode));
    EXPECT_FALSE(ListDisplayMode(SDL_GetNumDisplayModes(0), &mode));
    EXPECT_EQ(mode.Width, 0u);
}

}  // namespace
