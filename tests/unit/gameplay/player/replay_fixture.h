#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/player/player_blade.h"
#include "gameplay/player/player_shield.h"
#include "gameplay/replay/replay_recorder.h"
#include "gameplay/score/play_record.h"
#include "tests/unit/gameplay/player/player_fixture.h"

// The script's input bytes, one character a frame, saved as a replay file in the folder and
// read back into the replay.
inline testing::AssertionResult RecordScript(const std::string& script, const std::filesystem::path& folder,
                                             ReplayRecorder& replay)
{
    ReplayRecorder recorder;
    recorder.StartRecording();
    for (char c : script)
        recorder.RecordInput(InputByte(c));
    PlayRecord record;
    record.play_id = 1;
    record.date_time = "2026/12/16 08:00:00";
    const std::string saved = (folder / "Replay").string();
    if (!recorder.Save(record, saved, ReplayRecorder::kKeepAll))
        return testing::AssertionFailure() << "the replay was not saved";
    if (!replay.Load(saved + "/1 2026_12_16 08_00_00.rep", 0))
        return testing::AssertionFailure() << "the saved replay did not load";
    return testing::AssertionSuccess();
}

// Two traces of per-frame digests are the same frame for frame; the states holds the first
// field (the state's number) of each frame's digest.
inline testing::AssertionResult SameTraces(const std::vector<std::string>& first,
                                           const std::vector<std::string>& second, std::string& states)
{
    if (first.size() != second.size())
        return testing::AssertionFailure() << "traces of " << first.size() << " and " << second.size() << " frames";
    states.clear();
    for (std::size_t frame = 0; frame < first.size(); ++frame) {
        if (first[frame] != second[frame])
            return testing::AssertionFailure() << "frame " << frame << ": " << first[frame] << " vs " << second[frame];
        states += first[frame].substr(0, first[frame].find(' '));
    }
    return testing::AssertionSuccess();
}

// Everything of the fighter's own body and gauges that a frame can change, as text; the
// state's number comes first, as SameTraces expects.
inline std::string FighterDigest(const Player& p)
{
    std::ostringstream out;
    out.precision(9);
    out << p.State() << ' ' << p.Counter() << ' ' << p.Position().x << ',' << p.Position().y << ' '
        << p.Velocity().x << ',' << p.Velocity().y << ' ' << p.IsFacingRight() << ' ' << p.InvincibleFrames() << ' '
        << p.Shield().Gauge() << ' ' << p.Blade().Gauge().Energy() << ' ' << p.Blade().Gauge().Limit() << ' '
        << p.Blade().Phase();
    return out.str();
}
