// The guardian's life without a display: it starts, ignores the signals meant for the
// presentation, ends the moment the presentation ends with nothing owed, stays idle where the
// video driver switches no real mode, and a dead guardian never takes the presentation with it.
// Each case runs a stand-in presentation in a forked process; this test process is made the
// subreaper, so the orphaned guardian becomes its child and its exit status can be read.
#include "platform/guardian/Guardian.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The guardian of process presentation: its only child.
pid_t GuardianOf(pid_t presentation)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        std::ifstream children("/proc/" + std::to_string(presentation) + "/task/" + std::to_string(presentation) +
                               "/children");
        pid_t child = 0;
        if (children >> child && child > 0) return child;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

// Waits for process pid (our child or adopted orphan) and returns its wait status; -1 when it
// is still there after timeoutMs.
int WaitFor(pid_t pid, int timeoutMs)
{
    for (int waited = 0; waited <= timeoutMs; waited += 5) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

// True once process pid has ended (gone, or a zombie its parent has not reaped yet), waiting
// up to timeoutMs; for processes that are not ours to wait for.
bool Ended(pid_t pid, int timeoutMs)
{
    for (int waited = 0; waited <= timeoutMs; waited += 5) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string pidText, name, state;
        if (!(stat >> pidText >> name >> state) || state == "Z") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// A stand-in presentation: runs body after starting the guardian, then waits for a byte on
// its stdin pipe before it ends with status 0.
struct Presentation {
    pid_t Pid = 0;
    int Go = -1;  // write end: one byte lets the presentation end

    template <typename Body>
    void Start(Body body)
    {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        Pid = fork();
        ASSERT_GE(Pid, 0);
        if (Pid == 0) {
            close(pipeEnds[1]);
            if (!StartDisplayGuardian()) _exit(3);
            body();
            char byte;
            if (read(pipeEnds[0], &byte, 1) < 0) _exit(4);
            body();  // once more: the guardian may be gone by now
            _exit(0);
        }
        close(pipeEnds[0]);
        Go = pipeEnds[1];
    }
    void End()
    {
        const char byte = 1;
        ASSERT_EQ(write(Go, &byte, 1), 1);
        close(Go);
    }
};

class Guardian : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0); }
};

TEST_F(Guardian, EndsAtOnceWithNothingOwedWhateverSignalsItGot)
{
    Presentation presentation;
    presentation.Start([] { GuardianNothingOwed(); });
    const pid_t guardian = GuardianOf(presentation.Pid);
    ASSERT_GT(guardian, 0);
    // Ctrl+C, a closing terminal, a logout and the toggle signal are meant for the presentation.
    for (int sig : {SIGINT, SIGHUP, SIGTERM, SIGUSR1, SIGQUIT, SIGPIPE}) {
        kill(guardian, sig);
    }
    EXPECT_FALSE(Ended(guardian, 200)) << "the guardian died of a signal meant for the presentation";

    presentation.End();
    EXPECT_EQ(WaitFor(presentation.Pid, 2000), 0);
    const int status = WaitFor(guardian, 1000);
    ASSERT_NE(status, -1) << "the guardian outlived the presentation";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(Guardian, KilledPresentationWithNothingOwedLeavesTheDisplayAlone)
{
    Presentation presentation;
    presentation.Start([] {});
    const pid_t guardian = GuardianOf(presentation.Pid);
    ASSERT_GT(guardian, 0);
    kill(presentation.Pid, SIGKILL);
    WaitFor(presentation.Pid, 2000);
    const int status = WaitFor(guardian, 1000);
    ASSERT_NE(status, -1);
    // Status 0: no restore was attempted (DISPLAY points nowhere, so an attempt would fail).
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(Guardian, IdleWhereTheDriverSwitchesNoRealMode)
{
    Presentation presentation;
    presentation.Start([] {
        static bool initialised = false;
        if (!initialised) {
            initialised = true;
            if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(5);
        }
        GuardianOweRestore(1280, 1024, 0);
    });
    const pid_t guardian = GuardianOf(presentation.Pid);
    ASSERT_GT(guardian, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(presentation.Pid, SIGKILL);
    WaitFor(presentation.Pid, 2000);
    const int status = WaitFor(guardian, 1000);
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the guardian tried a restore: " << status;
}

TEST_F(Guardian, ADeadGuardianDoesNotTakeThePresentationWithIt)
{
    Presentation presentation;
    presentation.Start([] {
        GuardianNothingOwed();
        GuardianNothingOwed();
    });
    const pid_t guardian = GuardianOf(presentation.Pid);
    ASSERT_GT(guardian, 0);
    kill(guardian, SIGKILL);
    ASSERT_TRUE(Ended(guardian, 1000));
    presentation.End();  // the presentation now writes into the dead guardian's socket
    const int status = WaitFor(presentation.Pid, 2000);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "presentation ended with " << status;
}

TEST_F(Guardian, CannotStartSaysSoOnceAndThePresentationGoesOn)
{
    int errPipe[2];
    ASSERT_EQ(pipe(errPipe), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(errPipe[1], STDERR_FILENO);
        close(errPipe[0]);
        close(errPipe[1]);
        // No descriptor left for the socket pair.
        const rlimit none = {3, 3};
        setrlimit(RLIMIT_NOFILE, &none);
        const bool started = StartDisplayGuardian();
        GuardianOweRestore(1280, 1024, 60);
        GuardianNothingOwed();
        _exit(started ? 1 : 0);
    }
    close(errPipe[1]);
    std::string text;
    char buffer[256];
    ssize_t got;
    while ((got = read(errPipe[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
    close(errPipe[0]);
    const int status = WaitFor(child, 2000);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(text.find("will not be restored after a crash"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

}  // namespace
