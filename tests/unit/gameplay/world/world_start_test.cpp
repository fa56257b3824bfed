/*
 * Starts the game's own world file at a later area and checks where the play stands, first by
 * practice of a chosen area and state, then by replay. ExpectAt compares the stage sequence's
 * index, the current stage's data and its script's running state. The replay tests depend on
 * area-change events recorded in the replay: their frame becomes the playback's start offset. A
 * play begun at a later area records its event at frame 0, so watching that area starts at offset
 * 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_instance.h"
#include "gameplay/stage/stage_script.h"
#include "gameplay/stage/stage_sequence.h"
#include "gameplay/world/world_replay_menu.h"
#include "tests/unit/gameplay/world/world_fixture.h"

namespace {

// Plays of the game's own world file that start at a later area: a practice of one section,
// and a replay watched from the start of an area.
class WorldStartTest : public WorldTest {
protected:
    static constexpr const char* kGameWorld = "Data/World/World.xml";

    // Where the play stands: its area, that area's file, the script's state.
    void ExpectAt(int stage, const ShortKey& state, const std::string& what)
    {
        // Stage indices count from zero, so stage 1 is area 2.
        const StageSequence& sequence = *world_->GetStageSequence();
        EXPECT_EQ(sequence.GetIndex(), stage) << what;
        ASSERT_NE(sequence.GetCurrent(), nullptr) << what;
        EXPECT_EQ(sequence.GetCurrent()->GetData(), world_->GetData()->StageAt(stage)) << what;
        const StageStateData* running = sequence.GetCurrent()->GetScript()->GetState();
        ASSERT_NE(running, nullptr) << what;
        EXPECT_EQ(running->name, state) << what;
    }

    // A replay of 200 still frames whose areas 2, 3 and 4 begin at frames 50, 100 and 150.
    std::string WriteFourAreaReplay()
    {
        ReplayRecorder recorder;
        recorder.StartRecording();
        for (int frame = 0; frame < 200; ++frame) {
            // The event's value is the stage index it enters. Frames 50, 100 and 150 give 1, 2 and
            // 3, and each frame still records one still input.
            if (frame > 0 && frame % 50 == 0)
                recorder.RecordEvent(frame, frame / 50);
            recorder.RecordInput(0);
        }
        PlayRecord record;
        record.play_id = 3;
        record.date_time = "2026/12/16 10:00:00";
        const std::string folder = (folder_.Path() / "Areas").string();
        EXPECT_TRUE(recorder.Save(record, folder, ReplayRecorder::kKeepAll));
        // The path is built to match the name Save gives the file, taken from the record's id and
        // time.
        return folder + "/3 2026_12_16 10_00_00.rep";
    }
};

TEST_F(WorldStartTest, APracticeOfALaterAreaStartsAtItsOwnStageAndState)
{
    struct Case {
        int stage;
        const char* state;
    };
    // Each later area is started both from its Init state and from states further into its script.
    const Case cases[] = {{1, "Init"}, {1, "Area21"}, {1, "Area23"}, {2, "Init"}, {2, "Area31"},
                          {3, "Init"}, {3, "Area42"}, {3, "Area43"}};
    for (const Case& c : cases) {
        WorldStartParam practice;
        practice.mode = WorldStartParam::kPractice;
        practice.stage = c.stage;
        practice.start_state = c.state;
        Start(kGameWorld, practice);
        const std::string what = "area " + std::to_string(c.stage + 1) + " from " + c.state;
        ExpectAt(c.stage, c.state, what);
        // After five frames the play has counted exactly five frames and is still in the chosen
        // area.
        RunTo(5);
        EXPECT_EQ(world_->GetFrameCounter(), 5) << what;
        EXPECT_EQ(world_->GetStageSequence()->GetIndex(), c.stage) << what << ", five frames on";
    }
}

TEST_F(WorldStartTest, AReplayWatchedFromALaterAreaStartsAtThatAreaAndWhereItBeganInTheReplay)
{
    const std::string replay = WriteFourAreaReplay();
    for (int stage = 0; stage < 4; ++stage) {
        WorldStartParam watch;
        watch.mode = WorldStartParam::kReplay;
        watch.stage = stage;
        watch.replay_path = replay;
        Start(kGameWorld, watch);
        const std::string what = "from area " + std::to_string(stage + 1);
        ASSERT_NE(world_->GetReplayRecorder()->Playback(), nullptr) << what;
        // Stage 0 starts at offset 0. Every later stage starts where its event was recorded, at
        // stage × 50.
        EXPECT_EQ(world_->GetReplayRecorder()->StartOffset(), stage * 50) << what;
        const StageData* area = world_->GetData()->StageAt(stage);
        ASSERT_NE(area, nullptr) << what;
        ExpectAt(stage, area->root, what);
        RunTo(5);
        EXPECT_EQ(world_->GetFrameCounter(), 5) << what;
        // A closed replay menu means the playback has not ended or stopped.
        EXPECT_FALSE(world_->GetReplayMenu()->IsOpen()) << what << ": the playback goes on";
    }
}

// A play that begins at a later area, as the bot's recording of an area does, says so in its
// replay from its first frame, so that watching that area from its start finds it.
TEST_F(WorldStartTest, APlayBegunAtALaterAreaIsWatchedFromThatArea)
{
    // No mode is set, so this is a normal play that starts at area 2.
    WorldStartParam play;
    play.stage = 1;
    Start(kGameWorld, play);
    RunTo(30);
    const auto& events = world_->GetReplayRecorder()->Recording()->Events();
    // Starting at stage 1 records one event, at frame 0, with the value 1.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.front().frame, 0u);
    EXPECT_EQ(events.front().value, 1u);

    PlayRecord record;
    record.play_id = 4;
    record.date_time = "2026/12/16 11:00:00";
    const std::string folder = (folder_.Path() / "Later").string();
    ASSERT_TRUE(world_->GetReplayRecorder()->Save(record, folder, ReplayRecorder::kKeepAll));
    WorldStartParam watch;
    watch.mode = WorldStartParam::kReplay;
    watch.stage = 1;
    watch.replay_path = folder + "/4 2026_12_16 11_00_00.rep";
    Start(kGameWorld, watch);
    ASSERT_NE(world_->GetReplayRecorder()->Playback(), nullptr);
    // The event at frame 0 makes the watched area start at the replay's first frame.
    EXPECT_EQ(world_->GetReplayRecorder()->StartOffset(), 0);
    ExpectAt(1, world_->GetData()->StageAt(1)->root, "the watched area");
    RunTo(5);
    EXPECT_FALSE(world_->GetReplayMenu()->IsOpen()) << "the playback goes on";
}

}  // namespace
