// The seat check in front of SDL's video start: the Wayland registry is read once with
// libwayland-client, and SDL's driver hint is overridden only when SDL's wayland driver would
// otherwise be tried on a compositor without an input seat.
#include "platform/display/VideoDriver.h"

#include <X11/Xlib.h>

#include <SDL.h>
#include <wayland-client.h>

#include <glob.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Remembers whether a wl_seat global was announced.
static void OnGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t)
{
    if (std::strcmp(interface, "wl_seat") == 0)
        *static_cast<bool*>(data) = true;
}

// Globals going away do not matter for a one-off look.
static void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

// -1: no Wayland compositor reachable; 0: one without an input seat; 1: one with a seat.
static int WaylandSeatState()
{
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return -1;
    bool seat = false;
    static const wl_registry_listener listener = {OnGlobal, OnGlobalRemove};
    wl_registry* registry = wl_display_get_registry(display);
    int state = -1;
    if (registry != nullptr) {
        wl_registry_add_listener(registry, &listener, &seat);
        if (wl_display_roundtrip(display) >= 0)
            state = seat ? 1 : 0;
        wl_registry_destroy(registry);
    }
    wl_display_disconnect(display);
    return state;
}

// True when the first name of an SDL_VIDEODRIVER list is "wayland".
static bool WaylandFirst(const char* requested)
{
    if (requested == nullptr)
        return false;
    const size_t length = std::strcspn(requested, ",");
    return length == 7 && std::strncmp(requested, "wayland", 7) == 0;
}

// Which driver to let SDL start. SDL 2.26 tries X11 before Wayland when nothing is requested.
VideoDriverChoice ChooseVideoDriver(const char* requested, bool xReachable, int waylandSeat)
{
    const bool unset = requested == nullptr || *requested == '\0';
    const bool waylandTried = unset ? !xReachable : WaylandFirst(requested);
    if (!waylandTried || waylandSeat != 0)
        return VideoDriverChoice::AsRequested;
    return xReachable ? VideoDriverChoice::ForceX11 : VideoDriverChoice::Refuse;
}

// True when libdecor has a plugin to draw window frames with (LIBDECOR_PLUGIN_DIR, else the
// distribution's folder).
static bool LibdecorHasPlugins()
{
    const char* dir = std::getenv("LIBDECOR_PLUGIN_DIR");
    const std::string pattern =
        std::string(dir != nullptr && *dir != '\0' ? dir : "/usr/lib/x86_64-linux-gnu/libdecor/plugins-1") + "/*.so";
    glob_t found{};
    const bool any = glob(pattern.c_str(), 0, nullptr, &found) == 0 && found.gl_pathc > 0;
    globfree(&found);
    return any;
}

// SDL's video start behind the seat check.
bool DialogDisplayReachable()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XCloseDisplay(display);
    return true;
}

std::string NoDisplayReason()
{
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (requested != nullptr && *requested != '\0' && std::strncmp(requested, "x11", 3) != 0 && !WaylandFirst(requested))
        return "";
    if (DialogDisplayReachable())
        return "";
    const char* x = std::getenv("DISPLAY");
    std::string why = x == nullptr || *x == '\0' ? std::string("no X display is set (DISPLAY is empty)")
                                                 : std::string("the X display ") + x + " does not open";
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const bool absolute = wayland != nullptr && wayland[0] == '/';
    if (!absolute && (runtime == nullptr || *runtime == '\0'))
        return why + " and no Wayland compositor can be found (XDG_RUNTIME_DIR is not set)";
    if (WaylandSeatState() >= 0)
        return "";
    const std::string socket = absolute ? std::string(wayland)
        : std::string(runtime) + "/" + (wayland != nullptr && *wayland != '\0' ? wayland : "wayland-0");
    return why + " and no Wayland compositor answers at " + socket;
}

bool StartVideoSubsystem()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        return true;
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool unset = requested == nullptr || *requested == '\0';
    // Only a session where the wayland driver would be tried pays for the two connections.
    if (unset || WaylandFirst(requested)) {
        const bool xReachable = DialogDisplayReachable();
        const VideoDriverChoice choice =
            ChooseVideoDriver(requested, xReachable, unset && xReachable ? 1 : WaylandSeatState());
        // Said once per process: the dialog, the host and a message box all come through here.
        // Written only here.
        static bool told = false;
        if (choice == VideoDriverChoice::ForceX11) {
            if (!told)
                std::fprintf(stderr, "varnoteskil: the Wayland compositor offers no input seat, which SDL's "
                                     "wayland driver cannot run without; using the X display instead\n");
            told = true;
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
        } else if (choice == VideoDriverChoice::Refuse) {
            if (!told)
                std::fprintf(stderr, "varnoteskil: the Wayland compositor offers no input seat, which SDL's "
                                     "wayland driver cannot run without, and there is no X display\n");
            told = true;
            return false;
        }
    }
    // Without a plugin libdecor draws no frame anyway: leave it out (the window layer keeps
    // its one window across window lives either way, as SDL 2.26 with libdecor crashes when a
    // window is made again). The user's own SDL_VIDEO_WAYLAND_ALLOW_LIBDECOR still wins (a
    // plain hint yields to it).
    if (!LibdecorHasPlugins())
        SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}
