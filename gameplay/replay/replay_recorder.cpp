#include "gameplay/replay/replay_recorder.h"

#include "engine/core/fatal_error.h"
#include "engine/core/file_list.h"
#include "engine/core/log.h"
#include "engine/core/safe_file_write.h"
#include "engine/core/text_parse.h"
#include "gameplay/score/play_record.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// The replay position at which a stage began: the frame of its last event, 0 for stage 0
// without one.
std::optional<int> StageStart(const ReplayData& replay, int stage)
{
    std::optional<int> start;
    if (stage == 0)
        start = 0;
    for (const ReplayEvent& event : replay.Events()) {
        if (event.kind == ReplayEvent::kStageBegan && static_cast<long long>(event.value) == stage)
            start = static_cast<int>(event.frame);
    }
    return start;
}

std::string FileName(const PlayRecord& record)
{
    std::string date = record.date_time;
    std::replace(date.begin(), date.end(), '/', '_');
    std::replace(date.begin(), date.end(), ':', '_');
    return ToText(record.play_id) + " " + date + ".rep";
}

// The file that makes room for a new one when the folder holds keep or more: the lowest
// number at the start of a name, the first in list order among equals. Empty when none
// has to go.
std::string FileToRotate(const std::string& folder, int keep)
{
    FileList list;
    list.FindIn(folder, "*.rep", FileList::kFiles);
    const auto& entries = list.Entries();
    if (keep <= 0 || static_cast<long long>(entries.size()) < keep)
        return std::string();
    auto number = [](const FileList::Entry& entry) { return ParseInt(PathFileName(entry.path)); };
    auto lowest = std::min_element(entries.begin(), entries.end(),
        [&](const FileList::Entry& a, const FileList::Entry& b) { return number(a) < number(b); });
    return lowest->path;
}

}  // namespace

void ReplayRecorder::StartRecording()
{
    recording_ = NewOrFatal<ReplayData>();
}

bool ReplayRecorder::Load(const std::string& path, int stage)
{
    playback_ = NewOrFatal<ReplayData>();
    if (!playback_ || !playback_->Read(path))
        return false;
    std::optional<int> start = StageStart(*playback_, stage);
    if (!start) {
        playback_->Reset();
        return false;
    }
    start_offset_ = *start;
    played_play_id_ = playback_->Header().play_id;
    return true;
}

std::uint8_t ReplayRecorder::ReadInput(int frame) const
{
    if (IsPlaybackEnd(frame) || Position(frame) < 0)
        return 0;
    return playback_->Inputs()[static_cast<std::size_t>(Position(frame))];
}

bool ReplayRecorder::IsPlaybackEnd(int frame) const
{
    return !playback_ || Position(frame) >= static_cast<long long>(playback_->Inputs().size());
}

void ReplayRecorder::RecordInput(std::uint8_t input)
{
    if (recording_)
        recording_->AddInput(input);
}

void ReplayRecorder::RecordEvent(int frame, int stage)
{
    if (!recording_)
        return;
    recording_->AddEvent(ReplayEvent{static_cast<std::uint32_t>(Position(frame)),
                                     ReplayEvent::kStageBegan, static_cast<std::uint32_t>(stage)});
}

void ReplayRecorder::TakeOver(int frame)
{
    if (!playback_ || recording_)
        return;
    recording_ = std::move(playback_);
    recording_->Cut(static_cast<int>(std::clamp<long long>(Position(frame), 0, INT_MAX)));
}

int ReplayRecorder::ContinueCount() const
{
    return playback_ ? playback_->Header().continue_count : 0;
}

bool ReplayRecorder::Save(const PlayRecord& record, const std::string& folder, int keep)
{
    if (!recording_)
        return false;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    RemoveStaleTemporaries(folder, "*.rep");
    const std::string path = folder + "/" + FileName(record);
    // Chosen before the write, so the new file never counts among the old ones; when the
    // new file takes the place of the chosen one, that write already made the room.
    const std::string rotated = FileToRotate(folder, keep);
    if (!recording_->Write(path, record))
        return false;
    if (!rotated.empty() && rotated != path && !std::filesystem::remove(rotated, error))
        Log::Write("Old replay not deleted: %s", rotated.c_str());
    return true;
}
