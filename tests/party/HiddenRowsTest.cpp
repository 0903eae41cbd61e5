// The rows of full-canvas pictures the party yard leaves out: the yard picture must really be
// opaque and transparent where the scene counts on it, and frames drawn with those rows left
// out must equal, byte for byte, the same frames drawn with every picture whole, at window
// heights below, at and above the picture's own.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/PNGTexture.h"
#include "host/DemoMain.h"
#include "scenes/party/PartyScene.h"
#include "tools/headless/Offscreen.h"

namespace {

TEST(PartyHiddenRows, YardPictureIsOpaqueAndClearWhereTheSceneSaysSo)
{
    UploadBuffer yard;
    LoadMessage message;
    ASSERT_EQ(DecodePicture("GFX_BAKGRUNDS0.PNG", true, &yard, &message), DecodeResult::Decoded) << message.Text;
    ASSERT_EQ(yard.Format, unsigned(GL_RGBA));
    ASSERT_EQ(yard.Height, unsigned(YardPictureRows));
    int opaqueWrong = 0, clearWrong = 0;
    for (uint32_t row = 0; row < yard.Height; ++row)
        for (uint32_t x = 0; x < yard.Width; ++x) {
            const uint8_t alpha = yard.Pixels[(size_t(row) * yard.Width + x) * 4 + 3];
            if (row < uint32_t(YardLawnRows) && alpha != 255)
                opaqueWrong++;
            if (row >= uint32_t(YardClearFromRow) && alpha != 0)
                clearWrong++;
        }
    EXPECT_EQ(opaqueWrong, 0) << "texels of the lawn rows that are not opaque";
    EXPECT_EQ(clearWrong, 0) << "texels of the top rows that are not transparent";
}

struct FrameSize {
    int32_t Width, Height;  // pixels
};

TEST(PartyHiddenRows, FramesEqualTheFramesWithEveryPictureWhole)
{
    // Day, the crossfade to night, night with a card, a card by day, a zombie flash, the fade.
    const double beats[] = {60.0, 82.5, 90.0, 150.0, 184.1, 250.0};
    for (const FrameSize size : {FrameSize{800, 600}, FrameSize{1280, 1024}, FrameSize{1920, 1080}, FrameSize{1600, 1200}}) {
        SCOPED_TRACE(std::to_string(size.Width) + "x" + std::to_string(size.Height));
        const WindowRows lawn = PictureRowsInWindow(size.Height, YardPictureRows, 0, YardLawnRows);
        EXPECT_GT(lawn.End - lawn.First, size.Height / 3) << "the lawn rows should be most of the lower half";

        std::string error;
        ASSERT_TRUE(OpenOffscreenPresentation(size.Width, size.Height, 1, &error)) << error;
        std::vector<uint8_t> leftOut, whole;
        for (const double beat : beats) {
            SCOPED_TRACE("beat " + std::to_string(beat));
            const double seconds = beat * BeatLength;
            // Once to get there; then twice at the same instant (no step for the bodies) from
            // the same random sequence, with and without leaving rows out.
            DrawOffscreenFrame(seconds);
            SwapOffscreenFrame();
            UseSeededCounter(7);
            DrawOffscreenFrame(seconds);
            ReadOffscreenFrame(leftOut);
            SwapOffscreenFrame();
            PartyLeavesOutHiddenRows = false;
            UseSeededCounter(7);
            DrawOffscreenFrame(seconds);
            ReadOffscreenFrame(whole);
            SwapOffscreenFrame();
            PartyLeavesOutHiddenRows = true;
            ASSERT_EQ(leftOut.size(), whole.size());
            size_t differ = 0;
            for (size_t i = 0; i < whole.size(); ++i)
                differ += leftOut[i] != whole[i];
            EXPECT_EQ(differ, 0u) << "bytes that differ";
        }
        CloseOffscreenPresentation();
    }
}

}  // namespace
