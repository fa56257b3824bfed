#pragma once

#include <cstddef>

namespace platform {

// Plain file operations on raw descriptors. They allocate nothing, so the crash report
// can use them in a broken process. They open regular files only (through
// OpenRegularDescriptor): a FIFO, a folder or a device such as /dev/zero is refused at once.
bool TruncateFile(const char* path);
bool AppendToFile(const char* path, const char* bytes, std::size_t size);
bool MakeDirectory(const char* path);  // an existing folder is no error
bool CopyFile(const char* from, const char* to);  // replaces the target

// Makes a write past the file size limit (ulimit -f) fail with an error, as a write to a
// full disk does, instead of ending the process by SIGXFSZ. Called once at start-up.
void IgnoreFileSizeLimitSignal();

}  // namespace platform
