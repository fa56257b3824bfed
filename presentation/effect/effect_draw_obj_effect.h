#pragma once

#include "engine/core/tracking_ptr.h"
#include "presentation/effect/effect_draw_obj.h"
class EffectInstance;

// A nested effect, created with the particle at its transform and moved with it every
// frame. The particle tracks it, so a looping nested effect plays as long as the particle
// lives; when the particle goes, the nested effect is stopped and its finite particles
// finish.
class EffectDrawObjEffect : public EffectDrawObj {
public:
    using EffectDrawObj::EffectDrawObj;
    ~EffectDrawObjEffect() override;

    void Create(EffectManager& manager, const EffectFile& file, const Matrix& motion) override;
    void Update(EffectManager& manager, const EffectMove& motion) override;
    bool FollowsMotion() const override { return true; }
    void Draw(const Matrix& outer) override;
    void End() override;
    void Stop() override;
    void SetVisible(bool visible) override;
    void SetPause(bool pause) override;
    void SetColor(const Color& color) override;

    EffectInstance* GetNested() const { return nested_.Get(); }

private:
    TrackingPtr<EffectInstance> nested_;
};
