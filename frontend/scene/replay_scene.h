#pragma once

#include <string>

#include "frontend/scene/play_scene.h"

// A replay file played back from the start of a stage. A replay the player took over is kept
// under the played replay's PlayID among the rewritten ones (no limit); the save data is
// never touched. The replay browser follows, its cursor on the replay.
class ReplayScene final : public PlayScene {
public:
    ReplayScene(const ShortKey& name, std::string world_path, std::string replay_path, int stage)
        : PlayScene(name, std::move(world_path)), replay_path_(std::move(replay_path)), stage_(stage)
    {
    }

protected:
    WorldStartParam StartParam() const override;
    std::unique_ptr<Scene> End() override;

private:
    std::string replay_path_;
    int stage_;
};
