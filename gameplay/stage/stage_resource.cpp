/*
 * Load makes a new StageData and fills it from the path; it fails when there is no manager.
 */
#include "gameplay/stage/stage_resource.h"

#include "engine/core/fatal_error.h"
#include "presentation/resource/resource_manager.h"

bool StageResource::Load(const std::string& path)
{
    data_ = NewOrFatal<StageData>();
    return data_ && Manager() && data_->Load(path, *Manager());
}
