#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace platform {

// Every file the game reads from outside (data, configuration, save data, replays) is opened
// here. Only a regular file opens: a folder, a device such as /dev/zero, a FIFO or a socket is
// refused, and so is a path holding a NUL byte (the system would read it as a shorter path).
// Nothing here throws. A whole-file read checks the file's size against its limit before it
// reads, and any read error fails the whole read, so a loader never sees part of a file.
enum class FileRead { kRead, kCannotOpen, kNotAFile, kTooLarge, kReadError };

// More than any file of ours needs; a file past it is refused rather than read into memory.
constexpr std::size_t kFileReadLimit = std::size_t{256} << 20;

// A descriptor of the regular file at path, opened with the open() flags given (O_CLOEXEC and
// O_NOCTTY added; O_CREAT creates it with mode 0644), or -1 with the reason in failure. It
// never blocks on a FIFO and allocates nothing, so the crash report can use it.
int OpenRegularDescriptor(const char* path, int flags, FileRead& failure);
// The whole file into bytes (emptied on any failure).
FileRead ReadRegularFile(const std::string& path, std::string& bytes, std::size_t limit = kFileReadLimit);
// The file as a read stream for a decoder that reads it piece by piece; null when it is not
// a regular file that can be opened.
std::FILE* OpenRegularFile(const std::string& path);
// Why a read failed, for the log: "cannot be opened", "not a regular file" ...
const char* DescribeFileRead(FileRead result);

}  // namespace platform
