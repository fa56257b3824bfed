#pragma once

#include "gameplay/replay/replay_recorder.h"
#include "gameplay/score/play_record.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The byte a recorded test play holds at a replay position: every bit pattern appears.
inline std::uint8_t InputAt(int position)
{
    return static_cast<std::uint8_t>(position * 7 + position / 256);
}

// Play 12 of 30 July 2011 at 22:46:32.
inline PlayRecord SampleRecord(int play_id = 12)
{
    PlayRecord record;
    record.play_id = play_id;
    record.arrival = 23;
    record.score = 123456;
    record.continue_count = 2;
    record.date_time = "2011/07/30 22:46:32";
    return record;
}

// A recording of frames inputs with stage changes {frame, stage}, as a play makes it: the
// controller records each frame's byte, a stage change at that frame is recorded after it.
inline void RecordPlay(ReplayRecorder& recorder, int frames,
                       const std::vector<std::pair<int, int>>& stage_changes)
{
    recorder.StartRecording();
    for (int frame = 0; frame < frames; ++frame) {
        for (auto [at, stage] : stage_changes) {
            if (at == frame)
                recorder.RecordEvent(frame, stage);
        }
        recorder.RecordInput(InputAt(frame));
    }
}
