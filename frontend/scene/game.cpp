/*
 * Owns the single game root and the long-lived services it builds. Init makes them so that each
 * later one can take references to earlier ones, and queues the title. Update runs one frame in a
 * fixed order. Shutdown undoes Init in close to reverse order, using two flags for the steps with
 * global side effects. Every Shutdown step checks its member or flag, so a partial Init or a
 * repeated Shutdown only undoes what exists.
 */
#include "frontend/scene/game.h"

#include "engine/core/fatal_error.h"
#include "engine/graphics/graphics.h"
#include "engine/sound/sound_manager.h"
#include "engine/system/system.h"
#include "frontend/save/save_data.h"
#include "frontend/scene/scene.h"
#include "frontend/scene/scene_cleanup.h"
#include "frontend/scene/scene_flow.h"
#include "frontend/scene/scene_manager.h"
#include "gameplay/collision/collide_world.h"
#include "presentation/effect/effect_bone_host.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/screen/bgm_player.h"

namespace {
// The root that CreateGame fills and DestroyGame empties; GetGame hands out its raw pointer.
std::unique_ptr<Game> game;

// Fast-forward throws away what a skipped frame queues: the effects are not queued then.
bool IsFrameSkipped()
{
    // With no graphics system the frame counts as not skipped, so effects still draw.
    const Graphics* graphics = System::GetGraphics();
    return graphics && graphics->IsFrameSkipped();
}
}  // namespace

Game::Game() = default;

Game::~Game()
{
    Shutdown();
}

bool Game::Init()
{
    // NewOrFatal yields null on failure. Init returns false at the first null and leaves the
    // members already made for Shutdown to undo.
    resources_ = NewOrFatal<ResourceManager>();
    if (!resources_)
        return false;
    if (Graphics* graphics = System::GetGraphics()) {
        // The cache is told about graphics resets; the flag lets Shutdown remove the listener only
        // if it was added.
        graphics->AddResetListener(resources_.get());
        reset_listener_added_ = true;
    }
    // The collision world is global. The flag keeps EndFrame and Destroy from running when it was
    // never created.
    CollideWorld::Create();
    collide_world_made_ = true;
    SoundManager* sounds = System::GetSoundManager();
    effects_ = NewOrFatal<EffectManager>(sounds);
    if (!effects_)
        return false;
    // The bone host takes the effect manager by reference, so Shutdown deletes it before effects_.
    bone_effects_ = NewOrFatal<EffectBoneHost>(*effects_);
    if (!bone_effects_)
        return false;
    // A global registration, which Shutdown clears before the host is deleted.
    SetBoneEffectHost(bone_effects_.get());
    music_ = NewOrFatal<BgmPlayer>(*resources_, sounds);
    cleanup_ = NewOrFatal<GameSceneCleanup>(sounds, effects_.get());
    if (!music_ || !cleanup_)
        return false;
    // The manager keeps a reference to cleanup_, so Shutdown resets scenes_ before cleanup_.
    scenes_ = NewOrFatal<SceneManager>(*cleanup_);
    save_data_ = NewOrFatal<SaveData>();
    if (!scenes_ || !save_data_)
        return false;
    save_data_->Load();
    scenes_->SetNext(MakeTitleScene(ShortKey()));
    return true;
}

void Game::Update()
{
    if (resources_)
        resources_->Update();
    if (effects_)
        effects_->Update();
    if (music_)
        music_->Update();
    if (scenes_)
        scenes_->Update();
    // Effects draw after the scene step, so effects a scene queues in its update are drawn in the
    // same frame.
    if (effects_ && !IsFrameSkipped())
        effects_->Draw();
    if (collide_world_made_)
        CollideWorld::Get()->EndFrame();
}

void Game::Shutdown()
{
    Graphics* graphics = System::GetGraphics();
    if (reset_listener_added_ && graphics)
        graphics->RemoveResetListener(resources_.get());
    reset_listener_added_ = false;
    // Every sound is deleted before anything that owns or plays one is deleted.
    if (SoundManager* sounds = System::GetSoundManager())
        sounds->DeleteAll();
    // Effects show the files that the scenes hold: they go before the scenes release them.
    if (effects_)
        effects_->Clear();
    // The manager deletes the current scene and then the pending one, while the cleanup it
    // references still exists.
    scenes_.reset();
    cleanup_.reset();
    if (bone_effects_) {
        // The global host pointer is cleared before the host is freed, so nothing reaches a
        // deleted host.
        SetBoneEffectHost(nullptr);
        bone_effects_.reset();
    }
    effects_.reset();
    music_.reset();
    save_data_.reset();
    if (collide_world_made_)
        CollideWorld::Destroy();
    collide_world_made_ = false;
    // The cache goes last.
    resources_.reset();
}

bool Game::IsQuitRequested() const
{
    return scenes_ && scenes_->IsQuitRequested();
}

void Game::OnCrash(const std::string& folder)
{
    if (scenes_)
        scenes_->OnCrash(folder);
}

MenuServices Game::GetMenuServices() const
{
    MenuServices services;
    services.sounds = System::GetSoundManager();
    services.effects = effects_.get();
    services.music = music_.get();
    // Input set through SetMenuInput takes the place of the engine's devices.
    services.input = menu_input_ ? *menu_input_ : InputDevices::Engine();
    services.sprites = SpriteFrameServices::Running();
    return services;
}

void CreateGame()
{
    // A second call keeps the existing root.
    if (game)
        return;
    game = NewOrFatal<Game>();
    // Init's result is dropped. A failed Init leaves a root whose missing services are null, which
    // Update and the getters treat as absent.
    if (game)
        game->Init();
}

Game* GetGame()
{
    return game.get();
}

void DestroyGame()
{
    if (!game)
        return;
    // Shutdown runs here and again from the destructor; the second run finds nothing left to undo.
    game->Shutdown();
    game.reset();
}
