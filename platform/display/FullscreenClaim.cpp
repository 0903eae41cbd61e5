// The claim on a switched display as the X selection "_VARNOTESKIL_SWITCHED_DISPLAY", owned by
// an unmapped window on a connection of the claim's own. Check and take happen under a server
// grab, so two presentations starting together cannot both win.
#include "platform/display/FullscreenClaim.h"

#include <X11/Xlib.h>

#include <cstdio>

// Takes the claim unless another process holds it.
bool ClaimSwitchedDisplay(SwitchedDisplayClaim& claim)
{
    if (claim.Connection != nullptr)
        return true;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return true;
    const Atom selection = XInternAtom(display, "_VARNOTESKIL_SWITCHED_DISPLAY", False);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XGrabServer(display);
    const bool taken = XGetSelectionOwner(display, selection) != None;
    if (!taken)
        XSetSelectionOwner(display, selection, window, CurrentTime);
    XUngrabServer(display);
    const bool held = !taken && XGetSelectionOwner(display, selection) == window;
    if (!held) {
        std::fprintf(stderr, "varnoteskil: another presentation holds the display in its fullscreen mode; "
                             "this one runs in a window\n");
        XCloseDisplay(display);
        return false;
    }
    claim.Connection = display;
    return true;
}

// Gives the claim back: closing the connection drops the selection and the window.
void ReleaseSwitchedDisplay(SwitchedDisplayClaim& claim)
{
    if (claim.Connection == nullptr)
        return;
    XCloseDisplay(claim.Connection);
    claim.Connection = nullptr;
}
