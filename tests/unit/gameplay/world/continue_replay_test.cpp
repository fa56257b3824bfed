#include <gtest/gtest.h>

#include "gameplay/world/world_continue.h"
#include "tests/unit/gameplay/world/suite_replay_test.h"

namespace {

class ContinueReplayTest : public SuiteReplayTest {};

// The replay of a play whose fighter was knocked out and continued: the playback takes the
// continue at once, with the same halved score and fresh shields, and goes on as recorded.
TEST_P(ContinueReplayTest, TheContinuedPlayPlaysBackFrameForFrame)
{
    ASSERT_TRUE(WatchedAsRecorded(SuiteReplays::Continue()));
    if (!whole_)
        return;
    EXPECT_EQ(world_->GetContinue()->GetTaken(), 1);
    EXPECT_FALSE(world_->GetContinue()->IsOpen()) << "a playback shows no continue page";
}

INSTANTIATE_TEST_SUITE_P(Watched, ContinueReplayTest, testing::ValuesIn(EverySpeed(300)), WatchName);

}  // namespace
