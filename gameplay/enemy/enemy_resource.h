#pragma once

#include <memory>
#include <string>

#include "gameplay/enemy/enemy_data.h"
#include "presentation/resource/resource.h"
#include "presentation/resource/resource_kind.h"

// An enemy file in the cache; the files it names load through the same cache.
class EnemyResource : public Resource {
public:
    using Payload = EnemyData;
    static constexpr int kKind = RESOURCE_ENEMY;

    bool Load(const std::string& path) override;
    void DestroyPayload() override { data_.reset(); }

    EnemyData* Get() const { return data_.get(); }

private:
    std::unique_ptr<EnemyData> data_;
};
