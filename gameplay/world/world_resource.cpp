/*
 * Makes a fresh WorldData on each load, and fails when the resource has no manager.
 */
#include "gameplay/world/world_resource.h"

#include "presentation/resource/resource_manager.h"

bool WorldResource::Load(const std::string& path)
{
    data_ = std::make_unique<WorldData>();
    return Manager() && data_->Load(path, *Manager());
}
