#pragma once

#include <memory>
#include <string>

#include "gameplay/stage/stage_data.h"
#include "presentation/resource/resource.h"
#include "presentation/resource/resource_kind.h"

// A stage file in the cache; the files it names load through the same cache.
class StageResource : public Resource {
public:
    using Payload = StageData;
    static constexpr int kKind = RESOURCE_STAGE;

    bool Load(const std::string& path) override;
    void DestroyPayload() override { data_.reset(); }

    StageData* Get() const { return data_.get(); }

private:
    std::unique_ptr<StageData> data_;
};
