// The program entry: the command line first; then either the presentation at once with the
// settings it gave, the mode list, the usage or version, or, with no option, the guardian, the
// setup dialog with its defaults and the demo host, exactly as without a command line.
// Whatever it did, the standard output's fate decides the status too, and a run ended by
// SIGINT, SIGTERM or SIGHUP ends by that signal after its teardown (see Signals.h).
#include "host/WindowProgram.h"
#include "launcher/SetupDialog.h"
#include "launcher/Options.h"
#include "platform/display/DisplayModes.h"
#include "platform/display/VideoDriver.h"
#include "platform/guardian/Guardian.h"
#include "platform/system/Signals.h"
#include "platform/system/StandardStreams.h"
#include "platform/window/Window.h"

#include <FL/Fl_Double_Window.H>
#include <cerrno>
#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Prints the lines the dialog's resolution box would hold, in its order, without showing it.
static int ListDialogModes()
{
    const std::string noDisplay = NoDisplayReason();
    if (!noDisplay.empty()) {
        std::fprintf(stderr, "varnoteskil: no display to list the modes of: %s\n", noDisplay.c_str());
        return 1;
    }
    if (!DisplayModesAvailable()) {
        std::fprintf(stderr, "varnoteskil: no display to list the modes of\n");
        return 1;
    }
    // The same form the dialog uses, never built into widgets: FillModeList fills the list alone.
    static SetupDialog form;
    form.FormCreate();
    SetDefaultSettings(form);
    form.FillModeList();
    for (int i = 0; i < form.Modes.Count; ++i)
        std::printf("%s\n", form.Modes.Entries[i].Text);
    return 0;
}

static int RunPlayOrDialog(const LaunchOptions& options, std::FILE* frameLog);

// Everything the program does, with its exit status.
static int Run(int argc, char** argv)
{

    const LaunchOptions options = ParseLaunchOptions(argc, argv);
    switch (options.Action) {
    case LaunchAction::Error:
        std::fprintf(stderr, "varnoteskil: %s\n%s", options.Message.c_str(), LaunchUsage(argv[0]).c_str());
        return 2;
    case LaunchAction::Help:
        std::fputs(LaunchUsage(argv[0]).c_str(), stdout);
        return 0;
    case LaunchAction::Version:
        std::printf("varnoteskil %s\n", VARNOTESKIL_VERSION);
        return 0;
    case LaunchAction::ListModes:
        return ListDialogModes();
    case LaunchAction::Play:
    case LaunchAction::Dialog:
        break;
    }

    // The frame log is opened before any window, so that a path that cannot be written is told
    // at once.
    std::FILE* frameLog = nullptr;
    if (!options.FrameLogPath.empty()) {
        frameLog = std::fopen(options.FrameLogPath.c_str(), "w");
        if (frameLog == nullptr) {
            std::fprintf(stderr, "varnoteskil: cannot write the frame log %s: %s\n", options.FrameLogPath.c_str(),
                         std::strerror(errno));
            return 1;
        }
        // A line at a time, so that the log can be followed while the presentation plays.
        std::setvbuf(frameLog, nullptr, _IOLBF, 0);
    }
    const int status = RunPlayOrDialog(options, frameLog);
    if (frameLog != nullptr && std::fclose(frameLog) != 0) {
        std::fprintf(stderr, "varnoteskil: cannot write the frame log %s: %s\n", options.FrameLogPath.c_str(),
                     std::strerror(errno));
        return 1;
    }
    return status;
}

// The presentation, at once or after the dialog, with its exit status.
static int RunPlayOrDialog(const LaunchOptions& options, std::FILE* frameLog)
{
    // Forked before anything opens a display connection, so the child holds none of ours.
    StartDisplayGuardian();
    // A toggle signal that arrives before the demo window exists has no window to go to;
    // without a handler it would end the program in the middle of the dialog.
    WindowInstallToggleSignal();

    if (options.Action == LaunchAction::Play) {
        // The command line's choice stands where the dialog's form would.
        // The ending signals are recorded for the frame loop from before SDL starts.
        PlaySignalsInstall();
        // A script that started it should learn when nothing could be shown at all.
        return RunDemo(options.Settings, frameLog) == 0 ? 0 : 1;
    }

    // The dialog is an X11 program; without an X display it could not even say why.
    if (!DialogDisplayReachable()) {
        const std::string noDisplay = NoDisplayReason();
        if (!noDisplay.empty()) {
            std::fprintf(stderr, "varnoteskil: no display to show the setup dialog on: %s\n", noDisplay.c_str());
            return 1;
        }
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || name[0] == '\0')
            std::fprintf(stderr, "Can't open display: no display is set (the DISPLAY variable is empty); "
                                 "start it with --fullscreen or --windowed to play without the setup dialog\n");
        else
            std::fprintf(stderr, "Can't open display: %s; start it with --fullscreen or --windowed to play "
                                 "without the setup dialog\n", name);
        return 1;
    }

    // The form lives until the program ends; its settings fields start the run.
    static SetupDialog form;
    form.Create();
    form.Form->label(SetupCaption);
    SetDefaultSettings(form);

    SavedEndingActions startActions = DialogSignalsInstall();
    form.Run();
    DialogSignalsRelease(startActions);

    PlaySignalsInstall();
    RunDemo(form, frameLog);
    return 0;
}

int main(int argc, char** argv)
{
    // Before anything is opened: a closed standard descriptor would be the number the first
    // socket or file gets, and messages for stderr would go there.
    OpenMissingStandardDescriptors();
    // Arithmetic on infinities and divisions by zero must never trap anywhere in the program.
    fedisableexcept(FE_ALL_EXCEPT);

    const int status = FinishStandardOutput(Run(argc, argv));
    if (EndingSignal() != 0)
        EndBySignal(EndingSignal());
    return status;
}
