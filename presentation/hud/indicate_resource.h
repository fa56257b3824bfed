#pragma once

#include <memory>
#include <string>

#include "presentation/hud/indicate_data.h"
#include "presentation/resource/resource.h"
#include "presentation/resource/resource_kind.h"

// An indicator file in the cache; it loads the sprite frames and textures it names through
// the same cache.
class IndicateResource : public Resource {
public:
    using Payload = IndicateData;
    static constexpr int kKind = RESOURCE_INDICATE;

    bool Load(const std::string& path) override;
    void DestroyPayload() override { data_.reset(); }

    IndicateData* Get() const { return data_.get(); }

private:
    std::unique_ptr<IndicateData> data_;
};
