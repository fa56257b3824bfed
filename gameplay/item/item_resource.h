#pragma once

#include <memory>
#include <string>

#include "gameplay/item/item_data.h"
#include "presentation/resource/resource.h"
#include "presentation/resource/resource_kind.h"

// An item file in the cache; its effects and sound load through the same cache.
class ItemResource : public Resource {
public:
    using Payload = ItemData;
    static constexpr int kKind = RESOURCE_ITEM;

    bool Load(const std::string& path) override;
    void DestroyPayload() override { data_.reset(); }

    ItemData* Get() const { return data_.get(); }

private:
    std::unique_ptr<ItemData> data_;
};
