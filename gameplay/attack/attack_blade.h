#pragma once

#include "gameplay/attack/melee_attack.h"

struct AttackBladeData;

// An enemy's sword swing: a line from its origin along its heading that stays with the enemy
// that swings it. A clash with the fighter's blade wears its energy down when it may be
// repulsed (the enemy hears "Repulse") and crashes it once the energy is gone; a Smash blade
// crashes only on a smash swing. A crash tells the owner "Crash", scores BladeErase and drops
// the attack's items, once: an ended blade crashes no more. The owner's damage crashes it.
class AttackBlade final : public MeleeAttack {
public:
    using MeleeAttack::MeleeAttack;

    bool FollowsOwner() const override { return true; }
    bool IsRepulsible() const override;
    void OnOwnerDamage(int value) override;
    void Crash();

    float Energy() const { return energy_; }

protected:
    void InitKind() override;
    void MoveKind() override {}
    float OutMargin() const override;
    std::unique_ptr<CollideShape> CreateShape() override;
    bool OnHit(const CollideHit& hit) override;

private:
    int ClashWithBlade(const CollideHit& hit, bool& repulse_effect);

    const AttackBladeData* block_ = nullptr;
    float energy_ = 0;
};
