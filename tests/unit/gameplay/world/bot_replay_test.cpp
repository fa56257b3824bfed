#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/world/world_replay_menu.h"
#include "tests/unit/gameplay/world/bot_area.h"
#include "tests/unit/gameplay/world/replay_play_fixture.h"

namespace {

// The parameter is the replay speed the playback runs at.
class BotReplayTest : public ReplayPlayTest, public testing::WithParamInterface<int> {
protected:
    static std::string Fixture(const char* name) { return std::string(BotArea::kFolder) + "/" + name; }

    static DebugSwitches Invincible()
    {
        DebugSwitches debug;
        debug.player_invincible = true;
        return debug;
    }
};

TEST_P(BotReplayTest, TheBotsReplayOfTheFirstAreaPlaysBackFrameForFrame)
{
    std::vector<PlayDigest> recorded;
    std::string error;
    ASSERT_TRUE(PlayDigestFile::Read(Fixture(BotArea::kDigestName), recorded, error)) << error;
    ASSERT_FALSE(recorded.empty());
    EXPECT_TRUE(PlaysBackAsRecorded(Fixture(BotArea::kReplayName), recorded, BotArea::Start(), Invincible(), {GetParam()}));
    EXPECT_EQ(world_->GetReplayMenu()->GetSpeed(), GetParam());
    EXPECT_EQ(world_->GetScore()->GetArrival(), BotArea::kLastArrival);
    EXPECT_TRUE(FirstStageEnded()) << "the playback reaches the end of the area";
}

INSTANTIATE_TEST_SUITE_P(AtTheSlowestAndTheFastestSpeed, BotReplayTest, testing::Values(1, 256),
                         [](const testing::TestParamInfo<int>& info) { return "x" + std::to_string(info.param); });

}  // namespace
