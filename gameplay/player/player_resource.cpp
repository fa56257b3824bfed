/*
 * Loads a fighter's PlayerData from a path through the resource manager, returning false if any
 * step fails.
 */
#include "gameplay/player/player_resource.h"

#include "engine/core/fatal_error.h"
#include "presentation/resource/resource_manager.h"

bool PlayerResource::Load(const std::string& path)
{
    data_ = NewOrFatal<PlayerData>();
    return data_ && Manager() && data_->Load(path, *Manager());
}
