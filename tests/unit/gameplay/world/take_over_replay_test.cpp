#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/graphics.h"
#include "gameplay/replay/replay_data.h"
#include "tests/unit/gameplay/world/suite_replay_test.h"
#include "tests/unit/gameplay/world/take_over_fixture.h"

namespace {

class TakeOverReplayTest : public SuiteReplayTest {};

// The replay saved after a take-over: the watched play's bytes up to the take-over, the
// player's after it. Its playback repeats the live play from frame 0.
TEST_P(TakeOverReplayTest, TheTakenOverPlayPlaysBackFrameForFrame)
{
    ASSERT_TRUE(WatchedAsRecorded(SuiteReplays::TakeOver()));
}

INSTANTIATE_TEST_SUITE_P(Watched, TakeOverReplayTest, testing::ValuesIn(EverySpeed(SuiteReplay::kTakeOverFrame + 100)), WatchName);

// The take-over itself, live: the continued play is watched at a speed, taken over through
// the replay menu and played on with the recorded player's bytes. It must give the recorded
// digests and, byte for byte, the recorded replay.
class TakeOverLiveTest : public TakeOverFixture, public testing::WithParamInterface<int> {
protected:
    // The first position at which the two byte runs differ, or -1.
    static long long FirstDifference(const std::vector<std::uint8_t>& expected, const std::vector<std::uint8_t>& got)
    {
        const auto [at, other] = std::mismatch(expected.begin(), expected.end(), got.begin(), got.end());
        if (at == expected.end() && other == got.end())
            return -1;
        return at - expected.begin();
    }
};

TEST_P(TakeOverLiveTest, TakingOverThroughTheMenuGivesTheRecordedPlayAndReplay)
{
    const SuiteReplay replay = SuiteReplays::TakeOver();
    ReplayData expected;
    ASSERT_TRUE(expected.Read(replay.ReplayPath()));
    std::vector<PlayDigest> recorded;
    std::string error;
    ASSERT_TRUE(PlayDigestFile::Read(replay.DigestPath(), recorded, error)) << error;
    const auto& bytes = expected.Inputs();
    const std::vector<PlayDigest> played = WatchAndTakeOver(
        SuiteReplays::Continue(), GetParam(), SuiteReplay::kTakeOverFrame, static_cast<int>(bytes.size()), BytesFrom(bytes));
    EXPECT_EQ(taken_over_at_, SuiteReplay::kTakeOverFrame + 1) << "the frame of the Pause key plays on";
    EXPECT_TRUE(SameFrames(recorded, played));
    EXPECT_EQ(graphics_.graphics->GetFrameSkipDivisor(), 0) << "the speed ends with the playback";
    const ReplayData* taken = world_->GetReplayRecorder()->Recording();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->Header().rewrite_count, 1);
    EXPECT_EQ(FirstDifference(bytes, taken->Inputs()), -1) << "the first replay byte that differs";
}

INSTANTIATE_TEST_SUITE_P(Watched, TakeOverLiveTest, testing::Values(1, 256),
                         [](const testing::TestParamInfo<int>& info) { return "x" + std::to_string(info.param); });

// The files of the take-over beside those of the play it watched.
class TakeOverFilesTest : public ReplayPlayTest {};

// The saved file is the watched one cut where the player took over, one rewrite more.
TEST_F(TakeOverFilesTest, AreTheWatchedReplayCutAtTheTakeOverWithOneMoreRewrite)
{
    ReplayData watched;
    ReplayData taken;
    ASSERT_TRUE(watched.Read(SuiteReplays::Continue().ReplayPath()));
    ASSERT_TRUE(taken.Read(SuiteReplays::TakeOver().ReplayPath()));
    EXPECT_EQ(taken.Header().rewrite_count, watched.Header().rewrite_count + 1);
    const auto cut = static_cast<std::ptrdiff_t>(SuiteReplay::kTakeOverFrame + 1);
    ASSERT_GT(taken.Inputs().size(), static_cast<std::size_t>(cut));
    EXPECT_TRUE(std::equal(taken.Inputs().begin(), taken.Inputs().begin() + cut, watched.Inputs().begin()))
        << "the bytes up to the take-over are the watched play's";
}

// The live play of the take-over began as the watched play: its digests up to the take-over
// frame are the continued play's.
TEST_F(TakeOverFilesTest, BeganAsTheWatchedPlayUpToTheTakeOver)
{
    std::vector<PlayDigest> watched;
    std::vector<PlayDigest> taken;
    std::string error;
    ASSERT_TRUE(PlayDigestFile::Read(SuiteReplays::Continue().DigestPath(), watched, error)) << error;
    ASSERT_TRUE(PlayDigestFile::Read(SuiteReplays::TakeOver().DigestPath(), taken, error)) << error;
    const auto cut = static_cast<std::size_t>(SuiteReplay::kTakeOverFrame + 1);
    ASSERT_GT(watched.size(), cut);
    ASSERT_GT(taken.size(), cut);
    watched.resize(cut);
    taken.resize(cut);
    EXPECT_TRUE(SameFrames(watched, taken));
}

}  // namespace
