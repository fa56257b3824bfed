#pragma once

#include <vector>

#include "engine/core/matrix.h"
#include "engine/core/short_key.h"

class Attack;
class AttackData;
class Enemy;
class EnemyPlayerView;

// What an enemy's script reaches beyond its own enemy: the fighter, the other enemies, the
// attacks, the running stage and the score.
class EnemyScriptWorld {
public:
    // The first fighter of the play; null without one.
    virtual const EnemyPlayerView* FirstPlayer() const = 0;
    // The first enemy spawned under the name; null without one.
    virtual Enemy* FindEnemy(const ShortKey& name) const = 0;
    // The attacks made, in creation order; none without an attack manager.
    virtual std::vector<Attack*> FireAttack(const AttackData& data, const Matrix& transform) = 0;
    // Told to the running stage, when there is one.
    virtual void StageNotify(const ShortKey& name) = 0;
    virtual void LockScore(int frames) = 0;
    // One step of script work (an action or a condition looked at, a running action
    // stepped) from the budget that all scripts share in a frame; false once it is spent.
    virtual bool TakeScriptStep() = 0;

protected:
    ~EnemyScriptWorld() = default;
};
