// The opening, hill road and closing scenes drawn headless with stand-in textures, checked by
// reading pixels back and by the scene state the pixels cannot show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "scenes/Scenes.h"
#include "tests/scenes/SceneHarness.h"

namespace {

using Rgb = std::array<uint8_t, 3>;

// The colour of c seen through black of the given alpha.
Rgb Darkened(Rgb c, double alpha)
{
    Rgb out;
    for (int i = 0; i < 3; i++)
        out[i] = uint8_t(std::lround(c[i] * (1.0 - alpha)));
    return out;
}

// c blended over under with c's alpha.
Rgb Blended(Rgb c, Rgb under, double alpha)
{
    Rgb out;
    for (int i = 0; i < 3; i++)
        out[i] = uint8_t(std::lround(c[i] * alpha + under[i] * (1.0 - alpha)));
    return out;
}

::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 2)
{
    for (int i = 0; i < 3; i++)
        if (std::abs(int(got[i]) - int(want[i])) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << int(got[0]) << ", " << int(got[1]) << ", " << int(got[2])
                   << "), want (" << int(want[0]) << ", " << int(want[1]) << ", " << int(want[2]) << ")";
    return ::testing::AssertionSuccess();
}

class Scenes : public ::testing::Test {
protected:
    void Open(int width, int height)
    {
        ASSERT_TRUE(OpenStage(S, width, height)) << "no offscreen OpenGL context";
        ResetSceneState();
    }
    void SetUp() override { Open(800, 600); }
    void TearDown() override { CloseStage(S); }
    Rgb At(int x, int y) { return PixelAt(Frame, S, x, y); }
    void Read() { Frame = ReadBackBuffer(S); }
    bool AllBlack()
    {
        for (uint8_t v : Frame)
            if (v != 0)
                return false;
        return true;
    }
    Stage S;
    std::vector<uint8_t> Frame;
};

// The still picture's fades: overlay alpha by beat in the opening and the closing, the bands
// above and below the picture stay at the clear colour.
TEST_F(Scenes, StillPictureFades)
{
    struct Case { double beat; double overlay; };
    const Case cases[] = {
        {0, 1.0},   {1, 0.5},   {2, 0.0},   {4, 0.0},    {5.99, 0.0},  {7, 0.5},
        {256, 1.0}, {257, 0.5}, {258, 0.0}, {261, 0.0},  {263, 0.5},   {264, 1.0},
        {266, 1.0}, {269.9, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("beat " + std::to_string(c.beat));
        DrawFrameAt(SecondsAtBeat(c.beat));
        Read();
        if (c.overlay == 1.0) {
            EXPECT_TRUE(AllBlack());
            continue;
        }
        const Rgb picture = Darkened(StageColour::Picture, c.overlay);
        for (int x : {0, 400, 799})
            for (int y : {60, 300, 539})
                EXPECT_TRUE(Near(At(x, y), picture)) << x << ", " << y;
        for (int x : {0, 400, 799})
            for (int y : {0, 59, 540, 599})
                EXPECT_TRUE(Near(At(x, y), StageColour::Black, 0)) << x << ", " << y;
    }
}

// The first frame of the hill road: the strip from x 0, the car centred on x 0, the sun at
// (0, 570) turned 45 degrees (its one ray, pointing down in the picture, now points down
// and to the right).
TEST_F(Scenes, HillRoadFirstFrame)
{
    RunToBeat(8, 60);
    Read();
    EXPECT_EQ(SceneRun().Objects.CarPathSteps, -1);
    EXPECT_EQ(SceneRun().Objects.CarBody.GetTarget().GetX(), 76.0);
    EXPECT_EQ(SceneRun().Objects.CarBody.GetTarget().GetY(), 172.0);
    EXPECT_EQ(SceneRun().Objects.SunBody.GetPosition().GetX(), 0.0);
    EXPECT_EQ(SceneRun().Objects.SunBody.GetPosition().GetY(), 570.0);

    // Strip: its first texel column covers canvas x 0 to 10.
    EXPECT_TRUE(Near(At(0, 100), StageColour::HillsEdge));
    EXPECT_TRUE(Near(At(9, 100), StageColour::HillsEdge));
    EXPECT_TRUE(Near(At(10, 100), StageColour::Hills));
    EXPECT_TRUE(Near(At(799, 100), StageColour::Hills));

    // Car: 128 wide around x 0, so only its right half shows, slot 1 before the first step.
    const double carCentreY = 600 - SceneRun().Objects.CarBody.GetPosition().GetY();
    const int y = int(carCentreY);
    EXPECT_TRUE(Near(At(0, y - 40), StageColour::Car[1]));
    EXPECT_TRUE(Near(At(63, y - 40), StageColour::Car[1]));
    EXPECT_TRUE(Near(At(64, y - 40), StageColour::Sky));

    // Sun: the ray at -45 degrees from (0, 570), nothing at -30 or -60.
    auto ray = [](double degrees, double distance) {
        const double a = degrees * M_PI / 180;
        return std::pair<int, int>(int(distance * std::cos(a)), int(570 + distance * std::sin(a)));
    };
    for (auto [x, yy] : {ray(-45, 100), ray(-45, 120)})
        EXPECT_TRUE(Near(At(x, yy), StageColour::SunRay)) << x << ", " << yy;
    for (auto [x, yy] : {ray(-30, 110), ray(-60, 140)})
        EXPECT_TRUE(Near(At(x, yy), StageColour::Sky)) << x << ", " << yy;
}

// The tumbleweed's opacity at the ends of its roll, seen at its centre over the hills and in
// the colour it left current, and not drawn from beat 44.
TEST_F(Scenes, TumbleweedFades)
{
    struct Case { double beat; double opacity; };
    const Case cases[] = {{32, 0.0}, {33, 0.5}, {36, 1.0}, {43, 0.5}, {44, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("beat " + std::to_string(c.beat));
        // Two steps to the same time: the scene sees Dt = 0.
        Presentation& run = SceneRun();
        StepMusicClock(run.Clock, SecondsAtBeat(c.beat));
        StepMusicClock(run.Clock, SecondsAtBeat(c.beat));
        StepHillRoadScene({run.Clock, run.Objects});
        DrawHillRoadScene({run.Clock, run.Art, run.Objects, run.Canvas});
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        Read();
        const double d = c.beat - 32;
        const int x = int(std::lround(d / 12 * 256 + 64));
        const int y = int(std::lround(d / 12 * 48 + 64));
        if (c.opacity < 0) {
            EXPECT_FLOAT_EQ(colour[3], 1.0f);
            EXPECT_TRUE(Near(At(320, 112), StageColour::Hills));
            continue;
        }
        EXPECT_NEAR(colour[3], c.opacity, 1e-6);
        EXPECT_TRUE(Near(At(x, y), Blended(StageColour::Tumbleweed, StageColour::Hills, c.opacity)));
    }
}

// Runs the road at fps and records the beat of the first frame at which CarPathSteps took
// each value and at which each car picture slot began.
void RecordRoad(int fps, std::map<int32_t, double>& firstStep, std::vector<std::pair<double, int>>& slotChanges)
{
    ResetSceneState();
    int slot = CarPictureSlot(SceneRun().Objects.CarPathSteps);
    for (long k = 0;; k++) {
        const double t = double(k) / fps;
        const double beat = t / BeatLength;
        if (beat >= 56)
            break;
        DrawFrameAt(t);
        if (beat < 8)
            continue;
        if (!firstStep.count(SceneRun().Objects.CarPathSteps))
            firstStep[SceneRun().Objects.CarPathSteps] = beat;
        const int now = CarPictureSlot(SceneRun().Objects.CarPathSteps);
        if (now != slot)
            slotChanges.push_back({beat, now});
        slot = now;
    }
}

// CarPathSteps and the car picture over the road at 60 and 30 frames per second: each change
// at its beat or up to one frame later (two for a step that follows a larger word). Only the
// state counts here, so a small stage keeps the software rasteriser quick.
TEST_F(Scenes, CarPathScheduleAtTwoFrameRates)
{
    CloseStage(S);
    Open(160, 120);
    for (int fps : {60, 30}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        const double frame = 1.0 / fps / BeatLength;  // beats
        std::map<int32_t, double> firstStep;
        std::vector<std::pair<double, int>> slotChanges;
        RecordRoad(fps, firstStep, slotChanges);

        const std::pair<double, int32_t> steps[] = {{10.28, 0}, {13.16, 1}, {13.16, 2}, {13.61, 3}};
        for (auto [beat, value] : steps) {
            ASSERT_TRUE(firstStep.count(value)) << value;
            EXPECT_GE(firstStep[value], beat - 0.005) << value;
            EXPECT_LE(firstStep[value], beat + 0.005 + 2 * frame) << value;
        }
        EXPECT_EQ(firstStep.rbegin()->first, 29);
        EXPECT_EQ(SceneRun().Objects.CarPathSteps, 29);

        const std::pair<double, int> pictures[] = {{13.61, 0}, {19.25, 2}, {23.42, 1},
                                                   {27.47, 2}, {30.86, 1}, {43.31, 0}};
        ASSERT_EQ(slotChanges.size(), std::size(pictures));
        for (size_t i = 0; i < slotChanges.size(); i++) {
            SCOPED_TRACE("change " + std::to_string(i));
            EXPECT_EQ(slotChanges[i].second, pictures[i].second);
            EXPECT_GE(slotChanges[i].first, pictures[i].first - 0.005);
            EXPECT_LE(slotChanges[i].first, pictures[i].first + 0.005 + 2 * frame);
        }
    }
}

// One ride down the road: the car drawn with the picture of its slot, held on the bottom edge
// once the path's end mark sends its target far below, then sinking from beat 52 without
// being stepped; the sun stopped by the screen's box at x 800.
TEST_F(Scenes, CarRidesThenSinks)
{
    CloseStage(S);
    Open(400, 300);
    auto canvas = [this](double x, double y) { return CanvasPixelAt(Frame, S, x, y); };
    struct Case { double beat; int slot; };
    const Case riding[] = {{12, 1}, {16, 0}, {21, 2}, {25, 1}, {29, 2}, {35, 1}, {46, 0}};
    for (const Case& c : riding) {
        SCOPED_TRACE("beat " + std::to_string(c.beat));
        RunToBeat(c.beat, 60);
        Read();
        const double x = (c.beat - 8) / 48 * 2400 / 3;
        const double y = std::min(598.0, 600 - SceneRun().Objects.CarBody.GetPosition().GetY());
        EXPECT_TRUE(Near(canvas(x, y), StageColour::Car[c.slot]));
    }

    // From beat 52 the car sinks: its body holds where it stopped, the picture goes down a
    // quarter of its height a beat, its top at the listed canvas y.
    RunToBeat(51.9, 60);
    EXPECT_EQ(SceneRun().Objects.CarBody.GetPosition().GetY(), 600.0);
    struct Sink { double beat; int top; };  // top: canvas y of the car picture's top
    const Sink sinking[] = {{52, 62}, {54, 30}};
    Vector3D held;
    for (const Sink& c : sinking) {
        SCOPED_TRACE("beat " + std::to_string(c.beat));
        RunToBeat(c.beat, 60);
        if (&c == &sinking[0])
            held = SceneRun().Objects.CarBody.GetPosition();
        EXPECT_TRUE(SceneRun().Objects.CarBody.GetPosition().Equals(held));
        Read();
        const double x = (c.beat - 8) / 48 * 2400 / 3;
        EXPECT_TRUE(Near(canvas(x, 1), StageColour::Car[0]));
        EXPECT_TRUE(Near(canvas(x, c.top), StageColour::Car[0]));
        EXPECT_FALSE(Near(canvas(x, c.top + 4), StageColour::Car[0]));
    }

    RunToBeat(55.9, 60);
    EXPECT_GT(SceneRun().Objects.SunBody.GetPosition().GetX(), 790.0);
    EXPECT_LE(SceneRun().Objects.SunBody.GetPosition().GetX(), 800.0);
    EXPECT_NEAR(SceneRun().Objects.SunBody.GetPosition().GetY(), 570.0, 1e-6);
}

// The path moves at most one word per frame, also in frames where the music stood still: a
// first road frame at beat 20 (the strip 400 units on) catches up word by word, one per
// repeated frame, and stops at the first word beyond 400 (word 9, 439).
TEST_F(Scenes, PathCatchesUpOneWordPerFrame)
{
    const double t = SecondsAtBeat(20);
    for (int32_t expected = 0; expected <= 8; expected++) {
        DrawFrameAt(t);
        EXPECT_EQ(SceneRun().Objects.CarPathSteps, expected);
    }
    for (int i = 0; i < 3; i++) {
        DrawFrameAt(t);
        EXPECT_EQ(SceneRun().Objects.CarPathSteps, 8);
    }
    EXPECT_EQ(SceneRun().Objects.CarBody.GetTarget().GetX(), 439.0);  // word 9 at the cursor
    EXPECT_EQ(SceneRun().Objects.CarBody.GetTarget().GetY(), 364.0);  // and word 10 after it
}

// A 16:10 mode: everything left of canvas x 0 and right of x 800 is black, the design area
// is not, in the opening and on the road (whose strip reaches past x 800).
TEST_F(Scenes, WideModeSideBars)
{
    CloseStage(S);
    Open(1680, 1050);
    // Canvas x 0 is pixel 140 and x 800 is pixel 1540 at 1.75 pixels per unit.
    for (double beat : {4.0, 20.0}) {
        SCOPED_TRACE("beat " + std::to_string(beat));
        RunToBeat(beat, 5);  // only the masks matter here: few frames of the big mode
        Read();
        for (int y : {0, 300, 524, 1049}) {
            for (int x : {0, 70, 139, 1540, 1600, 1679})
                EXPECT_TRUE(Near(At(x, y), StageColour::Black, 0)) << x << ", " << y;
        }
        for (int x : {140, 800, 1539})
            EXPECT_FALSE(Near(At(x, 300), StageColour::Black, 8)) << x;
    }
}

}  // namespace
