/*
 * Moves an enemy toward a target made at Start, speeding up to the block's max speed and braking
 * so that it slows to a stop near the point. Start must run first; without a move block or a
 * target, Update does nothing. Once the speed falls to kStillSpeed, the move ends while the target
 * keeps updating.
 */
#include "gameplay/enemy/enemy_move_action.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fatal_error.h"
#include "engine/core/float_math.h"
#include "gameplay/enemy/enemy.h"

namespace {

constexpr float kStillSpeed = 0.001f;
constexpr float kNearDistance = 0.001f;

}  // namespace

const EnemyMoveData* EnemyMoveAction::Block() const
{
    return data_ ? data_->BlockOf<EnemyMoveData>() : nullptr;
}

const Vec2* EnemyMoveAction::TargetPoint() const
{
    return target_ ? &target_->Point() : nullptr;
}

void EnemyMoveAction::Start()
{
    speed_ = 0;
    arrived_ = false;
    if (const EnemyMoveData* block = Block()) {
        target_ = NewOrFatal<EnemyTarget>(enemy_, world_);
        if (target_)
            target_->Init(block->target, enemy_.GetPosition());
    }
}

float EnemyMoveAction::BrakingDistance(float speed, float decel)
{
    if (!(speed > 0))
        return 0;
    if (!(decel > 0) || !std::isfinite(speed))
        return speed;
    const double s = speed;
    const double d = decel;
    // The terms above 0 are those of k < s / d; the quotient of two floats is exact enough
    // in double that its ceiling counts them.
    const double terms = std::ceil(s / d);
    // With speed 5 and decel 2: terms = ceil(2.5) = 3, and 15 - 2 * 3 * 2 / 2 = 9 = 5 + 3 + 1.
    return static_cast<float>(terms * s - d * terms * (terms - 1) * 0.5);
}

void EnemyMoveAction::Update()
{
    const EnemyMoveData* block = Block();
    if (!target_ || !block)
        return;
    target_->Update();
    if (arrived_)
        return;
    // A boss is held back from the edges by its picture: it aims where it can stop.
    const Vec2 point = enemy_.IsBoss() && !enemy_.IsOutField() ? enemy_.FieldForCentre().ClampPoint(target_->Point())
                                                                : target_->Point();
    const Vec2& position = enemy_.GetPosition();
    Vec2 d;
    float dist = 1;
    switch (block->type) {
    case ENEMY_MOVE_TARGET:
        d = Vec2(point.x - position.x, point.y - position.y);
        dist = NewtonSqrt(d.x * d.x + d.y * d.y);
        break;
    case ENEMY_MOVE_TARGET_X:
        d = Vec2(point.x - position.x, 0);
        dist = std::fabs(d.x);
        break;
    case ENEMY_MOVE_TARGET_Y:
        d = Vec2(0, point.y - position.y);
        dist = std::fabs(d.y);
        break;
    default:
        break;
    }
    // The enemy brakes once its braking distance reaches what is left: speed 5, decel 2 and 8 to
    // go give 9 >= 8, so the speed drops to 3.
    if (BrakingDistance(speed_, block->decel) >= dist)
        speed_ = std::max(speed_ - block->decel, 0.0f);
    else
        speed_ = std::min(speed_ + block->accel, block->max_speed);
    // The added velocity has length speed_ along d; the near test keeps a dist close to zero from
    // becoming a divisor.
    if (dist > kNearDistance)
        enemy_.AddMoveVelocity(Vec2(d.x * (speed_ / dist), d.y * (speed_ / dist)));
    if (!(speed_ > kStillSpeed))
        arrived_ = true;
}
