// The audio layer without a sound server: the decode the desktop and the browser share,
// soundtrack objects, bad input and the silent wall clock. ctest runs these with PULSE_SERVER pointing nowhere (see CMakeLists.txt), so
// every stream plays on the silent clock and the real-time cases stay short.
#include "platform/audio/Audio.h"
#include "platform/audio/Mp3Decoder.h"
#include "platform/resources/Resources.h"
#include "tests/audio/Mp3Fixture.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <thread>

namespace {

double NowSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

std::string TempDir()
{
    const char* dir = std::getenv("TMPDIR");
    return dir != nullptr ? dir : "/tmp";
}

// Plays a stream to its end on whatever output is open and returns the last position seen.
uint64_t PlayToEnd(Soundtrack* channel, double limitSeconds)
{
    const double start = NowSeconds();
    uint64_t last = 0;
    while (SoundtrackIsPlaying(channel) && NowSeconds() - start < limitSeconds) {
        const uint64_t pos = SoundtrackPosition(channel);
        EXPECT_GE(pos, last) << "the position went backwards";
        last = pos;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return SoundtrackPosition(channel);
}

class AudioTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AudioInit(*Sound)); }
    void TearDown() override { AudioFree(*Sound); }
    const OwnedAudioOutput Sound = AudioCreate();
};

}  // namespace

TEST_F(AudioTest, BytesThatAreNotMp3GiveNoStream)
{
    std::mt19937 rng(7);
    std::vector<unsigned char> noise(65536);
    for (auto& b : noise) b = static_cast<unsigned char>(rng());
    std::vector<unsigned char> zeros(65536, 0);
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    png.resize(4096, 0x55);
    std::vector<unsigned char> wav = {'R', 'I', 'F', 'F', 0xFF, 0xFF, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    for (int16_t s : MakeTone({8000, 440, 660, 2})) {
        wav.push_back(static_cast<unsigned char>(s & 0xFF));
        wav.push_back(static_cast<unsigned char>(s >> 8));
    }
    const std::string text(20000, 'x');
    const unsigned char header[] = {0xFF, 0xFB, 0x90, 0x64};  // one frame header, no frame body
    const std::vector<unsigned char> mp3 = EncodeMp3({44100, 440, 660, 2});
    ASSERT_FALSE(mp3.empty());
    const std::vector<unsigned char> xingOnly(mp3.begin(), mp3.begin() + 417);  // the info frame alone

    const struct {
        const char* what;
        const void* data;
        uint32_t size;
    } cases[] = {
        {"null pointer", nullptr, 1000},
        {"zero length", mp3.data(), 0},
        {"random bytes", noise.data(), static_cast<uint32_t>(noise.size())},
        {"zeros", zeros.data(), static_cast<uint32_t>(zeros.size())},
        {"a PNG", png.data(), static_cast<uint32_t>(png.size())},
        {"a WAV", wav.data(), static_cast<uint32_t>(wav.size())},
        {"text", text.data(), static_cast<uint32_t>(text.size())},
        {"a lone frame header", header, sizeof header},
        {"the info frame without audio", xingOnly.data(), static_cast<uint32_t>(xingOnly.size())},
    };
    for (const auto& c : cases) {
        const OwnedSoundtrack channel = SoundtrackCreate(*Sound, c.data, c.size);
        EXPECT_EQ(channel, nullptr) << c.what;
        EXPECT_FALSE(SoundtrackIsPlaying(channel.get())) << c.what;
        EXPECT_FALSE(SoundtrackPlay(channel.get())) << c.what;
        EXPECT_EQ(SoundtrackPosition(channel.get()), 0u) << c.what;
    }
}

// A stream lasts exactly the samples that were encoded: the Xing frame's length and gapless
// decoding together remove the encoder's delay and padding, whatever the count.
TEST_F(AudioTest, LengthIsExactlyTheEncodedSamples)
{
    for (uint32_t frames : {1152u * 10, 1152u * 10 + 1, 20000u, 44100u * 3 + 333}) {
        const std::vector<unsigned char> mp3 = EncodeMp3({frames, 440, 660, 2});
        ASSERT_FALSE(mp3.empty());
        const OwnedSoundtrack channel = SoundtrackCreate(*Sound, mp3.data(), static_cast<uint32_t>(mp3.size()));
        ASSERT_NE(channel, nullptr) << frames;
        EXPECT_EQ(SoundtrackLength(channel.get()), uint64_t{frames} * 4) << frames;
    }
    // And playback ends exactly there.
    const std::vector<unsigned char> mp3 = EncodeMp3({20000, 440, 660, 2});
    const OwnedSoundtrack channel = SoundtrackCreate(*Sound, mp3.data(), static_cast<uint32_t>(mp3.size()));
    ASSERT_TRUE(SoundtrackPlay(channel.get()));
    EXPECT_EQ(PlayToEnd(channel.get(), 5.0), 20000u * 4);
    EXPECT_FALSE(SoundtrackIsPlaying(channel.get()));
}

// The decoded samples are open to a program that writes them elsewhere (the video capture):
// the stream's whole length at 44100 Hz, none for an absent one, and none once the stream has
// been retired by the next one.
TEST_F(AudioTest, SamplesAreTheWholeDecodedStream)
{
    const std::vector<unsigned char> mp3 = EncodeMp3({20000, 440, 660, 2});
    const OwnedSoundtrack channel = SoundtrackCreate(*Sound, mp3.data(), static_cast<uint32_t>(mp3.size()));
    ASSERT_NE(channel, nullptr);
    uint64_t frames = 0;
    int rate = 0;
    const int16_t* samples = SoundtrackSamples(channel.get(), &frames, &rate);
    ASSERT_NE(samples, nullptr);
    EXPECT_EQ(frames, 20000u);
    EXPECT_EQ(rate, 44100);
    int peak = 0;
    for (uint64_t i = 0; i < frames * 2; i++)
        peak = std::max(peak, std::abs(int(samples[i])));
    EXPECT_GT(peak, 1000) << "the tones, not silence";
    EXPECT_EQ(SoundtrackSamples(nullptr, &frames, &rate), nullptr);
    EXPECT_EQ(frames, 0u);
    const OwnedSoundtrack next = SoundtrackCreate(*Sound, mp3.data(), static_cast<uint32_t>(mp3.size()));
    ASSERT_NE(next, nullptr);
    frames = 1;
    EXPECT_EQ(SoundtrackSamples(channel.get(), &frames, &rate), nullptr);
    EXPECT_EQ(frames, 0u);
}

// A stream is handed out after its first seconds while the rest decodes behind: the bytes it
// was made from may go at once (the decoder has its own copy), and the whole of it still comes
// out exactly as a reference decoder gives it.
TEST_F(AudioTest, LongerStreamDecodesTheRestFromItsOwnCopy)
{
    const std::vector<unsigned char> mp3 = EncodeMp3({44100 * 8 + 333, 440, 660, 2});
    ASSERT_FALSE(mp3.empty());
    const std::vector<int16_t> reference = ReferenceDecode(mp3, TempDir());
    std::vector<unsigned char> bytes = mp3;
    const OwnedSoundtrack channel = SoundtrackCreate(*Sound, bytes.data(), static_cast<uint32_t>(bytes.size()));
    ASSERT_NE(channel, nullptr);
    std::fill(bytes.begin(), bytes.end(), 0xFF);
    bytes.clear();
    bytes.shrink_to_fit();
    ASSERT_TRUE(SoundtrackPlay(channel.get()));
    uint64_t frames = 0;
    int rate = 0;
    const int16_t* samples = SoundtrackSamples(channel.get(), &frames, &rate);
    ASSERT_NE(samples, nullptr);
    ASSERT_EQ(frames * 2, reference.size());
    EXPECT_TRUE(std::equal(reference.begin(), reference.end(), samples)) << "the samples differ from the reference";
    EXPECT_EQ(SoundtrackLength(channel.get()), uint64_t{44100 * 8 + 333} * 4);
}

// A stream freed, or replaced, while its decoding still runs stops that decoding at once; a
// replaced one, still held by its owner, no longer plays.
TEST_F(AudioTest, StreamFreedWhileDecodingStopsItsDecoder)
{
    const std::vector<unsigned char> mp3 = EncodeMp3({44100 * 30, 440, 660, 2});
    ASSERT_FALSE(mp3.empty());
    std::vector<OwnedSoundtrack> replaced;  // held on, so that the next creation retires them
    for (int round = 0; round < 3; round++) {
        OwnedSoundtrack channel = SoundtrackCreate(*Sound, mp3.data(), static_cast<uint32_t>(mp3.size()));
        ASSERT_NE(channel, nullptr);
        ASSERT_TRUE(SoundtrackPlay(channel.get()));
        for (const OwnedSoundtrack& earlier : replaced)
            EXPECT_FALSE(SoundtrackIsPlaying(earlier.get())) << round;
        if (round == 0)
            channel.reset();
        EXPECT_EQ(SoundtrackIsPlaying(channel.get()), round != 0);
        if (channel != nullptr)
            replaced.push_back(std::move(channel));
    }
    // The last one is replaced by a short stream, which then plays to its end.
    const std::vector<unsigned char> shorter = EncodeMp3({20000, 440, 660, 2});
    const OwnedSoundtrack channel = SoundtrackCreate(*Sound, shorter.data(), static_cast<uint32_t>(shorter.size()));
    EXPECT_FALSE(SoundtrackIsPlaying(replaced.back().get()));
    ASSERT_TRUE(SoundtrackPlay(channel.get()));
    EXPECT_EQ(PlayToEnd(channel.get(), 5.0), 20000u * 4);
}

// A file cut short plays what it has: the samples a reference decoder finds in the same bytes,
// fewer than the info frame promised.
TEST_F(AudioTest, TruncatedFilePlaysWhatItHas)
{
    const uint32_t frames = 44100;
    const std::vector<unsigned char> mp3 = EncodeMp3({frames, 440, 660, 2});
    for (size_t cut : {size_t{3000}, mp3.size() / 2, mp3.size() / 2 + 37, mp3.size() - 1}) {
        const std::vector<unsigned char> part(mp3.begin(), mp3.begin() + static_cast<long>(cut));
        const std::vector<int16_t> reference = ReferenceDecode(part, TempDir());
        const OwnedSoundtrack channel = SoundtrackCreate(*Sound, part.data(), static_cast<uint32_t>(part.size()));
        ASSERT_NE(channel, nullptr) << cut;
        EXPECT_LT(SoundtrackLength(channel.get()), uint64_t{frames} * 4) << cut;
        EXPECT_EQ(SoundtrackLength(channel.get()), reference.size() * 2) << cut;
    }
    const std::vector<unsigned char> part(mp3.begin(), mp3.begin() + static_cast<long>(mp3.size() / 3));
    const OwnedSoundtrack channel = SoundtrackCreate(*Sound, part.data(), static_cast<uint32_t>(part.size()));
    const uint64_t length = SoundtrackLength(channel.get());
    ASSERT_TRUE(SoundtrackPlay(channel.get()));
    EXPECT_EQ(PlayToEnd(channel.get(), 5.0), length);
}

// A file that holds more than its header announces plays to its end: its length and samples
// are those a reference decoder finds in the whole file, far past the buffer the announced
// length asks for (several MB more, so no rounding of the buffer covers them).
TEST_F(AudioTest, FileLongerThanItsHeaderSaysPlaysToItsEnd)
{
    const uint32_t frames = 44100 * 15;
    std::vector<unsigned char> mp3 = EncodeMp3({frames, 440, 660, 2});
    ASSERT_FALSE(mp3.empty());
    ASSERT_TRUE(AnnounceMp3Frames(mp3, frames / 1152 / 8));
    int64_t announced = 0;
    const std::vector<int16_t> reference = ReferenceDecode(mp3, TempDir(), &announced);
    ASSERT_GT(announced, 0);
    ASSERT_LT(announced, int64_t{frames} / 4) << "the header should announce far less than the file holds";
    ASSERT_EQ(reference.size(), size_t{frames} * 2) << "the reference decoder reads the whole file";

    const OwnedSoundtrack channel = SoundtrackCreate(*Sound, mp3.data(), static_cast<uint32_t>(mp3.size()));
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(SoundtrackPlay(channel.get()));
    EXPECT_TRUE(SoundtrackIsPlaying(channel.get()));
    uint64_t decoded = 0;
    int rate = 0;
    const int16_t* samples = SoundtrackSamples(channel.get(), &decoded, &rate);
    ASSERT_NE(samples, nullptr);
    ASSERT_EQ(decoded * 2, reference.size());
    EXPECT_TRUE(std::equal(reference.begin(), reference.end(), samples)) << "the samples differ from the reference";
    EXPECT_EQ(SoundtrackLength(channel.get()), uint64_t{frames} * 4);
    EXPECT_TRUE(SoundtrackIsPlaying(channel.get())) << "the stream ended at its announced length";
}

// A mono file plays on both sides for its full length.
TEST_F(AudioTest, MonoFileBecomesStereo)
{
    const uint32_t frames = 30000;
    const std::vector<unsigned char> mp3 = EncodeMp3({frames, 440, 0, 1});
    const OwnedSoundtrack channel = SoundtrackCreate(*Sound, mp3.data(), static_cast<uint32_t>(mp3.size()));
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(SoundtrackLength(channel.get()), uint64_t{frames} * 4);
}

// Without any output the position follows the monotonic clock, and the stream ends after its
// length, not before.
TEST_F(AudioTest, SilentClockFollowsWallTime)
{
    const uint32_t frames = 44100;
    const std::vector<unsigned char> mp3 = EncodeMp3({frames, 440, 660, 2});
    const OwnedSoundtrack channel = SoundtrackCreate(*Sound, mp3.data(), static_cast<uint32_t>(mp3.size()));
    ASSERT_NE(channel, nullptr);
    EXPECT_FALSE(SoundtrackIsPlaying(channel.get())) << "a stream is not active before it is started";
    EXPECT_EQ(SoundtrackPosition(channel.get()), 0u);
    // Bracketing every reading between two clock readings keeps the checks exact however the
    // test is scheduled on a busy machine.
    const double beforePlay = NowSeconds();
    ASSERT_TRUE(SoundtrackPlay(channel.get()));
    const double afterPlay = NowSeconds();
    double ended = 0;
    for (;;) {
        const double before = NowSeconds();
        const double heard = SoundtrackBytesToSeconds(SoundtrackPosition(channel.get()));
        const bool active = SoundtrackIsPlaying(channel.get());
        const double after = NowSeconds();
        ASSERT_GE(heard, std::min(before - afterPlay, 1.0) - 1e-4);
        ASSERT_LE(heard, after - beforePlay + 1e-4);
        if (!active) {
            ended = after - beforePlay;
            break;
        }
        ASSERT_LT(after - beforePlay, 10.0) << "the stream never ended";
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    EXPECT_GE(ended, 1.0);
    EXPECT_DOUBLE_EQ(SoundtrackBytesToSeconds(SoundtrackPosition(channel.get())), 1.0);
}

// Stopped and continued, the silent clock goes on from where it was, as a device does: a child
// process plays a stream on it and reports (wall time, position) pairs while this test stops it
// with SIGSTOP for 1.5 s and continues it with SIGCONT.
TEST_F(AudioTest, SilentClockGoesOnFromWhereItWasStopped)
{
    const std::vector<unsigned char> mp3 = EncodeMp3({44100 * 10, 440, 660, 2});
    ASSERT_FALSE(mp3.empty());
    int pipeEnds[2] = {-1, -1};
    ASSERT_EQ(pipe(pipeEnds), 0);
    // Forked with no thread of the output running (its opener ends with the close); the child
    // opens it anew.
    AudioFree(*Sound);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        AudioInit(*Sound);
        const OwnedSoundtrack channel = SoundtrackCreate(*Sound, mp3.data(), static_cast<uint32_t>(mp3.size()));
        if (channel == nullptr || !SoundtrackPlay(channel.get())) _exit(1);
        for (;;) {
            const double heard = SoundtrackBytesToSeconds(SoundtrackPosition(channel.get()));
            const double reading[2] = {NowSeconds(), heard};
            if (write(pipeEnds[1], reading, sizeof reading) != static_cast<ssize_t>(sizeof reading)) _exit(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    close(pipeEnds[1]);
    struct Reading {
        double Wall, Heard;  // seconds
    };
    std::vector<Reading> readings;
    const auto readFor = [&](double seconds) {
        const double until = NowSeconds() + seconds;
        Reading r{};
        while (NowSeconds() < until && read(pipeEnds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r))
            readings.push_back(r);
    };
    readFor(0.8);
    ASSERT_EQ(kill(child, SIGSTOP), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(kill(child, SIGCONT), 0);
    readFor(0.8);
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    close(pipeEnds[0]);

    // The longest wall-clock gap between two readings is the stop.
    ASSERT_GT(readings.size(), 20u);
    size_t stop = 1;
    for (size_t i = 1; i < readings.size(); i++)
        if (readings[i].Wall - readings[i - 1].Wall > readings[stop].Wall - readings[stop - 1].Wall)
            stop = i;
    ASSERT_GT(readings[stop].Wall - readings[stop - 1].Wall, 1.4) << "the child was not stopped";
    EXPECT_GT(readings[stop - 1].Heard, 0.5) << "the music played before the stop";
    EXPECT_LT(readings[stop].Heard - readings[stop - 1].Heard, 0.3) << "the music jumped over the stop";
    // After it, the music plays on with the wall clock.
    const Reading& first = readings[stop];
    const Reading& last = readings.back();
    EXPECT_GT(last.Wall - first.Wall, 0.5);
    EXPECT_NEAR(last.Heard - first.Heard, last.Wall - first.Wall, 0.05) << "the music does not move on after the stop";
}

// Creating a stream retires the earlier one: it stops, and answers as an absent one from then
// on, though its owner still holds it. A second open of the output changes nothing for the
// stream that plays; closing the output, or deleting it, retires it too.
TEST_F(AudioTest, NewStreamReplacesTheEarlierOne)
{
    const std::vector<unsigned char> mp3 = EncodeMp3({44100, 440, 660, 2});
    const OwnedSoundtrack first = SoundtrackCreate(*Sound, mp3.data(), static_cast<uint32_t>(mp3.size()));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(SoundtrackPlay(first.get()));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(SoundtrackIsPlaying(first.get()));
    EXPECT_TRUE(AudioInit(*Sound));
    EXPECT_TRUE(SoundtrackIsPlaying(first.get()));
    EXPECT_GT(SoundtrackPosition(first.get()), 4u * 4000);

    const OwnedSoundtrack second = SoundtrackCreate(*Sound, mp3.data(), static_cast<uint32_t>(mp3.size()));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second.get(), first.get());
    EXPECT_FALSE(SoundtrackIsPlaying(first.get()));
    EXPECT_EQ(SoundtrackPosition(first.get()), 0u);
    EXPECT_FALSE(SoundtrackPlay(first.get()));
    const double beforePlay = NowSeconds();
    ASSERT_TRUE(SoundtrackPlay(second.get()));
    const double heard = SoundtrackBytesToSeconds(SoundtrackPosition(second.get()));
    EXPECT_LE(heard, NowSeconds() - beforePlay + 1e-4) << "the new stream starts from its beginning";

    // A failed creation also ends the stream before it.
    EXPECT_EQ(SoundtrackCreate(*Sound, nullptr, 0), nullptr);
    EXPECT_FALSE(SoundtrackIsPlaying(second.get()));

    OwnedSoundtrack third = SoundtrackCreate(*Sound, mp3.data(), static_cast<uint32_t>(mp3.size()));
    ASSERT_TRUE(SoundtrackPlay(third.get()));
    third.reset();
    EXPECT_FALSE(SoundtrackIsPlaying(third.get()));
    third.reset();  // a second free is harmless
    SoundtrackFree(nullptr);

    // The output closed under a playing stream, which its owner frees afterwards.
    const OwnedSoundtrack fourth = SoundtrackCreate(*Sound, mp3.data(), static_cast<uint32_t>(mp3.size()));
    ASSERT_TRUE(SoundtrackPlay(fourth.get()));
    AudioFree(*Sound);
    EXPECT_FALSE(SoundtrackIsPlaying(fourth.get()));
    EXPECT_EQ(SoundtrackPosition(fourth.get()), 0u);
    ASSERT_TRUE(AudioInit(*Sound));

    // An output deleted under a playing stream, which its owner frees afterwards; and a second
    // output beside it leaves the first one's stream alone.
    OwnedAudioOutput other = AudioCreate();
    ASSERT_TRUE(AudioInit(*other));
    OwnedSoundtrack fifth = SoundtrackCreate(*other, mp3.data(), static_cast<uint32_t>(mp3.size()));
    const OwnedSoundtrack sixth = SoundtrackCreate(*Sound, mp3.data(), static_cast<uint32_t>(mp3.size()));
    ASSERT_TRUE(SoundtrackPlay(fifth.get()));
    ASSERT_TRUE(SoundtrackPlay(sixth.get()));
    other.reset();
    EXPECT_FALSE(SoundtrackIsPlaying(fifth.get()));
    EXPECT_EQ(SoundtrackPosition(fifth.get()), 0u);
    EXPECT_TRUE(SoundtrackIsPlaying(sixth.get()));
    fifth.reset();
}

// The soundtrack linked into the executable is an MP3 the layer accepts.
TEST_F(AudioTest, EmbeddedSoundtrackDecodes)
{
    ResourceBlock music{};
    ASSERT_TRUE(FindResource("MP3_MUSIK", &music));
    const OwnedSoundtrack channel = SoundtrackCreate(*Sound, music.Data, music.Size);
    ASSERT_NE(channel, nullptr);
    EXPECT_GT(SoundtrackLength(channel.get()), 176400u) << "over a second of music";
    ASSERT_TRUE(SoundtrackPlay(channel.get()));
    EXPECT_TRUE(SoundtrackIsPlaying(channel.get()));
}

// The decode the desktop and the browser share, with no output at all: each file read in
// pieces of an odd size (as the browser's slices read it) gives the samples libmpg123's own
// file reader finds in the whole file, and the length follows the one rule: the header's
// count while decoding, what decoded at the end, so a file longer than its header (its Xing
// frame made to announce an eighth of it, or a second file appended to it) decodes to its end.
TEST(Mp3Decoder, DecodesEveryFileToItsEnd)
{
    std::vector<unsigned char> longer = EncodeMp3({44100 * 15, 440, 660, 2});
    ASSERT_TRUE(AnnounceMp3Frames(longer, 44100 * 15 / 1152 / 8));
    std::vector<unsigned char> appended = EncodeMp3({44100 * 2 + 333, 440, 660, 2});
    const std::vector<unsigned char> second = EncodeMp3({44100 * 3, 523.25, 784, 2});
    appended.insert(appended.end(), second.begin(), second.end());
    const std::vector<unsigned char> whole = EncodeMp3({44100, 440, 660, 2});
    const std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
    const struct {
        const char* what;
        std::vector<unsigned char> mp3;
        uint64_t frames;  // sample frames in the file, 0: as many as the reference finds
    } cases[] = {
        {"exactly as announced", EncodeMp3({44100 * 3 + 333, 440, 660, 2}), 44100 * 3 + 333},
        {"longer than its header", longer, 44100 * 15},
        {"a second file appended", appended, 0},
        {"cut short", cut, 0},
        {"mono", EncodeMp3({30000, 440, 0, 1}), 30000},
    };
    for (const auto& c : cases) {
        int64_t announced = 0;
        const std::vector<int16_t> reference = ReferenceDecode(c.mp3, TempDir(), &announced);
        ASSERT_FALSE(reference.empty()) << c.what;
        if (c.frames != 0) {
            ASSERT_EQ(reference.size(), c.frames * 2) << c.what;
        }
        ASSERT_GT(announced, 0) << c.what;

        Mp3Decoder decoder;
        ASSERT_TRUE(Mp3Open(decoder, c.mp3.data(), static_cast<uint32_t>(c.mp3.size()))) << c.what;
        std::vector<int16_t> samples;
        std::vector<int16_t> piece(1000 * 2 + 2);
        uint64_t lengthWhileDecoding = 0;
        while (!decoder.Ended) {
            const size_t got = Mp3Read(decoder, piece.data(), 1001);
            samples.insert(samples.end(), piece.begin(), piece.begin() + static_cast<long>(got * 2));
            if (!decoder.Ended && lengthWhileDecoding == 0)
                lengthWhileDecoding = Mp3Length(decoder);
        }
        EXPECT_FALSE(Mp3Failed(decoder)) << c.what;
        EXPECT_EQ(lengthWhileDecoding, uint64_t(announced)) << c.what << ": the header's count while decoding";
        EXPECT_EQ(Mp3Length(decoder), reference.size() / 2) << c.what;
        EXPECT_EQ(samples.size(), reference.size()) << c.what;
        EXPECT_TRUE(samples == reference) << c.what << ": the samples differ from the reference";
        Mp3Close(decoder);
    }
}

TEST(AudioConversion, BytesToSecondsIsFourBytesPerSampleAt44100)
{
    EXPECT_DOUBLE_EQ(SoundtrackBytesToSeconds(0), 0.0);
    EXPECT_DOUBLE_EQ(SoundtrackBytesToSeconds(176400), 1.0);
    EXPECT_DOUBLE_EQ(SoundtrackBytesToSeconds(176400ull * 119 + 88200), 119.5);
}
