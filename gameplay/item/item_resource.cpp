/*
 * Loads an item file into a fresh ItemData through the owning cache's manager.
 */
#include "gameplay/item/item_resource.h"

#include "presentation/resource/resource_manager.h"

bool ItemResource::Load(const std::string& path)
{
    data_ = std::make_unique<ItemData>();
    return Manager() && data_->Load(path, *Manager());
}
