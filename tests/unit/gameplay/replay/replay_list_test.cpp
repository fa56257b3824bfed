/*
 * Checks that ReplayList::Build scans the Replay folder into one folder of loose replays followed
 * by its direct subfolders, each with its replay entries. Each test works inside a
 * ScratchDirectory, writes real replays through ReplayRecorder, then reads the result back through
 * Folders, EntryCount, FindFolder and FindEntry. Those lookups give -1 or 0 for names and indices
 * the list does not hold.
 */
#include "gameplay/replay/replay_list.h"

#include "gameplay/replay/replay_recorder.h"
#include "tests/unit/gameplay/replay/replay_fixture.h"

#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Writes a 60-frame recording as play play_id into folder, keeping every older file there. A
// failing ASSERT_TRUE here ends only this helper, not the test that called it.
void SaveReplay(const char* folder, int play_id)
{
    ReplayRecorder recorder;
    RecordPlay(recorder, 60, {});
    ASSERT_TRUE(recorder.Save(SampleRecord(play_id), folder, ReplayRecorder::kKeepAll));
}

std::vector<std::string> FolderNames(const ReplayList& list)
{
    std::vector<std::string> names;
    for (const ReplayFolder& folder : list.Folders())
        names.push_back(folder.name);
    return names;
}

std::vector<std::string> EntryPaths(const ReplayFolder& folder)
{
    std::vector<std::string> paths;
    for (const ReplayEntry& entry : folder.entries)
        paths.push_back(entry.path);
    return paths;
}

TEST(ReplayList, ListsTheLooseReplaysThenEachSubfolderInNameOrder)
{
    ScratchDirectory scratch;
    SaveReplay("Replay", 7);
    SaveReplay("Replay/Save", 3);
    SaveReplay("Replay/Save", 10);
    SaveReplay("Replay/Rewrite", 4);
    SaveReplay("Replay/S*", 5);
    SaveReplay("Replay/a\\b", 6);
    SaveReplay("Replay/a/b", 8);
    WriteFile("Replay/Save/broken.rep", "KWZD");
    WriteFile("Replay/Save/note.txt", "not a replay");
    fs::copy_file("Replay/7 2011_07_30 22_46_32.rep", "Replay/Save/UPPER.REP");
    fs::create_directories("Replay/Empty");

    ReplayList list;
    list.Build();
    // Folder order ignores letter case: a, a\b, Empty, Rewrite, S*, Save, although E sorts before
    // a by byte value. The folder a/b, one level deeper, is not listed.
    EXPECT_EQ(FolderNames(list),
              (std::vector<std::string>{"Replay", "a", "a\\b", "Empty", "Rewrite", "S*", "Save"}));
    const auto& folders = list.Folders();
    EXPECT_EQ(EntryPaths(folders[0]), (std::vector<std::string>{"Replay/7 2011_07_30 22_46_32.rep"}));
    EXPECT_EQ(folders[0].entries[0].header.play_id, 7);
    EXPECT_TRUE(folders[1].entries.empty());  // "a" holds a folder, no replay
    EXPECT_EQ(EntryPaths(folders[2]), (std::vector<std::string>{"Replay/a\\b/6 2011_07_30 22_46_32.rep"}));
    EXPECT_EQ(list.EntryCount(3), 0);
    EXPECT_EQ(EntryPaths(folders[5]), (std::vector<std::string>{"Replay/S*/5 2011_07_30 22_46_32.rep"}));
    // Entries sort by file name as text, so 10 comes before 3. UPPER.REP is listed despite its
    // uppercase extension, while broken.rep and note.txt are left out.
    EXPECT_EQ(EntryPaths(folders[6]),
              (std::vector<std::string>{"Replay/Save/10 2011_07_30 22_46_32.rep",
                                        "Replay/Save/3 2011_07_30 22_46_32.rep", "Replay/Save/UPPER.REP"}));
}

TEST(ReplayList, FindsFoldersAndEntriesByExactName)
{
    ScratchDirectory scratch;
    SaveReplay("Replay/Save", 3);
    ReplayList list;
    list.Build();
    // Folder names match exactly, letter case included, and Replay, the folder of loose files, is
    // index 0.
    EXPECT_EQ(list.FindFolder("Save"), 1);
    EXPECT_EQ(list.FindFolder("save"), -1);
    EXPECT_EQ(list.FindFolder("Replay"), 0);
    EXPECT_EQ(list.FindEntry(1, "Replay/Save/3 2011_07_30 22_46_32.rep"), 0);
    EXPECT_EQ(list.FindEntry(1, "Replay/save/3 2011_07_30 22_46_32.rep"), -1);
    // FindEntry looks only in the folder given and compares the whole path; an index out of range,
    // such as 2 or -1, gives -1.
    EXPECT_EQ(list.FindEntry(0, "Replay/Save/3 2011_07_30 22_46_32.rep"), -1);
    EXPECT_EQ(list.FindEntry(2, "Replay/Save/3 2011_07_30 22_46_32.rep"), -1);
    EXPECT_EQ(list.FindEntry(-1, "x"), -1);
    EXPECT_EQ(list.EntryCount(1), 1);
    EXPECT_EQ(list.EntryCount(5), 0);
    list.Clear();
    EXPECT_TRUE(list.Folders().empty());
}

TEST(ReplayList, WithoutAReplayFolderHoldsOneEmptyFolder)
{
    ScratchDirectory scratch;
    ReplayList list;
    // Even with no Replay folder on disk, Build yields the Replay folder, empty.
    list.Build();
    EXPECT_EQ(FolderNames(list), (std::vector<std::string>{"Replay"}));
    EXPECT_EQ(list.EntryCount(0), 0);
}

}  // namespace
