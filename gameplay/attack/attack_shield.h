#pragma once

#include "gameplay/attack/melee_attack.h"

struct AttackShieldData;

// An enemy's round guard. The fighter's blade and spear wear its energy down by their attack
// value times its Defense (a smash swing breaks it at once, and so does the fighter's ruler);
// while energy is left the owner hears "Repulse". Breaking tells the owner "Break" and drops
// the attack's items, once. A Hide shield protects its owner from damage while it lasts.
class AttackShield final : public MeleeAttack {
public:
    using MeleeAttack::MeleeAttack;

    bool FollowsOwner() const override;
    bool IsRepulsible() const override { return true; }
    bool IsHidden() const override;
    void Break();

    float Energy() const { return energy_; }

protected:
    void InitKind() override;
    void MoveKind() override {}
    float OutMargin() const override;
    std::unique_ptr<CollideShape> CreateShape() override;
    bool OnHit(const CollideHit& hit) override;

private:
    void WearDown(float amount, const CollideHit& hit);

    const AttackShieldData* block_ = nullptr;
    float energy_ = 0;
};
