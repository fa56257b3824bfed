#pragma once

#include <memory>
#include <string>

#include "frontend/scene/scene.h"
#include "gameplay/score/play_record.h"
#include "gameplay/world/world_start_param.h"

class World;
class WorldResource;

// The base of the scenes that run one play: Start loads the world file through the cache and
// starts the World with the scene's start; every Update steps the World and draws it until it
// is over (finished and faded out), then runs the scene's end, which names the next scene.
// A world file that does not load leaves the World without data, which ends the play at once
// with "Exit", so the scene leaves as after any other play. The World goes before the world
// file it reads.
class PlayScene : public Scene {
public:
    PlayScene(const ShortKey& name, std::string world_path);
    ~PlayScene() override;

    void Start() override;
    void Update() override;

    const std::string& GetWorldPath() const { return world_path_; }
    World* GetWorld() const { return world_.get(); }

protected:
    virtual WorldStartParam StartParam() const = 0;
    // The play is over: what it leaves behind, and the scene that follows.
    virtual std::unique_ptr<Scene> End() = 0;

    // The record of the play so far: the running area's result is pushed onto the score
    // first, so this is done once, at the play's end (or its crash). PlayID 0.
    PlayRecord BuildPlayRecord();
    // Writes the play's replay into the folder, keeping at most keep files there; a failure
    // is logged and the game goes on.
    void SaveReplay(const PlayRecord& record, const std::string& folder, int keep);

private:
    std::string world_path_;
    WorldResource* world_file_ = nullptr;
    std::unique_ptr<World> world_;
    bool ended_ = false;
};
