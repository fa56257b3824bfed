/*
 * Checks the replay file layout: a 88-byte header, 16 bytes per event and one byte per frame, all
 * little-endian. The tests then read that file back, refuse files whose counts, sizes, versions or
 * event frames do not match what they hold, and check Cut and the fuzz seeds. A failed Read leaves
 * the object empty, and ReadHeader accepts and refuses the same files as Read.
 */
#include "gameplay/replay/replay_data.h"

#include "engine/core/little_endian.h"
#include "gameplay/replay/replay_recorder.h"
#include "tests/unit/gameplay/replay/replay_fixture.h"

#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Reads a little-endian 32-bit word at a byte offset of the file's bytes.
std::uint32_t U32At(const std::string& bytes, std::size_t offset)
{
    return ReadLittle32(reinterpret_cast<const unsigned char*>(bytes.data()) + offset);
}

// Overwrites the four bytes at offset with value in little-endian order, leaving the size
// unchanged.
void SetU32At(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    std::string encoded;
    AppendLittle32(encoded, value);
    bytes.replace(offset, 4, encoded);
}

// The 3600-frame play with stages 1 and 2 beginning at frames 1200 and 2400, written.
std::string WrittenPlay()
{
    ReplayRecorder recorder;
    RecordPlay(recorder, 3600, {{1200, 1}, {2400, 2}});
    EXPECT_TRUE(recorder.Save(SampleRecord(), "Replay/Save", 10));
    return ScratchDirectory::Read("Replay/Save/12 2011_07_30 22_46_32.rep");
}

bool IsEmpty(const ReplayData& replay)
{
    return replay.Header() == ReplayHeader() && replay.Events().empty() && replay.Inputs().empty();
}

TEST(ReplayFile, HoldsTheHeaderTheEventsAndOneByteperFrame)
{
    ScratchDirectory scratch;
    const std::string bytes = WrittenPlay();
    // 88 header bytes, 2 events × 16 and 3600 inputs: 3720 bytes.
    ASSERT_EQ(bytes.size(), 88u + 2 * 16 + 3600);
    EXPECT_EQ(bytes.substr(0, 4), "KWZD");
    EXPECT_EQ(U32At(bytes, 4), 1000u);
    // The date field is 20 bytes; the 19-character date is followed by a NUL.
    EXPECT_EQ(bytes.substr(8, 20), std::string("2011/07/30 22:46:32") + '\0');
    EXPECT_EQ(U32At(bytes, 28), 3600u);  // inputs
    EXPECT_EQ(U32At(bytes, 32), 2u);     // events
    EXPECT_EQ(U32At(bytes, 36), 12u);    // PlayID
    EXPECT_EQ(U32At(bytes, 40), 23u);    // Arrival
    EXPECT_EQ(U32At(bytes, 44), 123456u);
    EXPECT_EQ(U32At(bytes, 48), 2u);  // Continue
    EXPECT_EQ(U32At(bytes, 52), 0u);  // rewrite count
    // The last 32 header bytes, offsets 56 to 87, are zero.
    EXPECT_EQ(bytes.substr(56, 32), std::string(32, '\0'));
    // Each event is four words: frame, 0, stage, 0.
    const std::uint32_t events[2][4] = {{1200, 0, 1, 0}, {2400, 0, 2, 0}};
    for (int e = 0; e < 2; ++e)
        for (int word = 0; word < 4; ++word)
            EXPECT_EQ(U32At(bytes, 88 + e * 16 + word * 4), events[e][word]) << e << " " << word;
    // Inputs start at 120, right after the header and the two events.
    for (int frame = 0; frame < 3600; ++frame)
        ASSERT_EQ(static_cast<std::uint8_t>(bytes[120 + frame]), InputAt(frame)) << frame;
}

TEST(ReplayFile, ReadsBackWhatWasWritten)
{
    ScratchDirectory scratch;
    WrittenPlay();
    ReplayData replay;
    ASSERT_TRUE(replay.Read("Replay/Save/12 2011_07_30 22_46_32.rep"));
    EXPECT_EQ(replay.Header().DateText(), "2011/07/30 22:46:32");
    EXPECT_EQ(replay.Header().play_id, 12);
    EXPECT_EQ(replay.Header().score, 123456);
    EXPECT_EQ(replay.Events(), (std::vector<ReplayEvent>{{1200, 0, 1}, {2400, 0, 2}}));
    ASSERT_EQ(replay.Inputs().size(), 3600u);
    EXPECT_EQ(replay.Inputs()[2399], InputAt(2399));

    ReplayData header_only;
    ASSERT_TRUE(header_only.ReadHeader("Replay/Save/12 2011_07_30 22_46_32.rep"));
    EXPECT_EQ(header_only.Header(), replay.Header());
    EXPECT_TRUE(header_only.Inputs().empty());
}

TEST(ReplayFile, ADateOfTwentyCharactersFillsTheFieldAndReadsBackWhole)
{
    ScratchDirectory scratch;
    ReplayData replay;
    PlayRecord record = SampleRecord();
    record.date_time = "2011/07/30 22:46:32 and more";
    ASSERT_TRUE(replay.Write("long.rep", record));
    const std::string bytes = ScratchDirectory::Read("long.rep");
    // The 28-character date is cut to its first 20 with no NUL, and the next word, the input
    // count, is still 0, so nothing spilled past the field.
    EXPECT_EQ(bytes.substr(8, 20), "2011/07/30 22:46:32 ");
    EXPECT_EQ(U32At(bytes, 28), 0u);
    ASSERT_TRUE(replay.Read("long.rep"));
    EXPECT_EQ(replay.Header().DateText(), "2011/07/30 22:46:32 ");
}

// A small valid file: 10 inputs, events at frames 4 and 10 (the last one right at the end).
std::string SmallReplay()
{
    ReplayData replay;
    replay.AddEvent({4, 0, 1});
    // An event at frame 10 equals the input count; the reader accepts an event at the very end.
    replay.AddEvent({10, 0, 2});
    for (int i = 0; i < 10; ++i)
        replay.AddInput(InputAt(i));
    EXPECT_TRUE(replay.Write("small.rep", SampleRecord()));
    return ScratchDirectory::Read("small.rep");
}

TEST(ReplayFile, RefusesFilesThatDoNotHoldWhatTheyClaim)
{
    ScratchDirectory scratch;
    const std::string good = SmallReplay();
    ASSERT_EQ(good.size(), 88u + 32 + 10);
    struct Case {
        const char* what;
        std::function<void(std::string&)> edit;
        bool reads;
    };
    const Case cases[] = {
        {"the file as written", [](std::string&) {}, true},
        {"bytes after the inputs are not read", [](std::string& b) { b += "tail"; }, true},
        {"empty", [](std::string& b) { b.clear(); }, false},
        {"a header cut short", [](std::string& b) { b.resize(87); }, false},
        {"another magic", [](std::string& b) { b[3] = 'E'; }, false},
        {"magic in lower case", [](std::string& b) { b.replace(0, 4, "kwzd"); }, false},
        {"version 999", [](std::string& b) { SetU32At(b, 4, 999); }, false},
        {"version 1001", [](std::string& b) { SetU32At(b, 4, 1001); }, false},
        {"events cut short", [](std::string& b) { b.resize(88 + 20); }, false},
        {"the last input missing", [](std::string& b) { b.pop_back(); }, false},
        {"one event more than held", [](std::string& b) { SetU32At(b, 32, 3); }, false},
        {"one input more than held", [](std::string& b) { SetU32At(b, 28, 11); }, false},
        {"the largest input count", [](std::string& b) { SetU32At(b, 28, 0xFFFFFFFF); }, false},
        {"the largest event count", [](std::string& b) { SetU32At(b, 32, 0xFFFFFFFF); }, false},
        {"an event count that wraps 16 x count to a small size",
         [](std::string& b) { SetU32At(b, 32, 0x10000002); }, false},
        {"an event past the last input", [](std::string& b) { SetU32At(b, 88 + 16, 11); }, false},
        {"an event frame that is negative as an int", [](std::string& b) { SetU32At(b, 88, 0x80000000); }, false},
        {"fewer inputs than the last event", [](std::string& b) {
             // Both the count and the bytes shrink to 9, so the file matches its count but the
             // event at frame 10 lies past the inputs.
             SetU32At(b, 28, 9);
             b.pop_back();
         }, false},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        c.edit(bytes);
        WriteFile("case.rep", bytes);
        ReplayData replay;
        EXPECT_EQ(replay.Read("case.rep"), c.reads) << c.what;
        if (!c.reads) {
            EXPECT_TRUE(IsEmpty(replay)) << c.what;
        }
        ReplayData header;
        // ReadHeader refuses exactly what Read refuses.
        EXPECT_EQ(header.ReadHeader("case.rep"), c.reads) << c.what;
    }
}

TEST(ReplayFile, RefusesMoreInputsThanAPlayPositionCanCount)
{
    ScratchDirectory scratch;
    std::string bytes = SmallReplay().substr(0, 88 + 32);
    // 0x80000000 is one more than INT_MAX; a count that large is refused even though the file
    // holds every byte.
    SetU32At(bytes, 28, 0x80000000u);
    WriteFile("huge.rep", bytes);
    // Sparse: the file holds every byte it claims without taking the space.
    fs::resize_file("huge.rep", 88 + 32 + 0x80000000ull);
    ReplayData replay;
    EXPECT_FALSE(replay.ReadHeader("huge.rep"));
    SetU32At(bytes, 28, 0x7FFFFFFFu);
    WriteFile("huge.rep", bytes);
    fs::resize_file("huge.rep", 88 + 32 + 0x7FFFFFFFull);
    // 0x7FFFFFFF inputs is the largest count accepted. Only the header is read, so the two
    // gigabytes are not loaded.
    EXPECT_TRUE(replay.ReadHeader("huge.rep"));
}

TEST(ReplayFile, AFolderAMissingFileOrAPathWithANulByteDoesNotRead)
{
    ScratchDirectory scratch;
    fs::create_directory("folder.rep");
    SmallReplay();
    ReplayData replay;
    EXPECT_FALSE(replay.Read("folder.rep"));
    EXPECT_FALSE(replay.Read("missing.rep"));
    EXPECT_FALSE(replay.ReadHeader("missing.rep"));
    // The embedded NUL must not cut the path to small.rep.
    EXPECT_FALSE(replay.Read("small.rep" + std::string(1, '\0') + ".rep")) << "would read small.rep";
    EXPECT_TRUE(IsEmpty(replay));
}

TEST(ReplayFile, AFailedReadLeavesNothingOfTheOldReplay)
{
    ScratchDirectory scratch;
    SmallReplay();
    ReplayData replay;
    ASSERT_TRUE(replay.Read("small.rep"));
    // A four-byte file holding only the magic.
    WriteFile("bad.rep", "KWZD");
    EXPECT_FALSE(replay.Read("bad.rep"));
    EXPECT_TRUE(IsEmpty(replay));
}

TEST(ReplayData, CutDropsWhatLiesAtOrAfterThePositionAndCountsARewrite)
{
    struct Case {
        int position;
        std::vector<std::uint32_t> event_frames;
        std::size_t inputs;
    };
    // Events at or after the position are dropped and the inputs kept are those before it: 2400
    // drops the event at 2400, 2401 keeps it. A negative position is treated as 0, and one past
    // the end keeps all 3600 inputs.
    const Case cases[] = {
        {2500, {1200, 2400}, 2500},
        {2400, {1200}, 2400},
        {2401, {1200, 2400}, 2401},
        {0, {}, 0},
        {-5, {}, 0},
        {5000, {1200, 2400}, 3600},  // shorter inputs stay as they are
    };
    for (const Case& c : cases) {
        ReplayData replay;
        replay.AddEvent({1200, 0, 1});
        replay.AddEvent({2400, 0, 2});
        for (int i = 0; i < 3600; ++i)
            replay.AddInput(InputAt(i));
        // Each Cut counts a rewrite even when it drops nothing, so two cuts at the same position
        // give a count of 2.
        replay.Cut(c.position);
        replay.Cut(c.position);
        std::vector<std::uint32_t> frames;
        for (const ReplayEvent& event : replay.Events())
            frames.push_back(event.frame);
        EXPECT_EQ(frames, c.event_frames) << c.position;
        EXPECT_EQ(replay.Inputs().size(), c.inputs) << c.position;
        EXPECT_EQ(replay.Header().rewrite_count, 2) << c.position;
    }
}

}  // namespace

namespace {

TEST(ReplayFile, TheFuzzSeedsAreReplaysTheReaderAccepts)
{
    int seeds = 0;
    // Every file in the fixtures' replay folder under the source tree must read.
    for (const auto& entry : fs::directory_iterator(fs::path(QUILL_SOURCE_DIR) / "tests/fixtures/replay")) {
        ReplayData replay;
        EXPECT_TRUE(replay.Read(entry.path().string())) << entry.path();
        ++seeds;
    }
    // At least three seeds, so an emptied folder cannot pass.
    EXPECT_GE(seeds, 3);
}

}  // namespace
