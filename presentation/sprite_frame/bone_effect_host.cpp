/*
 * Keeps the one installed effect host in a file-level pointer that it does not own.
 */
#include "presentation/sprite_frame/bone_effect_host.h"

namespace {

BoneEffectHost* installed_host = nullptr;

}  // namespace

void SetBoneEffectHost(BoneEffectHost* host)
{
    installed_host = host;
}

BoneEffectHost* GetBoneEffectHost()
{
    return installed_host;
}
