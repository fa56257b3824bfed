/*
 * Picks where the replay browser opens and looks up chosen entries by index.
 * FindReplaySelectCursor first tries to match the folder of the replay just watched; failing that
 * it picks folder 0 or "Save" and puts the cursor on that folder's newest replay through
 * NewestEntry. FindReplaySelectEntry is the bounds check that turns a folder and entry index back
 * into an entry.
 */
#include "frontend/screen/replay_select_cursor.h"

#include <algorithm>

#include "engine/core/file_list.h"
#include "gameplay/replay/replay_list.h"

namespace {

// The replay played last: the latest date ("YYYY/MM/DD hh:mm:ss" sorts as text), then the
// highest PlayID, then the later in the list. -1 for an empty folder.
int NewestEntry(const ReplayList& list, int folder)
{
    int newest = -1;
    // A linear scan keeps the best index so far. Because the PlayID test uses >=, two entries with
    // the same date and PlayID resolve to the later one: ids 5 at index 1 and 5 at index 3 give 3.
    for (int i = 0; i < list.EntryCount(folder); ++i) {
        if (newest < 0) {
            newest = i;
            continue;
        }
        const ReplayHeader& a = list.Folders()[folder].entries[i].header;
        const ReplayHeader& b = list.Folders()[folder].entries[newest].header;
        const int dates = a.DateText().compare(b.DateText());
        if (dates > 0 || (dates == 0 && a.play_id >= b.play_id))
            newest = i;
    }
    return newest;
}

}  // namespace

ReplaySelectCursor FindReplaySelectCursor(const ReplayList& list, const std::string& replay_path)
{
    ReplaySelectCursor cursor;
    // When the watched replay's folder is found, the cursor stays there even if FindEntry gives
    // -1, and the newest-entry rule is skipped.
    const int folder = list.FindFolder(PathFileName(PathDirectory(replay_path)));
    if (folder >= 0) {
        cursor.folder = folder;
        cursor.entry = list.FindEntry(folder, replay_path);
        return cursor;
    }
    // Only an empty folder 0 moves the cursor; a missing "Save" gives -1 from FindFolder, which
    // max raises back to folder 0.
    if (list.EntryCount(0) == 0)
        cursor.folder = std::max(0, list.FindFolder("Save"));
    cursor.entry = NewestEntry(list, cursor.folder);
    return cursor;
}

const ReplayEntry* FindReplaySelectEntry(const ReplayList& list, int folder, int entry)
{
    // The range comes from the folder's entry count, so -1 and any index past the end both give
    // null.
    if (entry < 0 || entry >= list.EntryCount(folder))
        return nullptr;
    return &list.Folders()[folder].entries[entry];
}
