#include "presentation/effect/effect_move_follow.h"

#include "engine/core/angle.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_time_key.h"

void EffectMoveFollow::Start(EffectManager& manager, const Matrix& parent, const EffectAppear& appear)
{
    parent_ = &parent;
    if (const auto* move = std::get_if<EffectFollowMove>(&appear.move))
        emitter_ = *move;
    dir_type_ = appear.dir_type;
    Tov::Rand& rand = manager.Random();
    rotation_ = NormalizeAngle(emitter_.rot.Draw(rand));
    rotation_speed_ = emitter_.rot_speed.Draw(rand);
    position_.y = emitter_.pos.DrawY(rand);
    position_.x = emitter_.pos.DrawX(rand);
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
    const Vec2& random = emitter_.move_random;
    if (random.x != 0 || random.y != 0) {
        jitter.x = manager.Random().Range(-random.x, random.x);
        jitter.y = manager.Random().Range(-random.y, random.y);
    }
    const Matrix& parent = *parent_;
    if (dir_type_ == EFFECT_DIR_FIX || dir_type_ == EFFECT_DIR_FOLLOW) {
        const Vec2 p = parent.TransformPoint(position_);
        float angle = rotation_;
        if (dir_type_ == EFFECT_DIR_FOLLOW)
            angle += VectorAngleXY(p.x - matrix_.m[6], p.y - matrix_.m[7]);
        matrix_ = Matrix::FromPosAngle(Vec2(p.x + jitter.x, p.y + jitter.y), angle);
    } else {
        matrix_ = Matrix::FromPosAngle(Vec2(position_.x + jitter.x, position_.y + jitter.y), rotation_)
                      .Multiplied(parent);
    }
    ScaleInFront();
}
