/*
 * Loads the effect file through the resource's manager, failing without one.
 */
#include "presentation/effect/effect_resource.h"

bool EffectResource::Load(const std::string& path)
{
    file_ = std::make_unique<EffectFile>();
    return Manager() != nullptr && file_->Load(path, *Manager());
}
