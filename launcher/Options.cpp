// The command line, parsed with getopt_long into what the program entry does next. Every
// option is additive: with none, the setup dialog runs exactly as it always has. Values are
// checked strictly (the whole text must be a number in range), so a typo never starts the
// presentation in a mode nobody asked for.
#include "launcher/Options.h"

#include <getopt.h>

#include <cstdlib>
#include <cstring>
#include <string>

// Bounds of the values the command line accepts.
constexpr long MaxModeSide   = 16384;  // pixels
constexpr long MaxRefresh    = 1000;   // Hz
constexpr int  AllowedBits[] = {15, 16, 24, 32};

// Long-only options take codes above the character range.
enum OptionCode : int {
    OptFullscreen = 256,
    OptWindowed,
    OptMode,
    OptBits,
    OptNoVsync,
    OptFrameLog,
    OptListModes,
    OptHelp,
    OptVersion,
};

constexpr struct option LongOptions[] = {
    {"fullscreen", no_argument,       nullptr, OptFullscreen},
    {"windowed",   no_argument,       nullptr, OptWindowed},
    {"mode",       required_argument, nullptr, OptMode},
    {"bits",       required_argument, nullptr, OptBits},
    {"no-vsync",   no_argument,       nullptr, OptNoVsync},
    {"frame-log",  required_argument, nullptr, OptFrameLog},
    {"list-modes", no_argument,       nullptr, OptListModes},
    {"help",       no_argument,       nullptr, OptHelp},
    {"version",    no_argument,       nullptr, OptVersion},
    {nullptr,      0,                 nullptr, 0},
};

// A decimal number made of the digits text[begin, end) alone, within [low, high]; -1 otherwise.
static long ParseNumber(const std::string& text, size_t begin, size_t end, long low, long high)
{
    if (begin >= end || end - begin > 6)
        return -1;
    long value = 0;
    for (size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value >= low && value <= high ? value : -1;
}

// WIDTHxHEIGHT[@HZ]; without @HZ the refresh is 0: whatever rate the display lists.
static bool ParseMode(const std::string& text, DemoSettings* settings)
{
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    const size_t at = text.find('@', x);
    const size_t heightEnd = at == std::string::npos ? text.size() : at;
    const long width = ParseNumber(text, 0, x, 1, MaxModeSide);
    const long height = ParseNumber(text, x + 1, heightEnd, 1, MaxModeSide);
    long refresh = 0;
    if (at != std::string::npos)
        refresh = ParseNumber(text, at + 1, text.size(), 1, MaxRefresh);
    if (width < 0 || height < 0 || refresh < 0)
        return false;
    settings->ScreenWidth = static_cast<int32_t>(width);
    settings->ScreenHeight = static_cast<int32_t>(height);
    settings->RefreshRate = static_cast<int32_t>(refresh);
    return true;
}

// One of the colour depths a window can be made with.
static bool ParseBits(const std::string& text, DemoSettings* settings)
{
    const long bits = ParseNumber(text, 0, text.size(), 1, 64);
    for (int allowed : AllowedBits) {
        if (bits == allowed) {
            settings->ColorDepth = allowed;
            return true;
        }
    }
    return false;
}

// An Error result with its one-line message.
static LaunchOptions Failure(const std::string& message)
{
    LaunchOptions result;
    result.Action = LaunchAction::Error;
    result.Message = message;
    return result;
}

// Parses the arguments into the action and, for Play, the settings.
LaunchOptions ParseLaunchOptions(int argc, char* const argv[])
{
    LaunchOptions result;
    // The same defaults the program entry gives the dialog.
    SetDefaultSettings(result.Settings);
    result.Settings.Windowed = false;
    result.Settings.Aborted = false;

    bool play = false, fullscreen = false, windowed = false;
    bool listModes = false, help = false, version = false;

    // 0 restarts getopt from scratch (a GNU extension), so the parser can run again; opterr 0
    // keeps it quiet: the messages are ours.
    optind = 0;
    opterr = 0;
    for (;;) {
        int index = -1;
        const int code = getopt_long(argc, argv, "+", LongOptions, &index);
        if (code == -1)
            break;
        const std::string value = optarg != nullptr ? optarg : "";
        switch (code) {
        case OptFullscreen: fullscreen = play = true; break;
        case OptWindowed: windowed = play = true; break;
        case OptMode:
            if (!ParseMode(value, &result.Settings))
                return Failure("--mode wants WIDTHxHEIGHT or WIDTHxHEIGHT@HZ, not '" + value + "'");
            play = true;
            break;
        case OptBits:
            if (!ParseBits(value, &result.Settings))
                return Failure("--bits wants 15, 16, 24 or 32, not '" + value + "'");
            play = true;
            break;
        case OptNoVsync:
            result.Settings.VerticalSync = false;
            play = true;
            break;
        case OptFrameLog:
            if (value.empty())
                return Failure("--frame-log wants a file name");
            result.FrameLogPath = value;
            break;
        case OptListModes: listModes = true; break;
        case OptHelp: help = true; break;
        case OptVersion: version = true; break;
        case ':':
            return Failure(std::string("option '") + argv[optind - 1] + "' needs a value");
        default: {
            // getopt leaves the offending word just before optind (or at it, for a short one).
            const char* word = optind > 0 && optind <= argc ? argv[optind - 1] : "?";
            if (optopt != 0 && optopt < 256)
                return Failure(std::string("unknown option '-") + static_cast<char>(optopt) + "'");
            if (index < 0 && std::strncmp(word, "--", 2) == 0) {
                const char* equals = std::strchr(word, '=');
                const std::string name = equals != nullptr ? std::string(word, equals) : std::string(word);
                for (const option& known : LongOptions) {
                    if (known.name != nullptr && name == std::string("--") + known.name)
                        return Failure("option '" + name + "' " +
                                       (known.has_arg == no_argument ? "takes no value" : "needs a value"));
                }
                return Failure("unknown or ambiguous option '" + name + "'");
            }
            return Failure(std::string("unknown option '") + word + "'");
        }
        }
    }
    if (optind < argc)
        return Failure(std::string("unexpected argument '") + argv[optind] + "'");
    if (fullscreen && windowed)
        return Failure("--fullscreen and --windowed exclude each other");

    if (help)
        result.Action = LaunchAction::Help;
    else if (version)
        result.Action = LaunchAction::Version;
    else if (listModes)
        result.Action = LaunchAction::ListModes;
    else if (play)
        result.Action = LaunchAction::Play;
    result.Settings.Windowed = windowed;
    return result;
}

// The usage text.
std::string LaunchUsage(const char* program)
{
    const char* name = program != nullptr && std::strrchr(program, '/') != nullptr ? std::strrchr(program, '/') + 1
                                                                                  : program;
    if (name == nullptr || *name == '\0')
        name = "varnoteskil";
    std::string text = std::string("Usage: ") + name + " [OPTION]...\n";
    text +=
        "Invitation to Varnoteskil 2008 - By Kelvo: a two-minute presentation with music.\n"
        "Without options the setup dialog asks for the display mode first.\n"
        "\n"
        "  --fullscreen         play at once, switching the display to the mode\n"
        "  --windowed           play at once in a framed window of the mode's size\n"
        "  --mode WxH[@HZ]      the mode (default 800x600@60; without @HZ any rate\n"
        "                       the display lists for that size)\n"
        "  --bits N             colour depth: 15, 16, 24 or 32 (default 32)\n"
        "  --no-vsync           do not wait for the vertical retrace\n"
        "                       (--mode, --bits and --no-vsync also skip the dialog;\n"
        "                       fullscreen unless --windowed is given)\n"
        "  --frame-log FILE     write a line per presented frame into FILE: the music\n"
        "                       time it was drawn for (s) and the ms since the last one\n"
        "  --list-modes         print the modes the setup dialog offers, one a line\n"
        "  --help               print this help and exit\n"
        "  --version            print the version and exit\n"
        "\n"
        "While it plays: Escape ends it; SIGUSR1 (kill -USR1 PID) toggles between\n"
        "fullscreen and a window; SIGTERM, SIGINT and SIGHUP end it with the display mode\n"
        "restored.\n"
        "Exit status: 0 when it ran or was left, 1 when it could not start or its output\n"
        "could not be written, 2 for a bad command line. A run ended by SIGTERM, SIGINT\n"
        "or SIGHUP (in the dialog or while playing) ends by that signal after its\n"
        "teardown: a shell shows 128 + the signal's number (143, 130, 129).\n";
    return text;
}
