// Runs the demo host with settings given on the command line, as if the setup dialog had
// closed with "Die!": width height bits refresh windowed(0/1). Exits with RunDemo's result.
#include <cstdio>
#include <cstdlib>

#include "host/DemoMain.h"
#include "launcher/DemoSettings.h"

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s width height bits refresh windowed\n", argv[0]);
        return 2;
    }
    static DemoSettings setup;
    setup.ScreenWidth = std::atoi(argv[1]);
    setup.ScreenHeight = std::atoi(argv[2]);
    setup.ColorDepth = std::atoi(argv[3]);
    setup.RefreshRate = std::atoi(argv[4]);
    setup.Windowed = std::atoi(argv[5]) != 0;
    setup.VerticalSync = true;
    setup.Aborted = false;
    ChosenSettings = &setup;
    const int result = RunDemo();
    std::printf("RunDemo returned %d\n", result);
    return result;
}
