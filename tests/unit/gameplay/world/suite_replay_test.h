#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/world/world_replay_menu.h"
#include "tests/unit/gameplay/world/replay_play_fixture.h"
#include "tests/unit/gameplay/world/suite_replay.h"

// A play of the regression suite watched from its replay: the parameter is how. Every speed
// of the replay menu goes through the game's frame skip; the lowest and the highest watch
// the whole play, the speeds between watch its first frames.
class SuiteReplayTest : public ReplayPlayTest, public testing::WithParamInterface<ReplayWatch> {
protected:
    static std::vector<PlayDigest> Digests(const SuiteReplay& replay)
    {
        std::vector<PlayDigest> recorded;
        std::string error;
        EXPECT_TRUE(PlayDigestFile::Read(replay.DigestPath(), recorded, error)) << error;
        EXPECT_FALSE(recorded.empty()) << replay.DigestPath();
        return recorded;
    }

    // Plays the replay back as the parameter says and compares every frame with the digests;
    // a whole playback ends in the replay menu.
    testing::AssertionResult WatchedAsRecorded(const SuiteReplay& replay)
    {
        const std::vector<PlayDigest> recorded = Digests(replay);
        ReplayWatch watch = GetParam();
        whole_ = recorded.size() <= watch.frames;
        if (!replay.ends_in_replay_menu)
            watch.frames = std::min(watch.frames, recorded.size());
        WorldStartParam start = replay.start;
        start.mode = WorldStartParam::kReplay;
        testing::AssertionResult same =
            PlaysBackAsRecorded(replay.ReplayPath(), recorded, start, DebugSwitches(), watch, replay.world);
        if (!same)
            return same;
        if (world_->GetReplayMenu()->GetSpeed() != GetParam().speed)
            return testing::AssertionFailure() << "watched at x" << world_->GetReplayMenu()->GetSpeed();
        if (whole_ && replay.ends_in_replay_menu && !world_->GetReplayMenu()->IsOpen())
            return testing::AssertionFailure() << "the end of the replay left the replay menu closed";
        return same;
    }

    // Whether the last playback watched the whole play.
    bool whole_ = false;
};

// x1 and x256 over the whole play, every speed between over its first frames.
inline std::vector<ReplayWatch> EverySpeed(std::size_t first_frames)
{
    std::vector<ReplayWatch> watches{ReplayWatch{1}, ReplayWatch{256}};
    for (int speed = 2; speed < 256; speed *= 2)
        watches.push_back(ReplayWatch{speed, first_frames});
    return watches;
}

inline std::string WatchName(const testing::TestParamInfo<ReplayWatch>& info)
{
    const bool whole = info.param.frames == ReplayWatch().frames;
    return "x" + std::to_string(info.param.speed) + (whole ? "_whole" : "_first_frames");
}
