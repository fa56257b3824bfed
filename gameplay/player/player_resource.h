#pragma once

#include <memory>
#include <string>

#include "gameplay/player/player_data.h"
#include "presentation/resource/resource.h"
#include "presentation/resource/resource_kind.h"

// A fighter's parameter file in the cache; its sprite, effects and indicators load through the
// same cache.
class PlayerResource : public Resource {
public:
    using Payload = PlayerData;
    static constexpr int kKind = RESOURCE_PLAYER;

    bool Load(const std::string& path) override;
    void DestroyPayload() override { data_.reset(); }

    PlayerData* Get() const { return data_.get(); }

private:
    std::unique_ptr<PlayerData> data_;
};
