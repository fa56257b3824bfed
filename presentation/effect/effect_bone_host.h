#pragma once

#include <memory>

#include "presentation/resource/resource_map.h"
#include "presentation/sprite_frame/bone_effect_host.h"

class EffectManager;
class EffectResource;
class ResourceManager;

// Where sprite-frame bones start their effects in the running game: the effect file the
// sprite-frame file names by key is opened through the cache (once per key; the host keeps
// that reference) and played by the effect manager, nested in the effect whose sprite frame
// the bone belongs to when there is one (EffectManager::BoneParentScope). A bone holds its effect through a
// tracker, so an endless effect plays as long as the bone keeps it. The files stay loaded
// while the host lives; its destructor clears the effect manager before it lets them go, so
// no effect outlives its file. So the host is made after the manager and goes before it.
class EffectBoneHost final : public BoneEffectHost {
public:
    EffectBoneHost(EffectManager& effects, ResourceManager& resources);
    ~EffectBoneHost() override;

    EffectBoneHost(const EffectBoneHost&) = delete;
    EffectBoneHost& operator=(const EffectBoneHost&) = delete;

    std::unique_ptr<BoneEffect> Spawn(const SpriteFrameFile& file, const ShortKey& effect, const Matrix& placement,
                                      const Color& color) override;

private:
    EffectManager& effects_;
    ResourceManager& resources_;
    ResourceMap<EffectResource> files_;
};
