// Records the plays of the replay regression suite and writes their replays and per-frame
// digests into tests/fixtures/replays/. Not part of the test run: the target
// record_suite_replays builds and runs it after a change of the rules or the content.
// The take-over plays back the continued play's replay, so the continue is recorded first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/replay/replay_data.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_instance.h"
#include "gameplay/stage/stage_script.h"
#include "gameplay/stage/stage_sequence.h"
#include "gameplay/world/world_replay_menu.h"
#include "tests/unit/gameplay/world/fighter_bot.h"
#include "tests/unit/gameplay/world/replay_play_fixture.h"
#include "tests/unit/gameplay/world/take_over_fixture.h"
#include "tests/unit/gameplay/world/suite_replay.h"

namespace {

class SuiteRecorder : public TakeOverFixture {
protected:
    World& StartRecording(const SuiteReplay& replay) { return StartPlay(replay.start, DebugSwitches(), replay.world); }

    // The play's replay and digests, written under the suite's folder.
    void Keep(const SuiteReplay& replay, const std::vector<PlayDigest>& frames)
    {
        const std::filesystem::path saved = SaveReplay(world_->GetContinue()->GetTaken());
        const std::filesystem::path folder = std::filesystem::path(QUILL_SOURCE_DIR) / SuiteReplay::kFolder;
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(saved, std::filesystem::path(QUILL_SOURCE_DIR) / replay.ReplayPath(),
                                   std::filesystem::copy_options::overwrite_existing);
        WriteDigests(replay, frames);
    }

    static void WriteDigests(const SuiteReplay& replay, const std::vector<PlayDigest>& frames)
    {
        const std::filesystem::path path = std::filesystem::path(QUILL_SOURCE_DIR) / replay.DigestPath();
        ASSERT_TRUE(PlayDigestFile::Write(path.string(), frames));
    }

    void Describe(const SuiteReplay& replay, std::size_t frames) const
    {
        std::printf("%s: %zu frames, frame counter %d, continues taken %d, stage %d, arrival %d, score %d\n",
                    replay.name, frames, world_->GetFrameCounter(), world_->GetContinue()->GetTaken(),
                    world_->GetStageSequence()->GetIndex(), world_->GetScore()->GetArrival(),
                    world_->GetScore()->GetScore());
    }

    FighterBot bot_;
    int continue_frame_ = -1;
};

TEST_F(SuiteRecorder, RecordsAContinuedPlay)
{
    const SuiteReplay replay = SuiteReplays::Continue();
    StartRecording(replay);
    const auto driver = [this](World& world) -> std::uint8_t {
        if (world.GetContinue()->GetTaken() == 0)
            return bot_.WalkIntoFire(world);
        if (continue_frame_ < 0)
            continue_frame_ = world.GetFrameCounter();
        return bot_.Decide(world);
    };
    const auto enough = [this](const std::vector<PlayDigest>&) {
        return continue_frame_ >= 0 && world_->GetFrameCounter() >= continue_frame_ + SuiteReplay::kAfterContinue;
    };
    const std::vector<PlayDigest> frames = Play(SuiteReplay::kFrameLimit, driver, enough);
    Describe(replay, frames.size());
    std::printf("continued at frame %d\n", continue_frame_);
    ASSERT_EQ(world_->GetContinue()->GetTaken(), 1);
    ASSERT_FALSE(world_->IsFinished());
    Keep(replay, frames);
}

// The continued play watched from its replay: the Pause key opens the replay menu at the
// take-over frame, Down and Ok choose "Manual", and the bot plays on.
TEST_F(SuiteRecorder, RecordsATakeOverOfTheContinuedPlay)
{
    const SuiteReplay replay = SuiteReplays::TakeOver();
    const int until = SuiteReplay::kTakeOverFrame + SuiteReplay::kAfterTakeOver;
    const std::vector<PlayDigest> frames = WatchAndTakeOver(SuiteReplays::Continue(), 1, SuiteReplay::kTakeOverFrame,
                                                            until, [this](World& world) { return bot_.Decide(world); });
    Describe(replay, frames.size());
    std::printf("taken over at frame %d\n", taken_over_at_);
    ASSERT_EQ(taken_over_at_, SuiteReplay::kTakeOverFrame + 1) << "the frame of the Pause key plays on";
    ASSERT_EQ(world_->GetReplayRecorder()->Recording()->Header().rewrite_count, 1);
    ASSERT_EQ(world_->GetFrameCounter(), until);
    Keep(replay, frames);
}

// The last boss of the first area, the change to the second area and a while of it; then
// the second area again as a play that starts there, with the same bytes from its start.
TEST_F(SuiteRecorder, RecordsTheLastBossIntoTheSecondArea)
{
    const SuiteReplay replay = SuiteReplays::LastBoss();
    plays_past_first_stage_ = true;
    StartRecording(replay);
    const auto second_area_began = [this]() -> std::optional<int> {
        const auto& events = world_->GetReplayRecorder()->Recording()->Events();
        if (events.empty())
            return std::nullopt;
        return static_cast<int>(events.back().frame);
    };
    const auto enough = [&](const std::vector<PlayDigest>&) {
        const std::optional<int> began = second_area_began();
        return began && world_->GetFrameCounter() >= *began + SuiteReplay::kInSecondArea;
    };
    const std::vector<PlayDigest> frames =
        Play(SuiteReplay::kFrameLimit, [this](World& world) { return bot_.Decide(world); }, enough);
    Describe(replay, frames.size());
    ASSERT_TRUE(second_area_began());
    ASSERT_EQ(world_->GetStageSequence()->GetIndex(), 1);
    const int began = *second_area_began();
    std::printf("the second area began at frame %d\n", began);
    Keep(replay, frames);

    const std::vector<std::uint8_t> bytes = world_->GetReplayRecorder()->Recording()->Inputs();
    const SuiteReplay second = SuiteReplays::SecondArea();
    StartRecording(second);
    const std::vector<PlayDigest> second_frames =
        Play(static_cast<int>(bytes.size()) - began, BytesFrom(bytes, static_cast<std::size_t>(began)));
    Describe(second, second_frames.size());
    const std::vector<std::uint8_t>& replayed = world_->GetReplayRecorder()->Recording()->Inputs();
    ASSERT_TRUE(std::equal(replayed.begin(), replayed.end(), bytes.begin() + began, bytes.end()))
        << "the second area's play pressed the recorded bytes";
    WriteDigests(second, second_frames);
}

// The last boss of the second area, the change to the third area and a while of its ocean.
TEST_F(SuiteRecorder, RecordsTheSecondAreasLastBossIntoTheThirdArea)
{
    const SuiteReplay replay = SuiteReplays::IntoTheOcean();
    plays_past_first_stage_ = true;
    StartRecording(replay);
    std::optional<int> began;
    const auto enough = [&](const std::vector<PlayDigest>&) {
        if (!began && world_->GetStageSequence()->GetIndex() == 2)
            began = world_->GetFrameCounter();
        return began && world_->GetFrameCounter() >= *began + SuiteReplay::kInThirdArea;
    };
    const std::vector<PlayDigest> frames =
        Play(SuiteReplay::kFrameLimit, [this](World& world) { return bot_.Decide(world); }, enough);
    Describe(replay, frames.size());
    ASSERT_TRUE(began.has_value()) << "the third area began";
    ASSERT_EQ(world_->GetStageSequence()->GetIndex(), 2);
    std::printf("the third area began at frame %d\n", *began);
    Keep(replay, frames);
}

TEST_F(SuiteRecorder, RecordsTheTutorial)
{
    const SuiteReplay replay = SuiteReplays::Tutorial();
    StartRecording(replay);
    std::string lesson;
    const std::vector<PlayDigest> frames = Play(SuiteReplay::kTutorialFrames, [&](World& world) {
        const StageStateData* state = world.GetStageSequence()->GetCurrent()->GetScript()->GetState();
        if (state && state->name.Text() != lesson) {
            lesson = state->name.Text();
            std::printf("lesson %s at frame %d\n", lesson.c_str(), world.GetFrameCounter());
        }
        return bot_.Decide(world);
    });
    Describe(replay, frames.size());
    Keep(replay, frames);
}

}  // namespace
