/*
 * Reads a menu file into a new MenuData through the owning cache.
 */
#include "presentation/menu/menu_resource.h"

#include "presentation/resource/resource_manager.h"

bool MenuResource::Load(const std::string& path)
{
    data_ = std::make_unique<MenuData>();
    // Without a cache the file is not read and Load fails.
    return Manager() && data_->Load(path, *Manager());
}
