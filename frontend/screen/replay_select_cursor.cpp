#include "frontend/screen/replay_select_cursor.h"

#include <algorithm>

#include "engine/core/file_list.h"
#include "gameplay/replay/replay_list.h"

ReplaySelectCursor FindReplaySelectCursor(const ReplayList& list, const std::string& replay_path)
{
    ReplaySelectCursor cursor;
    const int folder = list.FindFolder(PathFileName(PathDirectory(replay_path)));
    if (folder >= 0) {
        cursor.folder = folder;
        cursor.entry = list.FindEntry(folder, replay_path);
        return cursor;
    }
    if (list.EntryCount(0) == 0)
        cursor.folder = std::max(0, list.FindFolder("Save"));
    return cursor;
}

const ReplayEntry* FindReplaySelectEntry(const ReplayList& list, int folder, int entry)
{
    if (entry < 0 || entry >= list.EntryCount(folder))
        return nullptr;
    return &list.Folders()[folder].entries[entry];
}
