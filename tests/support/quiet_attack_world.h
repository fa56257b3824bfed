#pragma once

#include "gameplay/attack/attack_world.h"

// The fighter's side of a play whose attacks touch nothing: the fighter cannot be hit and its
// blade and spear are never met. The play around it (field, effects, sounds, score, items,
// target) is the test's own.
class QuietAttackWorld : public AttackWorld {
public:
    void ResetAttackExist() override {}
    bool IsInvincible(const CollideInfo&, bool) const override { return true; }
    bool HitPlayer(const CollideInfo&, float, const Vec2&) override { return false; }
    void HitBlade(const CollideInfo&, float, bool, const Vec2&) override {}
    bool IsSmashing(const CollideInfo&) const override { return false; }
    void HitSpear(const CollideInfo&, float, const Vec2&) override {}

protected:
    ~QuietAttackWorld() = default;
};
