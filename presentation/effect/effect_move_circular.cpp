#include "presentation/effect/effect_move_circular.h"

#include "engine/core/angle.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_time_key.h"

void EffectMoveCircular::Start(EffectManager& manager, const Matrix& parent, const EffectAppear& appear)
{
    parent_ = &parent;
    EffectCircularMove emitter;
    if (const auto* move = std::get_if<EffectCircularMove>(&appear.move))
        emitter = *move;
    Tov::Rand& rand = manager.Random();
    distance_ = emitter.dist.Draw(rand);
    angle_ = NormalizeAngle(emitter.angle.Draw(rand));
    angle_speed_ = emitter.angle_speed.Draw(rand);
    rotation_ = NormalizeAngle(emitter.rot.Draw(rand));
    rotation_speed_ = emitter.rot_speed.Draw(rand);
    axis_scale_.x = emitter.axis_scale.DrawX(rand);
    axis_scale_.y = emitter.axis_scale.DrawY(rand);
    axis_angle_ = NormalizeAngle(emitter.axis_angle.Draw(rand));
    dir_type_ = appear.dir_type;
    Apply();
}

void EffectMoveCircular::Update(EffectManager& /*manager*/)
{
    angle_ = NormalizeAngle(angle_ + angle_speed_);
    rotation_ = NormalizeAngle(rotation_ + rotation_speed_);
    Apply();
}

void EffectMoveCircular::SetChannel(int channel, float x, float y)
{
    if (SetTurnOrScale(channel, x, y))
        return;
    switch (channel) {
    case EFFECT_TIME_KEY_DIST:
        distance_ = x;
        break;
    case EFFECT_TIME_KEY_ANGLE:
        angle_ = NormalizeAngle(x);
        break;
    case EFFECT_TIME_KEY_ANGLE_SPEED:
        angle_speed_ = x;
        break;
    case EFFECT_TIME_KEY_AXIS_SCALE:
        axis_scale_ = Vec2(x, y);
        break;
    case EFFECT_TIME_KEY_AXIS_ANGLE:
        axis_angle_ = NormalizeAngle(x);
        break;
    default:
        break;
    }
}

void EffectMoveCircular::Apply()
{
    Vec2 v = Vec2(0, -distance_).Rotated(angle_);
    v = Vec2(v.x * axis_scale_.x, v.y * axis_scale_.y);
    if (axis_angle_ != 0)
        v = v.Rotated(axis_angle_);
    const Matrix& parent = *parent_;
    if (dir_type_ == EFFECT_DIR_ROT) {
        matrix_ = Matrix::FromPosAngle(v, rotation_).Multiplied(parent);
    } else {
        const Vec2 p = parent.TransformPoint(v);
        float angle = rotation_;
        if (dir_type_ == EFFECT_DIR_FOLLOW)
            angle = VectorAngleXY(p.x - matrix_.m[6], p.y - matrix_.m[7]);
        else if (dir_type_ == EFFECT_DIR_CENTER)
            angle = VectorAngleXY(p.x - parent.m[6], p.y - parent.m[7]);
        matrix_ = Matrix::FromPosAngle(p, angle);
    }
    ScaleInFront();
}
