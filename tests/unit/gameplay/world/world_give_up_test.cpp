// A play that gives up on its continue page, and the replay it leaves: the continues a play
// offers, the result of giving up, what the replay keeps and how its playback ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/replay/replay_data.h"
#include "gameplay/world/world_replay_menu.h"
#include "tests/unit/gameplay/world/world_fixture.h"

namespace {

// Longer than the continue page's opening and closing.
constexpr int kPageFrames = 20;

class WorldGiveUpTest : public WorldTest {
protected:
    // Walks into the block until the fighter is knocked out; the digest of every frame
    // counter reached on the way.
    std::vector<std::string> PlayIntoTheBlock(bool playback)
    {
        std::vector<std::string> frames;
        for (int guard = 0; guard < 2000 && !world_->IsOver() && !world_->GetContinue()->IsOpen() &&
                            !world_->GetReplayMenu()->IsOpen();
             ++guard) {
            const int before = world_->GetFrameCounter();
            Frame(playback ? std::vector<int>() : IntoTheBlockKeys(before, *world_));
            if (world_->GetFrameCounter() != before)
                frames.push_back(Digest(*world_));
        }
        return frames;
    }

    // The open page left by its last line, Quit, then frames until the play is over.
    void QuitThePage()
    {
        for (int i = 0; i < kPageFrames; ++i)
            Frame();
        Frame({kKeyDown});
        for (int i = 0; i < kPageFrames; ++i)
            Frame();
        Frame({kKeyOk});
        for (int i = 0; i < 60 && !world_->IsOver(); ++i)
            Frame();
    }
};

TEST_F(WorldGiveUpTest, APlayOffersThreeContinuesAndGivingUpEndsItDeadWithAllThreeLeft)
{
    Start();
    EXPECT_EQ(world_->GetContinue()->GetRemaining(), 3) << "a World file with continues gives three";
    const std::vector<std::string> recorded = PlayIntoTheBlock(false);
    ASSERT_TRUE(world_->GetContinue()->IsOpen()) << "the block knocked the fighter out";
    const int frames = world_->GetFrameCounter();

    QuitThePage();
    EXPECT_TRUE(world_->IsOver());
    EXPECT_EQ(world_->GetResultKey(), ShortKey("Dead"));
    EXPECT_EQ(world_->GetContinue()->GetRemaining(), 3) << "giving up takes no continue";
    EXPECT_EQ(world_->GetScore()->Totals().continue_count, 0);
    EXPECT_EQ(world_->GetFrameCounter(), frames) << "the page held the frame until the end";
    EXPECT_EQ(recorded.size(), static_cast<std::size_t>(frames));
}

// The replay keeps one byte per frame played up to the death, no stage change and no
// continue; its playback reaches the same death and, with no continue to take, offers only
// the way out.
TEST_F(WorldGiveUpTest, TheReplayOfAPlayThatGaveUpEndsAtItsDeathWithTheReplayMenuWithoutCancel)
{
    Start();
    const std::vector<std::string> recorded = PlayIntoTheBlock(false);
    ASSERT_TRUE(world_->GetContinue()->IsOpen());
    const int frames = world_->GetFrameCounter();
    QuitThePage();
    ASSERT_EQ(world_->GetResultKey(), ShortKey("Dead"));

    PlayRecord record;
    world_->GetScore()->FillPlayRecord(record);
    EXPECT_EQ(record.continue_count, 0);
    const std::string path = SaveReplay(record.continue_count);
    ReplayData saved;
    ASSERT_TRUE(saved.Read(path));
    EXPECT_EQ(saved.Header().input_count, static_cast<std::uint32_t>(frames));
    EXPECT_EQ(saved.Header().event_count, 0u) << "the play never left its first stage";
    EXPECT_EQ(saved.Header().continue_count, 0);

    WorldStartParam start;
    start.mode = WorldStartParam::kReplay;
    start.replay_path = path;
    Start(start);
    const std::vector<std::string> played = PlayIntoTheBlock(true);
    EXPECT_EQ(played, recorded) << "the playback repeats the play frame for frame";
    ASSERT_TRUE(world_->GetReplayMenu()->IsOpen()) << "the death opens the replay menu";
    EXPECT_FALSE(world_->GetReplayMenu()->IsCancelAllowed());
    EXPECT_FALSE(world_->GetContinue()->IsOpen()) << "no continue page during playback";
    EXPECT_EQ(world_->GetContinue()->GetRemaining(), 3) << "no continue was taken";
    EXPECT_EQ(world_->GetFrameCounter(), frames);

    QuitThePage();
    EXPECT_TRUE(world_->IsOver());
    EXPECT_EQ(world_->GetResultKey(), ShortKey("Dead"));
}

}  // namespace
