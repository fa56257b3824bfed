#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Replaces a file so that a failure never leaves it cut or empty: the bytes go to "<path>.tmp"
// beside it, and only when every write, the flush to the disk and the close succeeded is that
// renamed over the target; the folder is then synced, so that after a power cut the name
// holds either the old file or the whole new one. On any failure the old file stays as it
// was, the temporary file is removed, a log line names the path, and the result is false. A
// target that exists but is not a plain file (a folder, a device) is refused. A target that is
// a symbolic link stays one: the file it leads to is the one replaced, by a temporary file
// beside it.
bool WriteFileSafely(const std::string& path, std::string_view bytes);

// The name a temporary file of WriteFileSafely adds to its target's.
inline constexpr std::string_view kTemporarySuffix = ".tmp";

// Deletes what a write that never finished (a killed process, a power cut) left in a folder:
// every entry but a folder whose name matches name_pattern (as FileList reads it) followed by
// kTemporarySuffix.
void RemoveStaleTemporaries(const std::string& folder, std::string_view name_pattern);

// Writes all bytes, flushes and closes the stream; false when any of it failed. The stream is
// closed in every case.
bool WriteAllAndClose(std::FILE* file, std::string_view bytes);
