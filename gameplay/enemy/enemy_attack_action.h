#pragma once

#include <memory>

#include "engine/core/matrix.h"
#include "gameplay/enemy/enemy_action.h"
#include "gameplay/enemy/enemy_target.h"

class Attack;
struct EnemyAttackData;

// Fires the enemy file's attack at every Interval-th update, the first update included,
// from the enemy's centre, a bone or a target point, aimed by one of five rules; finished
// after Num shots (0: never by count).
//
// An attack made is registered with the enemy, so the script can end it by name, when it
// follows its owner and was fired from the centre or a bone (it is then carried there), or
// when it does not follow its owner but its data says OwnerErase. An attack that follows its
// owner fired at a target point is not registered: with End 0 it runs until the play ends,
// which one log line per action tells the author (fire such attacks from the centre or a
// bone, or give them an End).
class EnemyAttackAction final : public EnemyAction {
public:
    using EnemyAction::EnemyAction;

    int Kind() const override { return ENEMY_RUNNING_ATTACK; }
    bool IsDone() const override { return false; }
    int Shots() const { return shots_; }

protected:
    void Start() override;
    void Update() override;

private:
    const EnemyAttackData* Block() const;
    Vec2 ShotPosition(const EnemyAttackData& block) const;
    float ShotAngle(const EnemyAttackData& block, const Vec2& from) const;
    void Fire(const EnemyAttackData& block, const Matrix& transform);
    void Register(Attack& attack, const EnemyAttackData& block);

    std::unique_ptr<EnemyTarget> position_target_;
    std::unique_ptr<EnemyTarget> direction_target_;
    int shots_ = 0;
    bool endless_logged_ = false;
};
