#pragma once

#include "gameplay/player/blade_fighter.h"

class Ground;

// A ground object of the stage as the blade strikes it: its own hit effect always plays
// where it was struck, and its AttackHitEffect setting says whether the blade's repulse
// effects show there too. The ground must outlive the adapter (one hit's time).
class BladeGroundAdapter final : public BladeGround {
public:
    explicit BladeGroundAdapter(const Ground& ground) : ground_(ground) {}

    bool ShowsAttackHits() const override;
    void PlayHitEffect(const Matrix& at) override;

private:
    const Ground& ground_;
};
