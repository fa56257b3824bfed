/*
 * Makes a stream's data or a folder's entries durable with fsync, retrying whenever a signal
 * interrupts the call.
 */
#include "platform/file_sync.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

bool SyncDescriptor(int fd)
{
    for (;;) {
        if (fsync(fd) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

}  // namespace

bool SyncFileToDisk(std::FILE* file)
{
    if (file == nullptr || std::fflush(file) != 0)
        return false;
    const int fd = fileno(file);
    return fd >= 0 && SyncDescriptor(fd);
}

bool SyncFolderToDisk(const std::string& folder)
{
    // Empty means the current directory.
    const std::string path = folder.empty() ? "." : folder;
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // EINVAL means the file system cannot sync folders, which counts as synced.
    const bool synced = SyncDescriptor(fd) || errno == EINVAL;
    close(fd);
    return synced;
}

}  // namespace platform
