// Closed standard descriptors and output errors; see StandardStreams.h.
#include "platform/system/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

// Each closed one of 0, 1, 2 gets /dev/null. open() takes the lowest free number, so opening
// until a descriptor above 2 comes back fills exactly the gaps.
void OpenMissingStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened > 2)
            close(opened);
        if (opened < 0)
            break;  // nothing to be done: a program without /dev/null has greater troubles
    }
}

// close_stdout: what the stream kept or could not write shows at its flush and close.
int FinishStandardOutput(int status)
{
    const bool failedBefore = std::ferror(stdout) != 0;
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int flushError = errno;
    errno = 0;
    const bool closed = std::fclose(stdout) == 0;
    const int closeError = errno;
    if (!failedBefore && flushed && closed)
        return status;
    const int error = !flushed ? flushError : closeError;
    if (error != 0)
        std::fprintf(stderr, "varnoteskil: write error: %s\n", std::strerror(error));
    else
        std::fprintf(stderr, "varnoteskil: write error\n");
    return status != 0 ? status : 1;
}
