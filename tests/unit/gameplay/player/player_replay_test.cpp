#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/player/player_blade.h"
#include "gameplay/player/player_shield.h"
#include "gameplay/replay/replay_controller.h"
#include "tests/unit/gameplay/player/replay_fixture.h"

namespace {

// Walks, taps, charges, smashes, splashes, reloads and dashes, with a drained blade and a blow
// on the way.
const char kScript[] =
    ">>>>vvvv<<<<^^^^bb........bbbbbbbbbbbb........bbbbbbS.......>>D.....<<D......"
    "B.B.B.B.....r...vvD.....^^^^bbbbb.........>>>>>>>>bbbbbbbbbbbbbbbbbbbb......";

// The fighter's digest with the blade's swing delay.
std::string Digest(const Player& p)
{
    return FighterDigest(p) + ' ' + std::to_string(p.Blade().Delay());
}

class PlayerReplayTest : public PlayerTest {
public:
    // One play of the replay from a fresh fighter: the digest of each frame.
    std::vector<std::string> Play(const ReplayRecorder& replay)
    {
        ReplayController controller(&replay);
        world_.source = &controller;
        players_.Clear();
        player_ = players_.Create(&data_, kStartX, kStartY);
        std::vector<std::string> trace;
        for (int frame = 0; frame < static_cast<int>(sizeof kScript) - 1; ++frame) {
            controller.Update(frame);
            if (frame == 50)
                player_->Blade().Gauge().SetForTest(BladeGauge::STATE_NORMAL, 100, 60, 0);
            if (frame == 100)
                player_->Damage(30, {1, 0}, false);
            players_.Update();
            trace.push_back(Digest(*player_));
        }
        world_.source = nullptr;
        return trace;
    }
};

TEST_F(PlayerReplayTest, TheSameInputBytesGiveTheSameFighterTwice)
{
    ReplayRecorder replay;
    ASSERT_TRUE(RecordScript(kScript, folder_.Path(), replay));
    const std::vector<std::string> first = Play(replay);
    const std::vector<std::string> second = Play(replay);
    std::string states;
    ASSERT_TRUE(SameTraces(first, second, states));
    for (char state : {'0', '1', '2', '4', '6'})
        EXPECT_NE(states.find(state), std::string::npos) << "the play never reached state " << state;
}

}  // namespace
