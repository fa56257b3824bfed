/*
 * Ends a normal play. Only "Clear" and "Dead" results enter the save data and keep a replay before
 * the game-over screen. OnCrash saves the running replay without touching the save data.
 */
#include "frontend/scene/world_scene.h"

#include "engine/core/log.h"
#include "frontend/save/save_data.h"
#include "frontend/scene/game.h"
#include "frontend/scene/scene_flow.h"
#include "gameplay/replay/replay_recorder.h"
#include "gameplay/score/score.h"
#include "gameplay/world/world.h"

std::unique_ptr<Scene> WorldScene::End()
{
    // GetWorld is not null here, because End runs only from PlayScene::Update after its World
    // check.
    const ShortKey result = GetWorld()->GetResultKey();
    const bool cleared = result == ShortKey("Clear");
    if (!cleared && result != ShortKey("Dead"))
        return MakeTitleScene(GetName());
    // The returned record carries the PlayID the save data assigned, and the replay is saved with
    // that record.
    const PlayRecord record = EnterIntoSaveData(cleared);
    SaveReplay(record, ReplayRecorder::kSaveFolder, ReplayRecorder::kSavedKept);
    const Score* score = GetWorld()->GetScore();
    // Without a score the game-over screen gets an empty result list.
    return MakeGameoverScene(record, score ? score->AreaResults() : std::vector<AreaResult>());
}

PlayRecord WorldScene::EnterIntoSaveData(bool cleared)
{
    PlayRecord record = BuildPlayRecord();
    // Without a game or save data the record keeps PlayID 0 and nothing is written.
    SaveData* save_data = GetGame() ? GetGame()->GetSaveData() : nullptr;
    if (!save_data)
        return record;
    record.play_id = save_data->Submit(record, cleared);
    if (!save_data->Save())
        Log::Write("× the save data was not written to %s", SaveData::kPath);
    return record;
}

void WorldScene::OnCrash(const std::string& folder)
{
    // Nothing is written before the World and its score exist.
    if (!GetWorld() || !GetWorld()->GetScore())
        return;
    SaveReplay(BuildPlayRecord(), folder, ReplayRecorder::kKeepAll);
}
