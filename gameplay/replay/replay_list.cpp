/*
 * Builds the browser's list of replays. The root folder comes first, then one folder per
 * subdirectory, and each is scanned for .rep files whose headers are read through
 * ReplayData::ReadHeader; a file that fails those checks is skipped. The lookups are linear
 * searches that give -1 when nothing matches.
 */
#include "gameplay/replay/replay_list.h"

#include "engine/core/file_list.h"
#include "gameplay/replay/replay_data.h"

namespace {

bool InRange(int index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// The folder's name is taken as it is on disk, never as a pattern.
ReplayFolder ListFolder(const std::string& directory, std::string name)
{
    ReplayFolder folder{std::move(name), {}};
    FileList files;
    files.FindIn(directory, "*.rep", FileList::kFiles);
    // A single ReplayData serves every file, because ReadHeader resets it at each call.
    ReplayData replay;
    for (const FileList::Entry& file : files.Entries()) {
        if (replay.ReadHeader(file.path))
            folder.entries.push_back(ReplayEntry{file.path, replay.Header()});
    }
    return folder;
}

}  // namespace

void ReplayList::Build()
{
    Clear();
    // The root folder is listed under the name "Replay" itself.
    folders_.push_back(ListFolder(kRoot, kRoot));
    FileList directories;
    directories.FindIn(kRoot, "*", FileList::kDirectories);
    // The +1 skips the separator: for "Replay/Save", substr(7) leaves "Save".
    const std::size_t prefix = std::string_view(kRoot).size() + 1;
    for (const FileList::Entry& directory : directories.Entries())
        folders_.push_back(ListFolder(directory.path, directory.path.substr(prefix)));
}

int ReplayList::FindFolder(std::string_view name) const
{
    for (std::size_t i = 0; i < folders_.size(); ++i) {
        if (folders_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int ReplayList::FindEntry(int folder, std::string_view path) const
{
    if (!InRange(folder, folders_.size()))
        return -1;
    const std::vector<ReplayEntry>& entries = folders_[folder].entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].path == path)
            return static_cast<int>(i);
    }
    return -1;
}

int ReplayList::EntryCount(int folder) const
{
    return InRange(folder, folders_.size()) ? static_cast<int>(folders_[folder].entries.size()) : 0;
}
