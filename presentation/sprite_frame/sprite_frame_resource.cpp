/*
 * Loads a sprite-frame file, which loads what it names through this resource's manager.
 */
#include "presentation/sprite_frame/sprite_frame_resource.h"

#include "presentation/resource/resource_manager.h"

bool SpriteFrameResource::Load(const std::string& path)
{
    file_ = std::make_unique<SpriteFrameFile>();
    // Without a manager it fails and the new file stays unread.
    return Manager() && file_->Load(path, *Manager());
}
