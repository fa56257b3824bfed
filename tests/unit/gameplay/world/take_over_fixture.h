#pragma once

#include <vector>

#include "gameplay/world/world_replay_menu.h"
#include "tests/unit/gameplay/world/replay_play_fixture.h"
#include "tests/unit/gameplay/world/suite_replay.h"

// A replay watched and taken over through the replay menu, as a player does it: Cancel
// presses set the speed, the Pause key opens the menu at a frame, Down and Ok choose
// "Manual" once the page has had time to open, and a driver plays on.
class TakeOverFixture : public ReplayPlayTest {
protected:
    // The digests of every frame counter until `until`, the watched ones first.
    std::vector<PlayDigest> WatchAndTakeOver(const SuiteReplay& watched, int speed, int frame, int until,
                                             const Driver& driver)
    {
        WorldStartParam start = watched.start;
        start.mode = WorldStartParam::kReplay;
        start.replay_path = watched.ReplayPath();
        StartPlay(start, DebugSwitches(), watched.world);
        taken_over_at_ = -1;
        int presses = 0;
        int menu_frames = 0;
        const auto keys = [&]() -> std::vector<int> {
            if (taken_over_at_ >= 0)
                return KeysOfBits(driver(*world_));
            if (world_->GetReplayMenu()->GetSpeed() < speed) {
                presses = (presses + 1) % 2;
                return presses ? std::vector<int>{kKeyCancel} : std::vector<int>();
            }
            if (!world_->GetReplayMenu()->IsOpen())
                return world_->GetFrameCounter() == frame ? std::vector<int>{kKeyPause} : std::vector<int>();
            if (!world_->GetReplayRecorder()->Playback()) {
                taken_over_at_ = world_->GetFrameCounter();
                return {};
            }
            ++menu_frames;
            if (menu_frames == SuiteReplay::kMenuSettle)
                return {kKeyDown};
            if (menu_frames == SuiteReplay::kMenuSettle * 2)
                return {kKeyOk};
            return {};
        };
        std::vector<PlayDigest> frames;
        PlayFrames(until, keys, [&] { frames.push_back(PlayDigest::Of(*world_)); });
        return frames;
    }

    // The frame counter at which the play was taken over; -1 before.
    int taken_over_at_ = -1;
};
