#pragma once

#include <memory>
#include <string>

#include "gameplay/world/world_data.h"
#include "presentation/resource/resource.h"
#include "presentation/resource/resource_kind.h"

// A world file in the cache; every file it names loads through the same cache.
class WorldResource : public Resource {
public:
    using Payload = WorldData;
    static constexpr int kKind = RESOURCE_WORLD;

    bool Load(const std::string& path) override;
    void DestroyPayload() override { data_.reset(); }

    WorldData* Get() const { return data_.get(); }

private:
    std::unique_ptr<WorldData> data_;
};
