#pragma once

#include "gameplay/attack/attack.h"

struct AttackLaserData;

// A beam from the attack's origin along its heading. Its probe keeps the full Length; the
// hits of a frame, nearest first, cut the beam at the first one that blocks it (a fighter
// it does not pierce, the blade, the spear, the ruler, a ground that erases attacks), and
// the hits beyond the cut count for nothing. The next frame stretches the emitters "Laser"
// and "Laser2" of its effect (drawn along +y, 1000 pixels at scale 1) to the length left,
// never below 0: a beam that starts inside a body is drawn empty, not backwards. It never
// ends by leaving the field.
class AttackLaser : public Attack {
public:
    static constexpr float kDrawnLengthAtScaleOne = 1000.0f;

    using Attack::Attack;

    bool FollowsOwner() const override;
    bool IsRepulsible() const override { return true; }
    float VisibleLength() const { return length_; }

protected:
    void InitKind() override;
    void MoveKind() override;
    std::unique_ptr<CollideShape> CreateShape() override;
    bool OnHit(const CollideHit& hit) override;

private:
    int HitResult(const CollideHit& hit);

    const AttackLaserData* block_ = nullptr;
    float length_ = kDrawnLengthAtScaleOne;
};
