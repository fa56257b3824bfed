#pragma once

#include "engine/core/tracking_ptr.h"
#include "engine/sound/sound.h"
#include "presentation/effect/effect_draw_obj.h"

// A sound effect (group 1) started with the particle, looping when the particle loops, and
// stopped when the particle goes. With Pan it follows the particle across the 640-pixel
// picture; it is muted while the instance is hidden, and pauses with the instance unless
// NoPause is set.
class EffectDrawObjSound : public EffectDrawObj {
public:
    using EffectDrawObj::EffectDrawObj;
    ~EffectDrawObjSound() override;

    void Create(EffectManager& manager, const EffectFile& file, const Matrix& motion) override;
    void Draw(const Matrix& outer) override;
    void SetVisible(bool visible) override;
    void SetPause(bool pause) override;
    void SetVolume(float volume) override;

    Tov::Sound* GetSound() const { return sound_.Get(); }

private:
    TrackingPtr<Tov::Sound> sound_;
    const Matrix* motion_ = &Matrix::kIdentity;
};
