// The point-path player: the shipped road path word by word, and malformed path data.
#include "motion/PathPlayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The shipped road path as a flat word sequence from the first value.
const uint32_t RoadWords[30] = {76,  172, 149, 187, 213, 275, 266, 375, 306, 439,
                                364, 459, 512, 514, 569, 524, 649, 503, 762, 471,
                                932, 462, 1084, 484, 1177, 504, 1279, 551, 1349, 597};

TEST(PathPlayer, ShippedPathWordByWord)
{
    PathPlayer path;
    std::string error;
    ASSERT_TRUE(path.Load("SMART_BILBANA", true, &error)) << error;
    EXPECT_EQ(path.GetWidth(), 1600);
    EXPECT_EQ(path.GetHeight(), 600);
    EXPECT_EQ(path.CurrentX(), -724.0);
    EXPECT_EQ(path.CurrentY(), -128.0);

    // Every position reads the word at the cursor and the one after it, so the positions
    // alternate between real points and straddling (y, next x) pairs.
    for (int step = 1; step <= 30; step++) {
        ASSERT_TRUE(path.Step()) << "step " << step;
        if (step < 30) {
            EXPECT_EQ(path.CurrentX(), double(RoadWords[step]) - 800) << "step " << step;
        }
        if (step < 29) {
            EXPECT_EQ(path.CurrentY(), double(RoadWords[step + 1]) - 300) << "step " << step;
        }
        if (step == 1) {
            EXPECT_EQ(path.CurrentX(), -628.0);
            EXPECT_EQ(path.CurrentY(), -151.0);
        }
        if (step == 2) {
            EXPECT_EQ(path.CurrentX(), -651.0);
            EXPECT_EQ(path.CurrentY(), -113.0);
        }
    }
    // On the end mark: every later step fails and the readers see the far-away point.
    for (int i = 0; i < 5; i++) {
        EXPECT_FALSE(path.Step());
        EXPECT_EQ(path.CurrentX(), 4294966495.0);
        EXPECT_EQ(path.CurrentY(), 4294966995.0);
    }
}

// A private folder for fixture files, removed with its contents at the end.
class PathFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pathtest-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    void TearDown() override
    {
        for (const std::string& f : Files)
            std::remove(f.c_str());
        rmdir(Dir.c_str());
    }
    std::string Write(const std::vector<uint8_t>& bytes)
    {
        const std::string name = Dir + "/p" + std::to_string(Files.size()) + ".pth";
        FILE* f = std::fopen(name.c_str(), "wb");
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        Files.push_back(name);
        return name;
    }
    std::string Dir;
    std::vector<std::string> Files;
};

// Header (offset, width, height, reserved) followed by the given words, little-endian.
std::vector<uint8_t> PathBytes(int32_t offset, const std::vector<uint32_t>& words,
                               int32_t width = 100, int32_t height = 50)
{
    std::vector<uint8_t> b;
    auto put = [&b](uint32_t w) {
        for (int i = 0; i < 4; i++)
            b.push_back(uint8_t(w >> (8 * i)));
    };
    put(uint32_t(offset));
    put(uint32_t(width));
    put(uint32_t(height));
    for (int32_t at = 12; at < offset; at += 4)
        put(0);
    for (uint32_t w : words)
        put(w);
    return b;
}

constexpr uint32_t Mark = 0xFFFFFFFFu;

TEST_F(PathFiles, MalformedDataIsRefusedWithTheSourceNamed)
{
    std::vector<uint8_t> truncatedWord = PathBytes(16, {10, 20, Mark, Mark});
    truncatedWord.resize(truncatedWord.size() - 2);  // end mark's second word cut in half
    std::vector<uint8_t> farOffset = PathBytes(16, {10, 20, Mark, Mark});
    farOffset[0] = 0x00;
    farOffset[1] = 0x10;  // 4096
    std::vector<uint8_t> offsetAtEnd = PathBytes(16, {10, 20, Mark, Mark});
    offsetAtEnd[0] = uint8_t(offsetAtEnd.size());
    std::vector<uint8_t> oddTail = PathBytes(16, {10, 20, Mark});
    oddTail.push_back(0xFF);

    struct Case { const char* name; std::vector<uint8_t> bytes; };
    const Case cases[] = {
        {"empty file", {}},
        {"shorter than the header", {16, 0, 0, 0, 100, 0, 0, 0, 50, 0}},
        {"header only", PathBytes(12, {})},
        {"offset past the end", farOffset},
        {"offset on the end", offsetAtEnd},
        {"negative offset", PathBytes(-4, {10, 20, Mark, Mark})},
        {"no end mark", PathBytes(16, {10, 20, 30, 40})},
        {"separator as the last word", PathBytes(16, {10, 20, Mark})},
        {"end mark cut short", truncatedWord},
        {"separator then a partial word", oddTail},
        {"separator, a value, then a lone -1", PathBytes(16, {10, 20, Mark, 5, Mark})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Write(c.bytes);
        PathPlayer path;
        std::string error;
        EXPECT_FALSE(path.Load(file.c_str(), false, &error));
        EXPECT_NE(error.find(file), std::string::npos) << error;
        // The refused player is empty and safe to use.
        EXPECT_FALSE(path.Step());
        EXPECT_EQ(path.GetWidth(), 0);
        path.CurrentX();
        path.CurrentY();
    }
}

TEST_F(PathFiles, MissingSourcesAreNamed)
{
    PathPlayer path;
    std::string error;
    EXPECT_FALSE(path.Load("NO_SUCH_BLOCK", true, &error));
    EXPECT_NE(error.find("NO_SUCH_BLOCK"), std::string::npos) << error;
    const std::string missing = Dir + "/missing.pth";
    EXPECT_FALSE(path.Load(missing.c_str(), false, &error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_FALSE(path.Load(nullptr, false, nullptr));
}

// A single -1 separates strokes: the path loads, but playback stops at the separator.
TEST_F(PathFiles, PlaybackStopsAtASeparator)
{
    const std::string file = Write(PathBytes(16, {10, 20, Mark, 30, 40, Mark, Mark}, 101, 51));
    PathPlayer path;
    std::string error;
    ASSERT_TRUE(path.Load(file.c_str(), false, &error)) << error;
    EXPECT_EQ(path.CurrentX(), 10 - 50.5);  // odd extents give a half
    EXPECT_EQ(path.CurrentY(), 20 - 25.5);
    EXPECT_TRUE(path.Step());
    EXPECT_TRUE(path.Step());
    for (int i = 0; i < 3; i++) {
        EXPECT_FALSE(path.Step());
        EXPECT_EQ(path.CurrentX(), 4294967295.0 - 50.5);
        EXPECT_EQ(path.CurrentY(), 30 - 25.5);
    }
}

// -2 stops playback like -1 but loads as an ordinary value; bytes after the end mark are
// never looked at.
TEST_F(PathFiles, StopMarkerAndTrailingBytes)
{
    std::vector<uint8_t> bytes = PathBytes(16, {7, 0xFFFFFFFEu, 9, Mark, Mark});
    bytes.push_back(0xAB);  // a partial word after the end mark is never read
    const std::string file = Write(bytes);
    PathPlayer path;
    std::string error;
    ASSERT_TRUE(path.Load(file.c_str(), false, &error)) << error;
    EXPECT_TRUE(path.Step());
    EXPECT_FALSE(path.Step());
    EXPECT_EQ(path.CurrentX(), 4294967294.0 - 50);
    EXPECT_EQ(path.CurrentY(), 9 - 25);
}

// A second load replaces the first completely, and a failed one leaves nothing behind.
TEST_F(PathFiles, ReloadReplacesState)
{
    const std::string good = Write(PathBytes(16, {1, 2, Mark, Mark}));
    const std::string bad = Write(PathBytes(16, {1, 2, 3}));
    PathPlayer path;
    ASSERT_TRUE(path.Load("SMART_BILBANA", true, nullptr));
    path.Step();
    ASSERT_TRUE(path.Load(good.c_str(), false, nullptr));
    EXPECT_EQ(path.CurrentX(), 1 - 50);
    EXPECT_FALSE(path.Load(bad.c_str(), false, nullptr));
    EXPECT_EQ(path.GetHeight(), 0);
    EXPECT_FALSE(path.Step());
}

}  // namespace
