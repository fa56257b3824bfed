/*
 * Checks ReplayRecorder: recording a play, saving it, loading it from a stage, taking over a
 * playback, and the rotation that trims a save folder. The fixture saves a 3600-frame play 12
 * under Replay/Save before each test, so kPlayPath exists. Load(path, stage) sets the start offset
 * to that stage's event, and ReadInput(n) then gives the byte recorded at offset + n, or 0 outside
 * the recording. The rotation tests fill Replay/Save with placeholder files and compare the
 * folder's names after Save.
 */
#include "gameplay/replay/replay_recorder.h"

#include "engine/core/log.h"
#include "tests/unit/gameplay/replay/replay_fixture.h"

#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

constexpr const char* kPlayPath = "Replay/Save/12 2011_07_30 22_46_32.rep";

class ReplayRecorderTest : public testing::Test {
protected:
    // scratch_ is built before this body runs, so the log and play 12 land in the scratch folder.
    // The play has stage 1 at frame 1200 and stage 2 at frame 2400.
    ReplayRecorderTest()
    {
        Log::Open("Log.txt");
        ReplayRecorder recorder;
        RecordPlay(recorder, 3600, {{1200, 1}, {2400, 2}});
        EXPECT_TRUE(recorder.Save(SampleRecord(), "Replay/Save", 10));
    }

    ScratchDirectory scratch_;
};

TEST_F(ReplayRecorderTest, AStageStartPlacesFrameZeroAtItsEvent)
{
    struct Case {
        int stage;
        int offset;
    };
    // Stage 0 starts at frame 0 without any event. For stage 1, ReadInput(n) reads recorded frame
    // 1200 + n, so the last readable n is 3600 - 1200 - 1 = 2399, and n = 2400 is the end and
    // reads 0.
    for (Case c : {Case{0, 0}, Case{1, 1200}, Case{2, 2400}}) {
        ReplayRecorder recorder;
        ASSERT_TRUE(recorder.Load(kPlayPath, c.stage)) << c.stage;
        EXPECT_EQ(recorder.StartOffset(), c.offset);
        EXPECT_EQ(recorder.PlayedPlayId(), 12);
        EXPECT_EQ(recorder.ContinueCount(), 2);
        EXPECT_EQ(recorder.ReadInput(0), InputAt(c.offset)) << c.stage;
        EXPECT_EQ(recorder.ReadInput(7), InputAt(c.offset + 7)) << c.stage;
        const int last = 3600 - c.offset - 1;
        EXPECT_FALSE(recorder.IsPlaybackEnd(last)) << c.stage;
        EXPECT_EQ(recorder.ReadInput(last), InputAt(3599)) << c.stage;
        EXPECT_TRUE(recorder.IsPlaybackEnd(last + 1)) << c.stage;
        EXPECT_EQ(recorder.ReadInput(last + 1), 0) << c.stage;
    }
}

TEST_F(ReplayRecorderTest, TheLastEventOfAStageDecides)
{
    ReplayRecorder recorder;
    // Stage 1 is recorded twice, at frames 10 and 30; the load starts at 30.
    RecordPlay(recorder, 100, {{10, 1}, {30, 1}, {50, 2}});
    ASSERT_TRUE(recorder.Save(SampleRecord(5), "Replay", ReplayRecorder::kKeepAll));
    ReplayRecorder playback;
    ASSERT_TRUE(playback.Load("Replay/5 2011_07_30 22_46_32.rep", 1));
    EXPECT_EQ(playback.StartOffset(), 30);
}

TEST_F(ReplayRecorderTest, AFailedLoadPlaysNothingAndKeepsTheOffset)
{
    ReplayRecorder recorder;
    ASSERT_TRUE(recorder.Load(kPlayPath, 2));
    // The cases are a file that does not exist, stage 3 with no event, and a negative stage. After
    // each one the playback exists but is empty, so every read gives 0, while StartOffset and
    // PlayedPlayId keep the values of the earlier stage-2 load.
    for (auto [path, stage] : {std::pair{"Replay/missing.rep", 0}, std::pair{kPlayPath, 3},
                               std::pair{kPlayPath, -1}}) {
        EXPECT_FALSE(recorder.Load(path, stage)) << path << " " << stage;
        ASSERT_NE(recorder.Playback(), nullptr);
        EXPECT_TRUE(recorder.Playback()->Inputs().empty());
        EXPECT_TRUE(recorder.IsPlaybackEnd(0));
        EXPECT_EQ(recorder.ReadInput(0), 0);
        EXPECT_EQ(recorder.StartOffset(), 2400);
        EXPECT_EQ(recorder.PlayedPlayId(), 12);
    }
}

TEST(ReplayRecorder, WithoutAPlaybackNothingIsReadAndNothingRecordedWithoutARecording)
{
    ReplayRecorder recorder;
    EXPECT_TRUE(recorder.IsPlaybackEnd(0));
    EXPECT_EQ(recorder.ReadInput(0), 0);
    EXPECT_EQ(recorder.ReadInput(-1), 0);
    EXPECT_EQ(recorder.ContinueCount(), 0);
    // Before StartRecording these calls record nothing, so no recording exists and Save returns
    // false.
    recorder.RecordInput(1);
    recorder.RecordEvent(0, 1);
    EXPECT_EQ(recorder.Recording(), nullptr);
    EXPECT_FALSE(recorder.Save(SampleRecord(), "Replay/Save", 10));
}

TEST_F(ReplayRecorderTest, TakingOverCutsThePlaybackAtTheReplayPositionAndRecordsOnFromThere)
{
    ReplayRecorder recorder;
    ASSERT_TRUE(recorder.Load(kPlayPath, 2));
    // -2401 plus the start offset 2400 is -1, before the first input, so the read gives 0.
    EXPECT_EQ(recorder.ReadInput(-2401), 0);  // before the replay's start
    // TakeOver(100) cuts at replay frame 2400 + 100. The recording keeps inputs 0 to 2499 and both
    // earlier events, and counts one rewrite.
    recorder.TakeOver(100);
    EXPECT_EQ(recorder.Playback(), nullptr);
    ASSERT_NE(recorder.Recording(), nullptr);
    EXPECT_EQ(recorder.Recording()->Events(), (std::vector<ReplayEvent>{{1200, 0, 1}, {2400, 0, 2}}));
    EXPECT_EQ(recorder.Recording()->Inputs().size(), 2500u);
    EXPECT_EQ(recorder.Recording()->Header().rewrite_count, 1);

    recorder.RecordInput(0xAA);
    // Event frames are stored as replay frames, so frame 101 is kept as 2400 + 101 = 2501.
    recorder.RecordEvent(101, 3);
    recorder.TakeOver(0);  // already recording: nothing changes
    ASSERT_EQ(recorder.Recording()->Inputs().size(), 2501u);
    EXPECT_EQ(recorder.Recording()->Inputs()[2500], 0xAA);
    EXPECT_EQ(recorder.Recording()->Events().back(), (ReplayEvent{2501, 0, 3}));

    PlayRecord record = SampleRecord(recorder.PlayedPlayId());
    // kRewriteFolder puts the file under Replay/Rewrite, named from the play id and time as in the
    // other folders.
    ASSERT_TRUE(recorder.Save(record, ReplayRecorder::kRewriteFolder, ReplayRecorder::kKeepAll));
    ReplayData saved;
    ASSERT_TRUE(saved.Read("Replay/Rewrite/12 2011_07_30 22_46_32.rep"));
    EXPECT_EQ(saved.Header().rewrite_count, 1);
    EXPECT_EQ(saved.Inputs().size(), 2501u);
    EXPECT_EQ(saved.Inputs()[2499], InputAt(2499));
}

TEST(ReplayRecorder, TakingOverWithoutAPlaybackDoesNothing)
{
    ReplayRecorder recorder;
    recorder.TakeOver(10);
    EXPECT_EQ(recorder.Recording(), nullptr);
}

// The names in a folder.
std::set<std::string> FilesIn(const char* folder)
{
    // directory_iterator lists only the top level, and it lists folders as well as files.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Gives the names saved replays take for play numbers first to last inclusive, each with
// SampleRecord's time.
std::set<std::string> Numbered(int first, int last)
{
    std::set<std::string> names;
    for (int n = first; n <= last; ++n)
        names.insert(std::to_string(n) + " 2011_07_30 22_46_32.rep");
    return names;
}

// "Replay/Save" holding files of these names, and a recording of 10 frames to save there.
template <typename Names>
void FillSaveFolder(const Names& names, ReplayRecorder& recorder)
{
    // Opening the log lets a test check a failed save's message. Each placeholder holds old, so a
    // replaced file can be told apart by its content and size.
    Log::Open("Log.txt");
    fs::create_directories("Replay/Save");
    for (const std::string& name : names)
        WriteFile(fs::path("Replay/Save") / name, "old");
    RecordPlay(recorder, 10, {});
}

TEST(ReplayRotation, SavingIntoAFullFolderDeletesTheLowestNumberAfterTheWrite)
{
    struct Case {
        const char* what;
        std::vector<std::string> present;
        int keep;
        std::vector<std::string> gone;
    };
    const std::string date = " 2011_07_30 22_46_32.rep";
    auto numbered = [&](int first, int last) {
        std::set<std::string> names = Numbered(first, last);
        return std::vector<std::string>(names.begin(), names.end());
    };
    std::vector<std::string> ten_with_letter = numbered(1, 9);
    ten_with_letter.push_back("best.rep");
    std::vector<std::string> ten_with_twins = numbered(3, 10);
    ten_with_twins.push_back("2 b.rep");
    ten_with_twins.push_back("2 a.rep");
    // After writing the new file, Save deletes the lowest-numbered .rep file when the count
    // exceeds keep. Twelve present plus the new one make 13 against a keep of 10, yet only file 1
    // goes. A name without a leading number counts as 0, and equal numbers fall to the first name.
    // A number past the counter's range saturates, so 4294967296 x.rep stays above 5 x.rep. Files
    // not ending in .rep are not counted.
    const Case cases[] = {
        {"ten files 1-10: 1 goes", numbered(1, 10), ReplayRecorder::kSavedKept, {"1" + date}},
        {"twelve files: one goes, twelve stay", numbered(1, 12), 10, {"1" + date}},
        {"nine files: none goes", numbered(1, 9), 10, {}},
        {"a name without a number counts as 0", ten_with_letter, 10, {"best.rep"}},
        {"equal numbers: the first by name", ten_with_twins, 10, {"2 a.rep"}},
        {"no limit: none goes", numbered(1, 20), ReplayRecorder::kKeepAll, {}},
        {"numbers too large saturate", {"4294967296 x.rep", "5 x.rep"}, 2, {"5 x.rep"}},
        {"other files do not count", {"1 a.rep", "2 a.txt"}, 2, {}},
    };
    for (const Case& c : cases) {
        ScratchDirectory scratch;
        ReplayRecorder recorder;
        FillSaveFolder(c.present, recorder);
        ASSERT_TRUE(recorder.Save(SampleRecord(11), ReplayRecorder::kSaveFolder, c.keep)) << c.what;
        std::set<std::string> expected(c.present.begin(), c.present.end());
        for (const std::string& name : c.gone)
            expected.erase(name);
        expected.insert("11" + date);
        EXPECT_EQ(FilesIn("Replay/Save"), expected) << c.what;
    }
}

TEST(ReplayRotation, ANewFileOfAnExistingNameReplacesItAndDeletesNoOther)
{
    ScratchDirectory scratch;
    ReplayRecorder recorder;
    FillSaveFolder(Numbered(0, 9), recorder);
    // Play 0 is already present, so the write replaces its placeholder; the count stays at ten and
    // nothing is deleted. 88 + 10 bytes is the expected size of a 10-frame replay.
    ASSERT_TRUE(recorder.Save(SampleRecord(0), "Replay/Save", 10));
    EXPECT_EQ(FilesIn("Replay/Save"), Numbered(0, 9));
    EXPECT_EQ(ScratchDirectory::Read("Replay/Save/0 2011_07_30 22_46_32.rep").size(), 88u + 10);
}

TEST(ReplayRotation, AFailedWriteKeepsEveryOldFile)
{
    ScratchDirectory scratch;
    ReplayRecorder recorder;
    FillSaveFolder(Numbered(1, 10), recorder);
    // A folder where the new file would go: the write cannot replace it.
    fs::create_directory("Replay/Save/11 2011_07_30 22_46_32.rep");
    // The save fails, so no file is deleted: file 1 still holds old, the folder named 11 stays,
    // and the log records the failure.
    EXPECT_FALSE(recorder.Save(SampleRecord(11), "Replay/Save", 10));
    std::set<std::string> expected = Numbered(1, 11);
    EXPECT_EQ(FilesIn("Replay/Save"), expected);
    EXPECT_EQ(ScratchDirectory::Read("Replay/Save/1 2011_07_30 22_46_32.rep"), "old");
    EXPECT_NE(ScratchDirectory::Read("Log.txt").find("not written"), std::string::npos);
}

TEST(ReplayRotation, SavingCreatesTheFolder)
{
    ScratchDirectory scratch;
    ReplayRecorder recorder;
    RecordPlay(recorder, 1, {});
    ASSERT_TRUE(recorder.Save(SampleRecord(3), "Replay/Save", 10));
    EXPECT_EQ(FilesIn("Replay/Save"), Numbered(3, 3));
}

TEST(ReplayRotation, TemporaryFilesLeftByAnUnfinishedSaveGoAtTheNextSaveThere)
{
    ScratchDirectory scratch;
    ReplayRecorder recorder;
    FillSaveFolder(Numbered(1, 3), recorder);
    // Files ending in .rep.tmp, in any letter case, are removed from the folder being saved into.
    // notes.tmp lacks .rep, kept.rep.tmp is a folder, and the Rewrite folder is left untouched.
    WriteFile("Replay/Save/7 2011_07_30 22_46_32.rep.tmp", std::string(4096, 'k'));
    WriteFile("Replay/Save/OLD.REP.TMP", "k");
    WriteFile("Replay/Save/notes.tmp", "mine");
    fs::create_directory("Replay/Save/kept.rep.tmp");
    fs::create_directories("Replay/Rewrite");
    WriteFile("Replay/Rewrite/9 x.rep.tmp", "another folder");
    ASSERT_TRUE(recorder.Save(SampleRecord(4), ReplayRecorder::kSaveFolder, ReplayRecorder::kSavedKept));
    std::set<std::string> expected = Numbered(1, 4);
    expected.insert("notes.tmp");  // not a replay's
    expected.insert("kept.rep.tmp");  // a folder
    EXPECT_EQ(FilesIn("Replay/Save"), expected);
    EXPECT_EQ(FilesIn("Replay/Rewrite"), (std::set<std::string>{"9 x.rep.tmp"})) << "only the folder written";
}

TEST(ReplayRotation, UnderAFileSizeLimitTheReplayIsWrittenWholeOrNotAtAllAndOnlyThenTheOldestGoes)
{
    constexpr std::size_t kLimit = 16 * 1024;
    const std::string date = " 2011_07_30 22_46_32.rep";
    struct Case {
        const char* what;
        int frames;
        bool saved;
    };
    // 16384 - 88 + 1 = 16297 frames make a 16385-byte file, one byte past the limit.
    const Case cases[] = {
        {"a replay past the limit", 40000, false},
        {"a replay just past the limit", static_cast<int>(kLimit) - 88 + 1, false},
        {"a replay within the limit", 1000, true},
    };
    for (const Case& c : cases) {
        ScratchDirectory scratch;
        ReplayRecorder recorder;
        std::set<std::string> present = Numbered(1, 9);
        present.insert("11" + date);
        FillSaveFolder(present, recorder);
        // StartRecording begins afresh, so the file holds only these c.frames inputs and not the
        // 10 frames FillSaveFolder recorded.
        RecordPlay(recorder, c.frames, {});

        // The save runs under the file size limit, and its bool comes back as 1 or 0.
        const int result = RunWithFileSizeLimit(kLimit, [&] {
            return recorder.Save(SampleRecord(11), ReplayRecorder::kSaveFolder, ReplayRecorder::kSavedKept);
        });
        ASSERT_EQ(result, c.saved ? 1 : 0) << c.what;

        const std::string replaced = ScratchDirectory::Read("Replay/Save/11" + date);
        // Ten replays are present, 11 among them. Only a whole write lets the lowest, 1, go under
        // kSavedKept. A refused write leaves old in file 11 and no temporary file behind.
        if (c.saved) {
            present.erase("1" + date);
            EXPECT_EQ(replaced.size(), 88u + static_cast<std::size_t>(c.frames)) << c.what << ": whole";
        } else {
            EXPECT_EQ(replaced, "old") << c.what << ": the old file kept";
        }
        EXPECT_EQ(FilesIn("Replay/Save"), present) << c.what << ": no temporary left, the oldest gone only after a save";
    }
}

}  // namespace
