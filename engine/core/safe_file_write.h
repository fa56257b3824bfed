#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Replaces a file so that a failure never leaves it cut or empty: the bytes go to "<path>.tmp"
// beside it, and only when every write and the close succeeded is that renamed over the
// target. On any failure the old file stays as it was, the temporary file is removed, a log
// line names the path, and the result is false. A target that exists but is not a plain file
// (a folder, a device) is refused.
bool WriteFileSafely(const std::string& path, std::string_view bytes);

// Writes all bytes, flushes and closes the stream; false when any of it failed. The stream is
// closed in every case.
bool WriteAllAndClose(std::FILE* file, std::string_view bytes);
