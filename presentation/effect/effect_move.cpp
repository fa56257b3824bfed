/*
 * Shared helpers of the motions: the Rot, RotSpeed and Scale channels every motion takes, the
 * product of the motion's scale with the particle's, and the transform builders the motions' Build
 * methods use.
 */
#include "presentation/effect/effect_move.h"

#include "engine/core/angle.h"
#include "presentation/effect/effect_particle.h"
#include "presentation/effect/effect_time_key.h"

bool EffectMove::SetTurnOrScale(int channel, float x, float y)
{
    switch (channel) {
    case EFFECT_TIME_KEY_ROT:
        // Stored normalized, like the angles the motions draw at Start.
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

Vec2 EffectMove::ScaleFactors() const
{
    const Vec2 factors = particle_.GetScale();
    return Vec2(scale_.x * factors.x, scale_.y * factors.y);
}

bool EffectMove::IsScaled() const
{
    // Lets a motion skip the extra scaling multiply when both scales are (1, 1).
    return !(scale_ == Vec2(1, 1) && particle_.GetScale() == Vec2(1, 1));
}

Matrix EffectMove::ScaledTurnAt(const ScaledTurn& turn)
{
    Matrix matrix;
    // A zero angle leaves the rotation part untouched.
    if (turn.angle != 0)
        matrix.SetRotation(turn.angle);
    // Scaling the first pair by x and the second pair by y puts the scale before the rotation.
    // m[6] and m[7] take the position.
    matrix.m[0] *= turn.scale.x;
    matrix.m[1] *= turn.scale.x;
    matrix.m[3] *= turn.scale.y;
    matrix.m[4] *= turn.scale.y;
    matrix.m[6] = turn.position.x;
    matrix.m[7] = turn.position.y;
    return matrix;
}

void EffectMove::ScaleInFront(Matrix& matrix, const Vec2& scale)
{
    Matrix front;
    // Only the diagonal is set, so front scales the axes and does not move the matrix.
    front.m[0] = scale.x;
    front.m[4] = scale.y;
    matrix = front.Multiplied(matrix);
}
