/*
 * Keeps a particle at one fixed transform: Start copies the effect's transform once, and each key
 * rebuilds the pose that Build puts over that copy.
 */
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
    if (!SetTurnOrScale(channel, x, y) && channel == EFFECT_TIME_KEY_POS)
        position_ = Vec2(x, y);
    // The pose is rebuilt after every key, because Update does nothing and would never refresh it.
    Apply();
}

void EffectMoveDefault::Apply()
{
    pose_ = {rotation_, position_, ScaleFactors()};
    Moved();
}

void EffectMoveDefault::Build(Matrix& matrix) const
{
    matrix = ScaledTurnAt(pose_).Multiplied(parent_);
}
