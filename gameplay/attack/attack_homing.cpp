/*
 * Steers a homing shot toward the target the world reports, reusing AttackBullet's movement
 * fields, hit handling and effects with values from the homing block. Up to search_time frames it
 * steers every frame; after that it only accelerates within the speed bounds and keeps its
 * heading. Before start_time, steering only slows the shot. After start_time, speed and turn rate
 * rise or fall depending on how far the aim lies off the heading.
 */
#include "gameplay/attack/attack_homing.h"

#include <cmath>

#include "engine/core/angle.h"
#include "gameplay/attack/attack_data.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/attack/attack_world.h"

namespace {

float Clamp(float value, float low, float high)
{
    // Low is tested first, then high, so a value below the range returns low and one above it
    // returns high.
    return value < low ? low : value > high ? high : value;
}

}  // namespace

void AttackHoming::InitKind()
{
    block_ = Data()->KindBlock<AttackHomingData>();
    speed_ = block_->speed;
    rot_speed_ = block_->rot_speed;
    accel_ = block_->accel;
    rot_accel_ = block_->rot_accel;
}

void AttackHoming::MoveKind()
{
    Matrix moved = Transform();
    // Past search_time the shot stops steering and only changes speed by accel_, clamped to the
    // speed bounds.
    if (Frame() > block_->search_time)
        speed_ = Clamp(speed_ + accel_, block_->min_speed, block_->max_speed);
    else
        Steer(moved);
    // The move uses the speed just updated this frame.
    moved.m[6] += moved.m[3] * speed_;
    moved.m[7] += moved.m[4] * speed_;
    SetMatrix(moved);
}

void AttackHoming::Steer(Matrix& moved)
{
    Vec2 target;
    // Without a target, speed, turn rate and heading stay as they are for this frame.
    if (!Manager().World().FindTarget(target))
        return;
    const float heading = VectorAngleXY(moved.m[3], moved.m[4]);
    const float aim = VectorAngle(Vec2(target.x - moved.m[6], target.y - moved.m[7]));
    // off is the absolute angle between heading and aim, e.g. a heading of 0 with an aim of 0.3
    // gives 0.3.
    const float off = std::fabs(AngleDiff(NormalizeAngle(aim), NormalizeAngle(heading)));
    // Until start_time the shot slows by accel_ each frame and its turn rate does not change.
    float speed_change = -accel_;
    float turn_change = 0;
    if (Frame() > block_->start_time) {
        // The shot speeds up while the aim lies within accel_angle and slows otherwise. The turn
        // rate grows once the aim is at or beyond rot_accel_angle and shrinks below it.
        speed_change = off < block_->accel_angle ? accel_ : -accel_;
        turn_change = off >= block_->rot_accel_angle ? rot_accel_ : -rot_accel_;
    }
    speed_ = Clamp(speed_ + speed_change, block_->min_speed, block_->max_speed);
    rot_speed_ = Clamp(rot_speed_ + turn_change, block_->min_rot_speed, block_->max_rot_speed);
    if (rot_speed_ != 0)
        moved.SetRotation(TurnAngleToward(heading, aim, rot_speed_));
}

void AttackHoming::ApplyKey(int track, const ATTACK_TIME_KEY_PARAM& value)
{
    // Accel keys go to accel_; every other track falls through to the bullet's speed, turn-rate
    // and base handling.
    if (track == ATTACK_TIME_KEY_ACCEL)
        accel_ = value.Float();
    else
        AttackBullet::ApplyKey(track, value);
}

void AttackHoming::ApplyLerp(int track, const ATTACK_TIME_KEY_PARAM& from, const ATTACK_TIME_KEY_PARAM& to, float t)
{
    if (track == ATTACK_TIME_KEY_ACCEL)
        accel_ = LerpFloat(from, to, t);
    else
        AttackBullet::ApplyLerp(track, from, to, t);
}

// These overrides make the bullet's shared code read Appear, Pierce and shape values from the
// homing block.
ShortKey AttackHoming::AppearKey() const
{
    return block_->appear;
}

bool AttackHoming::IsPierce() const
{
    return block_->pierce;
}

float AttackHoming::Radius() const
{
    return block_->radius;
}

float AttackHoming::Length() const
{
    return block_->length;
}

float AttackHoming::OutRadius() const
{
    return block_->out_radius;
}
