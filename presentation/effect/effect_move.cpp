#include "presentation/effect/effect_move.h"

#include "engine/core/angle.h"
#include "presentation/effect/effect_particle.h"
#include "presentation/effect/effect_time_key.h"

bool EffectMove::SetTurnOrScale(int channel, float x, float y)
{
    switch (channel) {
    case EFFECT_TIME_KEY_ROT:
        rotation_ = NormalizeAngle(x);
        return true;
    case EFFECT_TIME_KEY_ROT_SPEED:
        rotation_speed_ = x;
        return true;
    case EFFECT_TIME_KEY_SCALE:
        scale_ = Vec2(x, y);
        return true;
    default:
        return false;
    }
}

Matrix EffectMove::ScaleMatrix() const
{
    const Vec2 factors = particle_.GetScale();
    Matrix matrix;
    matrix.m[0] = scale_.x * factors.x;
    matrix.m[4] = scale_.y * factors.y;
    return matrix;
}

Matrix EffectMove::ScaledTurnAt(float angle, const Vec2& position) const
{
    const Vec2 factors = particle_.GetScale();
    const float sx = scale_.x * factors.x;
    const float sy = scale_.y * factors.y;
    Matrix matrix;
    if (angle != 0)
        matrix.SetRotation(angle);
    matrix.m[0] *= sx;
    matrix.m[1] *= sx;
    matrix.m[3] *= sy;
    matrix.m[4] *= sy;
    matrix.m[6] = position.x;
    matrix.m[7] = position.y;
    return matrix;
}

void EffectMove::ScaleInFront()
{
    if (scale_ == Vec2(1, 1) && particle_.GetScale() == Vec2(1, 1))
        return;
    matrix_ = ScaleMatrix().Multiplied(matrix_);
}
