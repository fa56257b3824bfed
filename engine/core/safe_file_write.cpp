#include "engine/core/safe_file_write.h"

#include "engine/core/file_list.h"
#include "engine/core/log.h"
#include "platform/file_sync.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// More links than this in a row are taken for a loop.
constexpr int kMaxLinkHops = 40;

bool IsWritableTarget(const std::string& path)
{
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
        return true;
    return !error && fs::is_regular_file(status);
}

// The file a chain of symbolic links leads to, which need not exist yet; the path itself when
// it is no link. Empty for a loop or an unreadable link.
std::string FollowLinks(const std::string& path)
{
    fs::path target = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(target, error);
        if (status.type() == fs::file_type::not_found)
            return target.string();
        if (error)
            return std::string();
        if (!fs::is_symlink(status))
            return target.string();
        const fs::path next = fs::read_symlink(target, error);
        if (error)
            return std::string();
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return std::string();
}

bool Fail(const std::string& path, const std::string& temporary)
{
    std::error_code ignored;
    fs::remove(temporary, ignored);
    Log::Write("File not written, old file kept: %s", path.c_str());
    return false;
}

bool WriteAllAndFlush(std::FILE* file, std::string_view bytes)
{
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fflush(file) == 0 && written;
    return std::ferror(file) == 0 && written;
}

bool WriteToDiskAndClose(std::FILE* file, std::string_view bytes)
{
    const bool written = WriteAllAndFlush(file, bytes) && platform::SyncFileToDisk(file);
    return std::fclose(file) == 0 && written;
}

std::string FolderOf(const std::string& path)
{
    return fs::path(path).parent_path().string();
}

}  // namespace

bool WriteAllAndClose(std::FILE* file, std::string_view bytes)
{
    const bool written = WriteAllAndFlush(file, bytes);
    return std::fclose(file) == 0 && written;
}

void RemoveStaleTemporaries(const std::string& folder, std::string_view name_pattern)
{
    FileList stale;
    stale.FindIn(folder, std::string(name_pattern) + std::string(kTemporarySuffix), FileList::kFiles);
    for (const FileList::Entry& entry : stale.Entries()) {
        std::error_code error;
        if (!fs::remove(entry.path, error) || error)
            Log::Write("Stale temporary file not deleted: %s", entry.path.c_str());
    }
}

bool WriteFileSafely(const std::string& path, std::string_view bytes)
{
    const std::string target = path.empty() || !IsWritableTarget(path) ? std::string() : FollowLinks(path);
    const std::string temporary = target + std::string(kTemporarySuffix);
    if (target.empty() || !IsWritableTarget(temporary)) {
        Log::Write("File not written, not a plain file: %s", path.c_str());
        return false;
    }
    // A stale temporary file (or a link left in its place) goes first, so the bytes land in
    // a new file of our own.
    std::error_code stale;
    fs::remove(temporary, stale);
    std::FILE* file = std::fopen(temporary.c_str(), "wbx");
    if (file == nullptr) {
        Log::Write("File not written, cannot create %s", temporary.c_str());
        return false;
    }
    if (!WriteToDiskAndClose(file, bytes))
        return Fail(path, temporary);
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error)
        return Fail(path, temporary);
    // The rename is done and cannot be taken back; a folder that will not sync only loses
    // the guarantee against a power cut.
    if (!platform::SyncFolderToDisk(FolderOf(target)))
        Log::Write("Folder not flushed to the disk after writing %s", path.c_str());
    return true;
}
