#pragma once

#include <string>

#include "frontend/scene/play_scene.h"

// One stage of a world played on its own, from a state of its script; whatever the result,
// nothing is saved and the stage select follows, its cursor on the practised stage.
class PracticeScene final : public PlayScene {
public:
    PracticeScene(const ShortKey& name, std::string world_path, int stage, const ShortKey& start_key)
        : PlayScene(name, std::move(world_path)), stage_(stage), start_key_(start_key)
    {
    }

protected:
    WorldStartParam StartParam() const override;
    std::unique_ptr<Scene> End() override;

private:
    int stage_;
    ShortKey start_key_;
};
