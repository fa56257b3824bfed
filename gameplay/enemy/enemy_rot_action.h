#pragma once

#include <memory>

#include "gameplay/enemy/enemy_action.h"
#include "gameplay/enemy/enemy_target.h"

struct EnemyRotData;

// Turns the enemy toward a goal at Speed per update: a fixed angle, the direction to its
// target, or the direction to the point of the enemy's running Move (0 without one). Done
// one update after the enemy faces the goal, or at once when the goal point is where the
// enemy stands.
class EnemyRotAction final : public EnemyAction {
public:
    using EnemyAction::EnemyAction;

    int Kind() const override { return ENEMY_RUNNING_ROT; }
    bool IsDone() const override { return reached_; }
    const Vec2* TargetPoint() const override;

protected:
    void Start() override;
    void Update() override;

private:
    const EnemyRotData* Block() const;
    // False when the point is where the enemy stands.
    bool DirectionTo(const Vec2& point, float& goal) const;

    std::unique_ptr<EnemyTarget> target_;
    bool reached_ = false;
};
