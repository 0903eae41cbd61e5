// The party yard drawn for real on Mesa's software renderer: every picture is a flat colour
// (or fully transparent), so a pixel tells which picture a layer bound and where it went.
// The random generator is fed a fixed counter, so the values it gives are known.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "assets/Catalogue.h"
#include "platform/system/Clock.h"
#include "scenes/Scenes.h"
#include "scenes/party/PartyScene.h"
#include "tools/headless/HeadlessGL.h"

namespace {

constexpr uint64_t FixedCounter = 0x1234567u;

uint64_t FixedCounterSource()
{
    return FixedCounter;
}

// What the scene draws after a reseed from FixedCounter, worked out once by hand from the
// generator (seed = seed * 0x08088405 + 1 mod 2^32, value seed / 2^32): its first two values
// are 0.596457899548 and 0.331869309070, so a remark chosen from a fresh seed is slot
// int(0.5965 * 32) = 19 on side int(0.3319 * 2) = 0.
constexpr int FirstRemark = 19;
constexpr int FirstSide = 0;

class PartyDraw : public ::testing::Test {
protected:
    HeadlessGL GL;
    GLuint Clear = 0;
    // The scene's inputs, set by hand.
    Timeline Clock;
    Pictures Art;
    World Objects;
    CanvasShape Canvas;

    void SetUp() override
    {
        ASSERT_TRUE(OpenHeadlessGL(GL, 800, 600));
        SetPerformanceCounterSource(FixedCounterSource);
        Clear = SolidTexture(0, 0, 0, 0);
        for (const CatalogueStep& row : Catalogue)
            if (row.Texture != nullptr)
                row.Texture(Art) = Clear;
        Art.CreditTextures[CreditCopySlot] = Clear;
        // The flat pictures here have no lawn: every picture is drawn whole.
        Canvas.LeaveOutHiddenRows = false;
        StartWorld(Objects);
        Objects.Bubble.Armed = true;
        Objects.Bubble.Index = 0;
        Objects.Bubble.Side = 0;
    }

    void TearDown() override
    {
        SetPerformanceCounterSource(nullptr);
        CloseHeadlessGL(GL);
    }

    // One frame of the scene at a beat, dt seconds after the previous one.
    void DrawAt(double beat, double dt = 0.0)
    {
        StepMusicClock(Clock, beat * BeatLength - dt);
        StepMusicClock(Clock, beat * BeatLength);
        StepPartyScene({Clock, Objects});
        DrawPartyScene({Clock, Art, Objects, Canvas});
    }

    static void ExpectColour(int x, int y, std::array<int, 3> expected, const char* what, int tolerance = 2)
    {
        const std::array<int, 3> got = BackBufferPixel(x, y);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], expected[c], tolerance)
                << what << " at (" << x << ", " << y << "): got " << got[0] << "," << got[1] << "," << got[2];
    }
};

TEST_F(PartyDraw, SkiesCrossfadeAndTheLastBeatsFadeToBlack)
{
    Art.GFX_DAGBAKGRUND = SolidTexture(255, 0, 0, 255);
    Art.GFX_NATTBAKGRUND = SolidTexture(0, 0, 255, 255);
    const struct { double Beat; std::array<int, 3> Colour; } cases[] = {
        {56.0, {255, 0, 0}},
        {82.5, {64, 0, 128}},   // day at half, then night at half over it
        {84.0, {0, 0, 255}},
        {95.5, {177, 0, 42}},   // day 5/6 over black, night 1/6 over that
        {239.9, {0, 0, 255}},   // the fade is still transparent
        {248.0, {0, 0, 128}},   // half way to black
        {255.99, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        DrawAt(c.Beat);
        ExpectColour(20, 20, c.Colour, "sky");
        ExpectColour(780, 580, c.Colour, "sky");
    }
}

TEST_F(PartyDraw, BoomboxBindsThePictureOfItsPattern)
{
    Art.GFX_BOOMBOX1 = SolidTexture(255, 0, 0, 255);
    Art.GFX_BOOMBOX2 = SolidTexture(0, 255, 0, 255);
    Art.GFX_BOOMBOX3 = SolidTexture(0, 0, 255, 255);
    const std::array<int, 3> pictures[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // 240.13 lies between the zombie flickers; the fade has barely begun.
    for (double beat : {56.0, 64.0, 67.8, 68.99, 69.0, 177.0, 188.5, 193.0, 240.13}) {
        DrawAt(beat);
        ExpectColour(628, 214, pictures[BoomboxPicture(beat)], "boombox");
        // Squeezed to (500, 150)-(756, 278): nothing outside.
        ExpectColour(628, 290, {0, 0, 0}, "above the boombox");
    }
}

TEST_F(PartyDraw, BarrelSmokesUntil76ThenBurnsBySecondsOfMusic)
{
    Art.GFX_TUNNAROK1 = SolidTexture(10, 0, 0, 255);
    Art.GFX_TUNNAROK2 = SolidTexture(20, 0, 0, 255);
    Art.GFX_TUNNAROK3 = SolidTexture(30, 0, 0, 255);
    Art.GFX_TUNNAELD1 = SolidTexture(0, 100, 0, 255);
    Art.GFX_TUNNAELD2 = SolidTexture(0, 110, 0, 255);
    Art.GFX_TUNNAELD3 = SolidTexture(0, 120, 0, 255);
    Art.GFX_TUNNAELD4 = SolidTexture(0, 130, 0, 255);
    const struct { double Seconds; std::array<int, 3> Colour; } cases[] = {
        {30.0, {10, 0, 0}},          // beat 68.5: smoke 1
        {30.5, {20, 0, 0}},          // smoke 2
        {30.9, {30, 0, 0}},          // smoke 3
        {76.0 * BeatLength - 0.001, {10, 0, 0}},  // just before beat 76, 0.28 s in: still smoke
        {34.0, {0, 100, 0}},         // beat 77.6: flame 1
        {34.76, {0, 130, 0}},        // flame 4
        {100.3, {0, 110, 0}},
    };
    for (const auto& c : cases) {
        DrawAt(c.Seconds / BeatLength);
        ExpectColour(561, 440, c.Colour, "barrel top");
    }
    // The smoke picture starts lower than the flames.
    DrawAt(30.0 / BeatLength);
    ExpectColour(561, 375, {10, 0, 0}, "smoke bottom");
    DrawAt(34.0 / BeatLength);
    ExpectColour(561, 375, {0, 0, 0}, "below the flames");
    ExpectColour(561, 505, {0, 100, 0}, "flame top");
}

TEST_F(PartyDraw, MatchFollowsItsArcOnlyWhileThrown)
{
    Art.GFX_TANDSTICKA = SolidTexture(255, 255, 255, 255);
    for (double beat : {71.99, 72.0, 73.0, 74.4, 75.99, 76.0}) {
        DrawAt(beat);
        // The centroid of the white pixels is the match's centre.
        std::vector<uint8_t> rgba(800 * 600 * 4);
        glReadPixels(0, 0, 800, 600, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        double sx = 0, sy = 0;
        int count = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (rgba[(y * 800 + x) * 4] > 200) {
                    sx += x + 0.5;
                    sy += y + 0.5;
                    ++count;
                }
        if (beat < 72.0 || beat >= 76.0) {
            EXPECT_EQ(count, 0) << "beat " << beat;
            continue;
        }
        // A 32-unit square, turned: between 32 x 32 and its 45-degree area.
        EXPECT_NEAR(count, 1024, 40) << "beat " << beat;
        const MatchPlacement m = PartyMatchPlacement(beat);
        EXPECT_NEAR(sx / count, m.X, 1.0) << "beat " << beat;
        EXPECT_NEAR(sy / count, m.Y, 1.0) << "beat " << beat;
    }
}

TEST_F(PartyDraw, LitterFromBeat80AndCardsByTheirWindows)
{
    Art.GFX_SKRAP = SolidTexture(0, 200, 200, 255);
    DrawAt(79.99);
    ExpectColour(540, 40, {0, 0, 0}, "no litter yet");
    DrawAt(80.0);
    ExpectColour(540, 40, {0, 200, 200}, "litter");

    Art.GFX_INFOTEXT = SolidTexture(255, 0, 255, 255);
    Art.GFX_DEMODIE = SolidTexture(255, 255, 0, 255);
    Art.GFX_GREETINGS = SolidTexture(0, 255, 255, 255);
    const std::array<int, 3> none = {0, 0, 0}, info = {255, 0, 255};
    const struct { double Beat; int X, Y; std::array<int, 3> Colour; const char* What; } cases[] = {
        {87.99, 400, 300, none, "before the first card"},
        {88.1, 400, 300, info, "the opening line's middle"},
        {88.1, 420, 300, none, "beside the 8-unit line"},
        {88.1, 400, 440, none, "above the line at 0.4 height"},
        {96.0, 150, 595, none, "top left, turned +15 degrees"},
        {97.0, 150, 595, info, "top left, turned -15 degrees"},
        {97.0, 750, 590, none, "top right corner, turned -15 degrees"},
        {103.0, 3, 3, info, "upright full card"},
        {103.0, 797, 597, info, "upright full card"},
        {103.35, 150, 300, none, "narrowed to half width"},
        {103.35, 250, 300, info, "narrowed to half width"},
        {103.95, 400, 300, none, "the closing line has no height"},
        {104.0, 400, 300, none, "the card has gone"},
        {110.0, 400, 300, none, "between cards"},
        {125.0, 400, 300, {255, 255, 0}, "second card"},
        {150.0, 400, 300, {0, 255, 255}, "third card"},
        {156.0, 400, 300, none, "after the last card"},
    };
    for (const auto& c : cases) {
        DrawAt(c.Beat);
        ExpectColour(c.X, c.Y, c.Colour, c.What);
    }
}

TEST_F(PartyDraw, ZombieCoversTheCanvasInItsFlashes)
{
    Art.GFX_DAGBAKGRUND = SolidTexture(0, 0, 255, 255);
    Art.GFX_NATTBAKGRUND = Art.GFX_DAGBAKGRUND;
    Art.GFX_ZOMBIE = SolidTexture(0, 255, 0, 255);
    for (double beat : {183.99, 184.0, 184.1, 184.25, 216.4, 216.5, 240.05, 240.15, 240.3, 240.4, 240.55,
                        240.7, 240.8, 240.9, 241.0}) {
        DrawAt(beat);
        const bool shown = ZombieFlashShown(beat);
        const int fade = static_cast<int>(std::lround(255.0 * (1.0 - PartyFadeAlpha(beat))));
        const std::array<int, 3> colour = shown ? std::array<int, 3>{0, fade, 0} : std::array<int, 3>{0, 0, fade};
        ExpectColour(2, 2, colour, shown ? "zombie" : "sky");
        ExpectColour(797, 597, colour, shown ? "zombie" : "sky");
    }
}

TEST_F(PartyDraw, ZombieWithATransparentPictureLeavesTheCanvasBlack)
{
    Art.GFX_DAGBAKGRUND = SolidTexture(0, 0, 255, 255);
    Art.GFX_NATTBAKGRUND = Art.GFX_DAGBAKGRUND;
    DrawAt(216.0);
    ExpectColour(400, 300, {0, 0, 0}, "black under the zombie");
}

TEST_F(PartyDraw, RandomValuesAreDrawnInTheirOrder)
{
    // Night at beat 150, jitter amplitude J = 94 / 192 * 90 = 44.0625: the moon's target
    // moves by r * J / 4 - J / 8 with the frame's first two values r, then each star's target
    // lies at its home point plus r * J - J / 2 with the next two; with Dt = 0 nothing moves,
    // so the targets show the values. Worked out once from the generator's values (above).
    Objects.MoonBody.SetPosition(450, 530, 0);
    DrawAt(150.0);
    EXPECT_NEAR(Objects.MoonBody.GetTarget().GetX(), 451.062544050, 1e-8);
    EXPECT_NEAR(Objects.MoonBody.GetTarget().GetY(), 528.147935358, 1e-8);
    const struct { double X, Y; } starTargets[6] = {
        {269.369967606, 534.640701701}, {143.733529036, 590.927278733}, {44.541361000, 553.715409626},
        {64.879306141, 511.747515230},  {193.687616218, 525.738638745}, {18.663163650, 556.920096230},
    };
    for (int j = 0; j < 6; ++j) {
        EXPECT_NEAR(Objects.StarBodies[j].GetTarget().GetX(), starTargets[j].X, 1e-8) << "star " << j;
        EXPECT_NEAR(Objects.StarBodies[j].GetTarget().GetY(), starTargets[j].Y, 1e-8) << "star " << j;
        // Each twinkle reseeds, so every star takes the sequence's first value: (r * J - J / 2) / 10.
        EXPECT_NEAR(Objects.StarScales[j].ScaleRate, 0.425017619884, 1e-11) << "star " << j;
    }
    // The bubbles start from a fresh seed: the remark and the side are its first two values.
    EXPECT_EQ(Objects.Bubble.Index, FirstRemark);
    EXPECT_EQ(Objects.Bubble.Side, FirstSide);
}

TEST_F(PartyDraw, SunMoonAndStarsAtTheEdgesOfDayAndNight)
{
    // Beat 56: no wobble, no twinkle.
    DrawAt(56.0, 0.016);
    EXPECT_EQ(Objects.SunBody.GetTarget().GetX(), 600.0);
    EXPECT_EQ(Objects.SunBody.GetTarget().GetY(), 570.0);
    EXPECT_EQ(Objects.MoonBody.GetTarget().GetX(), 450.0);
    EXPECT_EQ(Objects.MoonBody.GetTarget().GetY(), 1000.0);
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(Objects.StarScales[j].ScaleRate, 0.0);
        EXPECT_EQ(Objects.StarScales[j].Scale, 1.0);
        EXPECT_EQ(Objects.StarBodies[j].GetTarget().GetX(), -50.0) << "parked left of the canvas by day";
    }
    // Beat 84: night; the moon is pulled to 0 for one beat, then to its floor at 530.
    DrawAt(84.0);
    EXPECT_EQ(Objects.SunBody.GetTarget().GetX(), 0.0);
    EXPECT_EQ(Objects.SunBody.GetTarget().GetY(), -200.0);
    // The wobbles' size at beat 84 is 13.125 (and 13.59375 at 85): the moon within an eighth
    // of it, the stars within half.
    EXPECT_NEAR(Objects.MoonBody.GetTarget().GetY(), 0.0, 13.125 / 8);
    EXPECT_NEAR(Objects.StarBodies[0].GetTarget().GetX(), 250.0, 13.125 / 2);
    DrawAt(85.0);
    EXPECT_NEAR(Objects.MoonBody.GetTarget().GetY(), 530.0, 13.59375 / 8);

    // Every star's twinkle reseeds, so with the fixed counter each draws the sequence's first
    // value 0.596457899548: at beat 200 (a wobble of 67.5) its rate is
    // (0.596457899548 x 67.5 - 33.75) / 10 = 0.651090821949 a second, and 20 ms move the scale
    // from 1 by 0.02 of that.
    DrawAt(200.0, 0.02);
    for (int j = 0; j < 6; ++j) {
        EXPECT_NEAR(Objects.StarScales[j].ScaleRate, 0.651090821949, 1e-9) << "star " << j;
        EXPECT_NEAR(Objects.StarScales[j].Scale, 1.01302181644, 1e-9) << "star " << j;
    }
}

TEST_F(PartyDraw, StarsShowAtHomeAtNight)
{
    Art.GFX_STJARNA = SolidTexture(255, 255, 0, 255);
    // With Dt = 0 the stars stay at their home points, drawn at their half sizes.
    DrawAt(150.0);
    for (int j = 0; j < 6; ++j) {
        const int x = static_cast<int>(StarPlaces[j].HomeX);
        const int y = static_cast<int>(StarPlaces[j].HomeY);
        const int h = static_cast<int>(StarPlaces[j].HalfSize);
        ExpectColour(x, y, {255, 255, 0}, "star centre");
        ExpectColour(x - h + 2, y, {255, 255, 0}, "inside the star's left edge");
        ExpectColour(x - h - 2, y, {0, 0, 0}, "left of the star");
    }
    // A twinkled scale shrinks the picture about the star's centre.
    Objects.StarScales[0].Scale = 0.5;
    DrawAt(150.0);
    ExpectColour(250, 550 + 12, {255, 255, 0}, "inside star 0 at half size");
    ExpectColour(250, 550 + 16, {0, 0, 0}, "outside star 0 at half size");
}

TEST_F(PartyDraw, SunLeansByItsPlaceAcrossTheSky)
{
    // -15 degrees at x = 600, +15 at x = 400: a point just past the square's right edge, where
    // the turned corner reaches, is covered only when the lean has the right sign.
    Art.GFX_SOL = SolidTexture(255, 255, 0, 255);
    const struct { double X; int Dy; } cases[] = {{600.0, 86}, {400.0, -86}};
    for (const auto& c : cases) {
        Objects.SunBody.SetPosition(c.X, 300, 0);
        Objects.SunBody.SetVelocity(0, 0, 0);
        DrawAt(56.0);
        const int x = static_cast<int>(c.X);
        ExpectColour(x + 149, 300 + c.Dy, {255, 255, 0}, "the turned corner");
        ExpectColour(x + 149, 300 - c.Dy, {0, 0, 0}, "the corner turned the other way");
    }
}

TEST_F(PartyDraw, BubbleChosenAt76ArmedInTheBarsLastBeatAndRechosenAtTheBar)
{
    // Each remark is a flat grey whose level tells its slot.
    for (int k = 0; k < 32; ++k)
        Art.BubbleTextures[k] = SolidTexture(static_cast<uint8_t>(100 + 4 * k), 0, 0, 255);
    DrawAt(75.99, 0.02);
    EXPECT_TRUE(Objects.Bubble.Armed);
    EXPECT_EQ(Objects.RightBubbleBody.GetPosition().GetX(), 608.0) << "anchors wait before beat 76";
    EXPECT_EQ(BackBufferPixel(608, 500)[0], 0) << "no bubble before beat 76";

    DrawAt(76.0, 0.02);
    EXPECT_FALSE(Objects.Bubble.Armed);
    const int picked = Objects.Bubble.Index;
    const int side = Objects.Bubble.Side;
    EXPECT_EQ(picked, FirstRemark);
    EXPECT_EQ(side, FirstSide);
    const Body& anchor = side == 0 ? Objects.RightBubbleBody : Objects.LeftBubbleBody;
    const int ax = static_cast<int>(anchor.GetPosition().GetX());
    const int ay = static_cast<int>(anchor.GetPosition().GetY());
    EXPECT_NEAR(BackBufferPixel(ax, ay)[0], 100 + 4 * picked, 1) << "the picked remark at its anchor";
    // The other anchor's spot stays empty.
    const Body& other = side == 0 ? Objects.LeftBubbleBody : Objects.RightBubbleBody;
    EXPECT_EQ(BackBufferPixel(static_cast<int>(other.GetPosition().GetX()), static_cast<int>(other.GetPosition().GetY()))[0], 0);

    DrawAt(78.99, 0.02);
    EXPECT_FALSE(Objects.Bubble.Armed);
    DrawAt(79.0, 0.02);
    EXPECT_TRUE(Objects.Bubble.Armed) << "armed in the last beat of the bar";
    EXPECT_EQ(Objects.Bubble.Index, picked);
    EXPECT_NEAR(BackBufferPixel(ax, ay)[0], 100 + 4 * picked, 1) << "still the remark of 76";

    // A different seed at the next bar picks afresh.
    SetPerformanceCounterSource([]() -> uint64_t { return 777u; });
    DrawAt(80.0, 0.02);
    EXPECT_FALSE(Objects.Bubble.Armed);
    // The first value after a reseed from 777 is 0.3822..., the remark int(0.3822 * 32) = 12.
    EXPECT_EQ(Objects.Bubble.Index, 12);
}

TEST_F(PartyDraw, AFrameThatSkipsTheLastBeatArmsNothing)
{
    DrawAt(76.0, 0.02);
    const int picked = Objects.Bubble.Index;
    DrawAt(78.9, 0.02);
    SetPerformanceCounterSource([]() -> uint64_t { return 777u; });
    DrawAt(80.1, 1.2 * BeatLength);
    EXPECT_FALSE(Objects.Bubble.Armed);
    EXPECT_EQ(Objects.Bubble.Index, picked) << "the remark stays for one more bar";
}

TEST_F(PartyDraw, LettersLeaveTheBarrelOneByOne)
{
    Art.GFX_FONT = SolidTexture(255, 255, 255, 255);
    DrawAt(68.0, 0.016);
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(Objects.LetterBodies[i].GetPosition().GetX(), 564.0) << "letter " << i;
        EXPECT_EQ(Objects.LetterBodies[i].GetTarget().GetY(), -1.0) << "every letter aims below itself";
    }
    EXPECT_EQ(BackBufferPixel(564, 400)[0], 0) << "no letter drawn at beat 68.0";

    DrawAt(68.01, 0.016);
    EXPECT_LT(Objects.LetterBodies[0].GetPosition().GetX(), 564.0) << "W flies";
    EXPECT_EQ(Objects.LetterBodies[1].GetPosition().GetX(), 564.0) << "E waits";
    const int wx = static_cast<int>(Objects.LetterBodies[0].GetPosition().GetX());
    const int wy = static_cast<int>(Objects.LetterBodies[0].GetPosition().GetY());
    EXPECT_EQ(BackBufferPixel(wx, wy)[0], 255) << "the W is drawn at its body";
    // "W" is 0.9 x 40 = 36 units wide.
    EXPECT_EQ(BackBufferPixel(wx + 16, wy)[0], 255);
    EXPECT_EQ(BackBufferPixel(wx + 20, wy)[0], 0);

    DrawAt(71.9, 0.016);
    EXPECT_LT(Objects.LetterBodies[6].GetPosition().GetX(), 564.0);
    EXPECT_EQ(Objects.LetterBodies[7].GetPosition().GetX(), 564.0) << "T waits until after beat 72";
}

TEST_F(PartyDraw, CreditsLeaveOnePerBeatAndDrawAtTheirOwnSize)
{
    for (int k = 0; k < 13; ++k)
        Art.CreditTextures[k] = SolidTexture(static_cast<uint8_t>(50 + 10 * k), 255, 0, 255);
    DrawAt(106.0, 0.016);
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(Objects.CreditBodies[k].GetPosition().GetX(), 564.0) << "credit " << k;
    DrawAt(106.01, 0.016);
    const double cx = Objects.CreditBodies[0].GetPosition().GetX();
    const double cy = Objects.CreditBodies[0].GetPosition().GetY();
    EXPECT_LT(cx, 564.0);
    EXPECT_EQ(Objects.CreditBodies[1].GetPosition().GetX(), 564.0);
    // 128 x 64 with the body 17 units above the bottom edge.
    ExpectColour(static_cast<int>(cx) - 62, static_cast<int>(cy) - 15, {50, 255, 0}, "credit 0 bottom left");
    ExpectColour(static_cast<int>(cx) + 62, static_cast<int>(cy) + 45, {50, 255, 0}, "credit 0 top right");
    ExpectColour(static_cast<int>(cx), static_cast<int>(cy) - 19, {0, 0, 0}, "below credit 0");
    DrawAt(118.0, 0.016);
    EXPECT_EQ(Objects.CreditBodies[12].GetPosition().GetX(), 564.0);
    DrawAt(118.01, 0.016);
    EXPECT_LT(Objects.CreditBodies[12].GetPosition().GetX(), 564.0) << "the smiley leaves last";
}

}  // namespace
