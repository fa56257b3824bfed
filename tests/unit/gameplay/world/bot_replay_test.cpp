#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/world/world_replay_menu.h"
#include "tests/unit/gameplay/world/bot_area.h"
#include "tests/unit/gameplay/world/replay_play_fixture.h"

namespace {

// The parameter is how the playback is watched. At the highest speed the whole area is
// compared; at the lowest, where every frame is also drawn, its first waves (the whole area
// drawn would take a minute under the sanitizers).
class BotReplayTest : public ReplayPlayTest, public testing::WithParamInterface<ReplayWatch> {
protected:
    static std::string Fixture(const char* name) { return std::string(BotArea::kFolder) + "/" + name; }
};

TEST_P(BotReplayTest, TheBotsReplayOfTheFirstAreaPlaysBackFrameForFrame)
{
    std::vector<PlayDigest> recorded;
    std::string error;
    ASSERT_TRUE(PlayDigestFile::Read(Fixture(BotArea::kDigestName), recorded, error)) << error;
    ASSERT_FALSE(recorded.empty());
    const bool whole = recorded.size() <= GetParam().frames;
    ASSERT_TRUE(PlaysBackAsRecorded(Fixture(BotArea::kReplayName), recorded, BotArea::Start(), BotArea::Switches(), GetParam()));
    EXPECT_EQ(world_->GetReplayMenu()->GetSpeed(), GetParam().speed);
    if (!whole)
        return;
    EXPECT_EQ(world_->GetScore()->GetArrival(), BotArea::kLastArrival);
    EXPECT_TRUE(FirstStageEnded()) << "the playback reaches the end of the area";
}

INSTANTIATE_TEST_SUITE_P(Watched, BotReplayTest,
                         testing::Values(ReplayWatch{256}, ReplayWatch{1, BotArea::kDrawnFrames}),
                         [](const testing::TestParamInfo<ReplayWatch>& info) {
                             return "x" + std::to_string(info.param.speed) +
                                    (info.param.frames < BotArea::kFrameLimit ? "_first_frames" : "_whole_area");
                         });

}  // namespace
