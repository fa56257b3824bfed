// Plays each area of the bot's table with the bot, and then the whole game from the first
// area's first state to the last boss's fall, and writes their replays and per-frame digests
// into tests/fixtures/bot/, for the playback tests to compare against. Not part of the test
// run: build and run it with the target record_bot_replay after an area's content changes
// (every area and the whole game), or run the recorder with --gtest_filter=*Invincible/Industrial
// for one area, --gtest_filter=BotGameRecorder.* for the whole game.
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
#include "gameplay/replay/replay_data.h"
#include "gameplay/replay/replay_recorder.h"
#include "gameplay/world/world_continue.h"
#include "tests/unit/gameplay/world/bot_area.h"
#include "tests/unit/gameplay/world/fighter_bot.h"
#include "tests/unit/gameplay/world/replay_play_fixture.h"

namespace {

// A play of the bot's, watched for what it cost and what it beat.
class BotRecording : public ReplayPlayTest {
protected:
    std::vector<PlayDigest> PlayFrom(const WorldStartParam& start, bool invincible, int frame_limit)
    {
        // The invincible play is the one kept: under the switches beside its replay.
        StartPlay(start, invincible ? BotArea::Switches() : DebugSwitches());
        FighterBot bot;
        return Play(frame_limit, [this, &bot](World& world) {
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

    // The replay kept under the fixtures' folder with that name, and its digests beside it.
    void Keep(const std::string& replay_name, const std::string& digest_name, const std::vector<PlayDigest>& frames)
    {
        const std::filesystem::path saved = SaveReplay(world_->GetContinue()->GetTaken());
        const std::filesystem::path folder = std::filesystem::path(QUILL_SOURCE_DIR) / BotArea::kFolder;
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(saved, folder / replay_name, std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(PlayDigestFile::Write((folder / digest_name).string(), frames));
        std::printf("wrote %zu frames to %s\n", frames.size(), folder.string().c_str());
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

class BotRecorder : public BotRecording, public testing::WithParamInterface<BotArea> {
protected:
    std::vector<PlayDigest> PlayArea(bool invincible)
    {
        return PlayFrom(GetParam().Start(), invincible, BotArea::kFrameLimit);
    }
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
    Keep(area.ReplayName(), area.DigestName(), frames);
}

TEST_P(BotRecorder, PlaysTheAreaAsAMortal)
{
    PlayArea(false);
    Describe("mortal");
    DescribeMoves();
}

// The whole game, one normal play through every area until the play is over: each area's
// result page is answered with Ok, and the next area begins.
class BotGameRecorder : public BotRecording {};

TEST_F(BotGameRecorder, RecordsTheWholeGameWithTheFighterInvincible)
{
    plays_past_first_stage_ = true;
    const std::vector<PlayDigest> frames = PlayFrom(WorldStartParam{}, true, BotGame::kFrameLimit);
    Describe("the whole game");
    DescribeMoves();
    for (const ReplayEvent& event : world_->GetReplayRecorder()->Recording()->Events())
        std::printf("stage %u began at frame %u\n", event.value, event.frame);
    ASSERT_TRUE(world_->IsOver()) << "the play ended";
    ASSERT_EQ(world_->GetScore()->GetArrival(), BotGame::kLastArrival) << "the game cleared";
    ASSERT_EQ(world_->GetContinue()->GetTaken(), 0);
    ASSERT_EQ(world_->GetReplayRecorder()->Recording()->Events().size(), BotArea::All().size() - 1)
        << "every area began once after the first";
    ASSERT_EQ(bosses_beaten_.size(), BotGame::Bosses()) << "the bot beat every boss itself";
    Keep(std::string(BotGame::kName) + ".rep", std::string(BotGame::kName) + ".digest", frames);
}

INSTANTIATE_TEST_SUITE_P(Areas, BotRecorder, testing::ValuesIn(BotArea::All()),
                         [](const testing::TestParamInfo<BotArea>& info) { return std::string(info.param.name); });

}  // namespace
