/*
 * Builds fresh AttackData and loads it through the resource manager, failing without one.
 */
#include "gameplay/attack/attack_resource.h"

#include "presentation/resource/resource_manager.h"

bool AttackResource::Load(const std::string& path)
{
    data_ = std::make_unique<AttackData>();
    return Manager() && data_->Load(path, *Manager());
}
