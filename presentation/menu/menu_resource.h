#pragma once

#include <memory>
#include <string>

#include "presentation/menu/menu_data.h"
#include "presentation/resource/resource.h"
#include "presentation/resource/resource_kind.h"

// A menu file in the cache; the files it names load through the same cache.
class MenuResource : public Resource {
public:
    using Payload = MenuData;
    static constexpr int kKind = RESOURCE_MENU;

    bool Load(const std::string& path) override;
    void DestroyPayload() override { data_.reset(); }

    MenuData* Get() const { return data_.get(); }

private:
    std::unique_ptr<MenuData> data_;
};
