/*
 * Moves a particle on an ellipse around its parent. Start draws the distance, angles, speeds and
 * axis shape from the emitter's ranges, and Update advances the angle and the rotation by their
 * speeds. Time keys override the channels through SetChannel. Apply copies the current values into
 * pose_ and marks the transform stale. Build then turns the point on the ellipse into a transform,
 * whose direction follows dir_type_.
 */
#include "presentation/effect/effect_move_circular.h"

#include "engine/core/angle.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_time_key.h"

void EffectMoveCircular::Start(EffectManager& manager, const Matrix& parent, const EffectAppear& appear)
{
    // Kept as a pointer; the root transform lives as long as the particle.
    parent_ = &parent;
    EffectCircularMove emitter;
    // An appear whose motion is not circular leaves the default EffectCircularMove values.
    if (const auto* move = std::get_if<EffectCircularMove>(&appear.move))
        emitter = *move;
    // The draws below use the manager's shared generator in a fixed order, so reordering them
    // changes every later random value.
    Tov::Rand& rand = manager.Random();
    place_.distance = emitter.dist.Draw(rand);
    place_.angle = NormalizeAngle(emitter.angle.Draw(rand));
    angle_speed_ = emitter.angle_speed.Draw(rand);
    rotation_ = NormalizeAngle(emitter.rot.Draw(rand));
    rotation_speed_ = emitter.rot_speed.Draw(rand);
    place_.axis_scale.x = emitter.axis_scale.DrawX(rand);
    place_.axis_scale.y = emitter.axis_scale.DrawY(rand);
    place_.axis_angle = NormalizeAngle(emitter.axis_angle.Draw(rand));
    dir_type_ = appear.dir_type;
    Apply();
}

void EffectMoveCircular::Update(EffectManager& /*manager*/)
{
    place_.angle = NormalizeAngle(place_.angle + angle_speed_);
    rotation_ = NormalizeAngle(rotation_ + rotation_speed_);
    Apply();
}

void EffectMoveCircular::SetChannel(int channel, float x, float y)
{
    // The channels every motion shares are handled first.
    if (SetTurnOrScale(channel, x, y))
        return;
    switch (channel) {
    case EFFECT_TIME_KEY_DIST:
        place_.distance = x;
        break;
    case EFFECT_TIME_KEY_ANGLE:
        place_.angle = NormalizeAngle(x);
        break;
    case EFFECT_TIME_KEY_ANGLE_SPEED:
        angle_speed_ = x;
        break;
    case EFFECT_TIME_KEY_AXIS_SCALE:
        place_.axis_scale = Vec2(x, y);
        break;
    case EFFECT_TIME_KEY_AXIS_ANGLE:
        place_.axis_angle = NormalizeAngle(x);
        break;
    default:
        break;
    }
}

void EffectMoveCircular::Apply()
{
    if (dir_type_ == EFFECT_DIR_FOLLOW)
        GetMatrix();  // a turn along the path is taken from the last transform: built first
    pose_.place = place_;
    pose_.rotation = rotation_;
    // The parent is copied so that Build uses the parent as it was when the particle moved.
    pose_.parent = *parent_;
    pose_.scaled = IsScaled();
    pose_.scale = ScaleFactors();
    Moved();
}

void EffectMoveCircular::Build(Matrix& matrix) const
{
    const Place& place = pose_.place;
    // The point starts at distance on the negative y axis, turned by angle. With axis_scale (2,
    // 0.5), a point (a, b) becomes (2a, 0.5b), which traces an ellipse.
    Vec2 v = Vec2(0, -place.distance).Rotated(place.angle);
    v = Vec2(v.x * place.axis_scale.x, v.y * place.axis_scale.y);
    if (place.axis_angle != 0)
        v = v.Rotated(place.axis_angle);
    const Matrix& parent = pose_.parent;
    if (dir_type_ == EFFECT_DIR_ROT) {
        // With EFFECT_DIR_ROT the particle's own rotation is applied inside the parent's
        // transform, so it also turns with the parent.
        matrix = Matrix::FromPosAngle(v, pose_.rotation).Multiplied(parent);
    } else {
        const Vec2 p = parent.TransformPoint(v);
        float angle = pose_.rotation;
        if (dir_type_ == EFFECT_DIR_FOLLOW)
            angle = VectorAngleXY(p.x - matrix.m[6], p.y - matrix.m[7]);
        else if (dir_type_ == EFFECT_DIR_CENTER)
            angle = VectorAngleXY(p.x - parent.m[6], p.y - parent.m[7]);
        matrix = Matrix::FromPosAngle(p, angle);
    }
    if (pose_.scaled)
        ScaleInFront(matrix, pose_.scale);
}
