#pragma once

#include <memory>

#include "engine/graphics/font_sprite.h"
#include "presentation/effect/effect_draw_obj.h"

// The definition's text in its font, laid out from the particle's origin. A text costs its
// effect four vertices a character.
class EffectDrawObjFont : public EffectDrawObj {
public:
    using EffectDrawObj::EffectDrawObj;

    void Create(EffectManager& manager, const EffectFile& file, const Matrix& motion) override;
    void Draw(const Matrix& outer) override;
    void SetColor(const Color& color) override;

    const Tov::FontSprite* GetSprite() const { return sprite_.get(); }

private:
    std::unique_ptr<Tov::FontSprite> sprite_;
    const Matrix* motion_ = &Matrix::kIdentity;
};
