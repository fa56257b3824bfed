/*
 * Tests FileList against a small replay tree that SetUp builds and makes the working directory. It
 * also tests the helpers that split a path at its last '/' or '\\' and match names against '*' and
 * '?' patterns. Find splits a pattern into a folder and a name pattern. FindIn takes the folder
 * verbatim. Both keep only files or only folders, sort case-insensitively, and report failure on a
 * missing folder or no match. The Paths helper flattens the entries into strings so that whole
 * listings compare in one check.
 */
#include "engine/core/file_list.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A replay folder tree in a fresh temporary directory, made the working directory.
class FileListTest : public testing::Test {
protected:
    void SetUp() override
    {
        // SetUp saves the previous working directory so TearDown can restore it; later tests would
        // otherwise run inside this temporary tree.
        previous_ = fs::current_path();
        const fs::path& root_ = folder_.Path();
        fs::create_directories(root_ / "Replay/Save");
        fs::create_directories(root_ / "Replay/Rewrite");
        // A folder whose name matches "*.rep" checks that file listings leave it out and that
        // folder listings include it.
        fs::create_directories(root_ / "Replay/Folder.rep");
        // The names mix letter case (X.REP, B.rep), a non-matching extension, names that start
        // with digits to show character-order sorting, one file a level up, and one at the root.
        for (const char* name : {"Replay/Save/3 2011_07_30 22_46_32.rep", "Replay/Save/10 b.rep",
                 "Replay/Save/X.REP", "Replay/Save/note.txt", "Replay/Save/B.rep", "Replay/Save/a.rep",
                 "Replay/Save/c.rep", "Replay/top.rep", "Log.txt"})
            WriteFile(root_ / name, "x");
        // The working directory changes only after the tree exists, so every later relative path,
        // including WriteFile calls in tests, resolves inside root_.
        fs::current_path(root_);
    }
    void TearDown() override
    {
        fs::current_path(previous_);
    }

    static std::vector<std::string> Paths(const FileList& list)
    {
        std::vector<std::string> paths;
        for (const FileList::Entry& entry : list.Entries())
            paths.push_back(entry.path + (entry.is_directory ? " (folder)" : ""));
        return paths;
    }

    TemporaryFolder folder_;
    fs::path previous_;
};

TEST(PathHelpers, SplitAtTheLastSeparatorOfEitherKind)
{
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
    };
    const Case cases[] = {
        {"Replay/Save/3 2011_07_30 22_46_32.rep", "Replay/Save", "3 2011_07_30 22_46_32.rep"},
        {"Log.txt", "Log.txt", "Log.txt"},
        {"Replay/Save", "Replay", "Save"},
        {"a\\b/c", "a\\b", "c"},
        {"a/b\\c", "a/b", "c"},
        {"dir/", "dir", ""},
        {"/x", "", "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathDirectory(c.path), c.directory) << c.path;
        EXPECT_EQ(PathFileName(c.path), c.name) << c.path;
    }
}

TEST(MatchesNamePattern, HandlesStarsQuestionMarksAndCase)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.rep", "a.rep", true},
        {"*.rep", "X.REP", true},
        {"*.rep", "a.rep.txt", false},
        {"*.rep", "a.repx", false},
        {"*", "", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*a*b*", "xxaxxbxx", true},
        {"*a*b", "ab", true},
        {"*a*b", "ba", false},
        {"*************************x", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaay", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesNamePattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST_F(FileListTest, ListsMatchingFilesSortedWithCaseFolded)
{
    FileList list("Replay/Save/*.rep", FileList::kFiles);
    EXPECT_EQ(list.Directory(), "Replay/Save");
    // Sorting is by character with case folded, not by number: "10 b" comes before "3 ..." because
    // '1' < '3', and a, B, c, X follow in folded order. note.txt and the folder are left out.
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"Replay/Save/10 b.rep",
                               "Replay/Save/3 2011_07_30 22_46_32.rep", "Replay/Save/a.rep",
                               "Replay/Save/B.rep", "Replay/Save/c.rep", "Replay/Save/X.REP"}));
}

TEST_F(FileListTest, ListsFoldersOrFilesAsAsked)
{
    FileList list;
    EXPECT_TRUE(list.Find("Replay/*", FileList::kDirectories));
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"Replay/Folder.rep (folder)", "Replay/Rewrite (folder)",
                               "Replay/Save (folder)"}));
    // A backslash in the pattern still splits off the folder, and the stored path is joined with
    // '/'.
    EXPECT_TRUE(list.Find("Replay\\*.rep", FileList::kFiles));
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"Replay/top.rep"}));
    EXPECT_TRUE(list.Find("Replay/Rewrite/*", FileList::kFiles));  // "." and ".." match
    // Find reports success, yet "." and ".." are not kept as entries, so the list is empty.
    EXPECT_TRUE(list.Entries().empty());
}

TEST_F(FileListTest, FailsWithoutAFolderOrAMatch)
{
    FileList list("Replay/Save/*.rep", FileList::kFiles);
    ASSERT_FALSE(list.Entries().empty());
    EXPECT_FALSE(list.Find("Missing/*.rep", FileList::kFiles));
    // A failed Find clears the entries left by the earlier successful one.
    EXPECT_TRUE(list.Entries().empty());
    EXPECT_FALSE(list.Find("Replay/Save/*.xml", FileList::kFiles));
    EXPECT_FALSE(list.Find("", FileList::kFiles));
    EXPECT_TRUE(list.Find("Replay/*.rep", FileList::kDirectories));  // only a folder matched
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"Replay/Folder.rep (folder)"}));
    list.Clear();
    EXPECT_TRUE(list.Entries().empty());
    EXPECT_EQ(list.Directory(), "");
}

TEST_F(FileListTest, APatternWithoutAFolderListsTheWorkingDirectory)
{
    FileList list("*.txt", FileList::kFiles);
    // With no folder in the pattern, entry paths are bare names with no directory prefix.
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"Log.txt"}));
}

TEST_F(FileListTest, SkipsEntryPathsLongerThan255Bytes)
{
    const std::string prefix = "Replay/Save/";
    // With kMaxPathLength at 255, as the test name says, fits is 239 bytes and its path is exactly
    // 255 bytes; too_long makes a 256-byte path.
    const std::string fits(FileList::kMaxPathLength - prefix.size() - 4, 'f');
    const std::string too_long(FileList::kMaxPathLength - prefix.size() - 3, 'g');
    WriteFile(prefix + fits + ".rep", "x");
    WriteFile(prefix + too_long + ".rep", "x");
    FileList list("Replay/Save/*.rep", FileList::kFiles);
    std::vector<std::string> paths = Paths(list);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), prefix + fits + ".rep"), 1);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), prefix + too_long + ".rep"), 0);
    // The six .rep files already in Save plus fits give seven entries.
    EXPECT_EQ(paths.size(), 7u);
}

TEST_F(FileListTest, FindInTakesTheFolderNameAsItIs)
{
    // Names a folder on disk may have: a wildcard, and a backslash that is no separator here.
    fs::create_directories("Replay/S*");
    fs::create_directories("Replay/a\\b");
    fs::create_directories("Replay/a/b");
    WriteFile("Replay/S*/star.rep", "x");
    WriteFile("Replay/a\\b/backslash.rep", "x");
    WriteFile("Replay/a/b/nested.rep", "x");
    FileList list;
    // FindIn does not treat '*' in the folder name as a wildcard, and Directory() returns the name
    // unchanged.
    EXPECT_TRUE(list.FindIn("Replay/S*", "*.rep", FileList::kFiles));
    EXPECT_EQ(list.Directory(), "Replay/S*");
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"Replay/S*/star.rep"}));
    EXPECT_TRUE(list.FindIn("Replay/a\\b", "*.rep", FileList::kFiles));
    // Only the file in the folder literally named "a\\b" is listed, not nested.rep under a/b.
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"Replay/a\\b/backslash.rep"}));
    // An empty name pattern fails even though the folder exists.
    EXPECT_FALSE(list.FindIn("Replay/Save", "", FileList::kFiles));
    EXPECT_FALSE(list.FindIn("Replay/Missing", "*.rep", FileList::kFiles));
    EXPECT_TRUE(list.Entries().empty());
}

}  // namespace
