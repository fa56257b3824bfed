#pragma once

#include <memory>

#include "gameplay/enemy/enemy_action.h"
#include "gameplay/enemy/enemy_target.h"

struct EnemyMoveData;

// Accelerates the enemy toward its target and brakes so as to stop on it: while the
// distance the enemy would coast at the current speed, losing Decel per frame, reaches the
// distance left, it slows; otherwise it speeds up to MaxSpeed. Done once the speed is down
// to nothing. A boss in the field aims at the nearest point its picture lets it reach. The coasting distance is found in closed form, so a tiny Decel costs no time.
class EnemyMoveAction final : public EnemyAction {
public:
    using EnemyAction::EnemyAction;

    int Kind() const override { return ENEMY_RUNNING_MOVE; }
    bool IsDone() const override { return arrived_; }
    const Vec2* TargetPoint() const override;
    float Speed() const { return speed_; }

    // speed + (speed - decel) + (speed - 2 decel) + ... over the terms above 0; the speed
    // itself for a decel of 0 or less; 0 for a speed of 0 or less.
    static float BrakingDistance(float speed, float decel);

protected:
    void Start() override;
    void Update() override;

private:
    const EnemyMoveData* Block() const;

    std::unique_ptr<EnemyTarget> target_;
    float speed_ = 0;
    bool arrived_ = false;
};
