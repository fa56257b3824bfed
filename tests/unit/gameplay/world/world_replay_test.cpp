/*
 * Shows that a saved replay, played back, repeats the recorded play frame for frame. Record starts
 * a world and drives it with a key script, keeping one digest for each new frame counter;
 * SaveReplay writes the recording with a given continue count; PlayBack starts a world in replay
 * mode from that file and collects digests the same way; SameFrames compares the two traces. The
 * cases cover continues and the header's continue count, the end-of-playback log, top speed,
 * drawing on skipped frames, later stages and take-overs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/stage/stage_sequence.h"
#include "gameplay/world/world_replay_menu.h"
#include "tests/unit/gameplay/world/world_fixture.h"

namespace {

// The digest of each frame counter the play reached, in order.
struct Trace {
    std::vector<std::string> frames;
    // Copied from the continue menu's taken count at the end of each Play.
    int continues_taken = 0;
};

// The first frame at which the traces differ, and what differs there.
testing::AssertionResult SameFrames(const std::vector<std::string>& recorded, const std::vector<std::string>& played)
{
    // The shared prefix is compared first, so that a mismatch is reported at the frame where it
    // happens before any difference in length is.
    for (std::size_t i = 0; i < recorded.size() && i < played.size(); ++i)
        if (recorded[i] != played[i])
            return testing::AssertionFailure() << "frame " << i << " differs:\n  recorded " << recorded[i]
                                               << "\n  played   " << played[i];
    // Lengths matter only once the prefix agrees, for example when a playback stopped at a death.
    if (recorded.size() != played.size())
        return testing::AssertionFailure() << "the recording has " << recorded.size() << " frames, the playback "
                                           << played.size();
    return testing::AssertionSuccess();
}

class WorldReplayTest : public WorldTest {
protected:
    // Updates until the frame counter reaches the frame or the play is over; each new frame
    // counter's digest is added. An open continue page is answered by Decide.
    void Play(Trace& trace, int until, const std::function<std::vector<int>(int)>& script)
    {
        // With no script, a frame gets no keys, as in playback, where the inputs come from the
        // file; a script is given the current frame counter.
        const auto keys = [&] { return script ? script(world_->GetFrameCounter()) : std::vector<int>(); };
        PlayFrames(until, keys, [&] { trace.frames.push_back(Digest(*world_)); });
        // The count is overwritten, not added to, so a Trace that is reused across Play calls
        // holds the count of the world it ended on.
        trace.continues_taken = world_->GetContinue()->GetTaken();
    }

    Trace Record(int until, const std::function<std::vector<int>(int)>& script, const WorldStartParam& start = {})
    {
        Trace trace;
        Start(start);
        Play(trace, until, script);
        return trace;
    }

    Trace PlayBack(const std::string& path, int until, int stage = 0)
    {
        WorldStartParam start;
        start.mode = WorldStartParam::kReplay;
        // The stage chooses which area's replay is watched; 0 is the first stage.
        start.stage = stage;
        start.replay_path = path;
        Trace trace;
        Start(start);
        Play(trace, until, {});
        return trace;
    }
};

TEST_F(WorldReplayTest, APlaybackRepeatsTheRecordedPlayFrameForFrame)
{
    const Trace recorded = Record(1200, DodgingKeys);
    ASSERT_GT(recorded.frames.size(), 600u) << "the play ran through the first stage";
    EXPECT_EQ(recorded.continues_taken, 0);
    // The recording's frame counter is read before the playback replaces the world, so the
    // playback can run to the same frame.
    const int frames = world_->GetFrameCounter();
    const std::string replay = SaveReplay(recorded.continues_taken);

    const Trace played = PlayBack(replay, frames);
    EXPECT_TRUE(SameFrames(recorded.frames, played.frames));
    EXPECT_TRUE(world_->GetReplayMenu()->IsOpen() || world_->IsFinished())
        << "the end of the recorded frames opens the replay menu";
}

// The game logs where a watched replay ended, once: where its recorded frames ran out, or
// where its play cleared the last stage, which ends the play before its frames run out.
TEST_F(WorldReplayTest, APlaybackLogsWhereItEndedOnceWhetherItsFramesRanOutOrItsPlayCleared)
{
    // Three hundred frames stop the play before the clear, and twenty thousand are enough to reach
    // it, so both ways a playback can end are checked.
    for (const bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "played to the clear" : "stopped before it");
        const Trace recorded = Record(cleared ? 20000 : 300, DodgingKeys);
        ASSERT_EQ(world_->IsFinished(), cleared);
        const int frames = world_->GetFrameCounter();
        // The expected line is built from the recorded world's score and arrival before the
        // playback replaces that world.
        const std::string expected = "▽ the replay ended at frame " + std::to_string(frames) + ": score " +
                                     std::to_string(world_->GetScore()->GetScore()) + ", arrival " +
                                     std::to_string(world_->GetScore()->GetArrival()) + "\n";
        const std::string replay = SaveReplay(recorded.continues_taken);
        // Only the log text written after this point is searched.
        const std::size_t logged = LogText().size();
        // The playback runs 100 frames past the recorded end, so a second log line, had there been
        // one, would show.
        PlayBack(replay, frames + 100);
        const std::string log = LogText().substr(logged);
        EXPECT_NE(log.find(expected), std::string::npos) << log;
        // The first and last positions of the phrase are equal only when it occurs once, and its
        // presence is checked on the line before.
        EXPECT_EQ(log.find("the replay ended"), log.rfind("the replay ended")) << "logged once:\n" << log;
    }
}

TEST_F(WorldReplayTest, APlaybackTakesTheRecordedContinueAtTheSamePointOfTheFrame)
{
    // The script captures this, so it reads the live world through world_ on each frame, even
    // after a later Start replaces the world.
    const Trace recorded = Record(800, [this](int f) { return IntoTheBlockKeys(f, *world_); });
    ASSERT_EQ(recorded.continues_taken, 1) << "the block knocked the fighter out once";
    const int frames = world_->GetFrameCounter();
    const std::string replay = SaveReplay(recorded.continues_taken);

    const Trace played = PlayBack(replay, frames);
    EXPECT_EQ(played.continues_taken, 1);
    EXPECT_TRUE(SameFrames(recorded.frames, played.frames));
}

// The header's Continue count decides, not the frames recorded after the death: an edited
// header that counts none ends the playback at the death, with the replay menu.
TEST_F(WorldReplayTest, APlaybackTakesOnlyTheContinuesItsHeaderCounts)
{
    const Trace recorded = Record(800, [this](int f) { return IntoTheBlockKeys(f, *world_); });
    ASSERT_EQ(recorded.continues_taken, 1) << "the block knocked the fighter out once";
    const int frames = world_->GetFrameCounter();
    // The header is written with no continues although the recording took one.
    const std::string replay = SaveReplay(0);

    const Trace played = PlayBack(replay, frames);
    EXPECT_EQ(played.continues_taken, 0);
    EXPECT_TRUE(world_->GetReplayMenu()->IsOpen()) << "the death opens the replay menu";
    EXPECT_FALSE(world_->GetContinue()->IsOpen()) << "a playback never shows the continue page";
    ASSERT_LT(played.frames.size(), recorded.frames.size()) << "the playback stops at the death";
    // The recorded prefix is cut to the playback's length, with the cast for the iterator
    // arithmetic.
    const std::vector<std::string> before_death(recorded.frames.begin(),
                                                recorded.frames.begin() + static_cast<long>(played.frames.size()));
    EXPECT_TRUE(SameFrames(before_death, played.frames));
}

TEST_F(WorldReplayTest, APlaybackAtTheHighestSpeedRepeatsThePlayToo)
{
    const Trace recorded = Record(500, BusyKeys);
    const int frames = world_->GetFrameCounter();
    const std::string replay = SaveReplay(recorded.continues_taken);

    WorldStartParam start;
    start.mode = WorldStartParam::kReplay;
    start.replay_path = replay;
    Start(start);
    Trace played;
    // Eight Cancel presses double the speed up to 256 frames a picture.
    for (int press = 0; press < 8; ++press) {
        Frame({kKeyReload});
        if (world_->GetFrameCounter() > 0)
            played.frames.push_back(Digest(*world_));
        // A frame with no keys follows each press, so the next frame's key is seen as a new press.
        Frame();
        played.frames.push_back(Digest(*world_));
    }
    // Eight doublings give 2 to the power 8, which is 256, and the graphics divisor follows the
    // same value.
    ASSERT_EQ(world_->GetReplayMenu()->GetSpeed(), 256);
    ASSERT_EQ(graphics_.graphics->GetFrameSkipDivisor(), 256);
    // The same trace is continued up to the recorded frame count.
    Play(played, frames, {});
    EXPECT_TRUE(SameFrames(recorded.frames, played.frames));
}

TEST_F(WorldReplayTest, AFrameThatIsNotPresentedQueuesNothing)
{
    Start();
    RunTo(30, BusyKeys);
    DrawList& list = *graphics_.graphics->GetDrawList();
    // The list is cleared so that only what this Draw queues is counted.
    list.Clear();
    world_->Draw();
    const std::size_t presented = list.Size();
    EXPECT_GT(presented, 0u) << "a presented frame queues the play";
    list.Clear();

    graphics_.graphics->SetFrameSkipDivisor(4);
    graphics_.graphics->EndFrame();  // the counter leaves the presented frame
    // A counter that is not at zero means the next Draw falls on a skipped frame.
    ASSERT_NE(graphics_.graphics->GetFrameSkipCounter(), 0);
    world_->Draw();
    EXPECT_EQ(list.Size(), 0u) << "a skipped frame queues nothing";
    graphics_.graphics->SetFrameSkipDivisor(0);
}

TEST_F(WorldReplayTest, APlaybackFromTheSecondStageStartsWhereTheRecordingEnteredIt)
{
    const Trace recorded = Record(1200, DodgingKeys);
    const int frames = world_->GetFrameCounter();
    // The last event's frame is taken as the frame where the recording entered the second stage;
    // with no events the value is -1, and the assertion below fails.
    const int second = world_->GetReplayRecorder()->Recording()->Events().empty()
                           ? -1
                           : static_cast<int>(world_->GetReplayRecorder()->Recording()->Events().back().frame);
    ASSERT_GT(second, 0) << "the recording entered the second stage";
    const std::string replay = SaveReplay(recorded.continues_taken);

    // The playback of stage 1 runs for only the part of the recording that came after the second
    // stage began.
    const Trace played = PlayBack(replay, frames - second, 1);
    // The generators and what they make: the score and the fighter's gauges of the first
    // stage stay behind.
    const auto generators = [](const std::string& digest) { return digest.substr(digest.find("rand")); };
    ASSERT_FALSE(played.frames.empty());
    // Playback frame i matches recorded frame i + second; the break stops the loop after i = 21,
    // so twenty-two frames are compared.
    for (std::size_t i = 0; i < played.frames.size() && i + second < recorded.frames.size(); ++i) {
        ASSERT_EQ(generators(recorded.frames[i + second]), generators(played.frames[i]))
            << "frame " << i << " of the second stage";
        if (i > 20)
            break;
    }
}

// A play that starts in a later area marks its start there, so the replay of that area is
// found and repeats the play from its first frame.
TEST_F(WorldReplayTest, APlayStartedInTheSecondStageIsWatchedFromItsFirstFrame)
{
    WorldStartParam second;
    second.stage = 1;
    const Trace recorded = Record(300, DodgingKeys, second);
    const int frames = world_->GetFrameCounter();
    ASSERT_FALSE(world_->GetReplayRecorder()->Recording()->Events().empty());
    // The first event marks the stage beginning at frame 0 in stage 1, so the replay of that area
    // starts at the play's first frame.
    EXPECT_EQ(world_->GetReplayRecorder()->Recording()->Events().front(), (ReplayEvent{0, ReplayEvent::kStageBegan, 1}));
    const std::string replay = SaveReplay(recorded.continues_taken);

    const Trace played = PlayBack(replay, frames, 1);
    EXPECT_TRUE(SameFrames(recorded.frames, played.frames));
}

TEST_F(WorldReplayTest, ATakeOverRecordsThePlayedPrefixAndThePlayersOwnFrames)
{
    const Trace recorded = Record(300, BusyKeys);
    const std::string replay = SaveReplay(recorded.continues_taken);
    // The playback runs for 120 frames before the player takes over.
    const int take_over = 120;

    Trace joined;
    {
        WorldStartParam start;
        start.mode = WorldStartParam::kReplay;
        start.replay_path = replay;
        Start(start);
        Play(joined, take_over, {});
        ASSERT_TRUE(world_->IsReplayPlayback());
        world_->TakeOver();
        EXPECT_FALSE(world_->IsReplayPlayback()) << "a take-over ends the playback";
        // The same trace goes on with the player's own keys, up to frame 500, past the old
        // recording's 300 frames.
        Play(joined, 500, DodgingKeys);
        EXPECT_FALSE(world_->GetReplayMenu()->IsOpen()) << "the replay menu does not come back past the old end";
        // After a take-over the divisor is 0, the same as when the playback has ended.
        EXPECT_EQ(graphics_.graphics->GetFrameSkipDivisor(), 0);
        EXPECT_GE(world_->GetFrameCounter(), 300);
    }
    // The digests before the take-over must match the recording exactly.
    for (int f = 0; f < take_over; ++f)
        ASSERT_EQ(joined.frames[static_cast<std::size_t>(f)], recorded.frames[static_cast<std::size_t>(f)])
            << "frame " << f << " before the take-over";
    const int frames = world_->GetFrameCounter();
    // The saved file now holds the prefix that was played back, followed by the player's own
    // frames, and its playback must repeat the joined trace.
    const std::string rewritten = SaveReplay(joined.continues_taken);

    const Trace played = PlayBack(rewritten, frames);
    EXPECT_TRUE(SameFrames(joined.frames, played.frames));
}

}  // namespace
