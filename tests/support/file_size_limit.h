#pragma once

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the body in a child process whose files cannot grow past limit bytes, which stands
// in for a full disk: SIGXFSZ is ignored there, so a write past the limit fails with an error
// as a write to a full disk does. The child shares the working directory and sees the files
// made before. The result is 1 when the body returned true, 0 when it returned false, -1 when
// the child did not run or did not end normally.
inline int RunWithFileSizeLimit(std::size_t limit, const std::function<bool()>& body)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size_limit{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        if (setrlimit(RLIMIT_FSIZE, &size_limit) != 0)
            _exit(3);
        _exit(body() ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return -1;
    return WEXITSTATUS(status);
}
