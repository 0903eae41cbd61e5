// The command line against a table of good and bad command lines: what each one makes the
// program do, with which settings, and that every bad one gets a message. No display needed.
#include "launcher/Options.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs the parser on the words after the program name.
LaunchOptions Parse(std::vector<std::string> words)
{
    words.insert(words.begin(), "varnoteskil");
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so the program name has to be inserted first:
    // an insertion can move every string and leave earlier pointers dangling. Taking words by
    // value gives the parser writable characters without touching the tables.
    for (std::string& word : words)
        argv.push_back(word.data());
    // Matches what main receives: argv[argc] is null and not counted. For {"--mode", "320x200"}
    // the count is 3 and argv holds 4 pointers.
    argv.push_back(nullptr);
    // The strings are destroyed on return, so whatever text the result keeps, such as Message or
    // FrameLogPath, must be its own copy.
    return ParseLaunchOptions(static_cast<int>(words.size()), argv.data());
}

// One row of the table, filled by position, so the order of the members must match the columns.
struct GoodLine {
    std::vector<std::string> Words;
    LaunchAction Action;
    // Refresh is 0 when a mode is given without a rate: "640x480" expects 0, "1024x768@75" expects
    // 75, and a line with no mode at all keeps the default 60.
    int Width, Height, Refresh, Bits;  // pixels, pixels, Hz, bits per pixel
    bool VerticalSync, Windowed;
};

// Settings columns matter for Play only; the rest keep the defaults.
const GoodLine GoodLines[] = {
    {{},                                          LaunchAction::Dialog,    800,  600, 60, 32, true,  false},
    {{"--fullscreen"},                            LaunchAction::Play,      800,  600, 60, 32, true,  false},
    {{"--windowed"},                              LaunchAction::Play,      800,  600, 60, 32, true,  true},
    {{"--mode", "1024x768@75"},                   LaunchAction::Play,      1024, 768, 75, 32, true,  false},
    {{"--mode=640x480"},                          LaunchAction::Play,      640,  480, 0,  32, true,  false},
    {{"--windowed", "--mode", "320x200"},         LaunchAction::Play,      320,  200, 0,  32, true,  true},
    {{"--bits", "16"},                            LaunchAction::Play,      800,  600, 60, 16, true,  false},
    {{"--bits=24", "--no-vsync", "--windowed"},   LaunchAction::Play,      800,  600, 60, 24, false, true},
    {{"--no-vsync"},                              LaunchAction::Play,      800,  600, 60, 32, false, false},
    {{"--full"},                                  LaunchAction::Play,      800,  600, 60, 32, true,  false},
    {{"--list-modes"},                            LaunchAction::ListModes, 800,  600, 60, 32, true,  false},
    {{"--help"},                                  LaunchAction::Help,      800,  600, 60, 32, true,  false},
    {{"--windowed", "--help"},                    LaunchAction::Help,      800,  600, 60, 32, true,  true},
    {{"--version"},                               LaunchAction::Version,   800,  600, 60, 32, true,  false},
};

// Every column is compared for every action, not just for Play. The row "--windowed --help"
// therefore expects Windowed to be true although the action is Help.
TEST(LaunchOptions, GoodCommandLines)
{
    for (const GoodLine& line : GoodLines) {
        std::string shown;
        for (const std::string& word : line.Words)
            shown += word + " ";
        // The trace lasts until the end of this pass, so a failure in any check below shows the
        // command line that caused it.
        SCOPED_TRACE(shown);
        const LaunchOptions options = Parse(line.Words);
        // If a good line is refused, the parser's own message is printed with the failure.
        EXPECT_EQ(options.Action, line.Action) << options.Message;
        EXPECT_TRUE(options.Message.empty());
        EXPECT_EQ(options.Settings.ScreenWidth, line.Width);
        EXPECT_EQ(options.Settings.ScreenHeight, line.Height);
        EXPECT_EQ(options.Settings.RefreshRate, line.Refresh);
        EXPECT_EQ(options.Settings.ColorDepth, line.Bits);
        EXPECT_EQ(options.Settings.VerticalSync, line.VerticalSync);
        EXPECT_EQ(options.Settings.Windowed, line.Windowed);
        EXPECT_FALSE(options.Settings.Aborted);
    }
}

struct BadLine {
    std::vector<std::string> Words;
    // Where the fragment includes the quotes, the message must quote the whole argument: "'800x'"
    // is not satisfied by a message that quotes only 800.
    const char* MessageHas;  // a fragment the one-line message must hold
};

// The rows fix the limits of each value. A rate of 0 can't be written out, only left to default by
// omitting "@". A leading space, a sign, a capital X or trailing text spoils a mode, and 20000 is
// refused as a width although it is a plain number. An option without a value refuses one, and an
// empty file name counts as missing.
const BadLine BadLines[] = {
    {{"--bogus"},                      "--bogus"},
    {{"-x"},                           "-x"},
    {{"stray"},                        "stray"},
    {{"--windowed", "stray"},          "stray"},
    {{"--mode"},                       "--mode"},
    {{"--mode", "800"},                "'800'"},
    {{"--mode", "800x"},               "'800x'"},
    {{"--mode", "x600"},               "'x600'"},
    {{"--mode", "800x600@"},           "'800x600@'"},
    {{"--mode", "800x600@0"},          "'800x600@0'"},
    {{"--mode", "0x600"},              "'0x600'"},
    {{"--mode", "-800x600"},           "'-800x600'"},
    {{"--mode", "800X600"},            "'800X600'"},
    {{"--mode", "800x600x32"},         "'800x600x32'"},
    {{"--mode", "99999999999x600"},    "'99999999999x600'"},
    {{"--mode", "20000x600"},          "'20000x600'"},
    {{"--mode", " 800x600"},           "' 800x600'"},
    {{"--bits", "8"},                  "'8'"},
    {{"--bits", "32bit"},              "'32bit'"},
    {{"--bits", ""},                   "''"},
    {{"--windowed=yes"},               "--windowed"},
    {{"--fullscreen", "--windowed"},   "exclude"},
    {{"--frame-log"},                  "--frame-log"},
    {{"--frame-log="},                 "--frame-log"},
};

TEST(LaunchOptions, BadCommandLinesAreRefusedWithAMessage)
{
    for (const BadLine& line : BadLines) {
        // Brackets make word boundaries visible: an empty value shows as "[--bits] []" and a
        // leading space stays noticeable.
        std::string shown;
        for (const std::string& word : line.Words)
            shown += "[" + word + "] ";
        SCOPED_TRACE(shown);
        const LaunchOptions options = Parse(line.Words);
        EXPECT_EQ(options.Action, LaunchAction::Error);
        // A missing fragment prints the message actually given. The settings of a refused line are
        // not checked.
        EXPECT_NE(options.Message.find(line.MessageHas), std::string::npos) << options.Message;
        EXPECT_EQ(options.Message.find('\n'), std::string::npos) << "one line: " << options.Message;
    }
}

// The frame log's file is taken as given and starts nothing by itself.
TEST(LaunchOptions, FrameLogNamesItsFileAlone)
{
    EXPECT_EQ(Parse({"--frame-log", "f.log"}).Action, LaunchAction::Dialog);
    // The "=" form is used here and the two-word form above. The space belongs to the path, since
    // the words arrive already split.
    const LaunchOptions play = Parse({"--windowed", "--frame-log=/tmp/x y"});
    EXPECT_EQ(play.Action, LaunchAction::Play);
    EXPECT_EQ(play.FrameLogPath, "/tmp/x y");
    EXPECT_TRUE(Parse({"--windowed"}).FrameLogPath.empty());
}

// The usage names every option and both keys the presentation answers.
TEST(LaunchOptions, UsageNamesEveryOptionAndTheKeys)
{
    const std::string usage = LaunchUsage("/usr/bin/varnoteskil");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It also requires the folder to be dropped from the program name: "/usr/bin/varnoteskil" is
    // shown as "varnoteskil".
    EXPECT_EQ(usage.rfind("Usage: varnoteskil ", 0), 0u);
    for (const char* word : {"--fullscreen", "--windowed", "--mode", "--bits", "--no-vsync", "--frame-log", "--list-modes",
                             "--help", "--version", "Escape", "SIGUSR1"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

}  // namespace
