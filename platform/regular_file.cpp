/*
 * Opens paths only when they name regular files and reads them within a size limit.
 * OpenRegularDescriptor makes the checks on the opened descriptor; OpenRegular also refuses
 * embedded NULs and takes the file's status; ReadRegularFile reads a whole file into a string and
 * OpenRegularFile wraps the descriptor in a FILE stream. DescribeFileRead turns each result into
 * words for messages.
 */
#include "platform/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t kChunk = 65536;

int OpenRegular(const std::string& path, FileRead& failure, struct stat& status)
{
    failure = FileRead::kCannotOpen;
    // c_str would cut the path at the NUL and open a different file than the one named.
    if (path.find('\0') != std::string::npos)
        return -1;
    int fd = OpenRegularDescriptor(path.c_str(), O_RDONLY, failure);
    if (fd >= 0 && fstat(fd, &status) != 0) {
        failure = FileRead::kReadError;
        close(fd);
        return -1;
    }
    return fd;
}

// Reads to the end of the file, which may have grown since its size was taken, but never
// past the limit.
FileRead ReadAll(int fd, std::size_t limit, std::string& bytes)
{
    std::size_t filled = bytes.size();
    for (;;) {
        // The buffer grows by one chunk only when full, and the limit is checked first. With limit
        // 100000, a large file is read to 131072 bytes, then kTooLarge is returned before more is
        // asked for.
        if (filled == bytes.size()) {
            if (filled > limit)
                return FileRead::kTooLarge;
            bytes.resize(filled + kChunk);
        }
        ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
        // A read cut short by a signal is simply retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return FileRead::kReadError;
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    // Covers a file that ended between the limit and the end of the last chunk.
    return filled > limit ? FileRead::kTooLarge : FileRead::kRead;
}

}  // namespace

int OpenRegularDescriptor(const char* path, int flags, FileRead& failure)
{
    failure = FileRead::kCannotOpen;
    if (!path || path[0] == '\0')
        return -1;
    // Non-blocking, so that opening a FIFO cannot wait for the other end; it is refused below.
    int fd = open(path, flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0)
        return -1;
    struct stat status {};
    // fstat on the descriptor checks the file actually opened; directories, devices and FIFOs give
    // kNotAFile.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        failure = FileRead::kNotAFile;
        close(fd);
        return -1;
    }
    int mode = fcntl(fd, F_GETFL);
    // Blocking is restored so that later reads wait for data as usual.
    if (mode < 0 || fcntl(fd, F_SETFL, mode & ~O_NONBLOCK) != 0) {
        failure = FileRead::kReadError;
        close(fd);
        return -1;
    }
    failure = FileRead::kRead;
    return fd;
}

FileRead ReadRegularFile(const std::string& path, std::string& bytes, std::size_t limit)
{
    bytes.clear();
    FileRead result = FileRead::kCannotOpen;
    struct stat status {};
    int fd = OpenRegular(path, result, status);
    if (fd < 0)
        return result;
    // The size from fstat only decides the early refusal and the reservation; ReadAll enforces the
    // limit again on what is really read.
    const auto size = static_cast<std::size_t>(status.st_size);
    if (status.st_size < 0 || size > limit) {
        close(fd);
        return FileRead::kTooLarge;
    }
    try {
        bytes.reserve(size + 1);
        result = ReadAll(fd, limit, bytes);
    } catch (const std::bad_alloc&) {
        // Running out of memory while reserving or growing is reported as too large.
        result = FileRead::kTooLarge;
    }
    close(fd);
    if (result != FileRead::kRead)
        std::string().swap(bytes);
    return result;
}

std::FILE* OpenRegularFile(const std::string& path)
{
    FileRead failure = FileRead::kCannotOpen;
    struct stat status {};
    int fd = OpenRegular(path, failure, status);
    if (fd < 0)
        return nullptr;
    std::FILE* stream = fdopen(fd, "rb");
    // fdopen does not take the descriptor when it fails, so it is closed here; on success fclose
    // closes it.
    if (!stream)
        close(fd);
    return stream;
}

const char* DescribeFileRead(FileRead result)
{
    switch (result) {
    case FileRead::kRead:
        return "read";
    case FileRead::kCannotOpen:
        return "cannot be opened";
    case FileRead::kNotAFile:
        return "not a regular file";
    case FileRead::kTooLarge:
        return "too large to read";
    case FileRead::kReadError:
        return "read error";
    }
    // Reached only by a value outside the enumerators, which is described as a read error.
    return "read error";
}

}  // namespace platform
