/*
 * Writes, truncates and copies files through raw POSIX descriptors, opening each one via
 * OpenRegularDescriptor so that only regular files are touched. WriteAll loops until every byte is
 * written, because write may take only part of the buffer or be interrupted by a signal. Copies go
 * through a fixed 4096-byte stack buffer.
 */
#include "platform/file_system.h"

#include "platform/regular_file.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool WriteAll(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        ssize_t written = write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // On a partial write, skip past the bytes taken and write the rest.
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The log and the crash folder's copies are regular files only: a FIFO would block the
// game, and a device such as /dev/zero would never end a copy.
int OpenRegular(const char* path, int flags)
{
    // The reason OpenRegularDescriptor stores in failure is discarded, so callers only test for a
    // negative descriptor.
    FileRead failure = FileRead::kCannotOpen;
    return OpenRegularDescriptor(path, flags, failure);
}

}  // namespace

bool TruncateFile(const char* path)
{
    int fd = OpenRegular(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0)
        return false;
    return close(fd) == 0;
}

bool AppendToFile(const char* path, const char* bytes, std::size_t size)
{
    int fd = OpenRegular(path, O_WRONLY | O_CREAT | O_APPEND);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes, size);
    // The descriptor is closed even after a failed write, and either failure makes the result
    // false.
    return close(fd) == 0 && ok;
}

bool MakeDirectory(const char* path)
{
    return mkdir(path, 0755) == 0 || errno == EEXIST;
}

bool CopyFile(const char* from, const char* to)
{
    int in = OpenRegular(from, O_RDONLY);
    if (in < 0)
        return false;
    int out = OpenRegular(to, O_WRONLY | O_CREAT | O_TRUNC);
    if (out < 0) {
        close(in);
        return false;
    }
    char buffer[4096];
    bool ok = true;
    for (;;) {
        ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // A read of 0 is the end of the source, which counts as success; a negative read is an
            // error.
            ok = got == 0;
            break;
        }
        if (!WriteAll(out, buffer, static_cast<std::size_t>(got))) {
            ok = false;
            break;
        }
    }
    close(in);
    return close(out) == 0 && ok;
}

void IgnoreFileSizeLimitSignal()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace platform
