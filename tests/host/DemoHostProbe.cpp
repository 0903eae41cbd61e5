// Runs the demo host with settings given on the command line, as if the setup dialog had
// closed with "Die!": width height bits refresh windowed(0/1). Exits with RunDemo's result.
// A sixth argument "broken-soundtrack" hands the host a soundtrack block of bytes that are not
// MP3 (every other block is the linked one) and prints each message, with the display mode at
// the moment it is shown, instead of showing a box.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/WindowProgram.h"
#include "settings/DemoSettings.h"
#include "platform/resources/Resources.h"
#include "platform/system/Report.h"
#include "platform/window/Window.h"

// Text where the soundtrack should be.
static const unsigned char NotMp3[] = "This is no soundtrack, only words where the music should be.";

// The linked blocks, except the soundtrack.
static bool BrokenSoundtrackSource(const char* name, ResourceBlock* block)
{
    if (name != nullptr && std::strcmp(name, "MP3_MUSIK") == 0) {
        block->Data = NotMp3;
        block->Size = sizeof NotMp3;
        return true;
    }
    return FindLinkedResource(name, block);
}

// One line per message: the display mode when it came, then caption and text.
static void PrintMessage(const char* text, const char* caption)
{
    int32_t width = 0, height = 0, refresh = 0;
    WindowCurrentMode(&width, &height, &refresh);
    std::printf("message at %dx%d: %s: %s\n", width, height, caption, text);
    std::fflush(stdout);
}

int main(int argc, char** argv)
{
    const bool brokenSoundtrack = argc == 7 && std::strcmp(argv[6], "broken-soundtrack") == 0;
    if (argc != 6 && !brokenSoundtrack) {
        std::fprintf(stderr, "usage: %s width height bits refresh windowed [broken-soundtrack]\n", argv[0]);
        return 2;
    }
    if (brokenSoundtrack) {
        SetResourceSource(BrokenSoundtrackSource);
        SetMessageSink(PrintMessage);
    }
    static DemoSettings setup;
    setup.ScreenWidth = std::atoi(argv[1]);
    setup.ScreenHeight = std::atoi(argv[2]);
    setup.ColorDepth = std::atoi(argv[3]);
    setup.RefreshRate = std::atoi(argv[4]);
    setup.Windowed = std::atoi(argv[5]) != 0;
    setup.VerticalSync = true;
    setup.Aborted = false;
    const int result = RunDemo(setup);
    std::printf("RunDemo returned %d\n", result);
    return result;
}
