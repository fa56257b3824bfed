#pragma once

#include <string>
#include <string_view>
#include <vector>

// The part of path before its last separator ('/' or '\'); a path without one stays whole.
std::string PathDirectory(std::string_view path);
// The part of path after its last separator ('/' or '\').
std::string PathFileName(std::string_view path);

// The plain files, or the folders, whose names match the last part of a pattern such as
// "Replay/*.rep" ('*' any run of bytes, '?' any one byte, ASCII case ignored). '\' in the
// pattern is read as '/'. Entries are "<directory>/<name>" (just the name for a pattern
// without a folder), sorted by name with ASCII case folded, so the order does not depend on
// the file system. "." and ".." are never listed. An entry path longer than 255 bytes is
// skipped with a log line: the replay code deletes files taken from this list, and a cut
// path could name another file.
class FileList {
public:
    static constexpr int kFiles = 1;
    static constexpr int kDirectories = 2;  // the flag bit that lists folders instead of files
    static constexpr std::size_t kMaxPathLength = 255;

    struct Entry {
        std::string path;
        bool is_directory = false;
    };

    FileList() = default;
    FileList(std::string_view pattern, int flags) { Find(pattern, flags); }

    // False when the folder cannot be read or no name in it matches the pattern; true when
    // something matched, even if every match was of the other kind.
    bool Find(std::string_view pattern, int flags);
    // The same in a folder named verbatim: nothing in directory is a wildcard or a separator
    // to convert, so a folder name found on disk lists that folder and no other.
    bool FindIn(std::string_view directory, std::string_view name_pattern, int flags);
    void Clear();

    const std::string& Directory() const { return directory_; }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    bool List(const std::string& prefix, std::string_view name_pattern, int flags);

    std::string directory_;
    std::vector<Entry> entries_;
};

// Wildcard match of one name: '*' any run of bytes, '?' any one byte, ASCII case ignored.
bool MatchesNamePattern(std::string_view pattern, std::string_view name);
