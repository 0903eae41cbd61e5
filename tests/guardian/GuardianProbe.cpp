// A stand-in presentation for the guardian tests: forks the guardian first, then switches the
// display with SDL exactly as the demo window does (save the desktop mode, tell the guardian,
// switch; leave fullscreen, tell the guardian nothing is owed). SIGUSR1 toggles between
// fullscreen and a window; SIGTERM ends it normally. Like the presentation, it holds as much
// memory as the loaded pictures take and has a thread working at the lowest priority all along
// (there: the soundtrack's decoder): on a busy machine that thread is the last to finish
// exiting after a kill, freeing the memory at its priority.
//   guardian_probe fullscreen|windowed WIDTH HEIGHT
#include "platform/display/DisplayModes.h"
#include "platform/guardian/Guardian.h"

#include <SDL.h>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Set by the signal handler, read by the loop: the only way a handler may talk to it.
static std::atomic<bool> ToggleWanted{false};

// Asks the loop for a toggle.
static void OnToggleSignal(int)
{
    ToggleWanted = true;
}

// Works on at the lowest priority until the process ends, writing through a block of memory
// as a decoder does.
static void WorkAtLowestPriority()
{
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
    std::vector<unsigned char> block(1 << 22);
    for (unsigned char n = 0;; ++n) {
        for (unsigned char& b : block) {
            b = n;
        }
        // Keeps the writes from being optimized away.
        asm volatile("" : : "r"(block.data()) : "memory");
    }
}

// Opens the window in the wanted mode; fullscreen switches the display first.
static SDL_Window* OpenWindow(bool fullscreen, int width, int height, const DisplayModeRecord& desktop)
{
    SDL_Window* window = SDL_CreateWindow("guardian probe", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        return nullptr;
    }
    if (fullscreen) {
        SDL_DisplayMode mode{};
        mode.w = width;
        mode.h = height;
        mode.refresh_rate = 60;
        mode.format = SDL_PIXELFORMAT_RGB888;
        GuardianOweRestore(static_cast<int>(desktop.Width), static_cast<int>(desktop.Height),
                           static_cast<int>(desktop.RefreshRate));
        if (SDL_SetWindowDisplayMode(window, &mode) != 0 || SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) {
            std::fprintf(stderr, "guardian_probe: switch failed: %s\n", SDL_GetError());
            GuardianNothingOwed();
        }
    }
    SDL_ShowWindow(window);
    return window;
}

// Closes the window; SDL puts the desktop mode back for a fullscreen one.
static void CloseWindow(SDL_Window* window, bool fullscreen)
{
    SDL_DestroyWindow(window);
    if (fullscreen) {
        GuardianNothingOwed();
    }
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: guardian_probe fullscreen|windowed WIDTH HEIGHT\n");
        return 2;
    }
    bool fullscreen = std::strcmp(argv[1], "fullscreen") == 0;
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);

    StartDisplayGuardian();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "guardian_probe: %s\n", SDL_GetError());
        return 1;
    }
    std::signal(SIGUSR1, OnToggleSignal);
    // About what the presentation's pictures take (bytes), written so that it is really held.
    std::vector<unsigned char> pictures(192u << 20, 1);
    std::thread(WorkAtLowestPriority).detach();
    DisplayModeRecord desktop{};
    GetCurrentDisplayMode(&desktop);

    SDL_Window* window = OpenWindow(fullscreen, width, height, desktop);
    bool running = window != nullptr;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                running = false;
            }
        }
        if (ToggleWanted.exchange(false)) {
            CloseWindow(window, fullscreen);
            fullscreen = !fullscreen;
            window = OpenWindow(fullscreen, width, height, desktop);
            running = window != nullptr;
            std::printf("toggled %s\n", fullscreen ? "fullscreen" : "windowed");
            std::fflush(stdout);
        }
        SDL_Delay(10);
    }
    if (window != nullptr) {
        CloseWindow(window, fullscreen);
    }
    SDL_Quit();
    return 0;
}
