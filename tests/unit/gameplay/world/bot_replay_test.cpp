#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "gameplay/replay/replay_data.h"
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

// The bot's whole game watched from its replay: at the highest speed from the first area's
// first frame to the fall of the last boss, slowed to the lowest over the frames about each
// change of area (where the generators are reset and the next area's files are loaded and
// drawn) and sped up again after it.
class BotGameReplayTest : public ReplayPlayTest {
protected:
    BotGameReplayTest() { plays_past_first_stage_ = true; }
};

TEST_F(BotGameReplayTest, TheWholeGamePlaysBackAtTheHighestSpeedAndAtTheLowestAboutEachChangeOfArea)
{
    std::vector<PlayDigest> recorded;
    std::string error;
    ASSERT_TRUE(PlayDigestFile::Read(BotGame::DigestPath(), recorded, error)) << error;
    ReplayData replay;
    ASSERT_TRUE(replay.Read(BotGame::ReplayPath()));
    std::vector<int> changes;
    for (const ReplayEvent& event : replay.Events())
        changes.push_back(static_cast<int>(event.frame));
    ASSERT_EQ(changes.size(), BotArea::All().size() - 1) << "the game goes through every area";

    const auto about_a_change = [&changes](int frame) {
        for (int change : changes)
            if (frame >= change - BotGame::kChangeWindow && frame < change + BotGame::kChangeWindow)
                return true;
        return false;
    };
    // The frames about the changes that were watched at the lowest speed, and the others
    // watched at the highest.
    int slow = 0;
    int fast = 0;
    ReplayWatch watch;
    watch.speed_at = [&](int frame) {
        const int speed = world_->GetReplayMenu()->GetSpeed();
        slow += about_a_change(frame) && speed == 1;
        fast += !about_a_change(frame) && speed == WorldReplayMenu::kMaxSpeed;
        return about_a_change(frame) ? 1 : WorldReplayMenu::kMaxSpeed;
    };
    ASSERT_TRUE(PlaysBackAsRecorded(BotGame::ReplayPath(), recorded, WorldStartParam{}, BotArea::Switches(), watch));
    EXPECT_EQ(world_->GetScore()->GetArrival(), BotGame::kLastArrival) << "the game cleared";
    EXPECT_TRUE(world_->IsOver() || world_->GetReplayMenu()->IsOpen()) << "the playback reached the end of the game";
    // Each change of speed takes a press every other frame: 8 from the lowest to the highest.
    const int presses = 2 * 8;
    EXPECT_GE(slow, static_cast<int>(changes.size()) * (2 * BotGame::kChangeWindow - presses));
    EXPECT_GE(fast, static_cast<int>(recorded.size()) - static_cast<int>(changes.size() + 1) * (2 * BotGame::kChangeWindow + presses));
}

}  // namespace
