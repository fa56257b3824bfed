#pragma once

#include <string>

// The log, "Log.txt" in the working directory. Every line is formatted into 1,024 bytes
// (line feed and terminator included), then appended with the file opened and closed for
// that line, so everything written before a crash is on disk. Lines are UTF-8; one that
// does not fit is cut on a character boundary. A file that cannot be opened loses the line.
//
// Start-up blocks mark their lines: "□" begun, "○" done, "×" failed, "△" fallback taken,
// "▽" information, indented by one full-width space per level; a block that ended well is
// closed by 40 hyphens at its indentation.
class Log {
public:
    static constexpr int kLineBytes = 1024;

    // Remembers the path and truncates the file.
    static void Open(const std::string& path);
    static void Write(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static const std::string& Path();
};
