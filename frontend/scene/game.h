#pragma once

#include <memory>
#include <optional>
#include <string>

#include "presentation/menu/menu_services.h"

class BgmPlayer;
class EffectBoneHost;
class EffectManager;
class GameSceneCleanup;
class ResourceManager;
class SaveData;
class SceneManager;

// The program's root above the engine: it owns the long-lived services that every screen
// reaches through GetGame (the resource cache, the scene manager, the effects, the music, the
// save data) and the collision world, and runs one game frame per engine frame.
//
// Rules:
// - Init makes the services in dependency order and asks for the title as the first scene,
//   which starts and updates in the first Update.
// - A frame: cache, effects, music fade, the scene step (switch, then the scene's update and
//   drawing), the effects' drawing, the collision world's end of frame.
// - Shutdown deletes every sound and clears every effect before the scenes go, so nothing
//   still plays or shows a file that a scene releases; the save data is not written there.
class Game {
public:
    Game();
    ~Game();

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // False when a service could not be made (reported through FatalError).
    bool Init();
    void Update();
    void Shutdown();
    bool IsQuitRequested() const;
    // Called by the crash report with the crash folder: the running play is saved there.
    void OnCrash(const std::string& folder);

    ResourceManager* GetResourceManager() const { return resources_.get(); }
    SceneManager* GetSceneManager() const { return scenes_.get(); }
    EffectManager* GetEffectManager() const { return effects_.get(); }
    BgmPlayer* GetBgmPlayer() const { return music_.get(); }
    SaveData* GetSaveData() const { return save_data_.get(); }
    // What the screens' menus play their sounds, effects and music with, and read keys from.
    MenuServices GetMenuServices() const;
    // The bindings and devices the screens read from then on, in place of the engine's;
    // tests give scripted ones.
    void SetMenuInput(const InputDevices& input) { menu_input_ = input; }

private:
    std::unique_ptr<ResourceManager> resources_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<EffectManager> effects_;
    std::unique_ptr<BgmPlayer> music_;
    std::unique_ptr<SaveData> save_data_;
    std::unique_ptr<EffectBoneHost> bone_effects_;
    std::unique_ptr<GameSceneCleanup> cleanup_;
    std::optional<InputDevices> menu_input_;
    bool collide_world_made_ = false;
    bool reset_listener_added_ = false;
};

// The one game root, made after the engine has started and destroyed before it stops.
// CreateGame does nothing while one exists.
void CreateGame();
// Null before CreateGame and after DestroyGame.
Game* GetGame();
void DestroyGame();
