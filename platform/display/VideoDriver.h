#pragma once
// Starting SDL's video side safely with whatever driver the session or the user picks. SDL
// 2.26's wayland driver dereferences a null input when the compositor offers no input seat
// (a headless compositor, a kiosk without devices) and the process dies inside SDL. Before
// SDL may try that driver, the compositor is asked for a seat: without one the X display is
// used instead when there is one, and otherwise video does not start (one line on stderr says
// why) instead of crashing. libdecor is left out where it has no plugin to draw frames with:
// it would draw none, and SDL 2.26 crashes in its handler after the fullscreen toggle.

#include <string>

// True when an X display can be opened (the setup dialog is an X11 window, and the seat check
// falls back on one). Opens a connection and closes it again.
bool DialogDisplayReachable();

// Why no display at all can be reached, in words for one line of stderr; empty when an X
// display opens, a Wayland compositor answers, or SDL_VIDEODRIVER names another driver (which
// SDL then tries). Never lets libwayland print: without XDG_RUNTIME_DIR it does not connect.
std::string NoDisplayReason();

// SDL_InitSubSystem(SDL_INIT_VIDEO) behind the seat check; true when video runs.
bool StartVideoSubsystem();

// What the seat check decided, for the tests: which driver SDL would try first and whether it
// is safe to let it. Pure given its inputs. requested: SDL_VIDEODRIVER (nullptr when unset);
// xReachable: an X display opens; waylandSeat: -1 no Wayland compositor, 0 one without a seat,
// 1 one with a seat.
enum class VideoDriverChoice {
    AsRequested,     // let SDL choose as it would
    ForceX11,        // the wayland driver would crash; XWayland (or any X display) is there
    Refuse,          // the wayland driver would crash and there is no X display
};
VideoDriverChoice ChooseVideoDriver(const char* requested, bool xReachable, int waylandSeat);
