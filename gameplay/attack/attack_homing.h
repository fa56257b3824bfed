#pragma once

#include "gameplay/attack/attack_bullet.h"

struct AttackHomingData;

// A missile that steers toward the first fighter of the play. Up to StartTime it slows and
// holds its turn rate; after it, until SearchTime, it speeds up while the target lies within
// AccelAngle of its heading and turns harder while it lies RotAccelAngle or more off it (else
// slows and turns softer), each clamped to its Min and Max; after SearchTime it flies on blind,
// speeding up by Accel. It hits as a bullet does and has no end effect.
class AttackHoming : public AttackBullet {
public:
    using AttackBullet::AttackBullet;

    void ApplyLerp(int track, const ATTACK_TIME_KEY_PARAM& from, const ATTACK_TIME_KEY_PARAM& to, float t) override;
    void ApplyKey(int track, const ATTACK_TIME_KEY_PARAM& value) override;

protected:
    void InitKind() override;
    void MoveKind() override;

    ShortKey AppearKey() const override;
    bool IsPierce() const override;
    float Radius() const override;
    float Length() const override;
    float FrontLength() const override { return 0; }
    float OutRadius() const override;
    ShortKey EndEffectKey() const override { return ShortKey(); }

private:
    void Steer(Matrix& moved);

    const AttackHomingData* block_ = nullptr;
    float accel_ = 0;
    float rot_accel_ = 0;
};
