#include "engine/core/safe_file_write.h"

#include "engine/core/log.h"

#include <filesystem>
#include <system_error>

namespace {

bool IsWritableTarget(const std::string& path)
{
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return true;
    return !error && std::filesystem::is_regular_file(status);
}

bool Fail(const std::string& path, const std::string& temporary)
{
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    Log::Write("File not written, old file kept: %s", path.c_str());
    return false;
}

}  // namespace

bool WriteAllAndClose(std::FILE* file, std::string_view bytes)
{
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fflush(file) == 0 && written;
    written = std::ferror(file) == 0 && written;
    return std::fclose(file) == 0 && written;
}

bool WriteFileSafely(const std::string& path, std::string_view bytes)
{
    const std::string temporary = path + ".tmp";
    if (path.empty() || !IsWritableTarget(path) || !IsWritableTarget(temporary)) {
        Log::Write("File not written, not a plain file: %s", path.c_str());
        return false;
    }
    // A stale temporary file (or a link left in its place) goes first, so the bytes land in
    // a new file of our own.
    std::error_code stale;
    std::filesystem::remove(temporary, stale);
    std::FILE* file = std::fopen(temporary.c_str(), "wbx");
    if (file == nullptr) {
        Log::Write("File not written, cannot create %s", temporary.c_str());
        return false;
    }
    if (!WriteAllAndClose(file, bytes))
        return Fail(path, temporary);
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
        return Fail(path, temporary);
    return true;
}
