#pragma once

#include "gameplay/replay/replay_data.h"

#include <cstdint>
#include <memory>
#include <string>

struct PlayRecord;

// The replay side of one play: it records the input bytes and stage changes of a play, or
// plays a replay file back, and it turns a playback into a recording when the player takes
// over. A playback may start at a stage: the start offset is then the replay position at
// which the play's frame 0 lies, and every frame the play hands in is read at frame + start
// offset, the replay position.
//
// Saving writes the new file first, whole and flushed to the disk, and only then deletes,
// when the folder held the number of files to keep, the one whose name starts with the
// lowest number (a name without a number counts as 0; the first in name order among equals).
// So a failed save, or a power cut during one, loses no replay. Temporary files that an
// unfinished save left in the folder are deleted at the next save there.
class ReplayRecorder {
public:
    static constexpr int kKeepAll = 0;
    // Where plays are kept: every finished play, at most kSavedKept of them, and every
    // taken-over replay.
    static constexpr const char* kSaveFolder = "Replay/Save";
    static constexpr int kSavedKept = 10;
    static constexpr const char* kRewriteFolder = "Replay/Rewrite";

    // Starts an empty recording.
    void StartRecording();
    // Plays the file back from the start of a stage: the replay position of the last event
    // of that stage, 0 for stage 0 when it has none. False, and an empty playback, when the
    // file fails to read or does not reach that stage; the start offset and played PlayID
    // then keep their values.
    bool Load(const std::string& path, int stage);

    // The recorded byte of a frame, 0 without a playback or past its end.
    std::uint8_t ReadInput(int frame) const;
    // True without a playback, or from the frame whose replay position is past the inputs.
    bool IsPlaybackEnd(int frame) const;

    void RecordInput(std::uint8_t input);
    // A stage began at this frame.
    void RecordEvent(int frame, int stage);
    // The playback becomes the recording, cut at the frame's replay position; only while
    // playing back and not recording.
    void TakeOver(int frame);
    // The Continue count of the played replay, 0 without a playback.
    int ContinueCount() const;

    // Writes the recording as "<folder>/<PlayID> <date with '/' and ':' as '_'>.rep",
    // creating the folder, keeping at most keep files there (kKeepAll: no limit). False
    // without a recording or when the file could not be written.
    bool Save(const PlayRecord& record, const std::string& folder, int keep);

    const ReplayData* Playback() const { return playback_.get(); }
    const ReplayData* Recording() const { return recording_.get(); }
    int StartOffset() const { return start_offset_; }
    int PlayedPlayId() const { return played_play_id_; }

private:
    long long Position(int frame) const { return static_cast<long long>(frame) + start_offset_; }

    std::unique_ptr<ReplayData> playback_;
    std::unique_ptr<ReplayData> recording_;
    int start_offset_ = 0;
    int played_play_id_ = 0;
};
