#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/unit/gameplay/world/bot_area.h"
#include "tests/unit/gameplay/world/replay_play_fixture.h"

namespace {

class BotReplayTest : public ReplayPlayTest {
protected:
    static std::string Fixture(const char* name) { return std::string(BotArea::kFolder) + "/" + name; }

    static DebugSwitches Invincible()
    {
        DebugSwitches debug;
        debug.player_invincible = true;
        return debug;
    }
};

TEST_F(BotReplayTest, TheBotsReplayOfTheFirstAreaPlaysBackFrameForFrame)
{
    std::vector<PlayDigest> recorded;
    std::string error;
    ASSERT_TRUE(PlayDigestFile::Read(Fixture(BotArea::kDigestName), recorded, error)) << error;
    ASSERT_FALSE(recorded.empty());
    EXPECT_TRUE(PlaysBackAsRecorded(Fixture(BotArea::kReplayName), recorded, BotArea::Start(), Invincible()));
    EXPECT_EQ(world_->GetScore()->GetArrival(), BotArea::kLastArrival);
    EXPECT_TRUE(FirstStageEnded()) << "the playback reaches the end of the area";
}

}  // namespace
