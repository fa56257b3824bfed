/*
 * Runs one play. Start shares the world file from the game's cache and builds a World that gets
 * the game's effects and music. Update steps and draws the World until it reports over, then hands
 * End's scene to the manager. The record and replay helpers serve the derived scenes' End and
 * OnCrash.
 */
#include "frontend/scene/play_scene.h"

#include "engine/core/fatal_error.h"
#include "engine/core/log.h"
#include "frontend/scene/game.h"
#include "gameplay/replay/replay_recorder.h"
#include "gameplay/score/score.h"
#include "gameplay/world/world.h"
#include "gameplay/world/world_resource.h"
#include "presentation/resource/resource_manager.h"

namespace {

WorldServices GameWorldServices()
{
    // Running services with the game's effects and music filled in; without a game the running
    // ones are kept.
    WorldServices services = WorldServices::Running();
    if (Game* game = GetGame()) {
        services.effects = game->GetEffectManager();
        services.music = game->GetBgmPlayer();
    }
    return services;
}

}  // namespace

PlayScene::PlayScene(const ShortKey& name, std::string world_path)
    : Scene(name), world_path_(std::move(world_path))
{
}

PlayScene::~PlayScene()
{
    // The World reads the file's data, so it is deleted before the file is released.
    world_.reset();
    if (world_file_)
        world_file_->Release();
}

void PlayScene::Start()
{
    Game* game = GetGame();
    if (game && game->GetResourceManager())
        world_file_ = game->GetResourceManager()->LoadOrShare<WorldResource>(world_path_);
    world_ = NewOrFatal<World>(GameWorldServices());
    // A null World skips Init, and Update then returns at once.
    if (world_)
        world_->Init(world_file_ ? world_file_->Get() : nullptr, StartParam());
    SetBlackClearColor();
}

void PlayScene::Update()
{
    if (!world_ || ended_)
        return;
    world_->Update();
    if (!world_->IsOver()) {
        world_->Draw();
        return;
    }
    // ended_ stops later updates from stepping the World or calling End again, for instance when
    // there is no manager and the next scene was dropped.
    ended_ = true;
    ChangeScene(End());
}

PlayRecord PlayScene::BuildPlayRecord()
{
    PlayRecord record;
    // Without a World or score the record is returned default.
    if (Score* score = world_ ? world_->GetScore() : nullptr) {
        score->PushAreaResult();
        score->FillPlayRecord(record);
    }
    return record;
}

void PlayScene::SaveReplay(const PlayRecord& record, const std::string& folder, int keep)
{
    ReplayRecorder* recorder = world_ ? world_->GetReplayRecorder() : nullptr;
    // A missing recorder is logged the same way as a failed save.
    if (!recorder || !recorder->Save(record, folder, keep))
        Log::Write("× the replay was not saved into %s", folder.c_str());
}
