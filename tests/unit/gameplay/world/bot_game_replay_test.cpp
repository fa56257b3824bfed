#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/replay/replay_data.h"
#include "gameplay/world/world_replay_menu.h"
#include "tests/unit/gameplay/world/bot_area.h"
#include "tests/unit/gameplay/world/replay_play_fixture.h"

namespace {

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
