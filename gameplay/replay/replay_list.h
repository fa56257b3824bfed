#pragma once

#include "gameplay/replay/replay_header.h"

#include <string>
#include <string_view>
#include <vector>

struct ReplayEntry {
    std::string path;
    ReplayHeader header;
};

struct ReplayFolder {
    std::string name;
    std::vector<ReplayEntry> entries;
};

// The replays the browser offers: first a folder "Replay" with the files directly in
// "Replay/", then one folder per subfolder of "Replay/" (such as "Save" and "Rewrite"),
// each listed even when it holds no replay. Files and folders come in name order; a file
// whose header does not pass the reader's checks is left out.
class ReplayList {
public:
    static constexpr const char* kRoot = "Replay";

    void Build();
    void Clear() { folders_.clear(); }

    // The folder whose name is exactly name (case counts), or -1.
    int FindFolder(std::string_view name) const;
    // The entry of that folder whose path is exactly path, or -1 (also for a folder out of
    // range).
    int FindEntry(int folder, std::string_view path) const;
    // 0 for a folder out of range.
    int EntryCount(int folder) const;

    const std::vector<ReplayFolder>& Folders() const { return folders_; }

private:
    std::vector<ReplayFolder> folders_;
};
