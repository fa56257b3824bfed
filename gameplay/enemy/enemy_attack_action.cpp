/*
 * Carries out one Attack action of an enemy's script. Start resets the shot count and builds the
 * target trackers that the block asks for. Each Update steps those trackers, then on firing frames
 * works out a shot position and angle, fires through the script world and registers each attack
 * that comes back with the enemy. The attack block is fetched afresh on every call through Block,
 * and when the action has no block, Start and Update both do nothing.
 */
#include "gameplay/enemy/enemy_attack_action.h"

#include "engine/core/angle.h"
#include "engine/core/fatal_error.h"
#include "engine/core/log.h"
#include "gameplay/attack/attack.h"
#include "gameplay/attack/attack_data.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_data.h"
#include "gameplay/enemy/enemy_script_world.h"

namespace {

// The direction from one point to another; 0 when they meet.
float AngleFromTo(const Vec2& from, const Vec2& to)
{
    return VectorAngle(Vec2(to.x - from.x, to.y - from.y));
}

}  // namespace

const EnemyAttackData* EnemyAttackAction::Block() const
{
    return data_ ? data_->BlockOf<EnemyAttackData>() : nullptr;
}

void EnemyAttackAction::Start()
{
    // Reset so that a restarted action counts its Num from zero again.
    shots_ = 0;
    const EnemyAttackData* block = Block();
    if (!block)
        return;
    // Trackers are made only for the Target rules, each starting from the enemy's position at
    // Start; the other rules read the enemy afresh at every shot.
    if (block->pos == ENEMY_ATTACK_POS_TARGET) {
        position_target_ = NewOrFatal<EnemyTarget>(enemy_, world_);
        if (position_target_)
            position_target_->Init(block->pos_target, enemy_.GetPosition());
    }
    if (block->dir == ENEMY_ATTACK_DIR_TARGET) {
        direction_target_ = NewOrFatal<EnemyTarget>(enemy_, world_);
        if (direction_target_)
            direction_target_->Init(block->dir_target, enemy_.GetPosition());
    }
}

void EnemyAttackAction::Update()
{
    const EnemyAttackData* block = Block();
    if (!block)
        return;
    // Trackers are stepped on every update, not only on firing ones, so they keep following their
    // point between shots.
    if (position_target_)
        position_target_->Update();
    if (direction_target_)
        direction_target_->Update();
    // Interval 0 fires on every update; Interval 30 fires when Frames() is 0, 30, 60 and so on.
    if (block->interval != 0 && Frames() % block->interval != 0)
        return;
    const Vec2 position = ShotPosition(*block);
    Fire(*block, Matrix::FromPosAngle(position, ShotAngle(*block, position)));
    // Saturating keeps the counter from overflowing when Num is 0 and the action fires for as long
    // as it runs.
    if (shots_ < INT32_MAX)
        ++shots_;
    // With Num 3 the action finishes right after its third shot.
    if (block->num != 0 && shots_ >= block->num)
        Finish();
}

Vec2 EnemyAttackAction::ShotPosition(const EnemyAttackData& block) const
{
    if (block.pos == ENEMY_ATTACK_POS_BONE) {
        const Matrix bone = enemy_.GetBoneMatrix(block.bone);
        // Elements 6 and 7 of the bone matrix are taken as the bone's position.
        return Vec2(bone.m[6], bone.m[7]);
    }
    // A Target rule whose tracker was not made falls back to the enemy's centre.
    if (block.pos == ENEMY_ATTACK_POS_TARGET && position_target_)
        return position_target_->Point();
    return enemy_.GetPosition();
}

float EnemyAttackAction::ShotAngle(const EnemyAttackData& block, const Vec2& from) const
{
    switch (block.dir) {
    case ENEMY_ATTACK_DIR_FIX:
        return block.fix;
    case ENEMY_ATTACK_DIR_STRAIGHT:
        if (block.pos == ENEMY_ATTACK_POS_CENTER)
            return enemy_.GetAngle();
        if (block.pos == ENEMY_ATTACK_POS_BONE) {
            const Matrix bone = enemy_.GetBoneMatrix(block.bone);
            // Elements 3 and 4 of the bone matrix give the bone's facing.
            return VectorAngleXY(bone.m[3], bone.m[4]);
        }
        // A target point has no facing of its own, so Straight from there aims at angle 0.
        return 0;
    case ENEMY_ATTACK_DIR_TARGET:
        return direction_target_ ? AngleFromTo(from, direction_target_->Point()) : 0;
    // Move and Rot aim from the shot position at the point the enemy's current movement or
    // rotation is heading for, or at 0 when there is none.
    case ENEMY_ATTACK_DIR_MOVE:
        if (const Vec2* point = enemy_.GetMoveTarget())
            return AngleFromTo(from, *point);
        return 0;
    case ENEMY_ATTACK_DIR_ROT:
        if (const Vec2* point = enemy_.GetRotTarget())
            return AngleFromTo(from, *point);
        return 0;
    default:
        return 0;
    }
}

void EnemyAttackAction::Fire(const EnemyAttackData& block, const Matrix& transform)
{
    const EnemyData* data = enemy_.GetData();
    // Nothing is fired when the enemy has no data or its file lacks the named attack, yet Update
    // still counts the shot toward Num.
    const AttackData* attack_data = data ? data->FindAttack(block.attack) : nullptr;
    if (!attack_data)
        return;
    // One fire can yield several attacks; null entries are skipped.
    for (Attack* attack : world_.FireAttack(*attack_data, transform))
        if (attack)
            Register(*attack, block);
}

void EnemyAttackAction::Register(Attack& attack, const EnemyAttackData& block)
{
    if (attack.FollowsOwner()) {
        if (block.pos == ENEMY_ATTACK_POS_CENTER)
            enemy_.AddAttack(&attack, block.attack, ShortKey(), true);
        else if (block.pos == ENEMY_ATTACK_POS_BONE)
            enemy_.AddAttack(&attack, block.attack, block.bone, true);
        else if (attack.Data() && attack.Data()->end == 0 && !endless_logged_) {
            Log::Write("▽ the attack \"%s\" follows its owner but is fired at a target point without an End: it "
                       "never ends",
                       block.attack.Text().c_str());
            // Marked after the first message so that each action writes it at most once.
            endless_logged_ = true;
        }
    } else if (attack.Data() && attack.Data()->owner_erase) {
        enemy_.AddAttack(&attack, block.attack, ShortKey(), false);
    }
}
