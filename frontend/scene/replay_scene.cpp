/*
 * Plays a replay file from its stage in replay mode, and always returns to the replay select with
 * the same replay.
 */
#include "frontend/scene/replay_scene.h"

#include "frontend/scene/scene_flow.h"
#include "gameplay/replay/replay_recorder.h"
#include "gameplay/world/world.h"

WorldStartParam ReplayScene::StartParam() const
{
    WorldStartParam start;
    start.mode = WorldStartParam::kReplay;
    start.stage = stage_;
    start.replay_path = replay_path_;
    return start;
}

std::unique_ptr<Scene> ReplayScene::End()
{
    const ReplayRecorder* recorder = GetWorld()->GetReplayRecorder();
    // Only when Playback is false is a record built. It takes the played replay's PlayID in place
    // of the record's 0 and is saved among the rewritten replays.
    if (recorder && !recorder->Playback()) {
        PlayRecord record = BuildPlayRecord();
        record.play_id = recorder->PlayedPlayId();
        SaveReplay(record, ReplayRecorder::kRewriteFolder, ReplayRecorder::kKeepAll);
    }
    return MakeReplaySelectScene(GetWorldPath(), replay_path_);
}
