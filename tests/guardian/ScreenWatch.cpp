// Waits for the X screen to reach a size and says how long that took, from the moment it
// printed "ready". One connection and RandR's change events: no polling that would blur the
// time on a busy machine.
//   screen_watch WIDTH HEIGHT TIMEOUT_MS [PID SIGNAL]
// With PID and SIGNAL it sends the signal itself once it watches, and times from that moment:
// a test script's own start-up of commands on a loaded machine is then not counted.
// Exit 0 with "reached after N ms", or 1 with the size the screen still has.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <signal.h>

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: screen_watch WIDTH HEIGHT TIMEOUT_MS [PID SIGNAL]\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const int timeoutMs = std::atoi(argv[3]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "screen_watch: no display\n");
        return 2;
    }
    int eventBase = 0;
    int errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "screen_watch: no RandR\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XRRSelectInput(display, root, RRScreenChangeNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    if (argc == 6 && kill(std::atoi(argv[4]), std::atoi(argv[5])) != 0) {
        std::fprintf(stderr, "screen_watch: cannot signal %s\n", argv[4]);
        return 2;
    }

    const int screen = DefaultScreen(display);
    auto elapsedMs = [&] {
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    };
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            XRRUpdateConfiguration(&event);
        }
        if (DisplayWidth(display, screen) == width && DisplayHeight(display, screen) == height) {
            std::printf("reached after %d ms\n", elapsedMs());
            return 0;
        }
        const int left = timeoutMs - elapsedMs();
        if (left <= 0) {
            std::printf("still %dx%d after %d ms\n", DisplayWidth(display, screen), DisplayHeight(display, screen),
                        timeoutMs);
            return 1;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, left);
    }
}
