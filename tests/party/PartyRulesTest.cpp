// What the party yard shows at a beat: the rules each layer draws by, checked at the edges of
// the timeline.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/party/PartyScene.h"

namespace {

struct SkyCase {
    double Beat, Day, Night;
};

TEST(PartySky, OpacitiesFollowTheDayNightTimeline)
{
    const SkyCase cases[] = {
        {56.0, 1.0, 0.0},   {80.99, 1.0, 0.0},        {81.0, 1.0, 0.0},       {82.5, 0.5, 0.5},
        {83.99, 0.01 / 3.0, 2.99 / 3.0},              {84.0, 0.0, 1.0},       {92.99, 0.0, 1.0},
        {93.0, 0.0, 1.0},   {95.5, 5.0 / 6.0, 1.0 / 6.0},                     {96.0, 1.0, 0.0},
        {108.99, 1.0, 0.0}, {109.0, 1.0, 0.0},        {111.9, 1.0 / 30.0, 29.0 / 30.0},
        {112.0, 0.0, 1.0},  {255.99, 0.0, 1.0},
    };
    for (const SkyCase& c : cases) {
        const SkyOpacity sky = PartySkyOpacity(c.Beat);
        EXPECT_NEAR(sky.Day, c.Day, 1e-9) << "beat " << c.Beat;
        EXPECT_NEAR(sky.Night, c.Night, 1e-9) << "beat " << c.Beat;
    }
}

TEST(PartySky, StarsComeOutOnlyAtNight)
{
    const struct { double Beat; bool Night; } cases[] = {
        {56.0, false}, {83.99, false}, {84.0, true}, {95.99, true}, {96.0, false},
        {111.99, false}, {112.0, true}, {255.99, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PartyStarsAtNight(c.Beat), c.Night) << "beat " << c.Beat;
}

TEST(PartySky, SunAndMoonTargetsByBeat)
{
    const struct { double Beat, SunX, SunY, MoonY; } cases[] = {
        {56.0, 600.0, 570.0, 1000.0}, {60.0, 700.0, 570.0, 1000.0},  {64.0, 800.0, 570.0, 1000.0},
        {83.99, 800.0, 570.0, 1000.0}, {84.0, 0.0, -200.0, 0.0},     {84.99, 0.0, -200.0, 0.0},
        {85.0, 0.0, -200.0, 530.0},   {95.99, 0.0, -200.0, 530.0},   {96.0, 0.0, 570.0, 1000.0},
        {104.0, 400.0, 570.0, 1000.0}, {111.99, 799.5, 570.0, 1000.0}, {112.0, 0.0, -200.0, 530.0},
        {200.0, 0.0, -200.0, 530.0},
    };
    for (const auto& c : cases) {
        const SkyTargets t = PartySkyTargets(c.Beat);
        EXPECT_NEAR(t.SunX, c.SunX, 1e-9) << "beat " << c.Beat;
        EXPECT_EQ(t.SunY, c.SunY) << "beat " << c.Beat;
        EXPECT_EQ(t.MoonY, c.MoonY) << "beat " << c.Beat;
    }
}

TEST(PartyFrame, JitterAndFadeByBeat)
{
    EXPECT_EQ(PartyJitterAmplitude(56.0), 0.0);
    EXPECT_DOUBLE_EQ(PartyJitterAmplitude(76.0), 9.375);
    EXPECT_DOUBLE_EQ(PartyJitterAmplitude(152.0), 45.0);
    EXPECT_DOUBLE_EQ(PartyJitterAmplitude(248.0), 90.0);
    EXPECT_DOUBLE_EQ(PartyJitterAmplitude(256.0), 93.75);

    EXPECT_EQ(PartyFadeAlpha(56.0), 0.0);
    EXPECT_EQ(PartyFadeAlpha(240.0), 0.0);
    EXPECT_DOUBLE_EQ(PartyFadeAlpha(248.0), 0.5);
    EXPECT_GT(PartyFadeAlpha(255.999), 0.999);
    EXPECT_LT(PartyFadeAlpha(255.999), 1.0);
}

// 0, 1, 2 stand for GFX_BOOMBOX1 to 3.
TEST(PartyYard, BoomboxPictureByPatternAndBeat)
{
    const struct { double Beat; int Picture; } cases[] = {
        {56.0, 0},    // groove, r = 0
        {56.25, 1},   // groove, r = 1
        {57.0, 2},    // groove, r = 4
        {63.99, 1},   // groove, r = 7
        {64.0, 0},    // accent, q = 0
        {65.0, 2},    // accent, q = 4
        {67.8, 2},    // accent, q = 15
        {68.99, 1},   // accent still, q = 3
        {69.0, 2},    // groove again, r = 4
        {80.0, 0},    // accent
        {84.99, 1},   // accent, q = 3
        {85.0, 2},    // groove, r = 4
        {171.99, 1},  // groove, r = 7
        {172.0, 0},   // accent wins over the still span
        {176.99, 1},  // accent, q = 3
        {177.0, 1},   // still
        {179.0, 1},   // still where the groove would give B3
        {187.99, 1},  // still
        {188.0, 1},   // break, q = 0
        {188.5, 0},   // break, q = 2
        {189.5, 2},   // break, q = 6
        {190.5, 0},   // break, q = 10
        {192.99, 1},  // break, q = 3
        {193.0, 2},   // groove, r = 4
        {212.0, 0},   // accent
        {216.99, 1},  // accent, q = 3
        {217.0, 2},   // groove, r = 4
        {239.99, 1},  // groove, r = 7
        {240.0, 1},   // still to the end
        {241.0, 1},   // still where the groove would give B3
        {255.99, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoomboxPicture(c.Beat), c.Picture) << "beat " << c.Beat;
}

TEST(PartyYard, SmokeAndFlamesLoopBySecondsOfMusic)
{
    const struct { double Seconds; int Smoke, Flame; } cases[] = {
        {34.0, 0, 0}, {34.24, 0, 0}, {34.25, 0, 1}, {34.34, 1, 1}, {34.5, 1, 2},
        {34.67, 2, 2}, {34.76, 2, 3}, {34.999, 2, 3}, {35.0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SmokePicture(c.Seconds), c.Smoke) << c.Seconds << " s";
        EXPECT_EQ(FlamePicture(c.Seconds), c.Flame) << c.Seconds << " s";
    }
}

TEST(PartyYard, MatchFliesAnArcIntoTheBarrel)
{
    const MatchPlacement start = PartyMatchPlacement(72.0);
    EXPECT_NEAR(start.X, 660.0, 1e-9);
    EXPECT_NEAR(start.Y, 400.0, 1e-9);
    EXPECT_NEAR(start.Angle, 0.0, 1e-9);
    // The top of the arc, straight above the ellipse's centre.
    const MatchPlacement top = PartyMatchPlacement(74.4);
    EXPECT_NEAR(top.X, 610.0, 1e-9);
    EXPECT_NEAR(top.Y, 480.0, 1e-9);
    const MatchPlacement end = PartyMatchPlacement(75.9999);
    EXPECT_NEAR(end.X, 566.7, 0.05);
    EXPECT_NEAR(end.Y, 440.0, 0.05);
    EXPECT_NEAR(end.Angle, 1110.0, 0.1);
}

TEST(PartyLetters, ReleaseBeatsFollowTheSlotsWithThreePauses)
{
    const double releasedAfter[21] = {
        68.0, 68.5, 69.0, 69.5, 70.0, 70.5, 71.0,
        72.0, 72.5,
        73.5, 74.0, 74.5, 75.0, 75.5,
        76.5, 77.0, 77.5, 78.0, 78.5, 79.0, 79.5,
    };
    for (int i = 0; i < 21; ++i) {
        EXPECT_FALSE(LetterReleased(i, releasedAfter[i])) << "letter " << i << ": the test is strict";
        EXPECT_TRUE(LetterReleased(i, releasedAfter[i] + 1e-6)) << "letter " << i;
    }
    // At 71.9 the first seven fly and "T" still waits (its slot is 8, not 7).
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(LetterReleased(i, 71.9), i < 7) << "letter " << i;
}

TEST(PartyLetters, CreditsLeaveOnePerBeatAfter106)
{
    for (int k = 0; k < 13; ++k)
        EXPECT_FALSE(CreditReleased(k, 106.0)) << "credit " << k;
    EXPECT_TRUE(CreditReleased(0, 106.001));
    EXPECT_FALSE(CreditReleased(1, 106.999));
    EXPECT_FALSE(CreditReleased(12, 118.0));
    EXPECT_TRUE(CreditReleased(12, 118.001));
}

TEST(PartyCards, WindowChosenByBeat)
{
    const struct { double Beat; bool Exists; double Start, End; int Card; } cases[] = {
        {56.0, true, 88.0, 104.0, 0},   {104.0, true, 88.0, 104.0, 0},  {104.01, true, 120.0, 132.0, 1},
        {110.0, true, 120.0, 132.0, 1}, {132.0, true, 120.0, 132.0, 1}, {132.01, true, 140.0, 156.0, 2},
        {156.0, true, 140.0, 156.0, 2}, {156.01, false, 0.0, 0.0, 0},
    };
    for (const auto& c : cases) {
        const CardWindow w = PartyCardWindow(c.Beat);
        EXPECT_EQ(w.Exists, c.Exists) << "beat " << c.Beat;
        if (!c.Exists)
            continue;
        EXPECT_EQ(w.Start, c.Start) << "beat " << c.Beat;
        EXPECT_EQ(w.End, c.End) << "beat " << c.Beat;
        EXPECT_EQ(w.Card, c.Card) << "beat " << c.Beat;
    }
}

TEST(PartyCards, PhasesAndSwing)
{
    // Scale 0 means "not scaled" in Scaled = false rows. Angle, degrees: 15 cos(pi (beat - S))
    // while turned (S the window's start), worked out once to ten decimals; 0 when not turned.
    const struct { double Beat; bool Active, Turned; double Angle; bool Scaled; double Sx, Sy; } cases[] = {
        {87.99, false, false, 0.0, false, 0, 0},
        {88.0, true, true, 15.0, true, 0.01, 0.0},       // a line of no height
        {88.1, true, true, 14.2658477444, true, 0.01, 0.4},
        {88.25, true, true, 10.6066017178, true, 0.01, 1.0},  // full height
        {88.29, true, true, 9.1936058048, true, 0.01, 1.0},   // capped at full height
        {88.3, true, true, 8.8167787844, true, 0.0, 1.0},     // jumps to zero width, widens
        {88.65, true, true, -6.8098574961, true, 0.5, 1.0},   // swinging through upright
        {89.0, true, true, -15.0, false, 0, 0},          // full card
        {96.0, true, true, 15.0, false, 0, 0},
        {97.0, true, true, -15.0, false, 0, 0},
        {102.99, true, true, -14.9925984055, false, 0, 0},    // the last turned moment
        {103.0, true, false, 0.0, true, 1.0, 1.0},       // upright, starts narrowing
        {103.35, true, false, 0.0, true, 0.5, 1.0},
        {103.7, true, false, 0.0, true, 0.01, 1.0},      // a full-height line
        {103.95, true, false, 0.0, true, 0.01, 0.0},     // no height
        {103.99, true, false, 0.0, true, 0.01, -0.16},   // mirrored
        {104.0, false, false, 0.0, false, 0, 0},
        {110.0, false, false, 0.0, false, 0, 0},
        {120.0, true, true, 15.0, true, 0.01, 0.0},
        {131.9, true, false, 0.0, true, 0.01, 0.2},
        {140.0, true, true, 15.0, true, 0.01, 0.0},
        {155.99, true, false, 0.0, true, 0.01, -0.16},
        {156.0, false, false, 0.0, false, 0, 0},
        {184.1, false, false, 0.0, false, 0, 0},
    };
    for (const auto& c : cases) {
        const CardPose p = PartyCardPose(c.Beat);
        EXPECT_EQ(p.Active, c.Active) << "beat " << c.Beat;
        EXPECT_EQ(p.Turned, c.Turned) << "beat " << c.Beat;
        EXPECT_EQ(p.Scaled, c.Scaled) << "beat " << c.Beat;
        if (c.Scaled) {
            EXPECT_NEAR(p.ScaleX, c.Sx, 1e-9) << "beat " << c.Beat;
            EXPECT_NEAR(p.ScaleY, c.Sy, 1e-9) << "beat " << c.Beat;
        }
        EXPECT_NEAR(p.Angle, c.Angle, 1e-9) << "beat " << c.Beat;
    }
}

TEST(PartyZombie, EveryFlashWindowEdge)
{
    const struct { double Beat; bool Shown; } cases[] = {
        {183.99, false}, {184.0, true},  {184.1, true},   {184.249, true}, {184.25, false},
        {215.99, false}, {216.0, true},  {216.4, true},   {216.5, false},
        {239.99, false}, {240.0, true},  {240.05, true},  {240.125, false}, {240.15, false},
        {240.25, true},  {240.3, true},  {240.4, false},  {240.55, true},  {240.7, true},
        {240.8, true},   {240.875, false}, {240.9, false}, {241.0, false},  {250.0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZombieFlashShown(c.Beat), c.Shown) << "beat " << c.Beat;
}

}  // namespace
