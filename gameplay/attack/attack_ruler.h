#pragma once

#include "engine/core/tracking_ptr.h"
#include "gameplay/attack/melee_attack.h"

struct AttackRulerData;
class RulerPrey;

// An enemy's grab: the first fighter it touches is held (and the music silenced, through
// the play's RulerHolds) until HitEndFrame frames of the hold have passed; then the blow
// lands, the owner hears "Crash" and the ruler is erased. While it holds, its End time does
// not run out; ending by time without a hold also tells the owner "Crash". The fighter's
// blade touching it crashes, the spear ends, and the fighter's ruler ends both. The hold is
// given back when the ruler is deleted.
class AttackRuler final : public MeleeAttack {
public:
    using MeleeAttack::MeleeAttack;
    ~AttackRuler() override;

    bool Accept(const CollideInfo& other) override;
    int EndFrame() const override;

    bool IsHolding() const { return holding_; }
    int HoldFrames() const { return hold_frames_; }
    const Vec2& HoldDirection() const { return hold_direction_; }

protected:
    void InitKind() override;
    void MoveKind() override;
    void OnEnd() override;
    float OutMargin() const override;
    std::unique_ptr<CollideShape> CreateShape() override;
    bool OnHit(const CollideHit& hit) override;

private:
    void Seize(const CollideHit& hit);
    void Finish();

    const AttackRulerData* block_ = nullptr;
    TrackingPtr<RulerPrey> held_;
    bool holding_ = false;
    int hold_frames_ = 0;
    Vec2 hold_direction_;
    bool music_silenced_ = false;
};
