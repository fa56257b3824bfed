#pragma once

#include <memory>

#include "presentation/sprite_frame/bone_effect_host.h"

class EffectManager;

// Where sprite-frame bones start their effects in the running game: the effect file that the
// sprite-frame file loaded with itself under that key is played by the effect manager, nested
// in the effect whose sprite frame the bone belongs to when there is one
// (EffectManager::BoneParentScope). A bone holds its effect through a tracker, so an endless
// effect plays as long as the bone keeps it. The host's destructor clears the effect manager,
// so no bone effect outlives the host; the host is made after the manager and goes before it.
class EffectBoneHost final : public BoneEffectHost {
public:
    explicit EffectBoneHost(EffectManager& effects);
    ~EffectBoneHost() override;

    EffectBoneHost(const EffectBoneHost&) = delete;
    EffectBoneHost& operator=(const EffectBoneHost&) = delete;

    std::unique_ptr<BoneEffect> Spawn(const SpriteFrameFile& file, const ShortKey& effect, const Matrix& placement,
                                      const Color& color) override;

private:
    EffectManager& effects_;
};
