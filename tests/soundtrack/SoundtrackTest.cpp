// The committed soundtrack: its MPEG container, its decoded length and level, and whether the
// music follows the presentation's timeline (the kick on the beat grid, the quiet and loud
// stretches where the pictures have them).
#include "tests/soundtrack/SoundtrackAnalysis.h"
#include "tools/artgen/MusicScore.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace analysis;

// The committed file, decoded once for all tests.
struct Soundtrack {
    std::vector<unsigned char> bytes;
    FrameWalk walk;
    Decoded decoded;
    std::vector<double> mono;
    std::vector<double> kickEnvelope;   // the detector's, built once: filtering takes seconds
};

const Soundtrack& Committed()
{
    static const Soundtrack track = [] {
        Soundtrack t;
        t.bytes = ReadFile(SOUNDTRACK_PATH);
        t.walk = WalkFrames(t.bytes);
        t.decoded = Decode(t.bytes);
        t.mono = Mono(t.decoded.pcm);
        t.kickEnvelope = KickDetector::FromMono(t.mono).envelope;
        return t;
    }();
    return track;
}

// Big-endian 32-bit value at p.
uint32_t Be32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Fraction of the offsets within the tolerance.
double ShareWithin(const std::vector<double>& offsets, double tolerance)
{
    int n = 0;
    for (double o : offsets)
        n += std::fabs(o) <= tolerance;
    return offsets.empty() ? 0.0 : double(n) / double(offsets.size());
}

TEST(SoundtrackFile, IsMpeg1LayerThreeJointStereoAt44100InExactly4565Frames)
{
    const Soundtrack& t = Committed();
    ASSERT_FALSE(t.bytes.empty()) << SOUNDTRACK_PATH;
    EXPECT_EQ(t.walk.frames.size(), 4565u);
    EXPECT_EQ(t.walk.end, t.bytes.size()) << "bytes after the last frame";
    int bitrateMin = 1000, bitrateMax = 0;
    for (size_t i = 0; i < t.walk.frames.size(); i++) {
        const FrameHeader& h = t.walk.frames[i];
        ASSERT_EQ(h.version, 1) << "frame " << i;
        ASSERT_EQ(h.layer, 3) << "frame " << i;
        ASSERT_EQ(h.sampleRate, 44100) << "frame " << i;
        ASSERT_EQ(h.channelMode, 1) << "frame " << i << " is not joint stereo";
        if (i > 0) {
            bitrateMin = std::min(bitrateMin, h.bitrate);
            bitrateMax = std::max(bitrateMax, h.bitrate);
        }
    }
    EXPECT_LT(bitrateMin, bitrateMax) << "the bit rate never varies: not VBR";
    EXPECT_LE(bitrateMax, 224) << "frames above 224 kbit/s";
}

TEST(SoundtrackFile, OpensWithACompleteXingLameFrameAndCarriesNoTags)
{
    const Soundtrack& t = Committed();
    ASSERT_GT(t.bytes.size(), 4096u);
    // The information frame's tag follows the 4-byte header and 32 bytes of stereo side info.
    const unsigned char* x = t.bytes.data() + 36;
    ASSERT_EQ(std::memcmp(x, "Xing", 4), 0) << "no VBR information frame first";
    const uint32_t flags = Be32(x + 4);
    ASSERT_EQ(flags & 3u, 3u) << "frame and byte counts missing";
    EXPECT_EQ(Be32(x + 8), t.walk.frames.size() - 1) << "frame count of the information frame";
    EXPECT_EQ(Be32(x + 12), t.bytes.size()) << "byte count of the information frame";
    EXPECT_EQ(std::memcmp(x + 120, "LAME", 4), 0) << "no LAME extension: players cannot trim the padding";

    EXPECT_NE(std::memcmp(t.bytes.data(), "ID3", 3), 0) << "ID3v2 tag at the start";
    EXPECT_NE(std::memcmp(t.bytes.data() + t.bytes.size() - 128, "TAG", 3), 0) << "ID3v1 tag at the end";
    const std::string tail(t.bytes.end() - 4096, t.bytes.end());
    EXPECT_EQ(tail.find("APETAGEX"), std::string::npos) << "APE tag";
    EXPECT_EQ(tail.find("LYRICS"), std::string::npos) << "Lyrics3 tag";
}

TEST(SoundtrackAudio, DecodesWholeToTheLengthOf4565FramesWithoutClipping)
{
    const Soundtrack& t = Committed();
    ASSERT_TRUE(t.decoded.ok) << t.decoded.error;
    EXPECT_EQ(t.decoded.rate, 44100);
    EXPECT_GE(t.decoded.Frames(), 5255425u);
    EXPECT_LE(t.decoded.Frames(), 5256576u);
    const int peak = Peak(t.decoded.pcm, 0, t.decoded.Frames());
    EXPECT_LT(peak, 32767) << "the decoded mix reaches full scale";
    EXPECT_GT(peak, 22000) << "the mix is not normalised (peak below -3.5 dBFS)";
    // A sensible loudness for the party: neither a whisper nor a brick wall.
    const double party = RmsDb(t.decoded.pcm, BeatFrame(56), BeatFrame(240));
    EXPECT_GT(party, -24.0);
    EXPECT_LT(party, -9.0);
}

TEST(SoundtrackAudio, KickDrumSitsOnTheBeatGridWhereverTheArrangementPlaysIt)
{
    const Soundtrack& t = Committed();
    ASSERT_TRUE(t.decoded.ok) << t.decoded.error;
    const std::vector<int> beats = score::KickBeats();
    ASSERT_GT(beats.size(), 150u) << "the arrangement hardly plays a kick";
    const KickDetector det(t.kickEnvelope);
    const std::vector<double> offsets = KickOffsets(det, beats);
    std::string late;
    for (size_t i = 0; i < beats.size(); i++) {
        if (std::fabs(offsets[i]) > 0.005)
            late += " " + std::to_string(beats[i]);
    }
    EXPECT_GE(ShareWithin(offsets, 0.005), 0.95) << "kicks off the grid at beats" << late;
}

// The accent pattern leaves the fourth beat of its bar out (the boombox rests there while the
// hits land on the first three beats and the last sixteenth). Nothing else starts on that beat,
// so the detector must find nothing there, and must find the three hits before it; otherwise a
// kick on every beat would pass the test above whatever the arrangement says.
TEST(SoundtrackAudio, AccentBarsRestOnTheirFourthBeat)
{
    const Soundtrack& t = Committed();
    ASSERT_TRUE(t.decoded.ok) << t.decoded.error;
    const KickDetector det(t.kickEnvelope);
    const std::vector<int> kicks = score::KickBeats();
    const int accentBars[] = {64, 80, 116, 156, 172, 212};
    for (int bar : accentBars) {
        for (int b = bar; b <= bar + 3; b++) {
            const bool rest = b == bar + 3;
            EXPECT_EQ(std::count(kicks.begin(), kicks.end(), b), rest ? 0 : 1) << "arrangement at beat " << b;
            const double found = det.OnsetNear(BeatSeconds(b));
            const bool onBeat = found >= 0 && std::fabs(found - BeatSeconds(b)) <= 0.005;
            EXPECT_EQ(onBeat, !rest) << "beat " << b << (rest ? ": an onset on the rest" : ": no hit");
        }
    }
}

// The level of each stretch against its neighbours, as the pictures go.
TEST(SoundtrackAudio, FollowsTheTimelineLoudAndQuiet)
{
    const Soundtrack& t = Committed();
    ASSERT_TRUE(t.decoded.ok) << t.decoded.error;
    const std::vector<short>& pcm = t.decoded.pcm;
    auto rms = [&](double from, double to) { return RmsDb(pcm, BeatFrame(from), BeatFrame(to)); };
    struct Case {
        const char* what;
        double quietFrom, quietTo, loudFrom, loudTo;
        double marginDb;   // the quiet stretch is at least this much below the loud one
    };
    const Case cases[] = {
        {"opening below the road",           0.5,   7,  8,   56, 10},
        {"the match below the party",        72,   76,  56,  72,  4},
        {"breakdown below the party around", 177, 188, 193, 212,  4},
        {"end of the fade below its start",  252, 256, 240, 244,  6},
        {"closing below the party",          256, 264, 224, 240, 12},
    };
    for (const Case& c : cases) {
        EXPECT_LT(rms(c.quietFrom, c.quietTo) + c.marginDb, rms(c.loudFrom, c.loudTo)) << c.what;
    }
    EXPECT_GT(rms(0.5, 7), -50.0) << "the opening is silent";
    EXPECT_GT(rms(256, 264), -50.0) << "the closing is silent";
    EXPECT_LT(rms(269, 275), -80.0) << "the music still sounds when the presentation stops at beat 270";
    EXPECT_LT(Peak(pcm, BeatFrame(269), pcm.size() / 2), 40) << "sound after beat 269";
}

// The detector itself, on a fixture of synthetic kicks placed at a known offset from the grid
// over a bass line and noise: it must report the offset it was given, so that a shifted
// soundtrack fails the grid test above.
TEST(KickDetector, ReportsTheOffsetOfKicksPlacedOffTheGrid)
{
    struct Case {
        double offsetMs;
        bool onGrid;   // expected to count as within 5 ms
    };
    const Case cases[] = {{0.0, true}, {3.0, true}, {-3.0, true}, {8.0, false}, {-9.0, false}, {15.0, false}};
    for (const Case& c : cases) {
        const int beats = 24;
        std::vector<double> mono(size_t(BeatFrame(beats + 1)), 0.0);
        uint32_t seed = 12345;
        for (size_t i = 0; i < mono.size(); i++) {
            seed = seed * 1664525u + 1013904223u;
            const double noise = (double(seed >> 8) / 16777216.0 - 0.5) * 0.01;
            const double bass = 0.15 * std::sin(2.0 * M_PI * 55.0 * double(i) / Rate);   // held A1
            mono[i] = noise + bass;
        }
        std::vector<int> kickBeats;
        for (int b = 1; b < beats; b++) {
            if (b % 4 == 3)
                continue;   // a rest in every bar: the detector must find nothing there
            kickBeats.push_back(b);
            const long start = std::lround((BeatSeconds(b) + c.offsetMs / 1000.0) * Rate);
            for (long k = 0; k < Rate / 5; k++) {
                const double s = double(k) / Rate;
                // pitch falling from 200 Hz to 50 Hz: the phase is the integral of the frequency
                const double phase = 2.0 * M_PI * (50.0 * s + 150.0 / 40.0 * (1.0 - std::exp(-s * 40.0)));
                mono[size_t(start + k)] += 0.6 * std::exp(-s * 12.0) * std::sin(phase);
            }
        }
        const KickDetector det = KickDetector::FromMono(mono);
        const std::vector<double> offsets = KickOffsets(det, kickBeats);
        double mean = 0;
        for (double o : offsets)
            mean += o / double(offsets.size());
        if (c.onGrid) {
            EXPECT_EQ(ShareWithin(offsets, 0.005), 1.0) << "offset " << c.offsetMs << " ms";
            EXPECT_NEAR(mean * 1000.0, c.offsetMs, 1.5) << "offset " << c.offsetMs << " ms";
        } else {
            EXPECT_LT(ShareWithin(offsets, 0.005), 0.95) << "offset " << c.offsetMs << " ms";
        }
        for (int b = 3; b < beats; b += 4) {
            const double found = det.OnsetNear(BeatSeconds(b));
            EXPECT_TRUE(found < 0 || std::fabs(found - BeatSeconds(b)) > 0.005)
                << "an onset found on the empty beat " << b << " at offset " << c.offsetMs << " ms";
        }
    }
}

}  // namespace
