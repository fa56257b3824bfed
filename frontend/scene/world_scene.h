#pragma once

#include <string>

#include "frontend/scene/play_scene.h"

// A normal play from the first stage. A play that ends "Dead" or "Clear" is entered into the
// save data, which is written at once, and its replay is kept among the saved ones; then the
// game-over screen follows. A play left any other way (the pause menu) writes nothing and
// goes back to the title. A crash during the play saves the running replay, numbered 0, into
// the crash folder.
class WorldScene final : public PlayScene {
public:
    WorldScene(const ShortKey& name, std::string world_path) : PlayScene(name, std::move(world_path)) {}

    void OnCrash(const std::string& folder) override;

protected:
    WorldStartParam StartParam() const override { return WorldStartParam(); }
    std::unique_ptr<Scene> End() override;

private:
    PlayRecord EnterIntoSaveData(bool cleared);
};
