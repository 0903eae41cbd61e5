// First skeleton of the demo host; the window, the loops and the scene table come next.
#include "host/DemoMain.h"

double MusicTime = 0.0;
double PreviousMusicTime = 0.0;
bool DemoRunning = false;
bool FullscreenRequested = false;
DemoWindow* CurrentWindow = nullptr;
KeyState* CurrentKeys = nullptr;
uint32_t MusicChannel = 0;

int RunDemo()
{
    return 0;
}
