/*
 * Loads an indicator file into fresh data, and fails when the resource has no manager.
 */
#include "presentation/hud/indicate_resource.h"

#include "presentation/resource/resource_manager.h"

bool IndicateResource::Load(const std::string& path)
{
    data_ = std::make_unique<IndicateData>();
    return Manager() && data_->Load(path, *Manager());
}
