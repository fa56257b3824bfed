/*
 * Flies a particle freely in world space. Start maps the drawn position and velocity through the
 * effect's transform once, Update integrates them each frame, and Apply stores the pose that Build
 * turns into a matrix with no parent.
 */
#include "presentation/effect/effect_move_velocity.h"

#include "engine/core/angle.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_time_key.h"

EffectMoveVelocity::EffectMoveVelocity(EffectParticle& particle, const EffectVelocityDef& velocity_def)
    : EffectMove(particle), gravity_(velocity_def.gravity), decel_(velocity_def.decel)
{
}

void EffectMoveVelocity::Start(EffectManager& manager, const Matrix& parent, const EffectAppear& appear)
{
    EffectVelocityMove emitter;
    if (const auto* move = std::get_if<EffectVelocityMove>(&appear.move))
        emitter = *move;
    move_random_ = emitter.move_random;
    rot_random_ = emitter.rot_random;
    dir_type_ = appear.dir_type;
    Tov::Rand& rand = manager.Random();
    // The draws come in this order from the shared generator, so reordering them shifts every
    // later random value.
    const float py = emitter.pos.DrawY(rand);
    const float px = emitter.pos.DrawX(rand);
    const float distance = emitter.dist.Draw(rand);
    const float speed = emitter.speed.Draw(rand);
    const float direction = emitter.dir.Draw(rand);
    rotation_ = NormalizeAngle(emitter.rot.Draw(rand));
    rotation_speed_ = emitter.rot_speed.Draw(rand);

    // The start point is the drawn position plus Dist along Dir, where Dir 0 points along +y; the
    // velocity takes the same direction with length Speed.
    const Vec2 along = Vec2(0, distance).Rotated(direction);
    position_ = parent.TransformPoint(Vec2(px + along.x, py + along.y));
    velocity_ = parent.TransformVector(Vec2(0, speed).Rotated(direction));
    // ROT adds the angle of the parent's m[3], m[4] vector once, so later turns of the effect are
    // not followed.
    if (dir_type_ == EFFECT_DIR_ROT)
        rotation_ = NormalizeAngle(rotation_ + VectorAngleXY(parent.m[3], parent.m[4]));
    Apply();
}

void EffectMoveVelocity::Update(EffectManager& manager)
{
    // Gravity goes in before the move and Decel after it. With velocity y 10, gravity 0.5 and
    // Decel 0.9, the first step moves 10.5 and leaves 9.45 for the next.
    velocity_.y += gravity_;
    position_.x += velocity_.x;
    position_.y += velocity_.y;
    rotation_ = NormalizeAngle(rotation_ + rotation_speed_);
    const Vec2& jitter = move_random_;
    if (jitter.x != 0 || jitter.y != 0 || rot_random_ != 0) {
        Tov::Rand& rand = manager.Random();
        // y is drawn before x. The shake is turned by the velocity's angle, so its y points along
        // the motion and its x across it.
        const float jy = rand.Range(-jitter.y, jitter.y);
        const float jx = rand.Range(-jitter.x, jitter.x);
        const Vec2 shake = Vec2(jx, jy).Rotated(VectorAngle(velocity_));
        position_.x += shake.x;
        position_.y += shake.y;
        rotation_ = NormalizeAngle(rotation_ + rand.Range(-rot_random_, rot_random_));
    }
    velocity_.x *= decel_;
    velocity_.y *= decel_;
    Apply();
}

void EffectMoveVelocity::SetChannel(int channel, float x, float y)
{
    if (SetTurnOrScale(channel, x, y))
        return;
    switch (channel) {
    case EFFECT_TIME_KEY_VELOCITY:
        // The key's value is added to the current velocity rather than set, so every call pushes
        // again.
        velocity_.x += x;
        velocity_.y += y;
        break;
    case EFFECT_TIME_KEY_SPEED: {
        // Keeps the direction and sets the length: the unit vector's x is scaled by x and its y by
        // y.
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
    // FOLLOW adds the rotation to the direction of travel; every other mode uses the rotation
    // alone.
    pose_.angle = dir_type_ == EFFECT_DIR_FOLLOW ? VectorAngle(velocity_) + rotation_ : rotation_;
    pose_.position = position_;
    pose_.scale = ScaleFactors();
    Moved();
}

void EffectMoveVelocity::Build(Matrix& matrix) const
{
    matrix = ScaledTurnAt(pose_);
}
