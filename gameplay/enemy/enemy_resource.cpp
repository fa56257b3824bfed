/*
 * Builds a fresh enemy definition and loads it through the owning resource manager.
 */
#include "gameplay/enemy/enemy_resource.h"

#include "engine/core/fatal_error.h"
#include "presentation/resource/resource_manager.h"

bool EnemyResource::Load(const std::string& path)
{
    data_ = NewOrFatal<EnemyData>();
    return data_ && Manager() && data_->Load(path, *Manager());
}
