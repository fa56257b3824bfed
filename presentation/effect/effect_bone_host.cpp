/*
 * Lets sprite-frame bones start effects through the effect manager. Each effect started is wrapped
 * in a handle that holds the instance through a TrackingPtr. Every handle call checks the tracker
 * first, so a handle whose pointer reads null does nothing and reports itself not alive.
 */
#include "presentation/effect/effect_bone_host.h"

#include "engine/core/tracking_ptr.h"
#include "presentation/effect/effect_instance.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/sprite_frame/sprite_frame_file.h"

namespace {

// A bone's hold on one playing effect.
class EffectBoneHandle final : public BoneEffect {
public:
    explicit EffectBoneHandle(EffectInstance* instance) : instance_(instance) {}

    // An effect counts as alive only while the tracker holds an instance and that instance has not
    // ended.
    bool IsAlive() const override { return instance_ && !instance_->IsEnded(); }
    void Follow(const Matrix& placement) override
    {
        if (instance_)
            instance_->SetMatrix(placement);
    }
    void Stop() override
    {
        if (instance_)
            instance_->Stop();
    }
    void End() override
    {
        if (instance_)
            instance_->End();
    }
    void SetVisible(bool visible) override
    {
        if (instance_)
            instance_->SetVisible(visible);
    }
    void SetPause(bool pause) override
    {
        if (instance_)
            instance_->SetPause(pause);
    }

private:
    TrackingPtr<EffectInstance> instance_;
};

}  // namespace

EffectBoneHost::EffectBoneHost(EffectManager& effects) : effects_(effects) {}

EffectBoneHost::~EffectBoneHost()
{
    // This clears every effect in the manager, not only the bone effects.
    effects_.Clear();
}

std::unique_ptr<BoneEffect> EffectBoneHost::Spawn(const SpriteFrameFile& file, const ShortKey& effect,
                                                  const Matrix& placement, const Color& color)
{
    // Create may return null, and then the bone gets no handle, so the caller has to check the
    // result.
    EffectInstance* instance = effects_.Create(file.FindEffect(effect), placement, effects_.GetBoneParent());
    if (instance == nullptr)
        return nullptr;
    // The colour is set before the handle exists, so the first frame already uses it.
    instance->SetColor(color);
    return std::make_unique<EffectBoneHandle>(instance);
}
