// The display guardian. A child forked before any display connection exists holds one end of a
// socket pair and sleeps. The presentation writes "restore owed" before each fullscreen switch
// and "nothing owed" after each restore. However the presentation ends (exit, crash, SIGKILL),
// the kernel tells the child twice: the parent-death signal as the presentation's main thread
// ends, and end of file once its last thread has gone and its end of the socket is closed. The
// first of the two wakes the child: with a restore owed it puts the desktop mode back through
// XRandR, then it exits. A crash does not wait for either: its signal handler shuts the socket
// down before the core dump begins.
//
// A socket pair rather than a pipe: send() with MSG_NOSIGNAL cannot raise SIGPIPE in the
// presentation when the guardian has been killed by someone.
#include "platform/guardian/Guardian.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

// One message on the socket: what the guardian owes the desktop.
struct GuardianMessage {
    int32_t Owed;     // 1: restore the mode below when the presentation vanishes; 0: nothing
    int32_t Width;    // pixels
    int32_t Height;   // pixels
    int32_t Refresh;  // Hz; 0 when the display does not say
};

// The presentation's end of the socket; -1 while no guardian runs. Program-wide because the
// window code reaches the guardian from deep inside the window life, not through a handle.
// Written by StartDisplayGuardian, and cleared when the guardian is gone.
static int GuardianSocket = -1;

// X errors in the guardian are reported, never fatal: a failed restore must not crash it.
// Written only by the error handler below.
static int GuardianXError = 0;

// Records the error code instead of Xlib's default exit.
static int NoteXError(Display*, XErrorEvent* event)
{
    GuardianXError = event->error_code;
    return 0;
}

// Refresh of an XRandR mode in whole Hz as SDL rounds it; 0 when the mode gives no timing.
static int ModeRefresh(const XRRModeInfo& info)
{
    if (info.hTotal == 0 || info.vTotal == 0 || info.dotClock == 0) {
        return 0;
    }
    const double rate = static_cast<double>(info.dotClock) / (static_cast<double>(info.hTotal) * info.vTotal);
    return static_cast<int>(rate + 0.5);
}

// The primary output, or else the first output driving a CRTC.
static RROutput FindOutput(Display* display, Window root, XRRScreenResources* resources)
{
    RROutput primary = XRRGetOutputPrimary(display, root);
    if (primary != 0) {
        return primary;
    }
    for (int i = 0; i < resources->noutput; ++i) {
        XRROutputInfo* info = XRRGetOutputInfo(display, resources, resources->outputs[i]);
        const bool driven = info != nullptr && info->crtc != 0;
        if (info != nullptr) {
            XRRFreeOutputInfo(info);
        }
        if (driven) {
            return resources->outputs[i];
        }
    }
    return 0;
}

// The X screen's size now (pixels). Asked of the server: the guardian's connection is opened
// ahead of time, so the size Xlib noted when it connected may be out of date.
static void CurrentScreenSize(Display* display, Window root, int* width, int* height)
{
    Window ignoredRoot = 0;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    if (XGetGeometry(display, root, &ignoredRoot, &x, &y, &w, &h, &border, &depth) != 0) {
        *width = static_cast<int>(w);
        *height = static_cast<int>(h);
    } else {
        *width = DisplayWidth(display, DefaultScreen(display));
        *height = DisplayHeight(display, DefaultScreen(display));
    }
}

// Resizes the X screen, keeping its physical size per pixel (the ratio Xlib noted when it
// connected: the guardian's own resizes keep it).
static void SetScreenSize(Display* display, Window root, int width, int height)
{
    const int screen = DefaultScreen(display);
    int oldWidth = 0, oldHeight = 0;
    CurrentScreenSize(display, root, &oldWidth, &oldHeight);
    if (width == oldWidth && height == oldHeight) {
        return;
    }
    const int noteWidth = DisplayWidth(display, screen);
    const int noteHeight = DisplayHeight(display, screen);
    const int widthMm = noteWidth > 0 ? DisplayWidthMM(display, screen) * width / noteWidth : 0;
    const int heightMm = noteHeight > 0 ? DisplayHeightMM(display, screen) * height / noteHeight : 0;
    XRRSetScreenSize(display, root, width, height, widthMm, heightMm);
}

// How many CRTCs drive something; with one, the screen may shrink to its mode.
static int ActiveCrtcCount(Display* display, XRRScreenResources* resources)
{
    int active = 0;
    for (int i = 0; i < resources->ncrtc; ++i) {
        XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, resources->crtcs[i]);
        if (info != nullptr) {
            active += info->mode != 0 ? 1 : 0;
            XRRFreeCrtcInfo(info);
        }
    }
    return active;
}

// Opens the guardian's display connection and readies RandR on it. Done when a restore first
// becomes owed, while the presentation still runs: on a busy machine the connection's set-up
// (a dozen round trips and Xlib's own start) would otherwise come after the presentation's
// end, in the restore's time.
static Display* OpenGuardianDisplay()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return nullptr;
    XSetErrorHandler(NoteXError);
    int eventBase = 0, errorBase = 0;
    XRRQueryExtension(display, &eventBase, &errorBase);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
    if (resources != nullptr)
        XRRFreeScreenResources(resources);
    return display;
}

// Puts the primary output back into width by height at refresh (any refresh when no listed mode
// of that size has it), through the connection opened ahead (nullptr: opened now). Returns false
// with a reason on stderr.
static bool RestoreMode(Display* display, const GuardianMessage& owed)
{
    if (display == nullptr)
        display = OpenGuardianDisplay();
    if (display == nullptr) {
        std::fprintf(stderr, "varnoteskil: display guardian: cannot reach the display to restore %dx%d\n",
                     owed.Width, owed.Height);
        return false;
    }
    const Window root = DefaultRootWindow(display);
    bool restored = false;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    RROutput output = resources != nullptr ? FindOutput(display, root, resources) : 0;
    XRROutputInfo* outputInfo = output != 0 ? XRRGetOutputInfo(display, resources, output) : nullptr;
    XRRCrtcInfo* crtcInfo = outputInfo != nullptr && outputInfo->crtc != 0
                                ? XRRGetCrtcInfo(display, resources, outputInfo->crtc)
                                : nullptr;
    if (crtcInfo != nullptr) {
        RRMode sizeMatch = 0;
        RRMode exactMatch = 0;
        for (int m = 0; m < outputInfo->nmode; ++m) {
            for (int r = 0; r < resources->nmode; ++r) {
                const XRRModeInfo& info = resources->modes[r];
                if (info.id != outputInfo->modes[m] || static_cast<int>(info.width) != owed.Width ||
                    static_cast<int>(info.height) != owed.Height) {
                    continue;
                }
                if (sizeMatch == 0) {
                    sizeMatch = info.id;
                }
                if (exactMatch == 0 && ModeRefresh(info) == owed.Refresh) {
                    exactMatch = info.id;
                }
            }
        }
        const RRMode mode = exactMatch != 0 ? exactMatch : sizeMatch;
        if (mode == 0) {
            std::fprintf(stderr, "varnoteskil: display guardian: the display lists no %dx%d mode\n", owed.Width,
                         owed.Height);
        } else if (mode == crtcInfo->mode) {
            restored = true;
        } else {
            // The screen shrank with the switch; a CRTC larger than the screen is refused, so
            // the screen grows first and shrinks back afterwards (as xrandr itself does it).
            int screenWidth = 0, screenHeight = 0;
            CurrentScreenSize(display, root, &screenWidth, &screenHeight);
            const int neededWidth = crtcInfo->x + owed.Width;
            const int neededHeight = crtcInfo->y + owed.Height;
            if (neededWidth > screenWidth || neededHeight > screenHeight) {
                SetScreenSize(display, root, std::max(neededWidth, screenWidth), std::max(neededHeight, screenHeight));
            }
            const Status status = XRRSetCrtcConfig(display, resources, outputInfo->crtc, CurrentTime, crtcInfo->x,
                                                   crtcInfo->y, mode, crtcInfo->rotation, &output, 1);
            if (status == RRSetConfigSuccess && ActiveCrtcCount(display, resources) == 1) {
                SetScreenSize(display, root, neededWidth, neededHeight);
            }
            XSync(display, False);
            restored = status == RRSetConfigSuccess && GuardianXError == 0;
            if (!restored) {
                std::fprintf(stderr, "varnoteskil: display guardian: restoring %dx%d failed\n", owed.Width,
                             owed.Height);
            }
        }
    } else {
        std::fprintf(stderr, "varnoteskil: display guardian: no active output to restore\n");
    }
    if (crtcInfo != nullptr) {
        XRRFreeCrtcInfo(crtcInfo);
    }
    if (outputInfo != nullptr) {
        XRRFreeOutputInfo(outputInfo);
    }
    if (resources != nullptr) {
        XRRFreeScreenResources(resources);
    }
    XCloseDisplay(display);
    return restored;
}

// What the guardian's parent-death handler below reads and writes; program-wide because a
// signal handler can reach nothing else.
static struct {
    // The presentation's process id. Written once by the guardian before the handler is
    // installed.
    pid_t PresentationPid = 0;
    // Set by the parent-death signal (written only by WakeGuardian): the presentation's main
    // thread, the one that forked the guardian, has ended.
    volatile sig_atomic_t MainThreadEnded = 0;
} ParentDeath;

// The parent-death signal, sent by the kernel on behalf of the presentation as its main thread
// ends. A SIGUSR2 sent by anyone else ("kill -USR2" by name reaches the guardian too) is not it.
static void WakeGuardian(int, siginfo_t* info, void*)
{
    if (info != nullptr && info->si_code == SI_USER && info->si_pid == ParentDeath.PresentationPid)
        ParentDeath.MainThreadEnded = 1;
}

// Reads the messages the socket holds without waiting; the last complete one is what is owed.
// Returns false at end of file or on a broken socket.
static bool ReadMessages(int socketEnd, GuardianMessage* owed, GuardianMessage* incoming, size_t* filled,
                         Display** display)
{
    for (;;) {
        const ssize_t got = recv(socketEnd, reinterpret_cast<char*>(incoming) + *filled, sizeof *incoming - *filled,
                                 MSG_DONTWAIT);
        if (got == 0)
            return false;
        if (got < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        *filled += static_cast<size_t>(got);
        if (*filled == sizeof *incoming) {
            *owed = *incoming;
            *filled = 0;
            if (owed->Owed != 0 && *display == nullptr)
                *display = OpenGuardianDisplay();
        }
    }
}

// The guardian's whole life: sleep until the presentation ends, remember the last message,
// restore if one is owed. Never returns.
//
// The presentation has ended when its main thread has (the parent-death signal) or when its end
// of the socket closes, whichever comes first. The socket closes only once the last of its
// threads has finished exiting and its memory is freed; on a busy machine a thread running at
// low priority (the soundtrack's decoder) can hold that up for seconds after a SIGKILL, while the
// main thread is gone at once. The program never ends its main thread before the process, so its
// end is the program's end; every message sent before it is read first.
[[noreturn]] static void GuardianMain(int socketEnd, pid_t presentation)
{
    // Signals meant for the presentation must not take the guardian down first: Ctrl+C and a
    // closing terminal reach the whole process group, and "kill -USR1 $(pidof varnoteskil)"
    // reaches this process too, since it carries the same name.
    const int ignored[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGUSR1, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU};
    for (int sig : ignored) {
        signal(sig, SIG_IGN);
    }
    prctl(PR_SET_NAME, "vnk-guardian", 0, 0, 0);

    // SIGUSR2 stays blocked except inside ppoll(), so that its arrival cannot fall between the
    // check of MainThreadEnded and the wait.
    ParentDeath.PresentationPid = presentation;
    struct sigaction wake {};
    wake.sa_sigaction = WakeGuardian;
    wake.sa_flags = SA_SIGINFO;
    sigaction(SIGUSR2, &wake, nullptr);
    sigset_t waking;
    sigemptyset(&waking);
    sigaddset(&waking, SIGUSR2);
    sigprocmask(SIG_SETMASK, &waking, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGUSR2, 0, 0, 0);
    sigset_t none;
    sigemptyset(&none);

    GuardianMessage owed{};
    GuardianMessage incoming{};
    size_t filled = 0;
    // Opened with the first restore owed and kept to the end; nullptr until then.
    Display* display = nullptr;
    // getppid() changes when the presentation ended before the parent-death signal was set up,
    // or when a copy of its socket end leaked into another process that outlives it.
    while (ParentDeath.MainThreadEnded == 0 && getppid() == presentation) {
        pollfd readable{socketEnd, POLLIN, 0};
        const int ready = ppoll(&readable, 1, nullptr, &none);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready > 0 && !ReadMessages(socketEnd, &owed, &incoming, &filled, &display)) {
            break;
        }
    }
    // Messages sent before the main thread ended are in the socket by now.
    ReadMessages(socketEnd, &owed, &incoming, &filled, &display);
    int status = 0;
    if (owed.Owed != 0 && owed.Width > 0 && owed.Height > 0) {
        status = RestoreMode(display, owed) ? 0 : 1;
    } else if (display != nullptr) {
        XCloseDisplay(display);
    }
    _exit(status);
}

// A signal that ends the program with a core dump (a crash, abort(), Ctrl+\): the guardian is
// told at once by shutting down our end of the socket, which it reads as end of file, and the
// signal then takes its default course. Waiting for the process to end instead could take
// seconds on a busy machine: a dumping process first waits for every thread to stop, the
// soundtrack's low-priority decoder among them. shutdown() is safe in a signal handler.
static void TellGuardianAndDie(int sig)
{
    const int socketEnd = GuardianSocket;
    if (socketEnd >= 0) {
        shutdown(socketEnd, SHUT_WR);
    }
    // SA_RESETHAND made the action the default again: the signal raised here is delivered as
    // the handler returns (a fault is met again by the same instruction).
    raise(sig);
}

// Hands the core-dumping signals to TellGuardianAndDie, except where someone already set an
// action of their own (a sanitizer's handler, a signal the caller ignores).
static void WatchFatalSignals()
{
    const int fatal[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS, SIGQUIT};
    for (int sig : fatal) {
        struct sigaction current {};
        if (sigaction(sig, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
            (current.sa_flags & SA_SIGINFO) != 0) {
            continue;
        }
        struct sigaction watch {};
        watch.sa_handler = TellGuardianAndDie;
        sigemptyset(&watch.sa_mask);
        watch.sa_flags = SA_RESETHAND;
        sigaction(sig, &watch, nullptr);
    }
}

// Forks the guardian. On failure the presentation still runs; one line on stderr says that
// the mode will not be restored after a crash.
bool StartDisplayGuardian()
{
    if (GuardianSocket >= 0) {
        return true;
    }
    int ends[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        std::fprintf(stderr, "varnoteskil: no display guardian (%s): the display mode will not be restored after a crash\n",
                     std::strerror(errno));
        return false;
    }
    const pid_t presentation = getpid();
    std::fflush(nullptr);  // the child must not write out the parent's buffered output again
    // Signals stay blocked across the fork until the child has set its own dispositions, so a
    // Ctrl+C in that instant cannot end the guardian.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, &previous);
    const pid_t child = fork();
    if (child != 0) {
        sigprocmask(SIG_SETMASK, &previous, nullptr);
    }
    if (child < 0) {
        std::fprintf(stderr, "varnoteskil: no display guardian (%s): the display mode will not be restored after a crash\n",
                     std::strerror(errno));
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (child == 0) {
        close(ends[0]);
        // Keep stderr for the guardian's own reasons; a reader waiting on our stdout must not
        // wait for the guardian too.
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            if (null > STDERR_FILENO) {
                close(null);
            }
        }
        GuardianMain(ends[1], presentation);
    }
    close(ends[1]);
    GuardianSocket = ends[0];
    WatchFatalSignals();
    return true;
}

// Sends one message; a vanished guardian is simply no longer told anything.
static void SendToGuardian(const GuardianMessage& message)
{
    if (GuardianSocket < 0) {
        return;
    }
    const char* bytes = reinterpret_cast<const char*>(&message);
    size_t sent = 0;
    while (sent < sizeof message) {
        const ssize_t put = send(GuardianSocket, bytes + sent, sizeof message - sent, MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            close(GuardianSocket);
            GuardianSocket = -1;
            return;
        }
        sent += static_cast<size_t>(put);
    }
}

// Only X11 switches a real mode that outlives the process; Wayland scales and the offscreen
// driver has no screen, so there the guardian stays idle.
static bool DriverSwitchesRealModes()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

// Before a fullscreen mode switch: the mode to come back to (the desktop mode).
void GuardianOweRestore(int width, int height, int refresh)
{
    if (!DriverSwitchesRealModes()) {
        return;
    }
    SendToGuardian(GuardianMessage{1, width, height, refresh});
}

// After the desktop mode is back: nothing is owed.
void GuardianNothingOwed()
{
    SendToGuardian(GuardianMessage{0, 0, 0, 0});
}
