#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "gameplay/world/world_replay_menu.h"
#include "tests/unit/gameplay/world/bot_area.h"
#include "tests/unit/gameplay/world/replay_play_fixture.h"

namespace {

// The parameters are the area and how its playback is watched. At the highest speed the
// whole area is compared; at the lowest, where every frame is also drawn, its first waves
// (a whole area drawn would take a minute under the sanitizers).
class BotReplayTest : public ReplayPlayTest, public testing::WithParamInterface<std::tuple<BotArea, ReplayWatch>> {
protected:
    const BotArea& Area() const { return std::get<0>(GetParam()); }
    const ReplayWatch& Watch() const { return std::get<1>(GetParam()); }
};

TEST_P(BotReplayTest, TheBotsReplayOfTheAreaPlaysBackFrameForFrame)
{
    std::vector<PlayDigest> recorded;
    std::string error;
    ASSERT_TRUE(PlayDigestFile::Read(Area().DigestPath(), recorded, error)) << error;
    ASSERT_FALSE(recorded.empty());
    const bool whole = recorded.size() <= Watch().frames;
    ASSERT_TRUE(PlaysBackAsRecorded(Area().ReplayPath(), recorded, Area().Start(), BotArea::Switches(), Watch()));
    EXPECT_EQ(world_->GetReplayMenu()->GetSpeed(), Watch().speed);
    if (!whole)
        return;
    EXPECT_EQ(world_->GetScore()->GetArrival(), Area().last_arrival);
    EXPECT_TRUE(FirstStageEnded()) << "the playback reaches the end of the area";
}

INSTANTIATE_TEST_SUITE_P(Watched, BotReplayTest,
                         testing::Combine(testing::ValuesIn(BotArea::All()),
                                          testing::Values(ReplayWatch{256}, ReplayWatch{1, BotArea::kDrawnFrames})),
                         [](const testing::TestParamInfo<std::tuple<BotArea, ReplayWatch>>& info) {
                             const ReplayWatch& watch = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_x" + std::to_string(watch.speed) +
                                    (watch.frames < BotArea::kFrameLimit ? "_first_frames" : "_whole_area");
                         });

}  // namespace
