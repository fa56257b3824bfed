#pragma once

#include <optional>

#include "engine/graphics/rect_sprite.h"
#include "presentation/effect/effect_draw_obj.h"

// A textured quad of the definition's piece, whose Center sits on the particle's origin,
// queued by the manager with the other particles' sprites.
class EffectDrawObjSprite : public EffectDrawObj {
public:
    using EffectDrawObj::EffectDrawObj;

    void Create(EffectManager& manager, const EffectFile& file, const Matrix& motion) override;
    void Draw(const Matrix& outer) override;
    void SetColor(const Color& color) override;
    void SetIndex(int id, int index) override;

    const Tov::RectSprite* GetSprite() const { return sprite_ ? &*sprite_ : nullptr; }

private:
    std::optional<Tov::RectSprite> sprite_;
    const Matrix* motion_ = &Matrix::kIdentity;
    Vec2 center_;
};
