#pragma once
// The command line: GNU-style options that let the presentation start without the setup
// dialog, list the modes the dialog would offer, or tell its usage and version. Parsing is a
// pure function of the arguments (no display, no output), so the tests can feed it a table of
// command lines; the program entry acts on the result.
#include <string>

#include "settings/DemoSettings.h"

// What the program entry does after parsing.
enum class LaunchAction {
    Dialog,     // no option that starts or answers anything: the setup dialog, as always
    Play,       // start the presentation with Settings, no dialog
    ListModes,  // print the resolution box's lines and exit 0
    Help,       // print the usage on stdout and exit 0
    Version,    // print the version and exit 0
    Error,      // print Message and the usage on stderr and exit 2
};

struct LaunchOptions {
    LaunchAction Action = LaunchAction::Dialog;
    // For Play: the mode (800x600@60 unless --mode says otherwise), 32 bits unless --bits,
    // vertical sync unless --no-vsync, fullscreen unless --windowed; Aborted false.
    DemoSettings Settings{};
    std::string Message;  // for Error: one line, no newline
    // --frame-log FILE: the file the run writes one line per presented frame into; empty: none.
    // It changes nothing else (with no other option the dialog still comes first).
    std::string FrameLogPath;
};

// Parses argv[1..argc-1] with getopt_long. Safe to call repeatedly (it resets getopt's state).
LaunchOptions ParseLaunchOptions(int argc, char* const argv[]);

// The usage text: every option and the keys, ending in a newline. program is argv[0]'s name.
std::string LaunchUsage(const char* program);
