#include "presentation/effect/effect_move_velocity.h"

#include "engine/core/angle.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_time_key.h"

EffectMoveVelocity::EffectMoveVelocity(EffectParticle& particle, const EffectVelocityDef& velocity_def)
    : EffectMove(particle), velocity_def_(velocity_def)
{
}

void EffectMoveVelocity::Start(EffectManager& manager, const Matrix& parent, const EffectAppear& appear)
{
    if (const auto* move = std::get_if<EffectVelocityMove>(&appear.move))
        emitter_ = *move;
    dir_type_ = appear.dir_type;
    Tov::Rand& rand = manager.Random();
    const float py = emitter_.pos.DrawY(rand);
    const float px = emitter_.pos.DrawX(rand);
    const float distance = emitter_.dist.Draw(rand);
    const float speed = emitter_.speed.Draw(rand);
    const float direction = emitter_.dir.Draw(rand);
    rotation_ = NormalizeAngle(emitter_.rot.Draw(rand));
    rotation_speed_ = emitter_.rot_speed.Draw(rand);

    const Vec2 along = Vec2(0, distance).Rotated(direction);
    position_ = parent.TransformPoint(Vec2(px + along.x, py + along.y));
    velocity_ = parent.TransformVector(Vec2(0, speed).Rotated(direction));
    if (dir_type_ == EFFECT_DIR_ROT)
        rotation_ = NormalizeAngle(rotation_ + VectorAngleXY(parent.m[3], parent.m[4]));
    Apply();
}

void EffectMoveVelocity::Update(EffectManager& manager)
{
    velocity_.y += velocity_def_.gravity;
    position_.x += velocity_.x;
    position_.y += velocity_.y;
    rotation_ = NormalizeAngle(rotation_ + rotation_speed_);
    const Vec2& jitter = emitter_.move_random;
    if (jitter.x != 0 || jitter.y != 0 || emitter_.rot_random != 0) {
        Tov::Rand& rand = manager.Random();
        const float jy = rand.Range(-jitter.y, jitter.y);
        const float jx = rand.Range(-jitter.x, jitter.x);
        const Vec2 shake = Vec2(jx, jy).Rotated(VectorAngle(velocity_));
        position_.x += shake.x;
        position_.y += shake.y;
        rotation_ = NormalizeAngle(rotation_ + rand.Range(-emitter_.rot_random, emitter_.rot_random));
    }
    velocity_.x *= velocity_def_.decel;
    velocity_.y *= velocity_def_.decel;
    Apply();
}

void EffectMoveVelocity::SetChannel(int channel, float x, float y)
{
    if (SetTurnOrScale(channel, x, y))
        return;
    switch (channel) {
    case EFFECT_TIME_KEY_VELOCITY:
        velocity_.x += x;
        velocity_.y += y;
        break;
    case EFFECT_TIME_KEY_SPEED: {
        const Vec2 unit = velocity_.Normalized();
        velocity_ = Vec2(unit.x * x, unit.y * y);
        break;
    }
    default:
        break;
    }
}

void EffectMoveVelocity::Apply()
{
    const float angle = dir_type_ == EFFECT_DIR_FOLLOW ? VectorAngle(velocity_) + rotation_ : rotation_;
    matrix_ = ScaledTurnAt(angle, position_);
}
