#pragma once

#include <memory>

#include "presentation/effect/effect_draw_obj.h"
#include "presentation/sprite_frame/sprite_frame.h"

// An animated sprite frame of the definition's file, rooted at the particle's transform and
// playing the definition's animation from the particle's start. Its bones start their sounds
// and effects through the effect manager's services; their effects are nested in the
// particle's instance, so an effect that shows itself this way ends at the nesting limit.
// A file that is not found draws nothing.
class EffectDrawObjSpriteFrame : public EffectDrawObj {
public:
    using EffectDrawObj::EffectDrawObj;

    void Create(EffectManager& manager, const EffectFile& file, const Matrix& motion) override;
    void Update(EffectManager& manager, const EffectMove& motion) override;
    bool FollowsMotion() const override { return true; }
    void Draw(const Matrix& outer) override;
    void SetVisible(bool visible) override;
    void SetPause(bool pause) override;
    void SetColor(const Color& color) override;

    const SpriteFrame* GetSpriteFrame() const { return sprite_.get(); }

private:
    std::unique_ptr<SpriteFrame> sprite_;
};
