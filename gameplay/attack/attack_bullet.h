#pragma once

#include "gameplay/attack/attack.h"

struct AttackBulletData;

// A straight or turning shot that slows by a factor each frame: a capsule reaching Length
// behind it and FrontLength ahead, or a circle without Length. It ends by time (firing its
// Appear attack and playing its end effect), by leaving the field grown by Radius + Length +
// OutRadius, or by what it hits:
//   fighter hit       shows the hit; ends it unless it pierces; its Appear replaces the hit effect
//   blade             scores BulletErase, shows the hit, ends it
//   spear             shows the hit, ends it
//   ruler             ends it; shows the hit unless it pierces
//   ground            passed through when it pierces; else the ground shows its own hit, and
//                     the ground's AttackHitEffect shows this one (or fires Appear), AttackErase ends it
// The kind's values are read only through the virtual accessors: a homing missile has no
// bullet block.
class AttackBullet : public Attack {
public:
    using Attack::Attack;

    float Speed() const { return speed_; }
    float RotSpeed() const { return rot_speed_; }

    void ApplyLerp(int track, const ATTACK_TIME_KEY_PARAM& from, const ATTACK_TIME_KEY_PARAM& to, float t) override;
    void ApplyKey(int track, const ATTACK_TIME_KEY_PARAM& value) override;
    // Step 0 loads the bullet's own fields; a turning shot's heading and its turned rotation
    // are table lookups, which step 1 and step 2 load.
    void PrefetchUpdate(int step) const override;

protected:
    void InitKind() override;
    void MoveKind() override;
    void OnEnd() override;
    void OnOut() override;
    float OutMargin() const override;
    bool LeavesFieldAtItsEdge() const override { return true; }
    std::unique_ptr<CollideShape> CreateShape() override;
    bool OnHit(const CollideHit& hit) override;
    void SetLength(float length) override;

    virtual ShortKey AppearKey() const;
    virtual bool IsPierce() const;
    virtual float Radius() const;
    virtual float Length() const;
    virtual float FrontLength() const;
    virtual float OutRadius() const;
    virtual ShortKey EndEffectKey() const;

    float speed_ = 0;
    float rot_speed_ = 0;

private:
    int HitResult(const CollideHit& hit);

    const AttackBulletData* block_ = nullptr;
};
