#pragma once

#include <cstddef>

namespace platform {

// Plain file operations on raw descriptors. They allocate nothing, so the crash report
// can use them in a broken process.
bool TruncateFile(const char* path);
bool AppendToFile(const char* path, const char* bytes, std::size_t size);
bool MakeDirectory(const char* path);  // an existing folder is no error
bool CopyFile(const char* from, const char* to);  // replaces the target

}  // namespace platform
