#include <gtest/gtest.h>

#include "tests/unit/gameplay/world/suite_replay_test.h"

namespace {

class TutorialReplayTest : public SuiteReplayTest {};

// The tutorial's world has no replay menu, so the playback is watched over the recorded
// frames: past them the tutorial's lessons would play on without input.
TEST_P(TutorialReplayTest, TheTutorialPlaysBackFrameForFrame)
{
    ASSERT_TRUE(WatchedAsRecorded(SuiteReplays::Tutorial()));
}

INSTANTIATE_TEST_SUITE_P(Watched, TutorialReplayTest, testing::ValuesIn(EverySpeed(300)), WatchName);

}  // namespace
