#pragma once

#include "frontend/scene/play_scene.h"

// The tutorial world; it saves nothing and goes back to the title.
class TutorialScene final : public PlayScene {
public:
    static constexpr const char* kWorldPath = "Data/World/Tutorial.xml";

    explicit TutorialScene(const ShortKey& name) : PlayScene(name, kWorldPath) {}

protected:
    WorldStartParam StartParam() const override;
    std::unique_ptr<Scene> End() override;
};
