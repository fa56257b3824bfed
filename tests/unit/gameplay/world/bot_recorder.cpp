// Plays each area of the bot's table with the bot and writes its replay and per-frame digests
// into tests/fixtures/bot/, for the playback test to compare against. Not part of the test
// run: build and run it with the target record_bot_replay after an area's content changes
// (every area), or run the recorder with --gtest_filter=*Invincible/Industrial for one.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_manager.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_blade.h"
#include "gameplay/player/player_shield.h"
#include "gameplay/world/world_continue.h"
#include "tests/unit/gameplay/world/bot_area.h"
#include "tests/unit/gameplay/world/fighter_bot.h"
#include "tests/unit/gameplay/world/replay_play_fixture.h"

namespace {

class BotRecorder : public ReplayPlayTest, public testing::WithParamInterface<BotArea> {
protected:
    std::vector<PlayDigest> PlayArea(bool invincible)
    {
        // The invincible play is the one kept: under the switches beside its replay.
        StartPlay(GetParam().Start(), invincible ? BotArea::Switches() : DebugSwitches());
        FighterBot bot;
        return Play(BotArea::kFrameLimit, [this, &bot](World& world) {
            CountLosses(world);
            return bot.Decide(world);
        });
    }

    // Shields broken and knock-outs, seen as a fall of the shield count and an entry into
    // the Dead state.
    void CountLosses(World& world)
    {
        const Player* fighter = world.GetFirstPlayer();
        if (!fighter)
            return;
        if (world.GetScore()->GetArrival() != arrival_) {
            arrival_ = world.GetScore()->GetArrival();
            std::printf("arrive %d at frame %d\n", arrival_, world.GetFrameCounter());
        }
        for (const auto& enemy : world.GetEnemyManager()->Enemies())
            if (enemy->IsBoss() && enemy->IsDead() && !enemy->IsErased())
                bosses_beaten_.insert(enemy->GetName().Text());
        const float gauge = fighter->Shield().Gauge();
        if (gauge < gauge_)
            ++hits_;
        gauge_ = gauge;
        const int shields = fighter->Shield().Count();
        if (shields < shields_)
            shields_lost_ += shields_ - shields;
        shields_ = shields;
        const PLAYER_STATE state = fighter->State();
        if (state != state_) {
            ++entries_[state];
            if (state == PLAYER_STATE_BLADE && fighter->Blade().IsSmash())
                ++smashes_;
        }
        state_ = state;
        if (fighter->IsInsideRuler() && !inside_ruler_)
            ++rulers_;
        inside_ruler_ = fighter->IsInsideRuler();
        const bool dead = fighter->IsDead();
        if (dead && !dead_)
            ++knock_outs_;
        dead_ = dead;
    }

    void Describe(const char* what)
    {
        const Player* fighter = world_->GetFirstPlayer();
        std::printf("%s: frame %d, arrival %d, stage %d, hits taken %d, shields lost %d, knock-outs %d, continues taken %d, "
                    "shields left %d, bosses beaten %zu, score %d%s\n",
                    what, world_->GetFrameCounter(), world_->GetScore()->GetArrival(),
                    world_->GetStageSequence()->GetIndex(), hits_, shields_lost_, knock_outs_,
                    world_->GetContinue()->GetTaken(), fighter ? fighter->Shield().Count() : -1, bosses_beaten_.size(),
                    world_->GetScore()->GetScore(), FirstStageEnded() ? ", the area ended" : "");
    }

    void DescribeMoves() const
    {
        std::printf("moves: charges %d, swings %d (smashes %d), repulses %d, reloads %d, cancels %d, dashes %d, "
                    "specials %d (rulers %d), knocks %d\n",
                    entries_[PLAYER_STATE_CHARGE], entries_[PLAYER_STATE_BLADE], smashes_,
                    entries_[PLAYER_STATE_REPULSE], entries_[PLAYER_STATE_RELOAD], entries_[PLAYER_STATE_CANCEL],
                    entries_[PLAYER_STATE_DASH], entries_[PLAYER_STATE_OVERDRIVE], rulers_, entries_[PLAYER_STATE_KNOCK]);
    }

    PLAYER_STATE state_ = PLAYER_STATE_NORMAL;
    std::array<int, PLAYER_STATE_REVIVE + 1> entries_{};
    int smashes_ = 0;
    int rulers_ = 0;
    bool inside_ruler_ = false;
    std::set<std::string> bosses_beaten_;
    int arrival_ = 0;
    float gauge_ = PlayerShield::kFull;
    int hits_ = 0;
    int shields_ = PlayerShield::kMaxCount;
    int shields_lost_ = 0;
    int knock_outs_ = 0;
    bool dead_ = false;
};

TEST_P(BotRecorder, RecordsTheAreaWithTheFighterInvincible)
{
    const std::vector<PlayDigest> frames = PlayArea(true);
    Describe("invincible");
    DescribeMoves();
    const BotArea& area = GetParam();
    ASSERT_EQ(world_->GetScore()->GetArrival(), area.last_arrival);
    ASSERT_TRUE(FirstStageEnded()) << "the bot cleared the area";
    ASSERT_EQ(bosses_beaten_.size(), area.bosses) << "the bot beat every boss itself";
    const std::filesystem::path saved = SaveReplay(world_->GetContinue()->GetTaken());
    const std::filesystem::path folder = std::filesystem::path(QUILL_SOURCE_DIR) / BotArea::kFolder;
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(saved, folder / area.ReplayName(), std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(PlayDigestFile::Write((folder / area.DigestName()).string(), frames));
    std::printf("wrote %zu frames to %s\n", frames.size(), folder.string().c_str());
}

TEST_P(BotRecorder, PlaysTheAreaAsAMortal)
{
    PlayArea(false);
    Describe("mortal");
    DescribeMoves();
}

INSTANTIATE_TEST_SUITE_P(Areas, BotRecorder, testing::ValuesIn(BotArea::All()),
                         [](const testing::TestParamInfo<BotArea>& info) { return std::string(info.param.name); });

}  // namespace
