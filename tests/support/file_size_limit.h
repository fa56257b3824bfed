#pragma once

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// A full disk without touching a real device: the body runs in a child process whose file
// size limit is the given number of bytes, with SIGXFSZ ignored, so that a write past the limit
// fails with an error the way a write to a full disk does. True when the child ran the body and
// the body returned true; the child's GoogleTest expectations do not reach the parent, so the
// body reports through its result and through the files it leaves.
inline bool RunUnderFileSizeLimit(rlim_t bytes, const std::function<bool()>& body)
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(2);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
