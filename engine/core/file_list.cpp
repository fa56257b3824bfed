/*
 * Lists the directory entries that match a wildcard. Find and FindIn clear the list, then split
 * off or build a "<directory>/" prefix and hand it to List. List reads the folder through
 * std::filesystem, filters names with MatchesNamePattern, keeps one kind of entry and sorts the
 * result. Directory() and Entries() hold the last call's result until the next call.
 */
#include "engine/core/file_list.h"

#include "engine/core/log.h"
#include "engine/core/text_parse.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

std::size_t LastSeparator(std::string_view path)
{
    return path.find_last_of("/\\");
}

// Compares bytes with ASCII case folded, then puts the shorter path first. Only paths that are
// equal apart from case fall back to a plain compare, so "A.rep" comes before "a.rep" whatever
// order the folder gave.
bool LessIgnoringCase(const FileList::Entry& a, const FileList::Entry& b)
{
    const std::string& x = a.path;
    const std::string& y = b.path;
    auto folded = [](char c) { return static_cast<unsigned char>(AsciiToLower(c)); };
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
        if (folded(x[i]) != folded(y[i]))
            return folded(x[i]) < folded(y[i]);
    if (x.size() != y.size())
        return x.size() < y.size();
    return x < y;
}

}  // namespace

std::string PathDirectory(std::string_view path)
{
    std::size_t separator = LastSeparator(path);
    // Example: "Replay/x.rep" gives "Replay" here and "x.rep" from PathFileName.
    return std::string(separator == std::string_view::npos ? path : path.substr(0, separator));
}

std::string PathFileName(std::string_view path)
{
    std::size_t separator = LastSeparator(path);
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

bool MatchesNamePattern(std::string_view pattern, std::string_view name)
{
    // Greedy match that backs up to the last '*' on a mismatch: linear in practice.
    std::size_t p = 0;
    std::size_t n = 0;
    // star is where the last '*' stood in the pattern, and star_name is how far into the name that
    // '*' has absorbed. On a mismatch the '*' takes one more byte and matching resumes after it.
    // Example: "*.rep" against "a.rep" first fails on '.' against 'a'; the star then takes "a" and
    // ".rep" matches.
    std::size_t star = std::string_view::npos;
    std::size_t star_name = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_name = n;
        } else if (p < pattern.size() &&
            (pattern[p] == '?' || AsciiToLower(pattern[p]) == AsciiToLower(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++star_name;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the name, so "abc*" matches "abc".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

void FileList::Clear()
{
    directory_.clear();
    entries_.clear();
}

bool FileList::Find(std::string_view pattern, int flags)
{
    Clear();
    if (pattern.empty())
        return false;
    std::string normalized(pattern);
    std::replace(normalized.begin(), normalized.end(), '\\', '/');
    // A pattern without a folder lists the working directory, and its entries are bare names.
    if (LastSeparator(normalized) == std::string::npos)
        return List(std::string(), normalized, flags);
    return FindIn(PathDirectory(normalized), PathFileName(normalized), flags);
}

bool FileList::FindIn(std::string_view directory, std::string_view name_pattern, int flags)
{
    Clear();
    if (name_pattern.empty())
        return false;
    return List(std::string(directory) + "/", name_pattern, flags);
}

bool FileList::List(const std::string& prefix, std::string_view name_pattern, int flags)
{
    // The prefix is "" for the working directory, else the directory and a '/'.
    directory_ = prefix.empty() ? std::string() : prefix.substr(0, prefix.size() - 1);
    // An empty directory_ with a non-empty prefix means the prefix was "/", the root.
    const std::string folder = prefix.empty() ? "." : (directory_.empty() ? "/" : directory_);
    const bool want_directories = (flags & kDirectories) != 0;

    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error)
        return false;
    // The system listing would hold "." and ".." too, and a pattern such as "*" matches them.
    bool matched = MatchesNamePattern(name_pattern, ".") || MatchesNamePattern(name_pattern, "..");
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!MatchesNamePattern(name_pattern, name))
            continue;
        matched = true;
        std::error_code type_error;
        // An entry whose type cannot be read counts as a plain file.
        const bool is_directory = it->is_directory(type_error);
        if (is_directory != want_directories)
            continue;
        std::string path = prefix + name;
        if (path.size() > kMaxPathLength) {
            Log::Write("Path too long, not listed: %s", path.c_str());
            continue;
        }
        entries_.push_back(Entry{std::move(path), is_directory});
    }
    std::sort(entries_.begin(), entries_.end(), LessIgnoringCase);
    return matched;
}
