#include <gtest/gtest.h>

#include "gameplay/replay/replay_data.h"
#include "gameplay/replay/replay_recorder.h"
#include "gameplay/stage/stage_sequence.h"
#include "tests/unit/gameplay/world/suite_replay_test.h"

namespace {

// Plays that start at a later section: the last boss of the first area, watched on into
// the second area, and the same replay watched from the start of the second area; the last
// boss of the second area watched on into the third.
class LaterStageReplayTest : public SuiteReplayTest {
protected:
    LaterStageReplayTest() { plays_past_first_stage_ = true; }
};

// The change of area on the way resets the four generators, as it did in the recording.
TEST_P(LaterStageReplayTest, TheLastBossPlaysBackIntoTheSecondArea)
{
    ASSERT_TRUE(WatchedAsRecorded(SuiteReplays::LastBoss()));
    if (!whole_)
        return;
    EXPECT_EQ(world_->GetStageSequence()->GetIndex(), 1);
}

// Watched from the second area, the playback starts at the frame that area began in the
// replay and gives the play that the same bytes give from a start in that area.
TEST_P(LaterStageReplayTest, TheSecondAreaPlaysBackFromWhereItBegan)
{
    const SuiteReplay replay = SuiteReplays::SecondArea();
    ASSERT_TRUE(WatchedAsRecorded(replay));
    ReplayData recorded;
    ASSERT_TRUE(recorded.Read(replay.ReplayPath()));
    ASSERT_EQ(recorded.Events().size(), 1u);
    EXPECT_EQ(world_->GetReplayRecorder()->StartOffset(), static_cast<int>(recorded.Events().front().frame));
    if (!whole_)
        return;
    EXPECT_EQ(world_->GetStageSequence()->GetIndex(), 1);
}

// The second area's last boss watched on into the third area's ocean.
TEST_P(LaterStageReplayTest, TheSecondAreasLastBossPlaysBackIntoTheThirdArea)
{
    ASSERT_TRUE(WatchedAsRecorded(SuiteReplays::IntoTheOcean()));
    if (!whole_)
        return;
    EXPECT_EQ(world_->GetStageSequence()->GetIndex(), 2);
}

INSTANTIATE_TEST_SUITE_P(Watched, LaterStageReplayTest, testing::ValuesIn(EverySpeed(300)), WatchName);

}  // namespace
