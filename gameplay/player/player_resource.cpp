#include "gameplay/player/player_resource.h"

#include "presentation/resource/resource_manager.h"

bool PlayerResource::Load(const std::string& path)
{
    data_ = std::make_unique<PlayerData>();
    return Manager() && data_->Load(path, *Manager());
}
