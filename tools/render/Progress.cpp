// The progress line: its state belongs to the frame loop's thread, which alone calls these.
#include "tools/render/Progress.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

constexpr int64_t RedrawNanos = 250000000;  // a terminal line is redrawn at most this often

int64_t Total = 0;          // frames
bool Quiet = false;
bool Terminal = false;      // stderr is a terminal
int64_t StartNanos = 0;     // CLOCK_MONOTONIC at ProgressBegin
int64_t LastDrawNanos = 0;  // when the terminal line was last drawn
int LastTenth = 0;          // the last tenth reported as a plain line
bool LineOpen = false;      // a redrawn line waits for its newline

int64_t NowNanos()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace

void ProgressBegin(int64_t total, bool quiet)
{
    Total = total > 0 ? total : 1;
    Quiet = quiet;
    Terminal = isatty(STDERR_FILENO) != 0;
    StartNanos = NowNanos();
    LastDrawNanos = 0;
    LastTenth = 0;
    LineOpen = false;
}

void ProgressFrame(int64_t done, double beat)
{
    if (Quiet)
        return;
    const int64_t now = NowNanos();
    const int tenth = int(done * 10 / Total);
    if (Terminal ? (now - LastDrawNanos < RedrawNanos && done < Total) : tenth <= LastTenth)
        return;
    LastDrawNanos = now;
    LastTenth = tenth;
    const double seconds = double(now - StartNanos) / 1e9;
    const double rate = seconds > 0 ? double(done) / seconds : 0.0;
    const long left = rate > 0 ? long(double(Total - done) / rate + 0.5) : 0;
    const int written = std::fprintf(stderr, "%s%5.1f %%  beat %7.2f  %6.1f frames/s  %ld:%02ld left%s",
                                     Terminal ? "\r" : "", 100.0 * double(done) / double(Total), beat, rate,
                                     left / 60, left % 60, Terminal ? "   " : "\n");
    // A line that cannot be written (a closed pipe, a full disk) ends the progress, not the
    // work it reports on.
    if (written < 0 || std::fflush(stderr) != 0) {
        Quiet = true;
        std::clearerr(stderr);
        return;
    }
    LineOpen = Terminal;
}

void ProgressEnd()
{
    if (LineOpen)
        std::fputc('\n', stderr);
    LineOpen = false;
}
