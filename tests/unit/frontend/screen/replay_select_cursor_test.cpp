/*
 * Checks where the replay browser's cursor opens and which entry a folder and index pair names.
 * FindReplaySelectCursor takes a built ReplayList and the path of the replay just watched ("" for
 * none), and gives a folder index and an entry index, where -1 means no entry.
 * FindReplaySelectEntry turns such a pair back into an entry or null. Each test writes its replay
 * files into a scratch directory before the list is built.
 */
#include "frontend/screen/replay_select_cursor.h"

#include "gameplay/replay/replay_list.h"
#include "tests/unit/frontend/screen/replay_tree.h"

#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Builds the list from the replay files present when it is called, so tests write their files
// first.
ReplayList BuiltList()
{
    ReplayList list;
    list.Build();
    return list;
}

TEST(ReplaySelectCursor, WithoutAReplayFolderOpensOnTheEmptyFirstFolder)
{
    ScratchDirectory scratch;
    const ReplayList list = BuiltList();
    // With no Replay folder at all the cursor still names folder 0, with entry -1, and that folder
    // has no entry 0.
    const ReplaySelectCursor cursor = FindReplaySelectCursor(list, "");
    EXPECT_EQ(cursor.folder, 0);
    EXPECT_EQ(cursor.entry, -1);
    EXPECT_EQ(FindReplaySelectEntry(list, cursor.folder, 0), nullptr);
}

TEST(ReplaySelectCursor, OpensOnSaveOnlyWhenThereAreNoLooseReplays)
{
    const struct {
        bool loose;
        bool save;
        int folder;
        int entry;
    } cases[] = {
        // Folders in order: Replay, Other, Save. The cursor is on the folder's one replay.
        {false, true, 2, 0},
        {true, true, 0, 0},
        {false, false, 0, -1},
    };
    // The root Replay folder is folder 0 even when it holds nothing. Save is chosen only when the
    // root holds no replay of its own, and with neither the cursor is on folder 0 with no entry.
    for (const auto& c : cases) {
        // A new scratch directory for each case keeps one case's files out of the next.
        ScratchDirectory scratch;
        std::filesystem::create_directories("Replay/Other");
        if (c.loose)
            WriteReplayTreeFile({.path = "Replay/a.rep"});
        if (c.save)
            WriteReplayTreeFile({.path = "Replay/Save/b.rep"});
        const ReplaySelectCursor cursor = FindReplaySelectCursor(BuiltList(), "");
        EXPECT_EQ(cursor.folder, c.folder) << "loose " << c.loose << ", save " << c.save;
        EXPECT_EQ(cursor.entry, c.entry) << "loose " << c.loose << ", save " << c.save;
    }
}

// Without a replay just watched the cursor is on the replay played last, wherever the list
// order puts it: the latest date, then the highest PlayID, then the later file.
TEST(ReplaySelectCursor, WithoutAWatchedReplayTheCursorStartsOnTheNewest)
{
    const struct {
        const char* what;
        ReplayTreeFile files[3];
        int entry;
    } cases[] = {
        {"latest date first in name order",
         {{.path = "Replay/Save/1.rep", .play_id = 1, .date = "2026/12/16 13:30:00"},
          {.path = "Replay/Save/2.rep", .play_id = 2, .date = "2026/12/15 23:59:59"},
          {.path = "Replay/Save/3.rep", .play_id = 3, .date = "2026/01/02 10:00:00"}},
         0},
        {"latest date in the middle",
         {{.path = "Replay/Save/1.rep", .play_id = 9, .date = "2025/12/31 10:00:00"},
          {.path = "Replay/Save/2.rep", .play_id = 1, .date = "2026/12/16 09:00:01"},
          {.path = "Replay/Save/3.rep", .play_id = 5, .date = "2026/12/16 09:00:00"}},
         1},
        {"one date: the highest PlayID",
         {{.path = "Replay/Save/1.rep", .play_id = 4},
          {.path = "Replay/Save/2.rep", .play_id = 7},
          {.path = "Replay/Save/3.rep", .play_id = 6}},
         1},
        {"all alike: the last file",
         {{.path = "Replay/Save/1.rep"}, {.path = "Replay/Save/2.rep"}, {.path = "Replay/Save/3.rep"}},
         2},
    };
    // Only Save holds files here, yet it is folder 1, because the empty root counts as folder 0.
    // Dates compare as whole date-times, so "09:00:01" beats "09:00:00" even against a higher
    // PlayID. PlayID breaks a date tie, and the later file breaks the last tie.
    for (const auto& c : cases) {
        ScratchDirectory scratch;
        for (const ReplayTreeFile& file : c.files)
            WriteReplayTreeFile(file);
        const ReplaySelectCursor cursor = FindReplaySelectCursor(BuiltList(), "");
        EXPECT_EQ(cursor.folder, 1) << c.what;
        EXPECT_EQ(cursor.entry, c.entry) << c.what;
    }
}

TEST(ReplaySelectCursor, ReturnsToTheReplayThatWasPlayed)
{
    ScratchDirectory scratch;
    WriteReplayTreeFile({.path = "Replay/loose.rep"});
    WriteReplayTreeFile({.path = "Replay/Save/1.rep"});
    WriteReplayTreeFile({.path = "Replay/Save/2.rep"});
    WriteReplayTreeFile({.path = "Replay/Save/3.rep"});
    // An empty folder that sorts after Save, giving folder 2 with nothing in it.
    std::filesystem::create_directories("Replay/Saved");
    const ReplayList list = BuiltList();
    const struct {
        const char* path;
        int folder;
        int entry;
    } cases[] = {
        // Folders in order: Replay, Save, Saved.
        {"Replay/Save/2.rep", 1, 1},
        {"Replay/Save/3.rep", 1, 2},
        {"Replay/loose.rep", 0, 0},
        // The folder is there but the file is gone: no entry, the folder stays.
        {"Replay/Save/9.rep", 1, -1},
        {"Replay/Saved/2.rep", 2, -1},
        // Folder names match exactly; a folder that is gone: as if no replay had been
        // watched, on the newest of the loose replays.
        {"Replay/SAVE/2.rep", 0, 0},
        {"Replay/Gone/1.rep", 0, 0},
    };
    // The watched path picks its folder by exact name. A missing file keeps that folder with entry
    // -1, while a folder that does not match falls back to the no-replay rule, here the only loose
    // replay.
    for (const auto& c : cases) {
        const ReplaySelectCursor cursor = FindReplaySelectCursor(list, c.path);
        EXPECT_EQ(cursor.folder, c.folder) << c.path;
        EXPECT_EQ(cursor.entry, c.entry) << c.path;
    }
}

TEST(ReplaySelectCursor, EntriesAreFoundOnlyInsideTheList)
{
    ScratchDirectory scratch;
    WriteReplayTreeFile({.path = "Replay/a.rep", .play_id = 4});
    WriteReplayTreeFile({.path = "Replay/Save/b.rep", .play_id = 5});
    WriteReplayTreeFile({.path = "Replay/Save/c.rep", .play_id = 6});
    const ReplayList list = BuiltList();
    const struct {
        int folder;
        int entry;
        int play_id;  // 0 for none
    } cases[] = {
        {0, 0, 4}, {1, 0, 5}, {1, 1, 6},
        {0, 1, 0}, {0, -1, 0}, {1, 2, 0}, {2, 0, 0}, {-1, 0, 0}, {1, -1, 0},
    };
    // Any folder or entry index that is negative or past the end gives null, shown here as play_id
    // 0.
    for (const auto& c : cases) {
        const ReplayEntry* entry = FindReplaySelectEntry(list, c.folder, c.entry);
        EXPECT_EQ(entry ? entry->header.play_id : 0, c.play_id) << "folder " << c.folder << ", entry " << c.entry;
    }
}

}  // namespace
