/*
 * Turns an enemy toward a goal angle on each update and marks the action done on arrival. Start
 * builds an EnemyTarget only for the Target type. Update works out the goal again from the block
 * and turns by at most the block's speed. reached_ is set once the facing already matched the goal
 * before that update's turn.
 */
#include "gameplay/enemy/enemy_rot_action.h"

#include "engine/core/angle.h"
#include "engine/core/fatal_error.h"
#include "gameplay/enemy/enemy.h"

const EnemyRotData* EnemyRotAction::Block() const
{
    return data_ ? data_->BlockOf<EnemyRotData>() : nullptr;
}

const Vec2* EnemyRotAction::TargetPoint() const
{
    return target_ ? &target_->Point() : nullptr;
}

void EnemyRotAction::Start()
{
    reached_ = false;
    const EnemyRotData* block = Block();
    if (block && block->type == ENEMY_ROT_TARGET) {
        target_ = NewOrFatal<EnemyTarget>(enemy_, world_);
        if (target_)
            target_->Init(block->target, enemy_.GetPosition());
    }
}

bool EnemyRotAction::DirectionTo(const Vec2& point, float& goal) const
{
    const Vec2 d(point.x - enemy_.GetPosition().x, point.y - enemy_.GetPosition().y);
    if (d.IsZero())
        return false;
    goal = NormalizeAngle(VectorAngle(d));
    return true;
}

void EnemyRotAction::Update()
{
    const EnemyRotData* block = Block();
    if (!block)
        return;
    // Stays 0 for an unknown type, a Target type without a target, or a Move type with no running
    // Move, so the enemy then turns toward angle 0.
    float goal = 0;
    const float facing = NormalizeAngle(enemy_.GetAngle());
    if (block->type == ENEMY_ROT_TARGET && target_) {
        target_->Update();
        if (!DirectionTo(target_->Point(), goal)) {
            reached_ = true;
            return;
        }
    } else if (block->type == ENEMY_ROT_FIX) {
        goal = NormalizeAngle(block->fix);
    } else if (block->type == ENEMY_ROT_MOVE) {
        if (const Vec2* point = enemy_.GetMoveTarget(); point && !DirectionTo(*point, goal)) {
            reached_ = true;
            return;
        }
    }
    enemy_.SetAngle(NormalizeAngle(TurnAngleToward(facing, goal, block->speed)));
    // Compares the facing from before this turn, so done shows on the update after the one that
    // lands on the goal.
    if (facing == goal)
        reached_ = true;
}
