/*
 * Log's static state and its open, write and path calls; every write formats into a stack buffer
 * and appends it to the file named in log_path.
 */
#include "engine/core/log.h"

#include "engine/core/text_format.h"
#include "platform/debug_output.h"
#include "platform/file_system.h"

#include <cstdarg>

namespace {

// Fixed storage: the crash report writes lines from a signal handler.
char log_path[1024] = "Log.txt";
std::string log_path_text = log_path;

}  // namespace

void Log::Open(const std::string& path)
{
    CopyTextCut(log_path, sizeof log_path, path.c_str());
    log_path_text = log_path;
    platform::TruncateFile(log_path);
}

void Log::Write(const char* format, ...)
{
    char line[kLineBytes];
    va_list arguments;
    va_start(arguments, format);
    // One byte is held back so that the line feed and the terminator still fit after the longest
    // text.
    std::size_t length = FormatTextCutV(line, sizeof line - 1, format, arguments);
    va_end(arguments);
    line[length++] = '\n';
    line[length] = '\0';
    if (platform::AppendToFile(log_path, line, length))
        platform::WriteDebugOutput(line, length);
}

const std::string& Log::Path()
{
    return log_path_text;
}
