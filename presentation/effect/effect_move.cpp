#include "presentation/effect/effect_move.h"

#include "presentation/effect/effect_particle.h"

Matrix EffectMove::ScaleMatrix(const Vec2& scale) const
{
    const Vec2 factors = particle_.GetScale();
    Matrix matrix;
    matrix.m[0] = scale.x * factors.x;
    matrix.m[4] = scale.y * factors.y;
    return matrix;
}

bool EffectMove::IsUnscaled(const Vec2& scale) const
{
    return scale == Vec2(1, 1) && particle_.GetScale() == Vec2(1, 1);
}

Matrix TranslationMatrix(const Vec2& position)
{
    Matrix matrix;
    matrix.m[6] = position.x;
    matrix.m[7] = position.y;
    return matrix;
}
