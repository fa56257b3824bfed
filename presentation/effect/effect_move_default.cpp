#include "presentation/effect/effect_move_default.h"

#include "engine/core/angle.h"
#include "presentation/effect/effect_time_key.h"

void EffectMoveDefault::Start(EffectManager& /*manager*/, const Matrix& parent, const EffectAppear& /*appear*/)
{
    parent_ = parent;
    Apply();
}

void EffectMoveDefault::Update(EffectManager& /*manager*/) {}

void EffectMoveDefault::SetChannel(int channel, float x, float y)
{
    switch (channel) {
    case EFFECT_TIME_KEY_ROT:
        rotation_ = NormalizeAngle(x);
        break;
    case EFFECT_TIME_KEY_SCALE:
        scale_ = Vec2(x, y);
        break;
    case EFFECT_TIME_KEY_POS:
        position_ = Vec2(x, y);
        break;
    default:
        break;
    }
    Apply();
}

void EffectMoveDefault::Apply()
{
    Matrix matrix = ScaleMatrix(scale_);
    if (rotation_ != 0)
        matrix.Multiply(Matrix::Rotation(rotation_));
    if (!position_.IsZero())
        matrix.Multiply(TranslationMatrix(position_));
    matrix.Multiply(parent_);
    matrix_ = matrix;
}
