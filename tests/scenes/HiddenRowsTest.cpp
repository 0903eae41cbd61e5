// What the scenes leave out of their pictures. The rows of full-height pictures: each picture
// must really be opaque and clear where its scene counts on it, and frames drawn with those rows
// left out must equal, byte for byte, the same frames drawn with every picture whole, at window
// heights below, at and above the pictures' own, and also when the picture failed to load (it
// is then drawn as a white quad, whole). The clear borders of the cards and the yard's small
// pictures (left out in the browser only): each picture must be transparent outside its box, and
// frames must show the same picture as with every picture whole, to rounding. The letters and
// the stars sent as one draw each (in the browser only): the same bytes as quad by quad.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets/PNGTexture.h"
#include "draw/Canvas.h"
#include "platform/resources/Resources.h"
#include "scenes/Scenes.h"
#include "scenes/party/PartyScene.h"
#include "tools/headless/Offscreen.h"

namespace {

TEST(HiddenRows, PicturesAreOpaqueAndClearWhereTheScenesSaySo)
{
    struct Case {
        const char* Name;
        PictureRowFacts Facts;
    };
    for (const Case& c : {Case{"GFX_BAKGRUNDS0.PNG", YardPictureRows}, Case{"GFX_BAKGRUNDS2.PNG", HillStripRows}}) {
        SCOPED_TRACE(c.Name);
        UploadBuffer picture;
        LoadMessage message;
        ASSERT_EQ(DecodePicture(c.Name, true, &picture, &message), DecodeResult::Decoded) << message.Text;
        ASSERT_EQ(picture.Format, unsigned(GL_RGBA));
        ASSERT_EQ(picture.Height, unsigned(c.Facts.Rows));
        int opaqueWrong = 0, clearWrong = 0;
        for (uint32_t row = 0; row < picture.Height; ++row)
            for (uint32_t x = 0; x < picture.Width; ++x) {
                const uint8_t alpha = picture.Pixels[(size_t(row) * picture.Width + x) * 4 + 3];
                if (row < uint32_t(c.Facts.OpaqueBelow) && alpha != 255)
                    opaqueWrong++;
                if (row >= uint32_t(c.Facts.ClearFrom) && alpha != 0)
                    clearWrong++;
            }
        EXPECT_EQ(opaqueWrong, 0) << "texels of the opaque rows that are not opaque";
        EXPECT_EQ(clearWrong, 0) << "texels of the clear rows that are not transparent";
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
        StepOffscreenFrame(harness, seconds);  // to get there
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

// Draws each beat of the open presentation with rows left out and with every picture whole,
// and expects the same bytes.
void ExpectFramesEqualWithEveryPictureWhole(OffscreenHarness& harness, const std::vector<double>& beats)
{
    const std::vector<FrameDifference> found = CompareWithChoiceOff(harness, beats, &CanvasShape::LeaveOutHiddenRows);
    for (size_t i = 0; i < beats.size(); ++i) {
        SCOPED_TRACE("beat " + std::to_string(beats[i]));
        EXPECT_TRUE(found[i].SameSize);
        EXPECT_EQ(found[i].Bytes, 0u) << "bytes that differ";
    }
}

TEST(HiddenRows, FramesEqualTheFramesWithEveryPictureWhole)
{
    // The hill road early, with the tumbleweed and as the car sinks; the party by day, in the
    // crossfade to night, at night with a card, a card by day, a zombie flash, the fade.
    const double beats[] = {9.0, 38.0, 55.5, 60.0, 82.5, 90.0, 150.0, 184.1, 250.0};
    for (const FrameSize size : {FrameSize{800, 600}, FrameSize{1280, 1024}, FrameSize{1920, 1080}, FrameSize{1600, 1200}}) {
        SCOPED_TRACE(std::to_string(size.Width) + "x" + std::to_string(size.Height));
        for (const PictureRowFacts& picture : {YardPictureRows, HillStripRows}) {
            const WindowRows opaque = PictureRowsInWindow(size.Height, picture.Rows, 0, picture.OpaqueBelow);
            EXPECT_GT(opaque.End - opaque.First, size.Height / 4) << "the opaque rows should be a good part of the height";
        }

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

TEST(ClearBorders, PicturesAreTransparentOutsideTheirBoxes)
{
    struct Case {
        const char* Name;
        const PictureBox& Box;
    };
    const Case cases[] = {
        {"GFX_INFOTEXT.PNG", CardPictureBoxes[0]},     {"GFX_DEMODIE.PNG", CardPictureBoxes[1]},
        {"GFX_GREETINGS.PNG", CardPictureBoxes[2]},    {"GFX_TUNNA.PNG", BarrelPictureBox},
        {"GFX_TUNNAROK1.PNG", SmokePictureBoxes[0]},   {"GFX_TUNNAROK2.PNG", SmokePictureBoxes[1]},
        {"GFX_TUNNAROK3.PNG", SmokePictureBoxes[2]},   {"GFX_TUNNAELD1.PNG", FlamePictureBoxes[0]},
        {"GFX_TUNNAELD2.PNG", FlamePictureBoxes[1]},   {"GFX_TUNNAELD3.PNG", FlamePictureBoxes[2]},
        {"GFX_TUNNAELD4.PNG", FlamePictureBoxes[3]},   {"GFX_SKRAP.PNG", LitterPictureBox},
        {"GFX_C_CODE.PNG", CreditPictureBoxes[0]},     {"GFX_C_ZABREL.PNG", CreditPictureBoxes[1]},
        {"GFX_C_ORVIK.PNG", CreditPictureBoxes[2]},    {"GFX_C_GFX.PNG", CreditPictureBoxes[3]},
        {"GFX_C_TUMPEL.PNG", CreditPictureBoxes[4]},   {"GFX_C_KWISTO.PNG", CreditPictureBoxes[5]},
        {"GFX_C_MUSIC.PNG", CreditPictureBoxes[6]},    {"GFX_C_ZABREL.PNG", CreditPictureBoxes[7]},
        {"GFX_C_RESEARCH.PNG", CreditPictureBoxes[8]}, {"GFX_C_DRABBE.PNG", CreditPictureBoxes[9]},
        {"GFX_C_FONT.PNG", CreditPictureBoxes[10]},    {"GFX_C_ULMOR.PNG", CreditPictureBoxes[11]},
        {"GFX_C_SMILIE.PNG", CreditPictureBoxes[12]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const PictureBox& box = c.Box;
        UploadBuffer picture;
        LoadMessage message;
        ASSERT_EQ(DecodePicture(c.Name, true, &picture, &message), DecodeResult::Decoded) << message.Text;
        ASSERT_EQ(picture.Format, unsigned(GL_RGBA));
        ASSERT_EQ(picture.Width, unsigned(box.Width));
        ASSERT_EQ(picture.Height, unsigned(box.Height));
        int wrong = 0;
        for (int32_t row = 0; row < box.Height; ++row)
            for (int32_t x = 0; x < box.Width; ++x) {
                const bool inside = x >= box.Left && x < box.Right && row >= box.Bottom && row < box.Top;
                if (!inside && picture.Pixels[(size_t(row) * box.Width + x) * 4 + 3] != 0)
                    wrong++;
            }
        EXPECT_EQ(wrong, 0) << "texels outside the box that are not transparent";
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

TEST(ClearBorders, FramesShowTheSamePictureAsWithEveryPictureWhole)
{
    // Each card: the line of its opening, swinging whole, narrowing. The yard: smoke, flames,
    // the litter, the first credits and all of them.
    // Rounding of the texture coordinates: a level here and there, nothing a picture shows.
    const std::vector<double> beats = {74.0,  78.0,  82.5,  88.1,  90.0,  103.2, 110.0,
                                       121.0, 126.5, 141.5, 150.0, 155.8, 200.0};
    ExpectTheSamePictureWithChoiceOff(beats, &CanvasShape::LeaveOutClearBorders, 2, 3);
}

TEST(ClearBorders, AFailedCardIsDrawnWhole)
{
    RefusedBlock = "GFX_INFOTEXT";
    SetResourceSource(RefusingSource);
    std::string error;
    OffscreenHarness harness;
    const bool opened = OpenOffscreenPresentation(harness, 800, 600, 1, &error);
    SetResourceSource(nullptr);
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(harness.Run.Presentation.Art.GFX_INFOTEXT, 0u) << "the card should have failed to load";
    for (const FrameDifference& d : CompareWithChoiceOff(harness, {90.0, 100.0}, &CanvasShape::LeaveOutClearBorders))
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
