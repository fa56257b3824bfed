#pragma once

#include <memory>
#include <string>

#include "gameplay/attack/attack_data.h"
#include "presentation/resource/resource.h"
#include "presentation/resource/resource_kind.h"

// An attack file in the cache; the files it names load through the same cache.
class AttackResource : public Resource {
public:
    using Payload = AttackData;
    static constexpr int kKind = RESOURCE_ATTACK;

    bool Load(const std::string& path) override;
    void DestroyPayload() override { data_.reset(); }

    AttackData* Get() const { return data_.get(); }

private:
    std::unique_ptr<AttackData> data_;
};
