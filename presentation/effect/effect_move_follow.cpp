/*
 * Keeps a pointer to the effect's live transform and rebuilds the particle's pose from it on Start
 * and on each Update, so the particle goes where the effect goes. Keys only set fields, which the
 * next Update's rebuild reads. Build turns the pose into a matrix, over the effect's transform
 * only in the modes that turn with it.
 */
#include "presentation/effect/effect_move_follow.h"

#include "engine/core/angle.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_time_key.h"

void EffectMoveFollow::Start(EffectManager& manager, const Matrix& parent, const EffectAppear& appear)
{
    parent_ = &parent;
    EffectFollowMove emitter;
    // A move of another kind leaves the emitter at its defaults.
    if (const auto* move = std::get_if<EffectFollowMove>(&appear.move))
        emitter = *move;
    move_random_ = emitter.move_random;
    dir_type_ = appear.dir_type;
    Tov::Rand& rand = manager.Random();
    rotation_ = NormalizeAngle(emitter.rot.Draw(rand));
    rotation_speed_ = emitter.rot_speed.Draw(rand);
    // The draws come in this order from the shared generator; reordering them changes every value
    // drawn after.
    position_.y = emitter.pos.DrawY(rand);
    position_.x = emitter.pos.DrawX(rand);
    Apply(manager);
}

void EffectMoveFollow::Update(EffectManager& manager)
{
    rotation_ = NormalizeAngle(rotation_ + rotation_speed_);
    Apply(manager);
}

void EffectMoveFollow::SetChannel(int channel, float x, float y)
{
    if (!SetTurnOrScale(channel, x, y) && channel == EFFECT_TIME_KEY_POS)
        position_ = Vec2(x, y);
}

void EffectMoveFollow::Apply(EffectManager& manager)
{
    Vec2 jitter;
    const Vec2& random = move_random_;
    if (random.x != 0 || random.y != 0) {
        jitter.x = manager.Random().Range(-random.x, random.x);
        jitter.y = manager.Random().Range(-random.y, random.y);
    }
    const Matrix& parent = *parent_;
    pose_.turns_with_parent = dir_type_ != EFFECT_DIR_FIX && dir_type_ != EFFECT_DIR_FOLLOW;
    // ROT and CENTER keep the position and angle local and store a copy of the effect's transform,
    // so the jitter is in the effect's units and turns with it. FIX and FOLLOW map the position to
    // world space now and add the jitter there.
    if (pose_.turns_with_parent) {
        pose_.position = Vec2(position_.x + jitter.x, position_.y + jitter.y);
        pose_.angle = rotation_;
        pose_.parent = parent;
    } else {
        const Vec2 p = parent.TransformPoint(position_);
        float angle = rotation_;
        if (dir_type_ == EFFECT_DIR_FOLLOW) {
            // FOLLOW turns by the direction from the last built transform's m[6], m[7] to the new
            // point.
            const Matrix& previous = GetMatrix();
            angle += VectorAngleXY(p.x - previous.m[6], p.y - previous.m[7]);
        }
        pose_.position = Vec2(p.x + jitter.x, p.y + jitter.y);
        pose_.angle = angle;
    }
    pose_.scaled = IsScaled();
    pose_.scale = ScaleFactors();
    Moved();
}

void EffectMoveFollow::Build(Matrix& matrix) const
{
    matrix = Matrix::FromPosAngle(pose_.position, pose_.angle);
    if (pose_.turns_with_parent)
        matrix.Multiply(pose_.parent);
    if (pose_.scaled)
        ScaleInFront(matrix, pose_.scale);
}
