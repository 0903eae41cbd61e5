// What the scenes leave out of their pictures. Each picture's cover (worked out from its pixels
// when it loads) must hold every texel that shows and call opaque only what is. The rows under
// the yard's and the hills' opaque rows, where the sky is left out, and the pictures drawn as
// their covers: frames drawn so must equal, byte for byte, the same frames drawn with every
// picture whole, at window heights below, at and above the pictures' own, and also when a
// picture failed to load (it is then drawn as a white quad, whole). The letters and the stars
// sent as one draw each (in the browser only): the same bytes as quad by quad.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets/Catalogue.h"
#include "assets/PNGTexture.h"
#include "draw/Canvas.h"
#include "draw/PictureCover.h"
#include "platform/resources/Resources.h"
#include "scenes/Scenes.h"
#include "scenes/party/PartyScene.h"
#include "tools/headless/Offscreen.h"

namespace {

TEST(PictureCovers, HoldEveryTexelThatShowsAndCallOpaqueOnlyWhatIs)
{
    for (const CatalogueStep& row : Catalogue) {
        if (row.Format != GL_RGBA)
            continue;
        SCOPED_TRACE(row.Name);
        UploadBuffer picture;
        LoadMessage message;
        ASSERT_EQ(DecodePicture(row.Name, true, &picture, &message), DecodeResult::Decoded) << message.Text;
        const PictureCover cover =
            CoverOfPicture(picture.Width, picture.Height, picture.Format == GL_RGBA, picture.Pixels.data());
        const int32_t w = int32_t(picture.Width), h = int32_t(picture.Height);
        // Which rectangle list holds each texel.
        const auto mark = [w, h](const std::vector<CoverRect>& rects) {
            std::vector<uint8_t> in(size_t(w) * h, 0);
            for (const CoverRect& r : rects)
                for (int32_t y = int32_t(std::lround(r.T1 * h)); y < int32_t(std::lround(r.T2 * h)); ++y)
                    for (int32_t x = int32_t(std::lround(r.S1 * w)); x < int32_t(std::lround(r.S2 * w)); ++x)
                        in[size_t(y) * w + x] = 1;
            return in;
        };
        const std::vector<uint8_t> shown = mark(cover.Shown), opaque = mark(cover.Opaque), blended = mark(cover.Blended);
        int outside = 0, notOpaque = 0, belowWrong = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const size_t at = size_t(y) * w + x;
                const uint8_t alpha = picture.Pixels[at * 4 + 3];
                outside += alpha != 0 && (!shown[at] || (!opaque[at] && !blended[at]));
                notOpaque += opaque[at] && alpha != 255;
                belowWrong += y < cover.OpaqueBelow && alpha != 255;
            }
        EXPECT_EQ(outside, 0) << "texels with alpha that the cover leaves out";
        EXPECT_EQ(notOpaque, 0) << "texels called opaque that are not";
        EXPECT_EQ(belowWrong, 0) << "texels of the opaque rows that are not opaque";
        if (cover.OpaqueBelow < h) {
            bool rowOpaque = true;
            for (int32_t x = 0; x < w; ++x)
                rowOpaque = rowOpaque && picture.Pixels[(size_t(cover.OpaqueBelow) * w + x) * 4 + 3] == 255;
            EXPECT_FALSE(rowOpaque) << "the opaque rows end too soon";
        }
        // The yard and the hills: the sky is left out under a good part of the height.
        if (std::strcmp(row.Name, "GFX_BAKGRUNDS0.PNG") == 0 || std::strcmp(row.Name, "GFX_BAKGRUNDS2.PNG") == 0) {
            EXPECT_GT(cover.OpaqueBelow, h / 3);
        }
    }
}

struct FrameSize {
    int32_t Width, Height;  // pixels
};

// How the frame of a beat drawn with a canvas choice on differs from the same frame drawn
// with it off.
struct FrameDifference {
    int Largest = 0;    // levels, the largest difference of a byte
    size_t Bytes = 0;   // bytes that differ
    bool SameSize = false;
};

// Draws each beat of the open presentation twice at the same instant (no step for the bodies)
// from the same random sequence, with CHOICE of the canvas on and off, and compares the frames.
// CHOICE is as it was afterwards.
std::vector<FrameDifference> CompareWithChoiceOff(OffscreenHarness& harness, const std::vector<double>& beats,
                                                  bool CanvasShape::*choice)
{
    std::vector<uint8_t> on, off;
    std::vector<uint8_t>* readInto = nullptr;  // where the next presented frame is read
    harness.Sink = [&harness, &readInto] {
        if (readInto != nullptr)
            ReadOffscreenFrame(harness, *readInto);
        readInto = nullptr;
    };
    CanvasShape& canvas = harness.Run.Presentation.Canvas;
    const bool was = canvas.*choice;
    std::vector<FrameDifference> found;
    for (const double beat : beats) {
        const double seconds = beat * BeatLength;
        // To get there, and a few frames more: the car's path takes a word a frame at most, so
        // it may still catch up at the same instant.
        for (int settle = 0; settle < 4; ++settle)
            StepOffscreenFrame(harness, seconds);
        canvas.*choice = true;
        UseSeededCounter(7);
        readInto = &on;
        StepOffscreenFrame(harness, seconds);
        canvas.*choice = false;
        UseSeededCounter(7);
        readInto = &off;
        StepOffscreenFrame(harness, seconds);
        FrameDifference d;
        d.SameSize = on.size() == off.size();
        for (size_t i = 0; i < on.size() && i < off.size(); ++i) {
            const int diff = std::abs(int(on[i]) - int(off[i]));
            d.Largest = std::max(d.Largest, diff);
            d.Bytes += diff != 0;
        }
        found.push_back(d);
    }
    canvas.*choice = was;
    return found;
}

// Draws each beat of the open presentation with the hidden rows left out and the pictures drawn
// as their covers, and with each of the two off, and expects the same bytes.
void ExpectFramesEqualWithEveryPictureWhole(OffscreenHarness& harness, const std::vector<double>& beats)
{
    for (bool CanvasShape::*choice : {&CanvasShape::LeaveOutHiddenRows, &CanvasShape::CoverPictures}) {
        const std::vector<FrameDifference> found = CompareWithChoiceOff(harness, beats, choice);
        for (size_t i = 0; i < beats.size(); ++i) {
            SCOPED_TRACE(std::string(choice == &CanvasShape::CoverPictures ? "covers" : "hidden rows") + ", beat " +
                         std::to_string(beats[i]));
            EXPECT_TRUE(found[i].SameSize);
            EXPECT_EQ(found[i].Bytes, 0u) << "bytes that differ";
        }
    }
}

TEST(HiddenRows, FramesEqualTheFramesWithEveryPictureWhole)
{
    // The opening; the hill road early, with the tumbleweed and as the car sinks; the party by
    // day with smoke, the litter and the first letters, in the crossfade to night, at night
    // with a card swinging and closing, the credits, a card by day, a zombie flash, the fade;
    // the closing.
    const double beats[] = {4.0, 9.0, 38.0, 55.5, 60.0, 74.0, 82.5, 90.0, 103.5, 110.0, 150.0, 184.1, 200.0, 250.0, 262.0};
    for (const FrameSize size : {FrameSize{800, 600}, FrameSize{1280, 1024}, FrameSize{1920, 1080}, FrameSize{1600, 1200}}) {
        SCOPED_TRACE(std::to_string(size.Width) + "x" + std::to_string(size.Height));

        std::string error;
        OffscreenHarness harness;
        ASSERT_TRUE(OpenOffscreenPresentation(harness, size.Width, size.Height, 1, &error)) << error;
        ExpectFramesEqualWithEveryPictureWhole(harness, std::vector<double>(std::begin(beats), std::end(beats)));
        CloseOffscreenPresentation(harness);
    }
}

// The block the resource source below refuses; every other block is found as linked.
const char* RefusedBlock = nullptr;

bool RefusingSource(const char* name, ResourceBlock* block)
{
    if (RefusedBlock != nullptr && std::strcmp(name, RefusedBlock) == 0) {
        *block = {nullptr, 0};
        return false;
    }
    return FindLinkedResource(name, block);
}

TEST(HiddenRows, FramesWithAFailedPictureEqualTheFramesWithEveryPictureWhole)
{
    const struct {
        const char* Block;            // the picture that fails to load
        GLuint Pictures::*Texture;    // where its texture name lands
        std::vector<double> Beats;    // frames of the scenes that draw it
    } cases[] = {
        {"GFX_BAKGRUNDS2", &Pictures::GFX_BAKGRUNDS2, {9.0, 30.0, 55.5}},
        {"GFX_BAKGRUNDS0", &Pictures::GFX_BAKGRUNDS0, {60.0, 82.5, 120.0, 184.1, 250.0}},
    };
    for (const FrameSize size : {FrameSize{800, 600}, FrameSize{1280, 1024}})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Block) + " at " + std::to_string(size.Width) + "x" + std::to_string(size.Height));
            RefusedBlock = c.Block;
            SetResourceSource(RefusingSource);
            std::string error;
            OffscreenHarness harness;
            const bool opened = OpenOffscreenPresentation(harness, size.Width, size.Height, 1, &error);
            SetResourceSource(nullptr);
            ASSERT_TRUE(opened) << error;
            EXPECT_EQ(harness.Run.Presentation.Art.*c.Texture, 0u) << "the picture should have failed to load";
            ExpectFramesEqualWithEveryPictureWhole(harness, c.Beats);
            CloseOffscreenPresentation(harness);
        }
}

// Draws each beat at 800x600 and 1280x1024 with a canvas choice on and off, and expects the
// same picture to rounding: no byte more than LARGEST levels off, at most PERCENT of them off.
void ExpectTheSamePictureWithChoiceOff(const std::vector<double>& beats, bool CanvasShape::*choice, int largest,
                                       int percent)
{
    for (const FrameSize size : {FrameSize{800, 600}, FrameSize{1280, 1024}}) {
        std::string error;
        OffscreenHarness harness;
        ASSERT_TRUE(OpenOffscreenPresentation(harness, size.Width, size.Height, 1, &error)) << error;
        const std::vector<FrameDifference> found = CompareWithChoiceOff(harness, beats, choice);
        CloseOffscreenPresentation(harness);
        for (size_t i = 0; i < beats.size(); ++i) {
            SCOPED_TRACE("beat " + std::to_string(beats[i]) + " at " + std::to_string(size.Width) + "x" +
                         std::to_string(size.Height));
            EXPECT_TRUE(found[i].SameSize);
            EXPECT_LE(found[i].Largest, largest);
            EXPECT_LE(found[i].Bytes, size_t(size.Width) * size.Height * 3 * percent / 100) << "bytes that differ";
        }
    }
}

TEST(PictureCovers, AFailedCardIsDrawnWhole)
{
    RefusedBlock = "GFX_INFOTEXT";
    SetResourceSource(RefusingSource);
    std::string error;
    OffscreenHarness harness;
    const bool opened = OpenOffscreenPresentation(harness, 800, 600, 1, &error);
    SetResourceSource(nullptr);
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(harness.Run.Presentation.Art.GFX_INFOTEXT, 0u) << "the card should have failed to load";
    for (const FrameDifference& d : CompareWithChoiceOff(harness, {90.0, 100.0}, &CanvasShape::CoverPictures))
        EXPECT_EQ(d.Bytes, 0u) << "a white card left out anywhere";
    CloseOffscreenPresentation(harness);
}

TEST(JoinedQuads, FramesEqualTheFramesDrawnQuadByQuad)
{
    // The first letters, all of them by day, at night with the stars, the stars with credits.
    // The vertices are moved in float as the model-view matrix moves them: the same bytes.
    ExpectTheSamePictureWithChoiceOff({69.0, 80.0, 90.0, 130.0, 200.0}, &CanvasShape::JoinQuads, 0, 0);
}

}  // namespace
